// One command on several devices at once (several cabinets behind their device servers): a session
// of its own for each device, on a thread of its own, with its own records, link, messages and
// output file, and one summary line for each device at the end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "console.h"

namespace axiora::cli {

using CommandRunner = int (*)(const Invocation&, Console&);

// Whether the command runs once per device when several --device are given.
bool runsPerDevice(Subcommand command);

// The output file of `device` for -o `output`: "{device}" in it replaced by the device's file tag,
// or, for a folder, the tag as the file's name in it ("line3/rfc2217-10.0.0.7-4001.pls"). None when
// `output` is neither.
std::optional<std::string> outputForDevice(const std::string& output, const std::string& device, bool folder);

// Runs `run` once for each of the invocation's devices, all at once; 0 only when every one of them
// returned 0, else the highest status returned.
int runOnEachDevice(const Invocation& invocation, Console& console, CommandRunner run);

}  // namespace axiora::cli
