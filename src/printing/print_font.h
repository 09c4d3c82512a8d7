// A print font as the page layouts measure it: its metrics and the advance of a text, in device units
// at its full size. The canvas scales both down when a table needs a smaller font.
#pragma once

#include <string_view>

#include "interfaces/print_canvas.h"

namespace axiora {

class PrintFont {
  public:
    virtual ~PrintFont() = default;
    virtual PrintFontMetrics metrics() const = 0;
    // The advance of a UTF-8 text, rounded up to whole units.
    virtual int textWidth(std::string_view text) const = 0;
};

// A length of the full-size font at `scale` thousandths, rounded up so that a scaled text is never
// measured narrower than it prints.
int scaledLength(int length, int scale);

// A font in which every character has the same advance, and a wide character (one of three or four
// UTF-8 bytes: Hangul, CJK and the like) twice that. Its defaults are the shape of the job's nominal
// print font: 40 units to a half-width character, 80 high.
class FixedPitchPrintFont final : public PrintFont {
  public:
    explicit FixedPitchPrintFont(int advance = 40, int height = 80, int externalLeading = 0);

    PrintFontMetrics metrics() const override { return {height_, externalLeading_}; }
    int textWidth(std::string_view text) const override;

  private:
    int advance_;
    int height_;
    int externalLeading_;
};

}  // namespace axiora
