// export IN.pls ITEM -o OUT.csv: the position data of an axis or the speed data as CSV.
#include "editors/table_csv.h"
#include "files.h"
#include "subcommands.h"
#include "transfer/transfer_area.h"

namespace axiora::cli {

int runExport(const Invocation& invocation, Console& console) {
    ConsoleMessages messages(console);
    AxisDataSet data = makeDefaultDataSet();
    if (!loadDocument(invocation.operands.front(), data, messages)) {
        return kExitFailed;
    }
    const TransferArea& area = transferArea(*invocation.table);
    const std::string csv = area.kind == DataKind::Speeds ? speedTableCsv(data.speeds)
                                                          : positionTableCsv(data.steps(area.axis), messages);
    return writeTextFile(*invocation.output, csv, messages) ? kExitDone : kExitFailed;
}

}  // namespace axiora::cli
