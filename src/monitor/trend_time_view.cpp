/*
 * Works out the stretch of time a chart shows; zoom, pan and shift all end in hold(), which stops
 * the following.
 */
#include "monitor/trend_time_view.h"

#include <algorithm>

namespace axiora {

TimeRange TrendTimeView::shown(double spanMs, double firstMs, double latestMs) const {
    if (held_) {
        return range_;
    }
    // A first reading at 1000 and a span of 60000 show 1000 to 61000 until the newest reading
    // passes 61000.
    const double end = std::max(latestMs, firstMs + spanMs);
    return {end - spanMs, end};
}

void TrendTimeView::hold(TimeRange range) {
    held_ = true;
    range_ = range;
}

void TrendTimeView::zoom(TimeRange current, double factor, double anchorMs) {
    const double width = current.widthMs();
    if (width <= 0 || factor <= 0) {
        return;
    }
    const double newWidth = std::clamp(width * factor, kNarrowestTrendViewMs, kWidestTrendViewMs);
    const double anchor = std::clamp(anchorMs, current.startMs, current.endMs);
    // The anchor keeps its share of the width: halving 0 to 10000 about 2500 (share 0.25) gives
    // 1250 to 6250.
    const double share = (anchor - current.startMs) / width;
    const double start = anchor - share * newWidth;
    hold({start, start + newWidth});
}

void TrendTimeView::pan(TimeRange current, double fraction) {
    shift(current, current.widthMs() * fraction);
}

void TrendTimeView::shift(TimeRange current, double ms) {
    hold({current.startMs + ms, current.endMs + ms});
}

}  // namespace axiora
