// show IN.pls [ITEM...] [--format text|json]: the data set on standard output (every item by default).
#include "editors/data_set_report.h"
#include "files.h"
#include "subcommands.h"

namespace axiora::cli {

int runShow(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    AxisDataSet data = makeDefaultDataSet();
    if (!loadDocument(invocation.operands.front(), data, messages)) {
        return kExitFailed;
    }
    const std::vector<TransferItem> items = chosenItems(invocation.items);
    const std::string out = invocation.json ? dataSetJson(data, items) : dataSetText(data, items);
    return writeStandardOutput(out, messages) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
