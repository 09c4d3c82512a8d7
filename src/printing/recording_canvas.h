// A canvas that keeps what is drawn, page by page, instead of putting it on paper. The printer side
// of a job draws into one and hands the finished pages to the printer only when the document ends,
// so a cancelled job sends the printer nothing; the tests read the pages back as draw lists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/print_canvas.h"
#include "printing/print_font.h"

namespace axiora {

struct DrawOp {
    enum class Kind { Text, Rectangle, Line };
    Kind kind = Kind::Text;
    // Text: the top left corner in x1, y1. Rectangle: left, top, right, bottom. Line: both ends.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::string text;
    int fontScale = kFullFontScale;  // of a text
    bool operator==(const DrawOp&) const = default;
};

DrawOp textOp(int x, int y, std::string text, int fontScale = kFullFontScale);
DrawOp rectangleOp(int left, int top, int right, int bottom);
DrawOp lineOp(int x1, int y1, int x2, int y2);

// One line of text per operation: `text 140 200 "File Name"` (with `@950` before the text when it
// is written at 950 thousandths of the font), `rect 70 675 3360 785`, `line ...`.
std::string describe(const DrawOp& op);

using RecordedPage = std::vector<DrawOp>;

// A portrait A4 sheet at 600 dots per inch with margins of a little over 6 mm.
inline constexpr PageArea kA4PrintableArea{4660, 6716};

class RecordingCanvas final : public PrintCanvas {
  public:
    // The texts are measured with `font`; without one, with the nominal fixed-pitch print font.
    explicit RecordingCanvas(std::shared_ptr<const PrintFont> font = nullptr,
                             PageArea area = kA4PrintableArea);

    // Asked at the start and at the end of every page; once it answers false the recording stops:
    // no further page starts and whatever is drawn afterwards is dropped.
    void setPageGate(std::function<bool()> gate);

    bool startPage() override;
    bool endPage() override;
    void drawText(int x, int y, std::string_view text) override;
    void drawRectangle(int left, int top, int right, int bottom) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void setFontScale(int scale) override;
    int fontScale() const override { return scale_; }
    PrintFontMetrics fontMetrics() const override;
    int textWidth(std::string_view text) const override;
    PageArea printableArea() const override { return area_; }
    const PrintFont& font() const { return *font_; }

    const std::vector<RecordedPage>& pages() const { return pages_; }
    bool stopped() const { return stopped_; }
    bool pageOpen() const { return pageOpen_; }
    // Calls out of order: a page started while one is open, ended while none is, or drawing outside
    // a page. The layouts never make them; the count lets the tests say so.
    int misplacedCalls() const { return misplacedCalls_; }

  private:
    bool passGate();
    void add(DrawOp op);

    std::shared_ptr<const PrintFont> font_;
    PageArea area_;
    int scale_ = kFullFontScale;
    std::function<bool()> gate_;
    std::vector<RecordedPage> pages_;
    bool pageOpen_ = false;
    bool stopped_ = false;
    int misplacedCalls_ = 0;
};

}  // namespace axiora
