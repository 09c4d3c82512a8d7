// new -o OUT.pls: a data set with the defaults, as the program holds it at start.
#include "files.h"
#include "subcommands.h"

namespace axiora::cli {

int runNew(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    return saveDocument(*invocation.output, makeDefaultDataSet(), messages) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
