// axiora-cli: the program's core from the command line, for scripts, checks and spreadsheets. It
// runs the same detection, transfers, monitoring, commands, document file and printing as the
// windows, with standard error in place of the message boxes (see `axiora-cli --help`).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program_version.h"
#include "arguments.h"
#include "console.h"
#include "data/stream_output.h"
#include "help_text.h"
#include "multi_device.h"
#include "subcommands.h"
#include "tool_platform.h"

#ifndef AXIORA_CLI_PROGRAM_NAME
#define AXIORA_CLI_PROGRAM_NAME "axiora-cli"
#endif

namespace axiora::cli {

// The tool and its printing helper share this entry point; each names itself.
constexpr const char* kProgramName = AXIORA_CLI_PROGRAM_NAME;

int usageError(Console& console, const std::string& error) {
    console.printLine(fillText(TextId::CliUsageError, error));
    return kExitUsage;
}

namespace {

CommandRunner runnerOf(Subcommand command) {
    switch (command) {
        case Subcommand::Read:
            return runRead;
        case Subcommand::Write:
            return runWrite;
        case Subcommand::Monitor:
            return runMonitor;
        default:
            return runDetect;
    }
}

int dispatch(const Invocation& invocation, Console& console) {
    if (invocation.connection.devices.size() > 1 && runsPerDevice(invocation.command)) {
        return runOnEachDevice(invocation, console, runnerOf(invocation.command));
    }
    switch (invocation.command) {
        case Subcommand::Detect:
            return runDetect(invocation, console);
        case Subcommand::Read:
            return runRead(invocation, console);
        case Subcommand::Write:
            return runWrite(invocation, console);
        case Subcommand::Monitor:
            return runMonitor(invocation, console);
        case Subcommand::Command:
            return runCommand(invocation, console);
        case Subcommand::New:
            return runNew(invocation, console);
        case Subcommand::Show:
            return runShow(invocation, console);
        case Subcommand::Export:
            return runExport(invocation, console);
        case Subcommand::Import:
            return runImport(invocation, console);
        case Subcommand::Print:
            break;  // runs with an application of its own, see runPrintProgram
        case Subcommand::Scan:
            return runScan(invocation, console);
    }
    return kExitUsage;
}

}  // namespace
}  // namespace axiora::cli

int main(int argc, char** argv) {
    using namespace axiora;
    using namespace axiora::cli;
    const std::vector<std::string> args(argv + 1, argv + argc);
    Console console;
    const ParsedArguments parsed = parseArguments(args);
    switch (parsed.kind) {
        case ParsedArguments::Kind::Help: {
            const std::string help = parsed.helpFor ? commandHelp(*parsed.helpFor) : usageText();
            std::fputs(help.c_str(), stdout);
            return kExitDone;
        }
        case ParsedArguments::Kind::Version:
            std::puts(versionLine(kProgramName).c_str());
            return kExitDone;
        case ParsedArguments::Kind::UsageError:
            return usageError(console, parsed.error);
        case ParsedArguments::Kind::Run:
            break;
    }
    prepareTool(argc, argv);
    // What another program of the tool runs, it runs whole: its own trace, its own checks.
    if (parsed.invocation.command == Subcommand::Print) {
        return runPrintProgram(argc, argv, parsed.invocation, console);
    }
    if (const std::optional<int> status = runElsewhere(parsed.invocation, console)) {
        return *status;
    }
    const ConnectionOptions& connection = parsed.invocation.connection;
    // The trace file goes through the checks of every output, and a write that failed makes the
    // run fail, so that a trace is never silently short.
    StreamOutput traceFile;
    if (connection.traceFile) {
        FileFailure why;
        if (traceFile.open(*connection.traceFile, why) != FileResult::Done) {
            console.printLine(withCause(fillText(TextId::TraceCannotWrite, *connection.traceFile), why));
            return kExitFailed;
        }
        console.traceTo(traceFile.stream());
    } else if (connection.trace) {
        console.traceHere();
    }
    const std::shared_ptr<void> application = startApplication(argc, argv);
    const int status = dispatch(parsed.invocation, console);
    if (traceFile.failed()) {
        console.printLine(
            withCause(fillText(TextId::TraceCannotWrite, *connection.traceFile), traceFile.failure()));
        return status == kExitDone ? kExitFailed : status;
    }
    return status;
}
