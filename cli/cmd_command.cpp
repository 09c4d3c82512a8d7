// command NAME [VALUE...] [--axis X|Y]: one press of a command button. Monitoring of the command
// axis is started as "Mon On" starts it, the values are read as numbers in the order of the command
// table's fields, the command's handler runs with every rule it has (online selection, monitored
// axis, model, busy state, value ranges), and monitoring is stopped again.
#include <span>
#include <string_view>
#include <vector>

#include "module/command_handler.h"
#include "module/command_table.h"
#include "monitor_session.h"
#include "outcome_status.h"
#include "session.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

std::string_view trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

// The command of a button caption ("MPG " answers to "MPG").
const CommandSpec* commandNamed(std::string_view name) {
    for (const CommandSpec& spec : commandTable()) {
        if (trimmed(spec.name) == name) {
            return &spec;
        }
    }
    return nullptr;
}

}  // namespace

int runCommand(const Invocation& invocation, Console& console) {
    const std::string& name = invocation.operands.front();
    const CommandSpec* spec = commandNamed(name);
    if (spec == nullptr) {
        return usageError(console, fillText(TextId::CliUnknownOperation, name));
    }
    const std::span<const std::string> values(invocation.operands.data() + 1, invocation.operands.size() - 1);
    if (values.size() != spec->fieldCount) {
        return usageError(console, fillText(TextId::CliValueCount, name));
    }

    Session session(invocation.connection, console);
    if (!session.connect()) {
        return kExitFailed;
    }
    SharedRecords& records = session.records();
    if (invocation.axis == Axis::Y && !records.model.twoAxes()) {
        session.messages().showMessage(fillText(TextId::CliItemNotAvailable, "Y"));
        return kExitFailed;
    }

    // The monitored axis is the command axis: "Mon On" makes it the command axis too.
    MonitorSession monitoring(session);
    monitoring.chooseAxes(invocation.axis == Axis::X, invocation.axis == Axis::Y);
    if (!monitoring.start()) {
        monitoring.stop();
        return kExitFailed;
    }
    CommandArguments arguments;
    for (std::size_t i = 0; i < values.size(); ++i) {
        arguments.values[i] = scanCommandValue(values[i]);
    }

    const CommandOutcome outcome =
        runOperationCommand(spec->id, arguments,
                            CommandContext{records, monitoring.link(), session.messages(), monitoring.timer(),
                                           monitoring.monitor()});
    monitoring.stop();
    return exitStatusOf(outcome);
}

}  // namespace axiora::cli
