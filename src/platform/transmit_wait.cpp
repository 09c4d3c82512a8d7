/*
 * Works out the line time of one character, and polls a terminal's output queue with sleeps scaled
 * to what is still queued.
 */
#include "platform/transmit_wait.h"

#include <algorithm>
#include <thread>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace axiora {

std::chrono::nanoseconds characterTime(const LineSettings& settings) {
    const int bits = 1 + settings.dataBits + (settings.parity == Parity::None ? 0 : 1) + settings.stopBits;
    if (settings.baudRate <= 0) {
        return std::chrono::nanoseconds(0);
    }
    // Widened before multiplying, as 10 bits already exceed 32-bit range: 10000000000 / 9600 gives
    // 1041666 ns.
    return std::chrono::nanoseconds(static_cast<std::int64_t>(bits) * 1000000000 / settings.baudRate);
}

#if defined(__unix__) || defined(__APPLE__)
bool waitUntilSent(int fd, std::chrono::nanoseconds character,
                   std::chrono::steady_clock::time_point deadline) {
    // Below this a sleep is not worth its wake-up.
    constexpr std::chrono::nanoseconds kShortestSleep = std::chrono::microseconds(20);
    for (;;) {
        int queued = 0;
        // A failed query counts as sent, so the caller is not held until the deadline.
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        const auto queuedTime = std::max(character * queued, kShortestSleep);
        // Capped at the time left, so the queue is checked once more around the deadline.
        std::this_thread::sleep_for(std::min(queuedTime, std::chrono::nanoseconds(deadline - now)));
    }
}
#endif

}  // namespace axiora
