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

}  // namespace axiora
