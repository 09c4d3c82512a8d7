// The stretch of time a trend shows: it follows the newest reading with its span (from the first one
// while the trend is younger than the span), and a zoom or a pan holds a stretch, the zoom keeping
// its anchor in place and staying between a second and a day.
#include "monitor/trend_time_view.h"

#include <gtest/gtest.h>

namespace axiora {
namespace {

TEST(TrendTimeViewTest, FollowsTheNewestReadingWithItsSpan) {
    TrendTimeView view;
    EXPECT_TRUE(view.following());
    EXPECT_EQ(view.shown(60000, 1000, 5000), (TimeRange{1000, 61000})) << "a young trend starts at its first";
    EXPECT_EQ(view.shown(60000, 1000, 90000), (TimeRange{30000, 90000}));
}

TEST(TrendTimeViewTest, ZoomAndPanHoldAStretchUntilTold) {
    struct Case {
        const char* what;
        double factor;
        double anchor;
        TimeRange expected;
    };
    const TimeRange current{30000, 90000};
    const Case cases[] = {
        {"narrowed about its middle", 0.5, 60000, {45000, 75000}},
        {"narrowed about a quarter: the quarter stays", 0.5, 45000, {37500, 67500}},
        {"widened about its end", 2, 90000, {-30000, 90000}},
        {"an anchor outside is taken at the edge", 0.5, 1e9, {60000, 90000}},
        {"never narrower than a second", 1e-6, 60000, {59500, 60500}},
        {"never wider than a day", 1e6, 30000, {30000, 30000 + kWidestTrendViewMs}},
    };
    for (const Case& c : cases) {
        TrendTimeView view;
        view.zoom(current, c.factor, c.anchor);
        EXPECT_FALSE(view.following()) << c.what;
        EXPECT_EQ(view.shown(60000, 0, 200000), c.expected) << c.what << ": new readings do not move it";
    }

    TrendTimeView view;
    view.pan(current, -0.1);
    EXPECT_EQ(view.shown(60000, 0, 200000), (TimeRange{24000, 84000}));
    view.follow();
    EXPECT_EQ(view.shown(60000, 0, 200000), (TimeRange{140000, 200000}));
}

}  // namespace
}  // namespace axiora
