/*
 * Runs the Stp command once for each monitored axis by pointing the shared command axis at each in
 * turn, then turns the collected outcomes into one line of text. stopMonitoredAxes fills either
 * notReady or the per-axis list. stopAxesReport reads only the list, so a not-ready outcome gives
 * an empty string.
 */
#include "module/stop_axes.h"

#include <string_view>

#include "module/command_table.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// The first line of a box's text, without the blanks the string table leaves around it.
std::string firstLine(std::string_view message) {
    // Without a line break find gives npos, and substr then keeps the whole text.
    message = message.substr(0, message.find('\n'));
    const std::size_t begin = message.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return {};
    }
    // Full stops at the end go too, so that the text fits inside a longer sentence: " Not ready. "
    // has begin 1 and end 9, which gives "Not ready".
    const std::size_t end = message.find_last_not_of(". ");
    return std::string(message.substr(begin, end + 1 - begin));
}

std::string axisReport(const AxisStop& stop) {
    const std::string axis(1, axisLetter(stop.axis));
    const CommandOutcome& outcome = stop.outcome;
    switch (outcome.end) {
        case CommandEnd::Sent:
            return fillText(TextId::StopAxesStopped, axis);
        case CommandEnd::Failed:
            return fillTexts(
                TextId::StopAxesFailed,
                {axis, firstLine(text(failureText(commandSpec(CommandId::Stp), outcome.exchange.result)))});
        case CommandEnd::NotReady:
        case CommandEnd::Refused:
            break;
    }
    // The refusal is optional; without one the reason is left empty.
    const std::string why = outcome.refusal ? firstLine(text(*outcome.refusal)) : std::string();
    return fillTexts(TextId::StopAxesRefused, {axis, why});
}

}  // namespace

StopAxesOutcome stopMonitoredAxes(const CommandContext& context) {
    MonitorState& monitor = context.records.monitor;
    StopAxesOutcome outcome;
    if (!context.records.model.onlineSelected || monitor.idle) {
        // The STP button's own refusal, shown once for all axes.
        outcome.notReady = runOperationCommand(CommandId::Stp, CommandArguments{}, context);
        return outcome;
    }
    // The loop overwrites the shared command axis, so the user's choice is kept here and put back
    // afterwards.
    const Axis commandAxis = monitor.commandAxis;
    for (const Axis axis : kAxes) {
        if (!(axis == Axis::X ? monitor.xSelected : monitor.ySelected)) {
            continue;
        }
        monitor.commandAxis = axis;
        outcome.axes.push_back({axis, runOperationCommand(CommandId::Stp, CommandArguments{}, context)});
    }
    monitor.commandAxis = commandAxis;
    return outcome;
}

std::string stopAxesReport(const StopAxesOutcome& outcome) {
    std::string report;
    for (const AxisStop& stop : outcome.axes) {
        if (!report.empty()) {
            report += text(TextId::StopAxesSeparator);
        }
        report += axisReport(stop);
    }
    return report;
}

}  // namespace axiora
