#include "support/virtual_clock.h"

namespace axiora::test {

std::uint32_t VirtualClock::tickMs() {
    // Truncation to 32 bits is the wrap-around of the program's millisecond tick.
    return static_cast<std::uint32_t>(startTick_ + elapsed_);
}

void VirtualClock::advanceTo(std::uint64_t momentMs) {
    if (momentMs > elapsed_) {
        elapsed_ = momentMs;
    }
}

}  // namespace axiora::test
