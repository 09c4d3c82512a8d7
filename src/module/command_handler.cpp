#include "module/command_handler.h"

#include <array>
#include <string>

#include "data/field_number.h"
#include "data/sign_magnitude.h"
#include "module/operation_command.h"
#include "resources/strings.h"
#include "serial/reply_presenter.h"

namespace axiora {
namespace {

// The module type codes that lack some commands.
constexpr std::uint16_t kM40Px1TypeCode = 3;
constexpr std::uint16_t kM60Px1TypeCode = 13;

// One press of a command button.
class CommandRun {
  public:
    // `arguments` are checked when the command reads its fields: after its other checks, and for some
    // commands with the monitor timer stopped.
    CommandRun(const CommandSpec& spec, const CommandArguments& arguments, const CommandContext& context)
        : spec_(spec), arguments_(arguments), context_(context), monitor_(context.records.monitor) {}

    CommandOutcome run() {
        const ModelSelection& model = context_.records.model;
        if (!model.onlineSelected) {
            plainBox(TextId::OnlineSelectionRequired);
            return notReady(TextId::OnlineSelectionRequired);
        }
        if (monitor_.idle) {
            plainBox(TextId::MonitoringNotStarted);
            return notReady(TextId::MonitoringNotStarted);
        }
        if (!axisIsMonitored() || !modelAllows()) {
            return refused_;
        }
        // A jog whose flag says it runs on the command axis is stopped by this press.
        const bool stopping = spec_.isJog() && !jogIdle();
        const CommandFrames& frames = stopping ? spec_.stop : spec_.frames;
        if (!busyRuleHolds(frames.busy)) {
            return refused_;
        }
        const std::optional<OperationRequest> request = readFields(frames);
        if (!request) {
            return refused_;
        }
        monitor_.polledAxis = monitor_.commandAxis;
        context_.monitor.pollAxis();  // its failures are monitoring's; the command goes out anyway
        CommandOutcome outcome;
        outcome.exchange = SendOperation(context_.link, model, monitor_, *request);
        if (!outcome.exchange.done()) {
            presentRead(outcome.exchange.read, context_.messages);
            failureBox(failureText(spec_, outcome.exchange.result));
            outcome.end = CommandEnd::Failed;
            return outcome;
        }
        if (spec_.isJog()) {
            jogIdle() = !jogIdle();
        }
        return outcome;
    }

  private:
    void plainBox(TextId id) { context_.messages.showMessage(std::string(text(id))); }

    static CommandOutcome notReady(TextId id) {
        return CommandOutcome{CommandEnd::NotReady, id, ExchangeOutcome{}};
    }

    // The error box of a rule. The last one shown is the refusal, when the rule stops the command.
    void errorBox(TextId id) {
        refused_ = CommandOutcome{CommandEnd::Refused, id, ExchangeOutcome{}};
        context_.timer.stop();
        context_.messages.showError(std::string(text(TextId::OperationModeError)), std::string(text(id)));
        context_.timer.start();
    }

    // The command's exchange failed: monitoring halts with it, as after a failed tick (still on, its
    // timer stopped), and the window says so.
    void failureBox(TextId id) {
        context_.timer.stop();
        context_.messages.showMessage(std::string(text(id)));
        context_.monitor.haltAfterCommandFailure();
    }

    bool& jogIdle() { return monitor_.jogIdle[static_cast<std::size_t>(spec_.jogIndex)]; }

    // A command for the axis that is not monitored closes the link: the next tick then fails at its
    // write and monitoring halts with its message.
    bool axisIsMonitored() {
        const bool x = monitor_.xSelected;
        const bool y = monitor_.ySelected;
        if (x && !y && monitor_.commandAxis == Axis::Y) {
            context_.link.Close();
            errorBox(TextId::NoYAxisCommand);
            return false;
        }
        if (!x && y && monitor_.commandAxis == Axis::X) {
            context_.link.Close();
            errorBox(TextId::NoXAxisCommand);
            return false;
        }
        return true;
    }

