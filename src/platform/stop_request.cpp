#include "platform/stop_request.h"

#include <iterator>
#include <mutex>

namespace axiora {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Sessions run at once (one per device) each hold a request: the handlers are installed by the
// first and put back by the last, and a session that starts late does not forget a Ctrl+C.
std::mutex installLock;
int installed = 0;

#ifdef _WIN32
// The C runtime turns the console's Ctrl+C and Ctrl+Break into SIGINT and SIGBREAK and resets the
// handler on each: it installs itself again.
extern "C" void takeStop(int signal) {
    stopRequested = 1;
    std::signal(signal, takeStop);
}

using Handler = void (*)(int);
constexpr int kStopSignals[] = {SIGINT, SIGBREAK, SIGTERM};
Handler previousHandlers[std::size(kStopSignals)] = {};
#else
extern "C" void takeStop(int) {
    stopRequested = 1;
}

struct sigaction previousInt {};
struct sigaction previousTerm {};
struct sigaction previousPipe {};
#endif

}  // namespace

StopRequest::StopRequest() {
    const std::lock_guard<std::mutex> lock(installLock);
    if (installed++ > 0) {
        return;
    }
    stopRequested = 0;
#ifdef _WIN32
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        previousHandlers[i] = std::signal(kStopSignals[i], takeStop);
    }
#else
    struct sigaction action {};
    action.sa_handler = takeStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a wait returns at once and the loop sees the request
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
#endif
}

StopRequest::~StopRequest() {
    const std::lock_guard<std::mutex> lock(installLock);
    if (--installed > 0) {
        return;
    }
#ifdef _WIN32
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
        std::signal(kStopSignals[i], previousHandlers[i]);
    }
#else
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
#endif
}

void StopRequest::request() {
    stopRequested = 1;
}

const volatile std::sig_atomic_t& StopRequest::flag() {
    return stopRequested;
}

#ifdef _WIN32
StopHold::StopHold() = default;
StopHold::~StopHold() = default;
#else
StopHold::StopHold() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    // A blocked signal stays pending until the mask is restored. The whole earlier mask is saved,
    // so when holds are nested, the end of the inner one leaves both signals blocked.
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

StopHold::~StopHold() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
#endif

}  // namespace axiora
