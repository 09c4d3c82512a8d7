/*
 * Keeps the command line for handing it to the Qt helper; scan always goes there.
 */
#include "qt_tool_handover.h"

#include <vector>

#include "print_handover/helper_handover.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

std::vector<char*> remembered;

}  // namespace

void rememberArguments(int argc, char** argv) {
    // Only the pointers are kept, so argv's strings must outlive them; the null ends the list.
    remembered.assign(argv, argv + argc);
    remembered.push_back(nullptr);
}

int runInQtTool(Console& console) {
    return handOverToHelper("axiora-cli-qt", remembered.data(), console, TextId::CliQtToolMissing);
}

int runScan(const Invocation&, Console& console) {
    return runInQtTool(console);
}

}  // namespace axiora::cli
