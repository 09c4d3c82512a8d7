#include "monitor/curve_thinning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace axiora {

CurveThinner::CurveThinner(double widthMs, int columns)
    : columnWidth_(std::max(widthMs, 1.0) / std::max(columns, 1)) {}

void CurveThinner::add(double t, double value) {
    const auto column = static_cast<std::int64_t>(std::floor(t / columnWidth_));
    if (column != column_) {
        flush();
        column_ = column;
    }
    const CurvePoint point{t, value};
    if (!low_ || value < low_->value) {
        low_ = point;
    }
    if (!high_ || value > high_->value) {
        high_ = point;
    }
}

std::vector<CurvePoint> CurveThinner::take() {
    flush();
    column_.reset();
    return std::exchange(points_, {});
}

void CurveThinner::flush() {
    if (low_ && high_) {
        if (*low_ == *high_) {
            points_.push_back(*low_);
        } else if (low_->t <= high_->t) {
            points_.push_back(*low_);
            points_.push_back(*high_);
        } else {
            points_.push_back(*high_);
            points_.push_back(*low_);
        }
    }
    low_.reset();
    high_.reset();
}

std::vector<CurvePoint> straightened(std::vector<CurvePoint> curve, double tolerance) {
    if (curve.size() <= 2 || !(tolerance > 0)) {
        return curve;
    }
    // One pass: from the point last kept (the anchor), the slopes of a line that passes every point
    // since within the tolerance narrow to [lowest, highest]; the first point outside them ends the
    // line at the point before it, which becomes the next anchor.
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    std::vector<CurvePoint> kept{curve.front()};
    std::size_t anchor = 0;
    std::size_t last = 0;
    double lowest = -kUnbounded;
    double highest = kUnbounded;
    const auto restartAt = [&](std::size_t index) {
        if (kept.back() != curve[index]) {
            kept.push_back(curve[index]);
        }
        anchor = index;
        lowest = -kUnbounded;
        highest = kUnbounded;
    };
    for (std::size_t i = 1; i < curve.size(); ++i) {
        double dt = curve[i].t - curve[anchor].t;
        if (dt > 0) {
            const double slope = (curve[i].value - curve[anchor].value) / dt;
            if (slope < lowest || slope > highest) {
                restartAt(last);
                dt = curve[i].t - curve[anchor].t;
            }
        }
        if (!(dt > 0)) {
            // A reading at the anchor's own time: no slope reaches it, so both stay.
            restartAt(last);
            restartAt(i);
            last = i;
            continue;
        }
        lowest = std::max(lowest, (curve[i].value - tolerance - curve[anchor].value) / dt);
        highest = std::min(highest, (curve[i].value + tolerance - curve[anchor].value) / dt);
        last = i;
    }
    if (kept.back() != curve[last]) {
        kept.push_back(curve[last]);
    }
    return kept;
}

}  // namespace axiora
