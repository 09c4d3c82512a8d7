// The options that configure a simulated PLC, shared by axiora-sim and every program that can run
// on the simulator: --module, --slots, --fault and the rest (simOptionsHelp() lists them).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_config.h"

namespace axiora::sim {

struct SimOptionsResult {
    bool ok = true;
    bool help = false;     // --help was given
    bool version = false;  // --version was given
    SimConfig config;
    std::string error;              // the message when not ok
    std::vector<std::string> rest;  // arguments that are not simulator options (when kept)
};

enum class OtherArguments { Refuse, Keep };

// Reads the options ("--name value" or "--name=value"). `args` holds the arguments after the
// program name. Arguments that are not simulator options are an error, or are handed back in `rest`.
SimOptionsResult parseSimOptions(const std::vector<std::string>& args,
                                 OtherArguments others = OtherArguments::Refuse);
SimOptionsResult parseSimOptions(int argc, const char* const* argv,
                                 OtherArguments others = OtherArguments::Refuse);

// One fault as --fault writes it: WHEN:WHAT[:VALUE].
std::optional<FaultRule> parseFaultRule(std::string_view text);

std::string_view simOptionsHelp();

// The options by name, for shell completion: whether each takes a value.
struct SimOptionName {
    std::string_view name;
    bool takesValue;
};
std::vector<SimOptionName> simOptionNames();

}  // namespace axiora::sim
