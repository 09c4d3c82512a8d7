// import IN.pls ITEM FROM.csv -o OUT.pls: the table of the file replaced by the CSV, checked line by
// line as O K of the editor checks its grid, and saved as OUT.pls; nothing is written when a line
// fails.
#include "editors/table_csv.h"
#include "files.h"
#include "subcommands.h"
#include "transfer/transfer_area.h"

namespace axiora::cli {

int runImport(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    AxisDataSet data = makeDefaultDataSet();
    if (!loadDocument(invocation.operands[0], data, messages)) {
        return kExitFailed;
    }
    const std::optional<std::string> csv = readTextFile(invocation.operands[2], messages);
    if (!csv) {
        return kExitFailed;
    }
    const TransferArea& area = transferArea(*invocation.table);
    const bool imported = area.kind == DataKind::Speeds
                              ? importSpeedCsv(*csv, data.speeds, messages)
                              : importPositionCsv(*csv, data.steps(area.axis), messages);
    if (!imported) {
        return kExitFailed;
    }
    return saveDocument(*invocation.output, data, messages) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
