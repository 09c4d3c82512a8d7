// A printed page as the paper shows it, from its draw list and the font it was measured in: every
// text box (its advance across, the font's height down, at the text's scale) must lie within the
// printable area, clear of every other text and of every rule, and each text of a table inside one
// of the table's row boxes. The answer lists what is wrong, one line per fault; empty when nothing.
#pragma once

#include <string>
#include <vector>

#include "printing/print_font.h"
#include "printing/recording_canvas.h"

namespace axiora::test {

std::vector<std::string> pageGeometryFaults(const RecordedPage& page, const PrintFont& font, PageArea area);

// The faults of every page of a canvas, each line starting with its page number (from 1).
std::vector<std::string> documentGeometryFaults(const RecordingCanvas& canvas);

// The texts of a page in rows: one row per distinct y, top to bottom, each row's texts left to right.
std::vector<std::vector<std::string>> textRows(const RecordedPage& page);

}  // namespace axiora::test
