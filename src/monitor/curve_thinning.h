// A curve of readings thinned for drawing: of the readings that fall in one column of the chart's
// width (a pixel), only the lowest and the highest are kept, in their order, so that a long span costs
// no more to draw than the chart has pixels and no peak is lost. The columns are counted from time 0,
// not from the left edge, so that the columns of readings already drawn stay the same while the span
// moves on with the newest readings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace axiora {

struct CurvePoint {
    double t = 0;  // ms
    double value = 0;
    bool operator==(const CurvePoint&) const = default;
};

class CurveThinner {
  public:
    // `widthMs` of time spread over `columns` columns (at least one).
    CurveThinner(double widthMs, int columns);

    // The readings come in time order.
    void add(double t, double value);
    // The thinned curve, in time order.
    std::vector<CurvePoint> take();

    double columnWidthMs() const { return columnWidth_; }

  private:
    void flush();

    double columnWidth_;
    std::optional<std::int64_t> column_;
    std::optional<CurvePoint> low_;
    std::optional<CurvePoint> high_;
    std::vector<CurvePoint> points_;
};

// The curve with the points dropped that lie within `tolerance` (in the curve's own units, half a pixel
// of the plot's height) of the straight line drawn past them: a stretch that is straight on the screen,
// a steady speed or a steady climb, is drawn as its two ends, however many readings it holds, and a
// reading further off than that, a peak or a bend, is kept. The first and the last point always stay.
// A tolerance of 0 or less keeps every point.
std::vector<CurvePoint> straightened(std::vector<CurvePoint> curve, double tolerance);

}  // namespace axiora