    // The model checks show their boxes and let the command go on; only the interpolation on the
    // Y axis stops it.
    bool modelAllows() {
        const std::uint16_t type = context_.records.model.moduleTypeCode;
        switch (spec_.modelCheck) {
            case ModelCheck::Interpolation:
                if (type == kM40Px1TypeCode) {
                    errorBox(TextId::M40Px1NotSupported);
                }
                if (monitor_.commandAxis == Axis::Y) {
                    errorBox(TextId::InterpolationOnYAxis);
                    return false;
                }
                return true;
            case ModelCheck::Mpg:
                if (type == kM40Px1TypeCode) {
                    errorBox(TextId::M40Px1NotSupported);
                }
                if (type == kM60Px1TypeCode) {
                    errorBox(TextId::M60Px1NotSupported);
                }
                return true;
            case ModelCheck::None:
                break;
        }
        return true;
    }

    bool busyRuleHolds(BusyRule rule) {
        const bool busy = monitor_.axis(monitor_.commandAxis).busy;
        if (rule == BusyRule::BusyOff && busy) {
            errorBox(TextId::OnlyBusyOff);
            return false;
        }
        if (rule == BusyRule::BusyOn && !busy) {
            errorBox(TextId::OnlyBusyOn);
            return false;
        }
        return true;
    }

    // Checks the values in the order of the fields; the first invalid one shows its field's message.
    std::optional<OperationRequest> readFields(const CommandFrames& frames) {
        if (spec_.timerStoppedForFields) {
            context_.timer.stop();
        }
        std::array<FieldValue, kMaxCommandFields> values{};
        for (std::size_t i = 0; i < spec_.fieldCount; ++i) {
            const CommandField& field = commandField(spec_.fields[i]);
            const std::optional<std::uint32_t> value = commandFieldValue(field, arguments_.values[i]);
            if (!value) {
                errorBox(field.message);
                return std::nullopt;
            }
            values[i] = FieldValue{field.letter, *value};
        }
        OperationRequest request = buildRequest(frames, std::span(values).first(spec_.fieldCount));
        if (spec_.timerStoppedForFields) {
            context_.timer.start();
        }
        return request;
    }

    const CommandSpec& spec_;
    const CommandArguments& arguments_;
    const CommandContext& context_;
    MonitorState& monitor_;
    CommandOutcome refused_{CommandEnd::Refused, std::nullopt, ExchangeOutcome{}};
};

}  // namespace

CommandValue scanCommandValue(std::string_view text) {
    const DecimalScan scan = scanDecimal(text, Blanks::AnySpace);
    if (!scan.hasDigits || !scan.rest.empty()) {
        return std::nullopt;
    }
    return scan.value();
}

std::optional<std::uint32_t> commandFieldValue(const CommandField& field, CommandValue value) {
    if (!value || *value < field.min || *value > field.max) {
        return std::nullopt;
    }
    if (field.position) {
        return encodeSignMagnitude24(static_cast<std::int32_t>(*value));
    }
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint32_t> readCommandField(const CommandField& field, std::string_view text) {
    return commandFieldValue(field, scanCommandValue(text));
}

CommandOutcome runOperationCommand(CommandId id, const CommandArguments& arguments,
                                   const CommandContext& context) {
    return CommandRun(commandSpec(id), arguments, context).run();
}

CommandArguments panelArguments(const CommandSpec& spec, const PanelFieldTexts& fields) {
    CommandArguments arguments;
    for (std::size_t i = 0; i < spec.fieldCount; ++i) {
        const auto field = fields.find(spec.fields[i]);
        arguments.values[i] = scanCommandValue(field == fields.end() ? std::string_view() : field->second);
    }
    return arguments;
}

bool runPanelCommand(PanelControl button, const PanelFieldTexts& fields, const CommandContext& context) {
    const std::optional<CommandId> id = commandOfButton(button);
    if (!id) {
        return false;
    }
    runOperationCommand(*id, panelArguments(commandSpec(*id), fields), context);
    return true;
}

}  // namespace axiora
