/*
 * Turns drawing calls into plain values grouped by page, which can be compared, described or drawn
 * later. All drawing goes through one function that drops it after a stop and counts it when no
 * page is open. Pages ask the gate as they start and end, and its first refusal is final.
 */
#include "printing/recording_canvas.h"

#include <utility>

namespace axiora {

DrawOp textOp(int x, int y, std::string text, int fontScale) {
    return DrawOp{DrawOp::Kind::Text, x, y, 0, 0, std::move(text), fontScale};
}

DrawOp rectangleOp(int left, int top, int right, int bottom) {
    return DrawOp{DrawOp::Kind::Rectangle, left, top, right, bottom, {}, kFullFontScale};
}

DrawOp lineOp(int x1, int y1, int x2, int y2) {
    return DrawOp{DrawOp::Kind::Line, x1, y1, x2, y2, {}, kFullFontScale};
}

std::string describe(const DrawOp& op) {
    switch (op.kind) {
        case DrawOp::Kind::Text: {
            const std::string scale =
                op.fontScale == kFullFontScale ? std::string() : "@" + std::to_string(op.fontScale) + " ";
            return "text " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " + scale + "\"" +
                   op.text + "\"";
        }
        case DrawOp::Kind::Rectangle:
            return "rect " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " +
                   std::to_string(op.x2) + " " + std::to_string(op.y2);
        case DrawOp::Kind::Line:
            return "line " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " +
                   std::to_string(op.x2) + " " + std::to_string(op.y2);
    }
    return {};
}

RecordingCanvas::RecordingCanvas(std::shared_ptr<const PrintFont> font, PageArea area)
    : font_(font != nullptr ? std::move(font) : std::make_shared<FixedPitchPrintFont>()), area_(area) {}

void RecordingCanvas::setPageGate(std::function<bool()> gate) {
    gate_ = std::move(gate);
}

bool RecordingCanvas::passGate() {
    // Once stopped, the gate is not asked again, so a later true can't resume the recording.
    // Without a gate, pages always pass.
    if (!stopped_ && gate_ && !gate_()) {
        stopped_ = true;
    }
    return !stopped_;
}

bool RecordingCanvas::startPage() {
    if (!passGate()) {
        return false;
    }
    // A page still open is counted as a mistake but ends implicitly: drawing goes to the new page
    // from here on.
    if (pageOpen_) {
        ++misplacedCalls_;
    }
    pages_.emplace_back();
    pageOpen_ = true;
    return true;
}

bool RecordingCanvas::endPage() {
    // After a stop no page could be opened, so its missing end is not the caller's mistake and
    // isn't counted.
    if (!pageOpen_ && !stopped_) {
        ++misplacedCalls_;
    }
    pageOpen_ = false;
    // Asked after the page is closed: a refusal here keeps the finished page and only prevents
    // further ones.
    return passGate();
}

void RecordingCanvas::add(DrawOp op) {
    if (stopped_) {
        return;
    }
    if (!pageOpen_) {
        ++misplacedCalls_;
        return;
    }
    pages_.back().push_back(std::move(op));
}

void RecordingCanvas::drawText(int x, int y, std::string_view text) {
    // The scale is stored with each text, so a later change doesn't affect what is already
    // recorded.
    add(textOp(x, y, std::string(text), scale_));
}

void RecordingCanvas::drawRectangle(int left, int top, int right, int bottom) {
    add(rectangleOp(left, top, right, bottom));
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) {
    add(lineOp(x1, y1, x2, y2));
}

void RecordingCanvas::setFontScale(int scale) {
    // Zero or less means full size. The scale stays in force across pages until it is set again.
    scale_ = scale > 0 ? scale : kFullFontScale;
}

PrintFontMetrics RecordingCanvas::fontMetrics() const {
    const PrintFontMetrics full = font_->metrics();
    // Measured at the current scale, to match the texts drawn next: at 950, a height of 80 becomes
    // 76.
    return {scaledLength(full.height, scale_), scaledLength(full.externalLeading, scale_)};
}

int RecordingCanvas::textWidth(std::string_view text) const {
    return scaledLength(font_->textWidth(text), scale_);
}

}  // namespace axiora
