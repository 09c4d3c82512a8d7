/*
 * Turns command-line arguments into a SimOptionsResult. A static table pairs each option's name
 * with a handler that writes into the result; the parser finds the row, takes a value if the
 * option has one, and runs the handler, which returns false to refuse the value. The first error
 * ends the parse with ok cleared and a message set. Faults go through a small grammar of their
 * own, whose rules are appended in the order given.
 */
#include "sim/sim_options.h"

#include <array>
#include <functional>

#include "app/option_table.h"
#include "data/field_number.h"
#include "resources/strings.h"
#include "sim/request_parser.h"

namespace axiora::sim {
namespace {

// The whole text must be a decimal number from low to high, with minus as the one sign taken. out
// is written on success alone, so a refused value leaves the caller's setting as it was.
bool parseInt(std::string_view text, int low, int high, int& out) {
    const std::optional<std::int64_t> value = wholeDecimal(text, Signs::MinusOnly, low, high);
    if (!value) {
        return false;
    }
    out = static_cast<int>(*value);
    return true;
}

// Space, control characters and DEL fail. So does a byte from 0x80 up: where char is signed it is
// negative and fails the first test, where it is unsigned it fails the second.
bool printable(char c) {
    return c > ' ' && c < 0x7F;
}

// The length is tested first, which keeps text[0] and text[1] in range. Both characters are
// checked before out changes, so a refusal leaves no half-written pair.
bool twoCharacters(std::string_view text, std::array<char, 2>& out) {
    if (text.size() != 2 || !printable(text[0]) || !printable(text[1])) {
        return false;
    }
    out = {text[0], text[1]};
    return true;
}

// A known name wins; any other text must be two printable characters, which moduleKindFor turns
// into a kind.
bool parseModule(std::string_view text, SimConfig& config) {
    if (const auto kind = moduleKindNamed(text)) {
        config.module = *kind;
        return true;
    }
    std::array<char, 2> pair{};
    if (!twoCharacters(text, pair)) {
        return false;
    }
    config.module = moduleKindFor(pair[0], pair[1]);
    return true;
}

bool parseCpu(std::string_view text, SimConfig& config) {
    if (text == "ta60" || text == "TA60") {
        config.cpuCode = kCpuTa60;
        return true;
    }
    if (text == "tc100" || text == "TC100") {
        config.cpuCode = kCpuTc100;
        return true;
    }
    return twoCharacters(text, config.cpuCode);
}

// The list replaces what the config held, so a second --slots overrides the first. "0,3" runs the
// loop twice: slot 0 is taken with "3" left, then 3 with nothing left. Repeats pass here;
// SimulatedPlc skips a slot it has already filled.
bool parseSlots(std::string_view text, SimConfig& config) {
    config.moduleSlots.clear();
    if (text == "none") {
        return true;
    }
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        int slot = 0;
        if (!parseInt(text.substr(0, comma), 0, 11, slot)) {
            return false;
        }
        config.moduleSlots.push_back(slot);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        // After "0," the text is empty just as after a last slot, and the loop would end as if the
        // list were complete. The comma found above tells the two apart.
        if (comma != std::string_view::npos && text.empty()) {
            return false;  // a trailing comma
        }
    }
    // An empty value skips the loop and fails here: having no modules must be asked for as "none".
    return !config.moduleSlots.empty();
}

bool parsePath(std::string_view text, SimConfig& config) {
    if (text == "direct") {
        config.paths = AnswerPaths::Direct;
    } else if (text == "cpu") {
        config.paths = AnswerPaths::ViaCpu;
    } else if (text == "both") {
        config.paths = AnswerPaths::Both;
    } else {
        return false;
    }
    return true;
}

struct FaultName {
    std::string_view name;
    FaultKind kind;
    int defaultValue;
};

// Rows are found by name, so their order is free. A new kind also needs a case in parseFault's
// switch; without one, a value written for it would be refused.
constexpr std::array<FaultName, 8> kFaultNames{{
    {"no-reply", FaultKind::NoReply, 0},
    {"nak", FaultKind::Nak, 0x33},
    {"stray", FaultKind::Stray, 3},
    {"cut", FaultKind::Cut, 0},
    {"no-eot", FaultKind::NoEot, 0},
    {"garbage", FaultKind::Garbage, 0},
    {"wrong-tag", FaultKind::WrongTag, '?'},
    {"slow", FaultKind::Slow, 20},
}};

// The default goes in first and a written value then replaces it: "stray" gives 3, "stray:5" gives
// 5. On false, fault may be partly set and must be dropped, as parseFaultRule does.
bool parseFault(std::string_view what, std::optional<std::string_view> value, Fault& fault) {
    for (const FaultName& known : kFaultNames) {
        if (known.name != what) {
            continue;
        }
        fault.kind = known.kind;
        fault.value = known.defaultValue;
        if (!value) {
            return true;
        }
        switch (known.kind) {
            case FaultKind::NoReply:
            case FaultKind::NoEot:
                return false;  // these take no value
            case FaultKind::Nak: {
                // At most two hex digits, so the code fits one byte: "15" gives 0x15, which is 21.
                const auto code = value->size() <= 2 ? hexValue(*value) : std::nullopt;
                if (!code) {
                    return false;
                }
                fault.value = static_cast<int>(*code);
                return true;
            }
            case FaultKind::WrongTag:
                if (value->size() != 1) {
                    return false;
                }
                fault.value = static_cast<unsigned char>((*value)[0]);
                return true;
            case FaultKind::Stray:
            case FaultKind::Cut:
            case FaultKind::Garbage:
                // The range starts at 1, so the 0 that cut and garbage have by default is reached
                // by leaving the value out.
                return parseInt(*value, 1, 4096, fault.value);
            case FaultKind::Slow:
                return parseInt(*value, 0, 10000, fault.value);
        }
    }
    return false;
}

// One option: its name, whether it takes a value, and what it sets.
struct Option {
    std::string_view name;
    bool takesValue;
    std::function<bool(std::string_view value, SimOptionsResult& result)> apply;
};

// The table is built on the first call and lives until the program ends, so spans over it stay
// valid. parseSimOptions reaches a handler by its row index.
const std::vector<Option>& options() {
    static const std::vector<Option> table{
        {"--module", true, [](std::string_view v, SimOptionsResult& r) { return parseModule(v, r.config); }},
        {"--module-version", true,
         [](std::string_view v, SimOptionsResult& r) { return twoCharacters(v, r.config.moduleVersion); }},
        {"--cpu", true, [](std::string_view v, SimOptionsResult& r) { return parseCpu(v, r.config); }},
        {"--cpu-version", true,
         [](std::string_view v, SimOptionsResult& r) { return twoCharacters(v, r.config.cpuVersion); }},
        {"--slots", true, [](std::string_view v, SimOptionsResult& r) { return parseSlots(v, r.config); }},
        {"--path", true, [](std::string_view v, SimOptionsResult& r) { return parsePath(v, r.config); }},
        {"--run", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.mode = PlcMode::Run;
             return true;
         }},
        {"--inhibit", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.outputsInhibited = true;
             return true;
         }},
        {"--origin-set", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.originSet = true;
             return true;
         }},
        {"--sample-data", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.sampleData = true;
             return true;
         }},
        {"--fault", true,
         [](std::string_view v, SimOptionsResult& r) {
             // Repeating --fault adds another rule at the end, while repeating an option such as
             // --baud overwrites the earlier value.
             const auto rule = parseFaultRule(v);
             if (rule) {
                 r.config.faults.push_back(*rule);
             }
             return rule.has_value();
         }},
        {"--line-rate", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.lineRate = true;
             return true;
         }},
        {"--baud", true,
         [](std::string_view v, SimOptionsResult& r) { return parseInt(v, 1, 4000000, r.config.baud); }},
        {"--turnaround", true,
         [](std::string_view v, SimOptionsResult& r) {
             return parseInt(v, 0, 10000, r.config.turnaroundMs);
         }},
        {"--trace", false,
         [](std::string_view, SimOptionsResult& r) {
             r.config.trace = true;
             return true;
         }},
        {"--help", false,
         [](std::string_view, SimOptionsResult& r) {
             r.help = true;
             return true;
         }},
        {"--version", false,
         [](std::string_view, SimOptionsResult& r) {
             r.version = true;
             return true;
         }},
    };
    return table;
}

