/*
 * Stores the samples of both axes mixed in one ring, in the order they arrive, with the code
 * changes as marks beside it. TrendRecorder times each reading, adds the sample to the ring and
 * then passes the same sample to the sink, if one is set.
 */
#include "monitor/trend_ring.h"

#include <algorithm>
#include <chrono>

namespace axiora {
namespace {

std::int64_t distance(std::int64_t a, std::int64_t b) {
    return a > b ? a - b : b - a;
}

}  // namespace

TrendSample trendSampleOf(const AxisReading& reading, std::uint32_t timeMs, std::int64_t clockMs) {
    // Filled by position, so the order must follow the fields of TrendSample; step and speed have
    // the same type there, and swapping them would still compile.
    return {timeMs,        reading.axis,  reading.position,  reading.step,
            reading.speed, reading.mCode, reading.errorCode, clockMs};
}

std::int64_t systemCalendarMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// At least one slot, because the index arithmetic divides by the size and add() reads the oldest
// sample.
TrendRing::TrendRing(std::size_t capacity) : buffer_(std::max<std::size_t>(capacity, 1)) {}

void TrendRing::add(const TrendSample& sample) {
    // When full, the oldest slot is given up and then reused: with 3 slots and first_ 0, first_
    // becomes 1 and count_ 2, and the sample goes to (1 + 2) % 3 = 0.
    if (count_ == buffer_.size()) {
        first_ = (first_ + 1) % buffer_.size();
        --count_;
    }
    buffer_[(first_ + count_) % buffer_.size()] = sample;
    ++count_;
    ++added_;

    const std::uint32_t oldest = at(0).timeMs;
    // Marks are appended in time order, so the outdated ones are all at the front.
    marks_.erase(marks_.begin(), std::find_if(marks_.begin(), marks_.end(), [oldest](const TrendMark& mark) {
                     return mark.timeMs >= oldest;
                 }));
    const std::size_t axis = axisIndex(sample.axis);
    // A return to 0 counts as a change too: the codes 0, 7, 7, 0 on one axis give marks at the
    // second and the fourth sample.
    if (sample.mCode != lastMCode_[axis]) {
        marks_.push_back({sample.timeMs, sample.axis, TrendMarkKind::MCode, sample.mCode, sample.clockMs});
        lastMCode_[axis] = sample.mCode;
    }
    if (sample.errorCode != lastErrorCode_[axis]) {
        marks_.push_back(
            {sample.timeMs, sample.axis, TrendMarkKind::ErrorCode, sample.errorCode, sample.clockMs});
        lastErrorCode_[axis] = sample.errorCode;
    }
}

// added_ is left alone, so it goes on counting across a clear, and the buffer keeps its size.
void TrendRing::clear() {
    first_ = 0;
    count_ = 0;
    marks_.clear();
    lastMCode_ = {};
    lastErrorCode_ = {};
}

const TrendSample& TrendRing::at(std::size_t index) const {
    return buffer_[(first_ + index) % buffer_.size()];
}

std::vector<TrendSample> TrendRing::samples() const {
    std::vector<TrendSample> out;
    out.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i) {
        out.push_back(at(i));
    }
    return out;
}

std::optional<TrendSample> TrendRing::nearest(Axis axis, std::int64_t clockMs) const {
    std::optional<TrendSample> best;
    for (std::size_t i = 0; i < count_; ++i) {
        const TrendSample& sample = at(i);
        if (sample.axis == axis &&
            (!best || distance(sample.clockMs, clockMs) < distance(best->clockMs, clockMs))) {
            best = sample;
        }
    }
    return best;
}

void TrendRecorder::onReading(const AxisReading& reading) {
    const std::uint32_t now = clock_.tickMs();
    if (!startTick_) {
        startTick_ = now;
        startClockMs_ = calendar_();
    }
    const std::uint32_t elapsed = elapsedMs(*startTick_, now);
    const TrendSample sample = trendSampleOf(reading, elapsed, startClockMs_ + elapsed);
    ring_.add(sample);
    if (sink_ != nullptr) {
        sink_->take(sample);
    }
}

// The sink stays set; its next sample comes with a time that starts again at 0, which
// TrendRecording::take() allows for.
void TrendRecorder::restart() {
    ring_.clear();
    startTick_.reset();
}

}  // namespace axiora
