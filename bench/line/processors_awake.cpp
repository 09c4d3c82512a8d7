/*
 * Opens the latency device, writes a zero to it and keeps the descriptor until destruction, which
 * withdraws the request.
 */
#include "line/processors_awake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace axiora::bench {

ProcessorsAwake::ProcessorsAwake() {
    descriptor_ = ::open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC);
    if (descriptor_ < 0) {
        return;
    }
    // The request lasts while the device stays open.
    const std::int32_t noLatency = 0;
    // An incomplete write counts as refused, and held() is then false.
    if (::write(descriptor_, &noLatency, sizeof noLatency) != static_cast<ssize_t>(sizeof noLatency)) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

ProcessorsAwake::~ProcessorsAwake() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace axiora::bench