// What was parsed before the error stays in the result, so callers must look at ok before they use
// config.
SimOptionsResult failed(SimOptionsResult result, TextId id, std::string_view value) {
    result.ok = false;
    result.error = fillText(id, value);
    return result;
}

}  // namespace

// "3:nak:15" splits into when "3", what "nak" and value "15", which gives a NAK fault with code
// 0x15, request number 3 and one use.
std::optional<FaultRule> parseFaultRule(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view when = text.substr(0, colon);
    const std::string_view rest = text.substr(colon + 1);
    const std::size_t valueColon = rest.find(':');
    const std::string_view what = rest.substr(0, valueColon);
    // An optional, so that an empty VALUE differs from none: "all:no-reply" is taken,
    // "all:no-reply:" is refused.
    std::optional<std::string_view> value;
    if (valueColon != std::string_view::npos) {
        // Later colons belong to the value, so "all:wrong-tag::" sets the tag to a colon.
        value = rest.substr(valueColon + 1);
    }

    FaultRule rule;
    if (!parseFault(what, value, rule.fault)) {
        return std::nullopt;
    }
    if (!when.empty() && when.front() >= '0' && when.front() <= '9') {
        int number = 0;
        if (!parseInt(when, 1, 1000000000, number)) {
            return std::nullopt;
        }
        rule.requestNumber = static_cast<std::uint64_t>(number);
        rule.times = 1;
        return rule;
    }
    // "all*2" sets times to 2 and leaves "all" in when. Without a star, times keeps the default
    // that FaultRule gives it.
    if (const std::size_t star = when.find('*'); star != std::string_view::npos) {
        if (!parseInt(when.substr(star + 1), 1, 1000000000, rule.times)) {
            return std::nullopt;
        }
        when = when.substr(0, star);
    }
    if (when != "all") {
        const auto kind = requestKindNamed(when);
        if (!kind) {
            return std::nullopt;
        }
        rule.kind = *kind;
    }
    return rule;
}

