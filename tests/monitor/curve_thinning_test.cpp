// A thinned curve keeps, of every column, the lowest and the highest reading, in time order, and
// nothing that was not a reading: no peak and no dip is lost, however many readings a column held.
// Straightened, it keeps only the points a line within the tolerance cannot pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "monitor/curve_thinning.h"

namespace axiora {
namespace {

using Extremes = std::map<std::int64_t, std::pair<double, double>>;

Extremes extremesByColumn(const std::vector<CurvePoint>& points, double columnWidth) {
    Extremes columns;
    for (const CurvePoint& point : points) {
        const auto column = static_cast<std::int64_t>(std::floor(point.t / columnWidth));
        auto [it, fresh] = columns.try_emplace(column, point.value, point.value);
        if (!fresh) {
            it->second.first = std::min(it->second.first, point.value);
            it->second.second = std::max(it->second.second, point.value);
        }
    }
    return columns;
}

std::vector<CurvePoint> thinned(const std::vector<CurvePoint>& readings, double widthMs, int columns) {
    CurveThinner thinner(widthMs, columns);
    for (const CurvePoint& reading : readings) {
        thinner.add(reading.t, reading.value);
    }
    return thinner.take();
}

// Ten minutes of readings every 200 ms: a noisy walk with single-reading spikes and dips.
std::vector<CurvePoint> walkWithSpikes(std::uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 50);
    std::vector<CurvePoint> readings;
    double value = 0;
    for (int i = 0; i < 3000; ++i) {
        value += step(random);
        double shown = value;
        if (i % 97 == 13) {
            shown += 1e6;
        } else if (i % 89 == 7) {
            shown -= 1e6;
        }
        readings.push_back({1'700'000'000'000.0 + i * 200.0, shown});
    }
    return readings;
}

TEST(CurveThinning, KeepsEveryColumnsLowestAndHighestInOrder) {
    struct Case {
        double widthMs;
        int columns;
    };
    for (const Case c : {Case{600'000, 800}, Case{600'000, 300}, Case{600'000, 37}, Case{60'000, 800}}) {
        const std::vector<CurvePoint> readings = walkWithSpikes(static_cast<std::uint32_t>(c.columns));
        const std::vector<CurvePoint> curve = thinned(readings, c.widthMs, c.columns);
        const double columnWidth = c.widthMs / c.columns;
        SCOPED_TRACE(testing::Message() << c.widthMs << " ms over " << c.columns << " columns");

        EXPECT_EQ(extremesByColumn(curve, columnWidth), extremesByColumn(readings, columnWidth));
        EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(),
                                   [](const CurvePoint& a, const CurvePoint& b) { return a.t < b.t; }));
        for (const CurvePoint& point : curve) {
            EXPECT_NE(std::find(readings.begin(), readings.end(), point), readings.end());
        }
        std::map<std::int64_t, int> perColumn;
        for (const CurvePoint& point : curve) {
            ++perColumn[static_cast<std::int64_t>(std::floor(point.t / columnWidth))];
        }
        for (const auto& [column, count] : perColumn) {
            EXPECT_LE(count, 2) << "column " << column;
        }
    }
}

TEST(CurveThinning, AOneReadingPeakAmongFlatReadingsSurvives) {
    // Twenty readings in one column, all 5 but a dip after a peak.
    std::vector<CurvePoint> readings;
    for (int i = 0; i < 20; ++i) {
        readings.push_back({i * 1.0, i == 7 ? 900.0 : i == 12 ? -40.0 : 5.0});
    }
    EXPECT_EQ(thinned(readings, 100, 1), (std::vector<CurvePoint>{{7, 900}, {12, -40}}));
}

TEST(CurveThinning, ColumnsAlreadyDrawnStayTheSameAsTheSpanMovesOn) {
    const std::vector<CurvePoint> readings = walkWithSpikes(7);
    constexpr double kWidth = 60'000;
    constexpr int kColumns = 500;
    // The same span one second later: the readings of the columns both hold thin alike.
    const double start = readings.front().t;
    std::vector<CurvePoint> first;
    std::vector<CurvePoint> later;
    for (const CurvePoint& reading : readings) {
        if (reading.t <= start + kWidth) {
            first.push_back(reading);
        }
        if (reading.t >= start + 1000 && reading.t <= start + 1000 + kWidth) {
            later.push_back(reading);
        }
    }
    const double columnWidth = kWidth / kColumns;
    const double boundary = (std::floor((start + 1000) / columnWidth) + 1) * columnWidth;
    const double end = std::floor((start + kWidth) / columnWidth) * columnWidth;
    const auto within = [&](std::vector<CurvePoint> curve) {
        std::erase_if(curve, [&](const CurvePoint& p) { return p.t < boundary || p.t >= end; });
        return curve;
    };
    const std::vector<CurvePoint> shared = within(thinned(first, kWidth, kColumns));
    EXPECT_FALSE(shared.empty());
    EXPECT_EQ(shared, within(thinned(later, kWidth, kColumns)));
}

