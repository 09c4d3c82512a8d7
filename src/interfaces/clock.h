// The millisecond clock the readers time their limits with. Ticks wrap around at 2^32; every
// comparison is made on unsigned differences, so a limit that spans the wrap is still measured right.
#pragma once

#include <cstdint>

namespace axiora {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual std::uint32_t tickMs() = 0;
    // Lets the given time pass (a real sleep, or a step of a virtual clock).
    virtual void sleepMs(std::uint32_t ms) = 0;
};

// Milliseconds elapsed from `start` to `now`, correct across the 32-bit wrap.
inline std::uint32_t elapsedMs(std::uint32_t start, std::uint32_t now) {
    return now - start;
}

// The wall clock of the running program.
class SystemClock final : public Clock {
  public:
    std::uint32_t tickMs() override;
    void sleepMs(std::uint32_t ms) override;
};

}  // namespace axiora