SimOptionsResult parseSimOptions(const std::vector<std::string>& args, OtherArguments others) {
    SimOptionsResult result;
    const std::span<const Option> table(options());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The short spellings every program takes for its help and its version.
        if (arg == "-h" || arg == "-V") {
            (arg == "-h" ? result.help : result.version) = true;
            continue;
        }
        OptionArgument read;
        read.text = arg;
        if (arg.starts_with("--")) {
            read = readOption(std::span<const std::string>(args), i, table);
        }
        switch (read.kind) {
            case OptionArgument::Kind::Unknown:
                if (others == OtherArguments::Keep) {
                    result.rest.push_back(arg);
                    // This goes on with the next argument of the for loop and so skips the handler
                    // call below, since an unknown argument has no row.
                    continue;
                }
                return failed(std::move(result), TextId::SimUnknownOption, arg);
            case OptionArgument::Kind::MissingValue:
                return failed(std::move(result), TextId::SimMissingValue, read.name);
            case OptionArgument::Kind::UnwantedValue:
                return failed(std::move(result), TextId::SimBadValue, arg);
            case OptionArgument::Kind::Option:
                break;
        }
        if (!table[read.row].apply(read.value, result)) {
            return failed(std::move(result), TextId::SimBadValue, read.name + " " + read.value);
        }
    }
    return result;
}

SimOptionsResult parseSimOptions(int argc, const char* const* argv, OtherArguments others) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return parseSimOptions(args, others);
}

// -h and -V are absent from the names because parseSimOptions handles them outside the table.
std::vector<SimOptionName> simOptionNames() {
    std::vector<SimOptionName> names;
    for (const Option& option : options()) {
        names.push_back({option.name, option.takesValue});
    }
    return names;
}

std::string_view simOptionsHelp() {
    return text(TextId::SimOptionsHelp);
}

}  // namespace axiora::sim
