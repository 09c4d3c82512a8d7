// The commands of axiora-cli, one file each. Each returns the exit status: 0 when its operation
// completed, 1 when it did not (its message said why), 2 for a usage error found only once the
// command looked closer (an operation command's name or values).
#pragma once

#include "arguments.h"
#include "console.h"

namespace axiora::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int runDetect(const Invocation& invocation, Console& console);
int runRead(const Invocation& invocation, Console& console);
int runWrite(const Invocation& invocation, Console& console);
int runMonitor(const Invocation& invocation, Console& console);
int runCommand(const Invocation& invocation, Console& console);
int runNew(const Invocation& invocation, Console& console);
int runShow(const Invocation& invocation, Console& console);
int runExport(const Invocation& invocation, Console& console);
int runImport(const Invocation& invocation, Console& console);
int runPrint(const Invocation& invocation, Console& console);
// The print command with the application it needs: axiora-cli-print runs it in its own process;
// axiora-cli, which starts without Qt's GUI libraries, hands its command line over to that program.
int runPrintProgram(int argc, char** argv, const Invocation& invocation, Console& console);
int runScan(const Invocation& invocation, Console& console);

// Prints a usage error with the hint to the syntax.
int usageError(Console& console, const std::string& error);

}  // namespace axiora::cli
