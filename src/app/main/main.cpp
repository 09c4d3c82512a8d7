// The program: Axiora on the serial ports of this system, or with --simulate on the in-process
// simulated PLC and positioning module (any COM port reaches it; the options after --simulate
// choose its module kind, access path, faults and the rest). A file named on the command line is
// opened as the document. --smoke (anywhere) ends the program once its main window is shown, for
// checks on a fresh machine. --trace and --trace-file FILE (anywhere) write every request and reply
// of the program's links, with what it means, to standard error or to FILE.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program_version.h"
#include "app/qt/motara_app.h"
#include "data/stream_output.h"
#include "platform/qt/qt_serial_port.h"
#include "resources/strings.h"
#include "sim/sim_options.h"
#include "sim/simulated_port.h"

namespace {

void printLine(FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

// A smoke run gives the window this long to appear on the screen.
constexpr int kSmokeLimitMs = 20000;

struct CommandLine {
    bool simulate = false;
    bool smoke = false;
    bool trace = false;
    std::string traceFile;
    std::vector<std::string> simulatorArguments;
    std::string documentPath;
    std::string unknownOption;
};

// --simulate hands every argument after it to the simulator's options, except the document file;
// without it the only argument is the document file.
CommandLine readCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--smoke") {
            line.smoke = true;
        } else if (argument == "--trace") {
            line.trace = true;
        } else if (argument == "--trace-file" || argument.starts_with("--trace-file=")) {
            if (argument.size() > 12) {
                line.traceFile = argument.substr(13);
            } else if (i + 1 < argc) {
                line.traceFile = argv[++i];
            }
            if (line.traceFile.empty()) {
                line.unknownOption = argument;
            }
        } else if (!line.simulate && argument == "--simulate") {
            line.simulate = true;
        } else if (line.simulate) {
            line.simulatorArguments.push_back(argument);
        } else if (!argument.empty() && argument[0] == '-') {
            line.unknownOption = argument;
        } else if (line.documentPath.empty()) {
            line.documentPath = argument;
        }
    }
    return line;
}

// "--help" and "--version" are answered before the application needs a display.
bool asked(int argc, char** argv, std::string_view option, std::string_view shortOption = {}) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == option || (!shortOption.empty() && argument == shortOption)) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (asked(argc, argv, "--version", "-V")) {
        printLine(stdout, axiora::versionLine("axiora"));
        return 0;
    }
    if (asked(argc, argv, "--help", "-h")) {
        printLine(stdout, axiora::text(axiora::TextId::MainUsage));
        printLine(stdout, "");
        printLine(stdout, axiora::sim::simOptionsHelp());
        printLine(stdout, "");
        printLine(stdout, axiora::text(axiora::TextId::MainExitStatus));
        return 0;
    }
    // Declared before the application, so that it outlives the links that write the trace.
    axiora::StreamOutput traceFile;
    // The application takes its own options (-platform, -style ...) out of argv first.
    axiora::CMotaraApp app(argc, argv);
    CommandLine line = readCommandLine(argc, argv);
    if (!line.unknownOption.empty()) {
        printLine(stderr, axiora::fillText(axiora::TextId::MainUnknownOption, line.unknownOption));
        printLine(stderr, axiora::text(axiora::TextId::MainUsage));
        return 2;
    }

    // The trace file goes through the checks of every output; a write that failed is reported
    // when the program ends, and makes its exit status 1.
    if (!line.traceFile.empty()) {
        axiora::FileFailure why;
        if (traceFile.open(line.traceFile, why) != axiora::FileResult::Done) {
            printLine(stderr, axiora::withCause(
                                  axiora::fillText(axiora::TextId::TraceCannotWrite, line.traceFile), why));
            return 2;
        }
        app.traceTo(traceFile.stream());
    } else if (line.trace) {
        app.traceTo(std::cerr);
    }

    std::unique_ptr<axiora::SerialPortFactory> ports;
    if (line.simulate) {
        const axiora::sim::SimOptionsResult options =
            axiora::sim::parseSimOptions(line.simulatorArguments, axiora::sim::OtherArguments::Keep);
        if (!options.ok) {
            printLine(stderr, options.error);
            return 2;
        }
        for (const std::string& rest : options.rest) {
            if (!rest.empty() && rest[0] == '-') {
                printLine(stderr, axiora::fillText(axiora::TextId::MainUnknownOption, rest));
                return 2;
            }
            if (line.documentPath.empty()) {
                line.documentPath = rest;
            }
        }
        ports = std::make_unique<axiora::sim::SimulatedPortFactory>(options.config, app.clock());
        app.searchTheGivenPorts();
    } else {
        ports = std::make_unique<axiora::QtSerialPortFactory>();
    }

    // The name as the system gave it: it need not be valid text.
    if (!app.InitInstance(std::move(ports), std::filesystem::path(line.documentPath))) {
        return 1;
    }
    if (line.smoke) {
        app.quitWhenShown(kSmokeLimitMs);
    }
    const int status = axiora::CMotaraApp::exec();
    if (traceFile.failed()) {
        printLine(stderr,
                  axiora::withCause(axiora::fillText(axiora::TextId::TraceCannotWrite, line.traceFile),
                                    traceFile.failure()));
        return status == 0 ? 1 : status;
    }
    return status;
}
