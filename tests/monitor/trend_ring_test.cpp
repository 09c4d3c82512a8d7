// The trend ring: it never holds more than its capacity and drops the oldest first, marks each change
// of an axis's M code and error code (and drops the marks of samples it dropped), finds the sample
// nearest a time, and the recorder times the readings from the first one on. The CSV of the samples
// is the export of the trend window and of `monitor --csv`.
#include "monitor/trend_ring.h"

#include <gtest/gtest.h>

#include <vector>

#include "monitor/trend_csv.h"
#include "support/virtual_clock.h"

namespace axiora::test {
namespace {

// 2027-01-03 20:15:02.000 UTC, the calendar time of the samples' start.
constexpr std::int64_t kStart = 1799007302000;

TrendSample sample(std::uint32_t timeMs, Axis axis, std::int32_t position = 0, std::uint8_t mCode = 0,
                   std::uint8_t errorCode = 0) {
    TrendSample s;
    s.timeMs = timeMs;
    s.axis = axis;
    s.position = position;
    s.mCode = mCode;
    s.errorCode = errorCode;
    s.clockMs = kStart + timeMs;
    return s;
}

TEST(TrendRingTest, AFullRingDropsTheOldestAndStaysAtItsCapacity) {
    TrendRing ring(4);
    for (std::uint32_t i = 0; i < 10; ++i) {
        ring.add(sample(200 * i, Axis::X, static_cast<std::int32_t>(i)));
        EXPECT_LE(ring.size(), 4U);
    }
    EXPECT_EQ(ring.size(), 4U);
    EXPECT_EQ(ring.added(), 10U);
    std::vector<std::int32_t> kept;
    for (const TrendSample& s : ring.samples()) {
        kept.push_back(s.position);
    }
    EXPECT_EQ(kept, (std::vector<std::int32_t>{6, 7, 8, 9}));
    EXPECT_EQ(ring.latest().position, 9);

    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.added(), 10U) << "a reader that counted samples sees the clear as nothing new";
    ring.add(sample(0, Axis::Y, 42));
    EXPECT_EQ(ring.samples(), std::vector<TrendSample>{sample(0, Axis::Y, 42)});
}

TEST(TrendRingTest, TheDefaultRingHoldsTenMinutesOfBothAxes) {
    TrendRing ring;
    for (std::uint32_t t = 0; t <= 20 * 60 * 1000; t += 200) {
        ring.add(sample(t, t % 400 == 0 ? Axis::X : Axis::Y));
    }
    EXPECT_EQ(ring.size(), kTrendCapacity);
    EXPECT_LE(ring.latest().timeMs - ring.at(0).timeMs + 200, 20U * 60 * 1000);
    EXPECT_GE(ring.latest().timeMs - ring.at(0).timeMs, 10U * 60 * 1000);
}

TEST(TrendRingTest, ChangesOfEachAxisCodesAreMarked) {
    TrendRing ring(100);
    ring.add(sample(0, Axis::X, 0, 0, 0));     // nothing changed yet
    ring.add(sample(200, Axis::Y, 0, 5, 0));   // Y's M code 5
    ring.add(sample(400, Axis::X, 0, 0, 0));   // the same as before
    ring.add(sample(600, Axis::Y, 0, 5, 36));  // Y's error code 36, M code unchanged
    ring.add(sample(800, Axis::X, 0, 7, 36));  // X: both change
    ring.add(sample(1000, Axis::Y, 0, 0, 0));  // Y: both back to 0
    const std::vector<TrendMark> expected{
        {200, Axis::Y, TrendMarkKind::MCode, 5, kStart + 200},
        {600, Axis::Y, TrendMarkKind::ErrorCode, 36, kStart + 600},
        {800, Axis::X, TrendMarkKind::MCode, 7, kStart + 800},
        {800, Axis::X, TrendMarkKind::ErrorCode, 36, kStart + 800},
        {1000, Axis::Y, TrendMarkKind::MCode, 0, kStart + 1000},
        {1000, Axis::Y, TrendMarkKind::ErrorCode, 0, kStart + 1000},
    };
    EXPECT_EQ(ring.marks(), expected);
}

TEST(TrendRingTest, MarksGoWithTheSamplesTheRingDrops) {
    TrendRing ring(3);
    ring.add(sample(0, Axis::X, 0, 1));
    ring.add(sample(200, Axis::X, 0, 2));
    ring.add(sample(400, Axis::X, 0, 2));
    ASSERT_EQ(ring.marks().size(), 2U);
    ring.add(sample(600, Axis::X, 0, 2));  // drops the sample at 0 and its mark
    ASSERT_EQ(ring.marks().size(), 1U);
    EXPECT_EQ(ring.marks().front().timeMs, 200U);
    ring.add(sample(800, Axis::X, 0, 2));
    ring.add(sample(1000, Axis::X, 0, 2));
    EXPECT_TRUE(ring.marks().empty());
}

TEST(TrendRingTest, TheNearestSampleOfAnAxis) {
    TrendRing ring(10);
    ring.add(sample(0, Axis::X, 1));
    ring.add(sample(200, Axis::Y, 2));
    ring.add(sample(400, Axis::X, 3));
    ring.add(sample(600, Axis::Y, 4));
    EXPECT_EQ(ring.nearest(Axis::X, kStart + 150)->position, 1);
    EXPECT_EQ(ring.nearest(Axis::X, kStart + 350)->position, 3);
    EXPECT_EQ(ring.nearest(Axis::X, kStart + 5000)->position, 3);
    EXPECT_EQ(ring.nearest(Axis::Y, kStart + 0)->position, 2);
    EXPECT_EQ(ring.nearest(Axis::Y, kStart + 590)->position, 4);
    TrendRing xOnly(4);
    xOnly.add(sample(0, Axis::X));
    EXPECT_FALSE(xOnly.nearest(Axis::Y, kStart).has_value());
}

TEST(TrendRingTest, TheRecorderTimesReadingsFromTheFirst) {
    VirtualClock clock(0xFFFFFF00);  // the tick wraps in the middle of the run
    TrendRing ring(10);
    // The calendar is read at the first reading only: set back meanwhile, it bends nothing.
    std::int64_t calendar = kStart;
    TrendRecorder recorder(clock, ring, [&calendar] { return calendar; });
    AxisReading reading;
    reading.axis = Axis::X;
    reading.position = -5;
    reading.step = 12;
    reading.speed = 258;
    reading.mCode = 7;
    reading.errorCode = 240;
    reading.adjustedErrorCode = 0;
    clock.advance(1234);
    recorder.onReading(reading);
    clock.advance(200);
    calendar -= 3600 * 1000;
    reading.axis = Axis::Y;
    recorder.onReading(reading);
    const std::vector<TrendSample> expected{{0, Axis::X, -5, 12, 258, 7, 240, kStart},
                                            {200, Axis::Y, -5, 12, 258, 7, 240, kStart + 200}};
    EXPECT_EQ(ring.samples(), expected) << "the error code as the module reported it";

    // What else takes the samples gets the same ones.
    struct Taken final : TrendSampleSink {
        void take(const TrendSample& sample) override { samples.push_back(sample); }
        std::vector<TrendSample> samples;
    } sink;
    recorder.setSink(&sink);
    recorder.restart();
    clock.advance(5000);
    calendar = kStart + 60000;
    recorder.onReading(reading);
    EXPECT_EQ(ring.samples().size(), 1U);
    EXPECT_EQ(ring.latest().timeMs, 0U);
    EXPECT_EQ(ring.latest().clockMs, kStart + 60000) << "a new trend reads the calendar anew";
    EXPECT_EQ(sink.samples, ring.samples());
}

TEST(TrendCsvTest, OneLineASampleAfterTheHeader) {
    const std::vector<TrendSample> samples{{0, Axis::X, 0, 0, 0, 0, 0, kStart},
                                           {200, Axis::Y, -16744447, 299, 20000, 255, 36, kStart + 200},
                                           {61005, Axis::X, 123456, 3, 500, 7, 0, kStart + 61005}};
    EXPECT_EQ(trendCsv(samples),
              "time,clock,axis,position,step,speed,mcode,error\n"
              "0.000,2027-01-03T20:15:02.000Z,X,0,0,0,0,0\n"
              "0.200,2027-01-03T20:15:02.200Z,Y,-16744447,299,20000,255,36\n"
              "61.005,2027-01-03T20:16:03.005Z,X,123456,3,500,7,0\n");
    EXPECT_EQ(trendCsv({}), trendCsvHeader());
}

TEST(TrendCsvTest, CalendarTimes) {
    struct Case {
        std::int64_t clockMs;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {951868799999, "2000-02-29T23:59:59.999Z"},  // the last moment of a leap day
        {951868800000, "2000-03-01T00:00:00.000Z"},
        {kStart + 999, "2027-01-03T20:15:02.999Z"},
        {-1, "1969-12-31T23:59:59.999Z"},  // a calendar set before 1970 still reads as a date
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clockText(c.clockMs), c.text) << c.clockMs;
    }
}

}  // namespace
}  // namespace axiora::test
