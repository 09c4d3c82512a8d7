/*
 * Turns the command-line words into one result: a command ready to run, a request for help or the
 * version, or a usage error with its message. Parsing goes in two passes: the first sorts the
 * words into command, operands and options, the second applies the options once the command is
 * known, and the operands are checked last. One table of options says which commands take an
 * option, how its value is stored and what is listed for a command. The first error found ends the
 * parsing, so its order decides which message is shown.
 */
#include "arguments.h"

#include <array>
#include <functional>
#include <span>
#include <string_view>

#include "app/option_table.h"
#include "data/field_number.h"
#include "printing/print_select.h"
#include "resources/strings.h"

namespace axiora::cli {
namespace {

struct CommandName {
    Subcommand command;
    std::string_view name;
};

// The order here is the order commandNames() returns. The size must match the rows: a row short
// would leave an entry with an empty name, which subcommandNamed would find for an empty argument.
constexpr std::array<CommandName, 11> kCommands{{
    {Subcommand::Detect, "detect"},
    {Subcommand::Read, "read"},
    {Subcommand::Write, "write"},
    {Subcommand::Monitor, "monitor"},
    {Subcommand::Command, "command"},
    {Subcommand::New, "new"},
    {Subcommand::Show, "show"},
    {Subcommand::Export, "export"},
    {Subcommand::Import, "import"},
    {Subcommand::Print, "print"},
    {Subcommand::Scan, "scan"},
}};

// A whole decimal number within the bounds, of at most nine digits.
std::optional<int> integer(std::string_view text, int lowest, int highest) {
    // The length is checked on the text, so leading zeros count too: "0000000001" is refused
    // although its value is 1. Nine digits reach at most 999999999, which fits an int.
    if (text.size() > 9) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> value = wholeDecimal(text, Signs::None, lowest, highest);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// "A-B" with two step numbers as the print dialog's From and To fields take them.
std::optional<StepSpan> stepSpan(std::string_view text) {
    // The first dash splits the text: "3-7" gives "3" and "7", while "1-2-3" leaves "2-3" as the
    // second field. A single number without a dash is no span.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::uint16_t> from = parseStepField(text.substr(0, dash));
    const std::optional<std::uint16_t> to = parseStepField(text.substr(dash + 1));
    if (!from || !to) {
        return std::nullopt;
    }
    return StepSpan{*from, *to};
}

using Setter = std::function<bool(std::string_view value, Invocation& invocation)>;

// One row of the option table. A row with `connection` set is judged by connected() alone, and its
// `commands` list is not looked at.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
    bool connection;                   // a connection option (allowed where connected())
    std::vector<Subcommand> commands;  // the other commands that take it
    // Returns false to refuse the value. It may have written to the invocation by then, which does
    // not matter, as parseArguments gives that invocation up on a refusal.
    Setter set;
};

// The table is built on the first call and then kept for the rest of the program, so pointers to
// its rows, as GivenOption holds them, stay valid after parsing.
const std::vector<OptionSpec>& optionSpecs() {
    using S = Subcommand;
    static const std::vector<OptionSpec> specs{
        {"--device",
         true,
         true,
         {},
         [](std::string_view v, Invocation& i) {
             // `device` keeps the last one given and `devices` gathers them in order: "--device a
             // --device b" leaves "b" in the first and both in the second.
             i.connection.device = std::string(v);
             i.connection.devices.push_back(std::string(v));
             return !v.empty();
         }},
        {"--port",
         true,
         true,
         {},
         [](std::string_view v, Invocation& i) {
             // Outside 1 to 4 the result is empty, which both clears the port and refuses the
             // option.
             i.connection.port = integer(v, 1, 4);
             return i.connection.port.has_value();
         }},
        {"--simulate",
         false,
         true,
         {},
         [](std::string_view, Invocation& i) {
             i.connection.simulate = true;
             return true;
         }},
        {"--path",
         true,
         true,
         {},
         [](std::string_view v, Invocation& i) {
             if (v == "direct") {
                 i.connection.path = AccessPath::Direct;
             } else if (v == "cpu") {
                 i.connection.path = AccessPath::ViaCpu;
             } else {
                 return false;
             }
             return true;
         }},
        {"--slot",
         true,
         true,
         {},
         [](std::string_view v, Invocation& i) {
             i.connection.slot = integer(v, 0, 11);
             return i.connection.slot.has_value();
         }},
        {"--trace",
         false,
         true,
         {},
         [](std::string_view, Invocation& i) {
             i.connection.trace = true;
             return true;
         }},
        {"--trace-file",
         true,
         true,
         {},
         [](std::string_view v, Invocation& i) {
             i.connection.traceFile = std::string(v);
             return !v.empty();
         }},
        {"--json",
         false,
         false,
         {S::Detect, S::Monitor, S::Scan, S::Show},
         [](std::string_view, Invocation& i) {
             // The two flags are kept from being set together: each setter clears the other one.
             // parseArguments sees a change of form by comparing both flags before and after the
             // call.
             i.json = true;
             i.csv = false;
             return true;
         }},
        {"-o",
         true,
         false,
         {S::Read, S::New, S::Export, S::Import, S::Print},
         [](std::string_view v, Invocation& i) {
             i.output = std::string(v);
             return !v.empty();
         }},
        {"--base",
         true,
         false,
         {S::Read},
         [](std::string_view v, Invocation& i) {
             i.base = std::string(v);
             return !v.empty();
         }},
        {"--verify",
         false,
         false,
         {S::Write},
         [](std::string_view, Invocation& i) {
             i.verify = true;
             return true;
         }},
        {"--partial",
         false,
         false,
         {S::Import},
         [](std::string_view, Invocation& i) {
             i.partial = true;
             return true;
         }},
        {"--count",
         true,
         false,
         {S::Monitor},
         [](std::string_view v, Invocation& i) {
             // The upper bound has nine digits, the longest text that integer() takes; a higher
             // bound would need that limit raised as well.
             i.count = integer(v, 1, 100000000);
             return i.count.has_value();
         }},
        {"--csv",
         false,
         false,
         {S::Monitor},
         [](std::string_view, Invocation& i) {
             i.csv = true;
             i.json = false;
             return true;
         }},
        {"--axis",
         true,
         false,
         {S::Command},
         [](std::string_view v, Invocation& i) {
             // The size is checked first, because front() on an empty value is undefined. It also
             // refuses "XY", so that one axis is named and no more.
             const std::optional<Axis> axis = v.size() == 1 ? axisOfLetter(v.front()) : std::nullopt;
             if (!axis) {
                 return false;
             }
             i.axis = *axis;
             return true;
         }},
        // The same choice by name, as some scripts spell it: text, json, and csv where --csv is taken.
        {"--format",
         true,
         false,
         {S::Detect, S::Monitor, S::Scan, S::Show},
         [](std::string_view v, Invocation& i) {
             // Reads the command out of the invocation, so parseArguments has to store it before
             // it runs the setters. The row allows four commands, and this check narrows csv to
             // monitor.
             if (v == "csv" && i.command != Subcommand::Monitor) {
                 return false;
             }
             if (v != "text" && v != "json" && v != "csv") {
                 return false;
             }
             // "text" sets neither flag, so plain text is the form when both are false.
             i.json = v == "json";
             i.csv = v == "csv";
             return true;
         }},
        {"--x-steps",
         true,
         false,
         {S::Print},
         [](std::string_view v, Invocation& i) {
             // The span is stored only when both numbers were read; a refused value leaves the
             // steps as they were.
             const std::optional<StepSpan> span = stepSpan(v);
             if (span) {
                 i.xSteps = *span;
             }
             return span.has_value();
         }},
        {"--y-steps",
         true,
         false,
         {S::Print},
         [](std::string_view v, Invocation& i) {
             const std::optional<StepSpan> span = stepSpan(v);
             if (span) {
                 i.ySteps = *span;
             }
             return span.has_value();
         }},
    };
    return specs;
}

// Shared by parseArguments and optionsOf, so the options listed for a command are the ones it
// accepts.
bool allowedFor(const OptionSpec& spec, Subcommand command) {
    if (spec.connection) {
        return connected(command);
    }
    for (const Subcommand allowed : spec.commands) {
        if (allowed == command) {
            return true;
        }
    }
    return false;
}

ParsedArguments usageError(TextId id, std::string_view value) {
    ParsedArguments parsed;
    parsed.kind = ParsedArguments::Kind::UsageError;
    parsed.error = fillText(id, value);
    return parsed;
}

// An option as given, with its value when it takes one.
struct GivenOption {
    // Points into the table of optionSpecs(), which outlives it.
    const OptionSpec* spec;
    std::string shownName;
    std::string value;
};

// Checks the operands of the command and takes the item names, table and axes out of them.
std::optional<ParsedArguments> checkOperands(Invocation& invocation) {
    // An empty result means that the operands are in order. Within a command the operands are
    // looked at before the output option, so "read" alone is told of the missing ITEM and not of
    // the missing -o.
    const std::vector<std::string>& operands = invocation.operands;
    const auto missing = [](std::string_view what) { return usageError(TextId::CliMissingArgument, what); };
    // Names the first operand too many: "monitor X Y" has one allowed and reports "Y".
    const auto extra = [&](std::size_t allowed) -> std::optional<ParsedArguments> {
        if (operands.size() > allowed) {
            return usageError(TextId::CliExtraArgument, operands[allowed]);
        }
        return std::nullopt;
    };
    // `from` must not exceed the number of operands, or the unsigned subtraction wraps round; the
    // cases below check the count before calling. With `from` equal to the count the list of names
    // is empty.
    const auto takeItems = [&](std::size_t from) -> std::optional<ParsedArguments> {
        const std::span<const std::string> names(operands.data() + from, operands.size() - from);
        invocation.items = parseItemNames(names);
        if (!invocation.items.valid()) {
            // Relies on `unknown` being set whenever the names are not valid.
            return usageError(TextId::CliUnknownItem, *invocation.items.unknown);
        }
        return std::nullopt;
    };
    // Usable only after the options were applied, as it looks at the output they stored.
    const auto needOutput = [&](std::string_view what) -> std::optional<ParsedArguments> {
        if (!invocation.output) {
            return missing(what);
        }
        return std::nullopt;
    };

    switch (invocation.command) {
        case Subcommand::Detect:
        case Subcommand::Scan:
            return extra(0);
        case Subcommand::Read:
            if (operands.empty()) {
                return missing("ITEM");
            }
            if (auto error = takeItems(0)) {
                return error;
            }
            return needOutput("-o OUT.pls");
        case Subcommand::Write:
            if (operands.empty()) {
                return missing("IN.pls");
            }
            if (operands.size() < 2) {
                return missing("ITEM");
            }
            return takeItems(1);
        case Subcommand::Monitor:
            if (operands.empty()) {
                return missing("X|Y|XY");
            }
            // The comparison is exact: "x" and "YX" are refused.
            if (operands[0] != "X" && operands[0] != "Y" && operands[0] != "XY") {
                return usageError(TextId::CliBadValue, operands[0]);
            }
            invocation.monitorAxes = operands[0];
            return extra(1);
        case Subcommand::Command:
            if (operands.empty()) {
                return missing("NAME");
            }
            return std::nullopt;  // the name and the number of values are checked against the command table
        case Subcommand::New:
            if (auto error = extra(0)) {
                return error;
            }
            return needOutput("-o OUT.pls");
        case Subcommand::Show:
            if (operands.empty()) {
                return missing("IN.pls");
            }
            // The file is operand 0, so the item names start at 1; with the file alone, no items
            // are named and the default below applies.
            if (auto error = takeItems(1)) {
                return error;
            }
            if (invocation.items.empty()) {
                invocation.items.all = true;
            }
            return std::nullopt;
        case Subcommand::Export:
        case Subcommand::Import: {
            const bool import = invocation.command == Subcommand::Import;
            if (operands.empty()) {
                return missing("IN.pls");
            }
            if (operands.size() < 2) {
                return missing("ITEM");
            }
            const std::optional<TransferItem> item = itemNamed(operands[1]);
            // An item that exists but is none of these three gets the same message as a name that
            // is not known. The empty case is tested first, as the item is read after it.
            if (!item || (*item != TransferItem::XPositions && *item != TransferItem::YPositions &&
                          *item != TransferItem::Speeds)) {
                return usageError(TextId::CliNotATable, operands[1]);
            }
            invocation.table = item;
            // Import takes one operand more than export: the file, the item and the CSV to read
            // from, so three are allowed instead of two.
            if (import && operands.size() < 3) {
                return missing("FROM.csv");
            }
            if (auto error = extra(import ? 3 : 2)) {
                return error;
            }
            return needOutput(import ? "-o OUT.pls" : "-o OUT.csv");
        }
        case Subcommand::Print:
            if (operands.empty()) {
                return missing("IN.pls");
            }
            if (auto error = takeItems(1)) {
                return error;
            }
            // Without item names, print takes the X parameters alone, where show takes everything.
            if (invocation.items.empty()) {
                invocation.items.named[static_cast<std::size_t>(TransferItem::XParameters)] = true;
            }
            return needOutput("-o OUT.pdf");
    }
    // Each case above returns, so only a value outside the listed commands gets here.
    return std::nullopt;
}

}  // namespace

std::optional<Subcommand> subcommandNamed(std::string_view name) {
    for (const CommandName& entry : kCommands) {
        if (entry.name == name) {
            return entry.command;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> commandNames() {
    std::vector<std::string_view> names;
    for (const CommandName& entry : kCommands) {
        names.push_back(entry.name);
    }
    return names;
}

std::vector<OptionName> optionsOf(Subcommand command) {
    std::vector<OptionName> names;
    for (const OptionSpec& spec : optionSpecs()) {
        if (allowedFor(spec, command)) {
            names.push_back({spec.name, spec.takesValue, spec.connection});
        }
    }
    return names;
}

// The commands are listed one by one without a default, so that a compiler with switch warnings
// points here when a command is added. The answer decides whether that command takes the
// connection options.
bool connected(Subcommand command) {
    switch (command) {
        case Subcommand::Detect:
        case Subcommand::Read:
        case Subcommand::Write:
        case Subcommand::Monitor:
        case Subcommand::Command:
        case Subcommand::Scan:
            return true;
        case Subcommand::New:
        case Subcommand::Show:
        case Subcommand::Export:
        case Subcommand::Import:
        case Subcommand::Print:
            break;
    }
    return false;
}

ParsedArguments parseArguments(const std::vector<std::string>& args) {
    std::optional<Subcommand> command;
    std::vector<std::string> operands;
    // Options wait here until the whole line is read, because whether one is allowed depends on
    // the command, which may come after it: "--json monitor X" works like "monitor X --json".
    std::vector<GivenOption> options;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only words starting with "--" and the exact short forms count as options, so negative
        // numbers pass as operands without a "--" before them.
        const std::string& arg = args[i];
        // "--" ends the options; "-5" and "<" are values, not options.
        const bool option =
            !optionsEnded && (arg.starts_with("--") || arg == "-o" || arg == "-h" || arg == "-V");
        // Only the first word that is not an option can be this "help"; after a command it is an
        // ordinary operand.
        if (!option && !command && arg == "help") {
            // "help" and "help COMMAND", as git and its kind take them.
            ParsedArguments parsed;
            parsed.kind = ParsedArguments::Kind::Help;
            // The next word is taken as a command name whatever it looks like, and words after it
            // are not read: "help read write" answers for read.
            if (i + 1 < args.size()) {
                parsed.helpFor = subcommandNamed(args[i + 1]);
                if (!parsed.helpFor) {
                    return usageError(TextId::CliUnknownCommand, args[i + 1]);
                }
            }
            return parsed;
        }
        if (!option) {
            if (!command) {
                command = subcommandNamed(arg);
                if (!command) {
                    return usageError(TextId::CliUnknownCommand, arg);
                }
            } else {
                operands.push_back(arg);
            }
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns from within the first pass, before operands and permissions are checked, so
        // "monitor Q --help" shows help instead of refusing "Q". An unknown option standing
        // earlier on the line is still reported first.
        if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-V") {
            // Answered wherever it stands; after a command, with that command's help.
            ParsedArguments parsed;
            const bool help = arg == "--help" || arg == "-h";
            parsed.kind = help ? ParsedArguments::Kind::Help : ParsedArguments::Kind::Version;
            if (help) {
                // Still empty when no command came before, which asks for the general help.
                parsed.helpFor = command;
            }
            return parsed;
        }
        const std::span<const OptionSpec> specs(optionSpecs());
        OptionArgument read = readOption(std::span<const std::string>(args), i, specs);
        switch (read.kind) {
            case OptionArgument::Kind::Unknown:
                return usageError(TextId::CliUnknownOption, read.name);
            case OptionArgument::Kind::MissingValue:
                return usageError(TextId::CliMissingValue, read.name);
            case OptionArgument::Kind::UnwantedValue:
                return usageError(TextId::CliBadValue, read.text);
            case OptionArgument::Kind::Option:
                break;
        }
        options.push_back(GivenOption{&specs[read.row], std::move(read.name), std::move(read.value)});
    }

    // Reached with an empty line, or with options alone.
    if (!command) {
        ParsedArguments parsed;
        parsed.kind = ParsedArguments::Kind::UsageError;
        parsed.error = std::string(text(TextId::CliNoCommand));
        return parsed;
    }

    ParsedArguments parsed;
    parsed.kind = ParsedArguments::Kind::Run;
    Invocation& invocation = parsed.invocation;
    // Stored before the loop below, as the setter of --format reads it.
    invocation.command = *command;
    invocation.operands = std::move(operands);
    int ways = 0;
    // The option that chose the output's form, so that a second one asking for another is refused.
    std::string formatChosenBy;
    // Applied in the order given, so a repeated option overwrites its earlier value: "--port 1
    // --port 2" leaves 2.
    for (const GivenOption& given : options) {
        if (!allowedFor(*given.spec, *command)) {
            return usageError(TextId::CliOptionNotHere, given.shownName);
        }
        // Kept from before the setter runs, to tell whether this option changed the form.
        const bool jsonBefore = invocation.json;
        const bool csvBefore = invocation.csv;
        if (!given.spec->set(given.value, invocation)) {
            return usageError(TextId::CliBadValue, given.shownName + " " + given.value);
        }
        const bool choosesFormat =
            given.spec->name == "--json" || given.spec->name == "--csv" || given.spec->name == "--format";
        if (choosesFormat) {
            const std::string shown =
                given.spec->takesValue ? given.shownName + " " + given.value : given.shownName;
            // Refused only when a form was already chosen and this option changes it. "--json
            // --format json" passes, as the flags stay the same; "--format text --json" is
            // refused, as json goes from false to true.
            if (!formatChosenBy.empty() && (invocation.json != jsonBefore || invocation.csv != csvBefore)) {
                ParsedArguments conflict;
                conflict.kind = ParsedArguments::Kind::UsageError;
                conflict.error = fillTexts(TextId::CliFormatConflict, {formatChosenBy, shown});
                return conflict;
            }
            formatChosenBy = shown;
        }
    }
    // Scan tries each device; detect, read, write and monitor run on each at once.
    if (invocation.connection.devices.size() > 1 && *command != Subcommand::Scan &&
        *command != Subcommand::Detect && *command != Subcommand::Read && *command != Subcommand::Write &&
        *command != Subcommand::Monitor) {
        return usageError(TextId::CliOptionNotHere, "--device");
    }
    // Counts the kinds of connection given, not the options: two --device count as one, while
    // --device with --simulate makes two and is refused. None at all passes here.
    ways += invocation.connection.device ? 1 : 0;
    ways += invocation.connection.port ? 1 : 0;
    ways += invocation.connection.simulate ? 1 : 0;
    if (ways > 1) {
        parsed.kind = ParsedArguments::Kind::UsageError;
        parsed.error = std::string(text(TextId::CliConnectionConflict));
        return parsed;
    }
    // Has to come after the option loop, since the check for a missing output file reads what -o
    // stored.
    if (std::optional<ParsedArguments> error = checkOperands(invocation)) {
        return *error;
    }
    return parsed;
}

}  // namespace axiora::cli
