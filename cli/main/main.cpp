// axiora-cli: the program's core from the command line, for scripts, checks and spreadsheets. It
// runs the same detection, transfers, monitoring, commands, document file and printing as the
// windows, with standard error in place of the message boxes (see `axiora-cli --help`).
#if defined(AXIORA_CLI_PRINTS)
#include <QApplication>
#endif
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "subcommands.h"

namespace axiora::cli {

int usageError(Console& console, const std::string& error) {
    console.printLine(fillText(TextId::CliUsageError, error));
    return kExitUsage;
}

namespace {

// Standard error carries the program's own messages; Qt's notes about its environment (a runtime
// folder not set, a platform plug-in's remarks) would only muddle them. Its errors still go out.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fputs((message.toStdString() + "\n").c_str(), stderr);
    }
}

#if !defined(AXIORA_CLI_PRINTS)
// The print command draws with Qt's GUI libraries, which no other command needs: loaded by every run
// of the tool they would cost each some 10 ms of its start. So the pages are drawn by
// axiora-cli-print beside this program, run with the same arguments, its output and exit status
// passed on.
int handOverToPrinter(int argc, char** argv, Console& console) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/axiora-cli-print");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const int status = QProcess::execute(program, arguments);
    if (status < 0) {
        console.printLine(fillText(TextId::CliPrintProgramMissing, program.toStdString()));
        return kExitFailed;
    }
    return status;
}
#endif

int dispatch(const Invocation& invocation, Console& console) {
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
#if defined(AXIORA_CLI_PRINTS)
            return runPrint(invocation, console);
#else
            break;  // handed over to the printing program before
#endif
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
        case ParsedArguments::Kind::UsageError:
            return usageError(console, parsed.error);
        case ParsedArguments::Kind::Run:
            break;
    }
    qInstallMessageHandler(qtMessage);
    if (parsed.invocation.command == Subcommand::Print) {
#if defined(AXIORA_CLI_PRINTS)
        // The pages are drawn with the fonts of a GUI application, though no window is ever shown.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QApplication application(argc, argv);
        return dispatch(parsed.invocation, console);
#else
        QCoreApplication application(argc, argv);
        return handOverToPrinter(argc, argv, console);
#endif
    }
    QCoreApplication application(argc, argv);
    return dispatch(parsed.invocation, console);
}
