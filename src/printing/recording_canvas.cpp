#include "printing/recording_canvas.h"

#include <utility>

namespace axiora {

DrawOp textOp(int x, int y, std::string text) {
    return DrawOp{DrawOp::Kind::Text, x, y, 0, 0, std::move(text)};
}

DrawOp rectangleOp(int left, int top, int right, int bottom) {
    return DrawOp{DrawOp::Kind::Rectangle, left, top, right, bottom, {}};
}

DrawOp lineOp(int x1, int y1, int x2, int y2) {
    return DrawOp{DrawOp::Kind::Line, x1, y1, x2, y2, {}};
}

std::string describe(const DrawOp& op) {
    switch (op.kind) {
        case DrawOp::Kind::Text:
            return "text " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " \"" + op.text + "\"";
        case DrawOp::Kind::Rectangle:
            return "rect " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " +
                   std::to_string(op.x2) + " " + std::to_string(op.y2);
        case DrawOp::Kind::Line:
            return "line " + std::to_string(op.x1) + " " + std::to_string(op.y1) + " " +
                   std::to_string(op.x2) + " " + std::to_string(op.y2);
    }
    return {};
}

RecordingCanvas::RecordingCanvas(PrintFontMetrics metrics) : metrics_(metrics) {}

void RecordingCanvas::setPageGate(std::function<bool()> gate) {
    gate_ = std::move(gate);
}

bool RecordingCanvas::passGate() {
    if (!stopped_ && gate_ && !gate_()) {
        stopped_ = true;
    }
    return !stopped_;
}

bool RecordingCanvas::startPage() {
    if (!passGate()) {
        return false;
    }
    if (pageOpen_) {
        ++misplacedCalls_;
    }
    pages_.emplace_back();
    pageOpen_ = true;
    return true;
}

bool RecordingCanvas::endPage() {
    if (!pageOpen_ && !stopped_) {
        ++misplacedCalls_;
    }
    pageOpen_ = false;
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
    add(textOp(x, y, std::string(text)));
}

void RecordingCanvas::drawRectangle(int left, int top, int right, int bottom) {
    add(rectangleOp(left, top, right, bottom));
}

void RecordingCanvas::drawLine(int x1, int y1, int x2, int y2) {
    add(lineOp(x1, y1, x2, y2));
}

}  // namespace axiora
