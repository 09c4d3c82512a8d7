// monitor X|Y|XY [--count N] [--json | --csv]: "Mon On" for the axes, one line per exchange (the start
// sequence's and then one per tick of 200 ms), and "Mon Off" after N exchanges, at a failed exchange
// or at Ctrl+C. An exchange under way is never cut short: the signal is taken once it has ended.
// --csv prints the readings as the trend window exports its samples, timed as they are printed.
#include <cstdio>
#include <optional>

#include "files.h"
#include "monitor/trend_csv.h"
#include "monitor_session.h"
#include "platform/stop_request.h"
#include "session.h"
#include "subcommands.h"
#include "tick_clock.h"

namespace axiora::cli {

int runMonitor(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    if (!session.connect()) {
        return kExitFailed;
    }
    SharedRecords& records = session.records();
    const bool x = invocation.monitorAxes.find(axisLetter(Axis::X)) != std::string::npos;
    const bool y = invocation.monitorAxes.find(axisLetter(Axis::Y)) != std::string::npos;
    if (y && !records.model.twoAxes()) {
        session.messages().showMessage(fillText(TextId::CliItemNotAvailable, "Y"));
        return kExitFailed;
    }

    MonitorSession monitoring(session);
    monitoring.chooseAxes(x, y);

    // Ctrl+C asks the loop to stop, for as long as monitoring runs. A reader of the lines that goes
    // away (monitor X | head -3) stops it too: the write fails instead of ending the program with the
    // port open.
    StopRequest stop;
    const std::optional<int> limit = invocation.count;
    int printed = 0;
    bool outputFailed = false;
    std::optional<std::uint32_t> firstTick;
    std::int64_t firstClockMs = 0;
    // CSV samples and JSON objects are timed alike: from the first reading, as it is printed.
    const auto lineOf = [&](const AxisReading& reading) {
        const std::uint32_t now = session.clock().tickMs();
        if (!firstTick) {
            firstTick = now;
            firstClockMs = systemCalendarMs();
        }
        const std::uint32_t sinceStart = elapsedMs(*firstTick, now);
        if (invocation.csv) {
            return trendCsvLine(trendSampleOf(reading, sinceStart, firstClockMs + sinceStart));
        }
        return (invocation.json ? readingJson(reading, sinceStart) : readingLine(reading)) + "\n";
    };
    // Prints the readings of the exchanges that just ended; returns how many there were.
    const auto printReadings = [&] {
        int readings = 0;
        for (const AxisReading& reading : monitoring.takeReadings()) {
            ++readings;
            if (!limit || printed < *limit) {
                const OutputWritten written = writeOutput(lineOf(reading), session.messages());
                if (written != OutputWritten::Done) {
                    outputFailed = outputFailed || written == OutputWritten::Failed;
                    stop.request();
                }
                ++printed;
            }
        }
        return readings;
    };
    if (invocation.csv) {
        const OutputWritten written = writeOutput(trendCsvHeader(), session.messages());
        if (written != OutputWritten::Done) {
            outputFailed = written == OutputWritten::Failed;
            stop.request();
        }
    }

    bool started = false;
    {
        const StopHold held;
        started = monitoring.start();
    }
    printReadings();
    // An exchange without a reply leaves monitoring running with its link closed, as in the
    // windows: the next tick shows the failure.
    bool failed = !started;
    TickClock ticks{std::chrono::milliseconds(kMonitorPeriodMs)};
    while (!failed && !stop.requested() && (!limit || printed < *limit)) {
        if (!ticks.waitForTick(StopRequest::flag())) {
            break;
        }
        if (!monitoring.timer().running()) {
            failed = true;
            break;
        }
        {
            const StopHold held;
            monitoring.monitor().onTimer(kMonitorTimerId);
        }
        printReadings();
        failed = !monitoring.timer().running();
    }

    {
        const StopHold held;
        monitoring.stop();
    }
    return failed || outputFailed ? kExitFailed : kExitDone;
}

}  // namespace axiora::cli
