#include "qt_tool_handover.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/strings.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

std::vector<char*> remembered;

// The folder of this program's own file.
std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return ".";
    }
    path.resize(static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Replaces this process with `name` beside it, given the remembered arguments; returns the path of
// the program when it could not be started.
std::string runBeside(const char* name) {
    const std::string program = programFolder() + "/" + name;
    std::vector<char*> argv = remembered;
    if (argv.empty()) {
        argv.push_back(nullptr);
    }
    argv.front() = const_cast<char*>(program.c_str());
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(program.c_str(), argv.data());
    return program;
}

}  // namespace

void rememberArguments(int argc, char** argv) {
    remembered.assign(argv, argv + argc);
    remembered.push_back(nullptr);
}

int runInQtTool(Console& console) {
    const std::string program = runBeside("axiora-cli-qt");
    console.printLine(fillText(TextId::CliQtToolMissing, program));
    return kExitFailed;
}

int runScan(const Invocation&, Console& console) {
    return runInQtTool(console);
}

int runPrintProgram(int argc, char** argv, const Invocation&, Console& console) {
    rememberArguments(argc, argv);
    const std::string program = runBeside("axiora-cli-print");
    console.printLine(fillText(TextId::CliPrintProgramMissing, program));
    return kExitFailed;
}

}  // namespace axiora::cli
