// axiora-cli: the program's core from the command line, for scripts, checks and spreadsheets. It
// runs the same detection, transfers, monitoring, commands, document file and printing as the
// windows, with standard error in place of the message boxes (see `axiora-cli --help`).
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_version.h"
#include "arguments.h"
#include "console.h"
#include "multi_device.h"
#include "subcommands.h"

namespace axiora::cli {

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

// Standard error carries the program's own messages; Qt's notes about its environment (a runtime
// folder not set, a platform plug-in's remarks) would only muddle them. Its errors still go out.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message.toStdString() + "\n").c_str(), stderr);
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
            const std::string usage = std::string(text(TextId::CliUsage)) + "\n";
            std::fputs(usage.c_str(), stdout);
            return kExitDone;
        }
        case ParsedArguments::Kind::Version:
            std::puts(versionLine("axiora-cli").c_str());
            return kExitDone;
        case ParsedArguments::Kind::UsageError:
            return usageError(console, parsed.error);
        case ParsedArguments::Kind::Run:
            break;
    }
    qInstallMessageHandler(qtMessage);
    const ConnectionOptions& connection = parsed.invocation.connection;
    std::ofstream traceFile;
    if (connection.traceFile) {
        traceFile.open(*connection.traceFile, std::ios::out | std::ios::trunc);
        if (!traceFile) {
            console.printLine(fillText(TextId::TraceCannotWrite, *connection.traceFile));
            return kExitFailed;
        }
        console.traceTo(traceFile);
    } else if (connection.trace) {
        console.traceHere();
    }
    if (parsed.invocation.command == Subcommand::Print) {
        return runPrintProgram(argc, argv, parsed.invocation, console);
    }
    QCoreApplication application(argc, argv);
    return dispatch(parsed.invocation, console);
}