// The curve's value at time `t`, on the straight lines between its points.
double valueAlong(const std::vector<CurvePoint>& curve, double t) {
    const auto after = std::lower_bound(curve.begin(), curve.end(), t,
                                        [](const CurvePoint& point, double time) { return point.t < time; });
    if (after == curve.end()) {
        return curve.back().value;
    }
    if (after == curve.begin() || after->t == t) {
        return after->value;
    }
    const CurvePoint& before = *(after - 1);
    return before.value + (after->value - before.value) * (t - before.t) / (after->t - before.t);
}

TEST(CurveStraightening, AStraightStretchIsDrawnAsItsTwoEnds) {
    struct Case {
        const char* name;
        double (*value)(int);
        double tolerance;
    };
    const Case cases[] = {
        {"a steady speed", [](int) { return 50.0; }, 0.5},
        {"a steady climb", [](int i) { return 10.0 * i; }, 0.5},
        {"a steady fall, as read, off by less than the tolerance",
         [](int i) { return -25.0 * i + ((i * 7) % 5 - 2) * 0.1; }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CurvePoint> readings;
        for (int i = 0; i < 300; ++i) {
            readings.push_back({1'700'000'000'000.0 + i * 200.0, c.value(i)});
        }
        EXPECT_EQ(straightened(readings, c.tolerance),
                  (std::vector<CurvePoint>{readings.front(), readings.back()}));
    }
}

TEST(CurveStraightening, EveryPointDroppedLiesWithinTheToleranceOfTheLineDrawn) {
    for (const double tolerance : {0.5, 20.0, 400.0}) {
        SCOPED_TRACE(tolerance);
        const std::vector<CurvePoint> readings = walkWithSpikes(11);
        const std::vector<CurvePoint> curve = straightened(readings, tolerance);
        EXPECT_EQ(curve.front(), readings.front());
        EXPECT_EQ(curve.back(), readings.back());
        // What is kept is readings, in their order.
        auto next = readings.begin();
        for (const CurvePoint& point : curve) {
            next = std::find(next, readings.end(), point);
            ASSERT_NE(next, readings.end());
        }
        double worst = 0;
        for (const CurvePoint& reading : readings) {
            worst = std::max(worst, std::abs(valueAlong(curve, reading.t) - reading.value));
        }
        EXPECT_LE(worst, tolerance * (1 + 1e-9));
        // The spikes (1e6 off) are kept, each with its neighbours.
        EXPECT_LT(curve.size(), readings.size());
        EXPECT_GT(curve.size(), 60u);
    }
}

TEST(CurveStraightening, BendsStepsAndPeaksBeyondTheToleranceStay) {
    // A dwell, a move, a dwell: the two corners stay with the ends.
    const std::vector<CurvePoint> step{{0, 0}, {1, 0}, {2, 0}, {3, 10}, {4, 20}, {5, 30}, {6, 30}, {7, 30}};
    EXPECT_EQ(straightened(step, 0.5), (std::vector<CurvePoint>{{0, 0}, {2, 0}, {5, 30}, {7, 30}}));
    // A one-reading peak on a flat line, more than twice the tolerance high, stays with its neighbours
    // (a lower one may be cut to the line from the start to its top, which passes within the tolerance).
    const std::vector<CurvePoint> peak{{0, 5}, {1, 5}, {2, 5}, {3, 6}, {4, 5}, {5, 5}};
    EXPECT_EQ(straightened(peak, 0.4), (std::vector<CurvePoint>{{0, 5}, {2, 5}, {3, 6}, {4, 5}, {5, 5}}));
    EXPECT_EQ(straightened(peak, 0.9), (std::vector<CurvePoint>{{0, 5}, {3, 6}, {5, 5}}));
    // Two readings at one time, a jump: both stay.
    const std::vector<CurvePoint> jump{{0, 0}, {1, 0}, {1, 8}, {2, 8}};
    EXPECT_EQ(straightened(jump, 0.5), jump);
    // No tolerance, or too few points to drop any: the curve as it came.
    const std::vector<CurvePoint> line{{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(straightened(line, 0), line);
    EXPECT_EQ(straightened({{0, 0}, {1, 1}}, 5), (std::vector<CurvePoint>{{0, 0}, {1, 1}}));
    EXPECT_TRUE(straightened({}, 5).empty());
}

}  // namespace
}  // namespace axiora
