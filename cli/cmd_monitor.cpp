// monitor X|Y|XY [--count N] [--json]: "Mon On" for the axes, one line per exchange (the start
// sequence's and then one per tick of 200 ms), and "Mon Off" after N exchanges, at a failed exchange
// or at Ctrl+C. An exchange under way is never cut short: the signal is taken once it has ended.
#include <csignal>
#include <cstdio>
#include <optional>

#include "monitor_session.h"
#include "session.h"
#include "subcommands.h"
#include "tick_clock.h"

namespace axiora::cli {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void requestStop(int) {
    stopRequested = 1;
}

// Ctrl+C and SIGTERM ask the loop to stop, for as long as monitoring runs. A reader of the lines
// that goes away (monitor X | head -3) stops it too: the write fails instead of killing the program
// with the port open.
class StopSignals {
  public:
    StopSignals() {
        stopRequested = 0;
        struct sigaction action {};
        action.sa_handler = requestStop;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previousPipe_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sigaction(SIGPIPE, &previousPipe_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    struct sigaction previousPipe_ {};
};

// Holds the stop signals back while an exchange runs; one that came meanwhile arrives afterwards.
class HeldSignals {
  public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        sigaddset(&held, SIGINT);
        sigaddset(&held, SIGTERM);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t previous_{};
};

}  // namespace

int runMonitor(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    if (!session.connect()) {
        return kExitFailed;
    }
    SharedRecords& records = session.records();
    const bool x = invocation.monitorAxes.find('X') != std::string::npos;
    const bool y = invocation.monitorAxes.find('Y') != std::string::npos;
    if (y && !records.model.twoAxes()) {
        session.messages().showMessage(fillText(TextId::CliItemNotAvailable, "Y"));
        return kExitFailed;
    }

    MonitorSession monitoring(session);
    monitoring.chooseAxes(x, y);

    const std::optional<int> limit = invocation.count;
    int printed = 0;
    // Prints the readings of the exchanges that just ended; returns how many there were.
    const auto printReadings = [&] {
        int readings = 0;
        for (ConsoleMonitorView* view : {&monitoring.view('X'), &monitoring.view('Y')}) {
            const std::optional<MonitorReading> reading = view->takeReading();
            if (!reading) {
                continue;
            }
            ++readings;
            if (!limit || printed < *limit) {
                const std::string line = invocation.json ? readingJson(*reading) : readingLine(*reading);
                if (std::fputs((line + "\n").c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
                    stopRequested = 1;
                }
                ++printed;
            }
        }
        return readings;
    };

    const StopSignals stopSignals;
    bool started = false;
    {
        HeldSignals held;
        started = monitoring.start();
    }
    const int expected = x && y ? 2 : 1;
    bool failed = printReadings() < expected || !started;
    TickClock ticks{std::chrono::milliseconds(kMonitorPeriodMs)};
    while (!failed && stopRequested == 0 && (!limit || printed < *limit)) {
        if (!ticks.waitForTick(stopRequested)) {
            break;
        }
        if (!monitoring.timer().running()) {
            failed = true;
            break;
        }
        {
            HeldSignals held;
            monitoring.monitor().onTimer(kMonitorTimerId);
        }
        failed = printReadings() == 0;
    }

    {
        HeldSignals held;
        monitoring.stop();
    }
    return failed ? kExitFailed : kExitDone;
}

}  // namespace axiora::cli
