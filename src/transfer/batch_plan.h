// The batch transfer: any selection of the five items moved in one run, in the fixed item order,
// each item one transfer in the batch variant on a link of its own. The batch dialog and the
// command-line tool both run it from here; the dialog only supplies the check states and lends its
// progress bar and status line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/progress_owner.h"
#include "records/model_selection.h"
#include "transfer/transfer_area.h"
#include "transfer/transfer_items.h"

namespace axiora {

// The items in run order, with the caption of their check box and the progress range (0 to
// `rangeHighest`) the batch sets before each.
struct BatchItem {
    TransferItem item;
    TextId caption;
    int rangeHighest;
};

// clang-format off
inline constexpr std::array<BatchItem, kTransferItemCount> kBatchItems{{
    // item                      check box caption              progress range 0 to
    {TransferItem::XParameters, TextId::CommItemXParameters,   1},
    {TransferItem::YParameters, TextId::CommItemYParameters,   1},
    {TransferItem::XPositions,  TextId::CommItemXPositions,    92},
    {TransferItem::YPositions,  TextId::CommItemYPositions,    92},
    {TransferItem::Speeds,      TextId::CommItemSpeeds,        12},
}};
// clang-format on

// The range the dialog's bar has when it opens.
inline constexpr int kOpeningRangeHighest = 92;

// The final messages of a run, per direction.
struct BatchTexts {
    TextId completed;        // every checked item completed
    TextId notCompleted;     // some item did not complete: names them
    TextId nothingSelected;  // no item was checked
};
constexpr BatchTexts batchTexts(Direction direction) {
    return direction == Direction::Write
               ? BatchTexts{TextId::DataWriteCompleted, TextId::BatchWriteIncomplete,
                            TextId::SelectDataToTransmit}
               : BatchTexts{TextId::DataReadingCompleted, TextId::BatchReadIncomplete,
                            TextId::SelectDataToRead};
}

// The five check states in item order, as the dialog holds them: an item runs only when its state is
// exactly 1.
using BatchChecks = std::array<int, kTransferItemCount>;

inline constexpr int kChecked = 1;

constexpr int& checkOf(BatchChecks& checks, TransferItem item) {
    return checks[static_cast<std::size_t>(item)];
}
constexpr int checkOf(const BatchChecks& checks, TransferItem item) {
    return checks[static_cast<std::size_t>(item)];
}

// The Y items exist only on a module kind with two axes.
bool itemAvailable(TransferItem item, const ModelSelection& model);

// At opening: "X Axis parameter" alone.
BatchChecks openingChecks();
// "Select All": every available item.
BatchChecks selectAllChecks(const ModelSelection& model);
// "Clear All".
BatchChecks clearAllChecks();

// The items a run would move, in run order.
std::vector<BatchItem> planBatch(const BatchChecks& checks);

struct BatchOutcome {
    Direction direction = Direction::Write;
    std::vector<TransferItem> planned;       // the items of the plan, in run order
    int checked = 0;                         // items the plan held
    int ran = 0;                             // items started
    int completed = 0;                       // items that completed
    std::vector<TransferOutcome> items;      // how each item started ended, in run order
    std::vector<TransferItem> notCompleted;  // items started that did not complete, in run order
    bool stoppedByNak = false;               // a NAK judged by CheckNakMode ended the run
    bool stoppedAtPort = false;              // the port did not open: the run ended there
    bool cancelled = false;                  // a cancel request ended the run
    MaybeText finalMessage;                  // the final message shown, if any
    std::optional<std::string> endText;      // the run's closing message (none: the run has none)
};

// Who shows a run's closing message: the run itself, or its caller (from endText), which can then
// show it where the run's results arrive instead of waiting for the box from within the run.
enum class BatchEnd { Shown, LeftToCaller };

// Runs the plan. Before each item the owner's bar gets the item's range and position 0; a
// Transmit packs each item from the data set, a Read unpacks each completed item into it (an item
// that does not complete leaves its data as they were). An item refused by a NAK that CheckNakMode
// judged ends the run at once without a final message. A port that does not open ends the run too: its
// message, shown once, says why nothing more can move, and the run's report follows. A cancelled item ends
// the run with the cancel report (so does a cancel request that is pending when an item failed); a cancelled
// Read puts back the data set as it was before the run, so that nothing of it changed. Otherwise the final
// message is the direction's "completed" text when every checked item completed, the report naming each
// item that did not with its cause (batch_report.h) otherwise, and the "select" text when nothing was
// checked. With BatchEnd::LeftToCaller the final message is only given in endText.
BatchOutcome runBatch(Direction direction, const BatchChecks& checks, TransferEnvironment& environment,
                      ProgressOwner& progress, BatchEnd closing = BatchEnd::Shown);

// The caption of an item's check box, which names it in the run's reports.
TextId batchCaption(TransferItem item);

}  // namespace axiora
