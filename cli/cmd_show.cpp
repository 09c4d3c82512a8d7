// show IN.pls [ITEM...] [--json]: the data set on standard output (every item by default).
#include <string>

#include "editors/data_set_report.h"
#include "files.h"
#include "json_version.h"
#include "subcommands.h"

namespace axiora::cli {

int runShow(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    AxisDataSet data = makeDefaultDataSet();
    if (!loadDocument(invocation.operands.front(), data, messages)) {
        return kExitFailed;
    }
    const std::vector<TransferItem> items = chosenItems(invocation.items);
    std::string out;
    if (invocation.json) {
        // The report's object, with the version of the tool's JSON as its first member.
        out = dataSetJson(data, items);
        out.insert(1, "\n  \"version\": " + std::to_string(kJsonVersion) + (items.empty() ? "\n" : ","));
    } else {
        out = dataSetText(data, items);
    }
    return writeStandardOutput(out, messages) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
