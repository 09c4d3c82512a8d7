// The command line of axiora-cli: the connection options, the command and its arguments, read into
// one Invocation. Whatever does not fit the syntax is a usage error with its message; nothing here
// touches a file or a port.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/axis.h"
#include "records/model_selection.h"
#include "transfer/item_names.h"

namespace axiora::cli {

enum class Subcommand { Detect, Read, Write, Monitor, Command, New, Show, Export, Import, Print, Scan };

// Whether the command talks to a module (and so takes the connection options).
bool connected(Subcommand command);

struct ConnectionOptions {
    std::optional<std::string> device;  // --device PATH (the last one given)
    std::vector<std::string> devices;   // every --device, in order (scan tries each; detect, read,
                                        // write and monitor run on each at once)
    std::optional<int> port;            // --port N, 1..4
    bool simulate = false;              // --simulate
    AccessPath path = AccessPath::Direct;
    std::optional<int> slot;               // --slot K, 0..11
    bool trace = false;                    // --trace: every request and reply to standard error
    std::optional<std::string> traceFile;  // --trace-file FILE: to FILE instead
};

// A step range of the print command, as given ("A-B"; A may exceed B).
struct StepSpan {
    int from = 0;
    int to = 15;
};

struct Invocation {
    Subcommand command = Subcommand::Detect;
    ConnectionOptions connection;
    // The arguments after the command that are no options, in order (for write, show, export,
    // import and print the first is the input file; for command the name and then the values).
    std::vector<std::string> operands;
    ItemChoice items;                   // read, write, show, print: the item names among the operands
    std::optional<TransferItem> table;  // export, import: xpos, ypos or speed
    std::string monitorAxes;            // monitor: "X", "Y" or "XY"
    std::optional<std::string> output;  // -o
    std::optional<std::string> base;    // --base
    bool verify = false;
    bool partial = false;  // import: the CSV holds only the rows to change
    bool json = false;     // --json, or --format json
    std::optional<int> count;
    bool csv = false;     // monitor: the readings as CSV samples
    Axis axis = Axis::X;  // --axis
    StepSpan xSteps;
    StepSpan ySteps;
};

struct ParsedArguments {
    enum class Kind { Run, Help, Version, UsageError };
    Kind kind = Kind::UsageError;
    Invocation invocation;
    std::optional<Subcommand> helpFor;  // Help: the command whose help was asked for, if one
    std::string error;                  // the usage error, without the hint that follows it
};

// `args` are the arguments after the program name.
ParsedArguments parseArguments(const std::vector<std::string>& args);

// What the parser knows, for shell completion: the command names in their order, and the options
// a command takes (the connection options first where it talks to a module).
struct OptionName {
    std::string_view name;
    bool takesValue;
    bool connection;  // one of the connection options
};
std::vector<std::string_view> commandNames();
std::vector<OptionName> optionsOf(Subcommand command);
std::optional<Subcommand> subcommandNamed(std::string_view name);

}  // namespace axiora::cli
