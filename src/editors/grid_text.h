// The texts of a grid as the program handles them outside any window: the items of a drop-down
// cell's choice list, the lines of a header caption, and ranges of cells as tab-separated text (what
// a spreadsheet puts on the clipboard and takes from it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace axiora {

// The items of a choice list: one item per line, the lines ending in "\n" or "\r\n". The line break
// after the last item is optional; it does not make an empty item.
std::vector<std::string> splitChoiceList(std::string_view list);

// Whether `text` is exactly one of the items of `list`.
bool isChoiceOf(std::string_view list, std::string_view text);

// A header text as it is drawn: "\r\n" and a lone "\r" become "\n", and the line breaks that end the
// text are dropped ("Over\r\nride\r\n" is drawn as the two lines "Over" and "ride").
std::string captionLines(std::string_view header);

// A range of cells: rows of cell texts, every row as long as the widest (short rows padded with
// empty cells).
using CellRange = std::vector<std::vector<std::string>>;

// The range as tab-separated text: cells separated by "\t", every row ended by "\n". A tab or line
// break inside a cell text would split it, so each becomes a blank.
std::string formatTabSeparated(const CellRange& range);

// Tab-separated text back into a range. Rows end in "\n" or "\r\n"; the line break after the last
// row is optional and makes no empty row. Empty text gives an empty range.
CellRange parseTabSeparated(std::string_view text);

}  // namespace axiora
