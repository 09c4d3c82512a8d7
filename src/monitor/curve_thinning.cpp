#include "monitor/curve_thinning.h"

#include <algorithm>
#include <cmath>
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

}  // namespace axiora
