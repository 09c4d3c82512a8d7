// Handing an invocation to a program beside this one (axiora-cli-qt, axiora-cli-print): the same
// arguments, the same standard streams, and its exit status as this tool's, for the program takes
// this process's place.
#pragma once

#include "console.h"

namespace axiora::cli {

// Keeps the arguments the tool was started with, for a handover.
void rememberArguments(int argc, char** argv);

// Runs the remembered command line in axiora-cli-qt, which has Qt for the profile and the system's
// serial ports. Returns only when that program does not start (with its message): the status then.
int runInQtTool(Console& console);

}  // namespace axiora::cli
