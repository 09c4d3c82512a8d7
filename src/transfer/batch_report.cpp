/*
 * Turns the outcome of a batch run into its closing text. batchEndMessage sorts the started items
 * into done, failed and cancelled, takes each failure's cause from itemCause, and derives the
 * items never started from the plan. The functions keep no state and show nothing; the text goes
 * back to the caller.
 */
#include "transfer/batch_report.h"

#include <span>
#include <vector>

#include "resources/strings.h"
#include "serial/reply_presenter.h"
#include "transfer/transfer_presenter.h"

namespace axiora {
namespace {

// The separator goes in only once some text is there, so an empty list gives an empty string and
// leading empty parts add no separator.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string all;
    for (const std::string& part : parts) {
        if (!all.empty()) {
            all += separator;
        }
        all += part;
    }
    return all;
}

std::string captions(std::span<const TransferItem> items) {
    std::vector<std::string> names;
    for (const TransferItem item : items) {
        names.emplace_back(text(batchCaption(item)));
    }
    return joined(names, ", ");
}

TextId failedExchangeCause(const TransferOutcome& outcome) {
    switch (outcome.cause) {
        case FailureCause::NotWritten:
            return TextId::BatchCauseNotWritten;
        case FailureCause::NoReply:
            return TextId::BatchCauseNoReply;
        case FailureCause::WrongReply:
            return TextId::BatchCauseWrongReply;
        case FailureCause::None:
            // A failure without a cause, such as an image of the wrong length, gets the general
            // "not completed" text.
            break;
    }
    return TextId::BatchCauseNotCompleted;
}

}  // namespace

std::optional<std::string> itemCause(const TransferOutcome& outcome) {
    switch (outcome.end) {
        case TransferEnd::Completed:
            return std::nullopt;
        case TransferEnd::PortNotOpened:
            return std::string(text(TextId::BatchCausePortNotOpened));
        case TransferEnd::Nak:
            return outcome.verdict.nakCode
                       ? fillText(TextId::BatchCauseNak, nakCodeText(*outcome.verdict.nakCode))
                       : std::string(text(TextId::BatchCauseNakWithoutCode));
        case TransferEnd::Failed:
            return std::string(text(failedExchangeCause(outcome)));
        case TransferEnd::Cancelled:
            break;
    }
    return cancelReport(outcome);
}

// The order of the checks matters: an empty plan is answered first, since it would otherwise pass
// for a run with nothing failed and nothing left over.
std::optional<std::string> batchEndMessage(const BatchOutcome& outcome, bool reportCancel) {
    const BatchTexts texts = batchTexts(outcome.direction);
    if (outcome.planned.empty()) {
        return std::string(text(texts.nothingSelected));
    }
    if (outcome.stoppedByNak || (outcome.cancelled && !reportCancel)) {
        return std::nullopt;
    }

    std::vector<TransferItem> done;
    std::vector<std::string> failures;
    std::optional<std::string> stoppedIn;  // the report of the item a cancel stopped
    for (const TransferOutcome& item : outcome.items) {
        if (item.completed()) {
            done.push_back(item.item);
        } else if (item.end == TransferEnd::Cancelled) {
            stoppedIn = cancelReport(item);
        } else {
            // itemCause has a value here, because completed and cancelled items were taken by the
            // branches above.
            failures.push_back(
                fillTexts(TextId::BatchItemCause, {text(batchCaption(item.item)), *itemCause(item)}));
        }
    }
    // Items start in plan order, so those never started are the tail of the plan: with 5 planned
    // and 2 started, the last 3. The min keeps the offset within the plan, as subspan requires.
    const std::span<const TransferItem> notStarted =
        std::span(outcome.planned).subspan(std::min(outcome.items.size(), outcome.planned.size()));
    if (!outcome.cancelled && failures.empty() && notStarted.empty()) {
        return std::string(text(texts.completed));
    }

    std::vector<std::string> lines;
    // A run can be cancelled without a cancelled item, when the request was pending as an item
    // failed; it then takes the other branch and opens with the failures.
    if (stoppedIn) {
        lines.push_back(*stoppedIn);
        lines.insert(lines.end(), failures.begin(), failures.end());
    } else {
        lines.push_back(fillText(texts.notCompleted, joined(failures, "\n")));
    }
    if (!done.empty()) {
        // A cancelled Read puts back every item it had read.
        const bool putBack = outcome.cancelled && outcome.direction == Direction::Read;
        lines.push_back(fillText(putBack ? TextId::BatchListNotKept : TextId::BatchListDone, captions(done)));
    }
    if (!notStarted.empty()) {
        lines.push_back(fillText(
            outcome.direction == Direction::Write ? TextId::BatchListNotSent : TextId::BatchListNotRead,
            captions(notStarted)));
    }
    return joined(lines, "\n");
}

}  // namespace axiora
