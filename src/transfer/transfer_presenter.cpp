/*
 * Chooses the texts that report a finished transfer and passes them to the message boxes. The
 * outcome's end selects the source: the message table of the item's kind for a completion or a
 * failed exchange, the serial presenter's texts for a reader that gave up or a reply that was
 * refused, and a filled-in report for a cancel. Choosing is kept apart from showing, so a caller
 * can take the list without opening a box. An empty list is a normal result, as for a completed
 * batch.
 */
#include "transfer/transfer_presenter.h"

#include "resources/strings.h"
#include "serial/reply_presenter.h"

namespace axiora {
namespace {

// How the message of a cancelled transfer names its item.
TextId reportName(TransferItem item) {
    switch (item) {
        case TransferItem::XParameters:
            return TextId::ReportXParameters;
        case TransferItem::YParameters:
            return TextId::ReportYParameters;
        case TransferItem::XPositions:
            return TextId::ReportXPositions;
        case TransferItem::YPositions:
            return TextId::ReportYPositions;
        case TransferItem::Speeds:
            break;
    }
    return TextId::ReportSpeeds;
}

DataKind kindOf(TransferItem item) {
    return transferArea(item).kind;
}

// The table's text for an exchange that failed: not written, or its reply missing.
MaybeText failureText(const TransferOutcome& outcome) {
    const MessageTable& table = messageTable(kindOf(outcome.item));
    const bool viaCpu = outcome.path == AccessPath::ViaCpu;
    const auto cell = [&](const Row<MaybeText>& row) {
        return cellOf(row, outcome.variant, outcome.direction);
    };
    if (outcome.cause == FailureCause::NotWritten) {
        return cell(viaCpu ? table.cpuNotWritten : table.directNotWritten);
    }
    if (viaCpu) {
        return cell(table.cpuReplyMissing);
    }
    // The phase matters: an editor write of positions that loses its data reply gives
    // NoCommunication, while one of parameters or speeds gives no text.
    return cell(outcome.phase == TransferPhase::DirectData ? table.directDataReplyMissing
                                                           : table.directReplyMissing);
}

}  // namespace

std::string cancelReport(const TransferOutcome& outcome) {
    // Direction is tested first, so a cancelled read never gets the mixed or unchanged wording,
    // whatever its block count.
    const TextId report = outcome.direction == Direction::Read ? TextId::TransferCancelledRead
                          : outcome.blocksDone > 0             ? TextId::TransferCancelledMixed
                                                               : TextId::TransferCancelledUnchanged;
    return fillTexts(report, {text(reportName(outcome.item)), std::to_string(outcome.blocksDone),
                              std::to_string(outcome.blocks)});
}

std::vector<std::string> transferMessages(const TransferOutcome& outcome, bool reportCancel) {
    std::vector<std::string> shown;
    // Empty table cells are dropped here, so the list never holds a blank message.
    const auto add = [&shown](const MaybeText& id) {
        if (id) {
            shown.emplace_back(text(*id));
        }
    };
    switch (outcome.end) {
        case TransferEnd::Completed: {
            const MessageTable& table = messageTable(kindOf(outcome.item));
            add(forPath(cellOf(table.completion, outcome.variant, outcome.direction),
                        outcome.path == AccessPath::ViaCpu));
            break;
        }
        case TransferEnd::PortNotOpened:
            // Nothing could move: say so, rather than leave the user with no word at all.
            add(TextId::NoCommunication);
            break;
        case TransferEnd::Nak:
            if (const auto message = verdictMessage(outcome.verdict)) {
                shown.push_back(*message);
            }
            break;
        case TransferEnd::Failed:
            if (const auto message = readMessage(outcome.read)) {
                shown.push_back(*message);
            }
            // The verdict's message replaces the table's text but not the reader's message above,
            // so a failure yields at most two texts, the reader's first.
            if (const auto message = verdictMessage(outcome.verdict)) {
                shown.push_back(*message);  // a reply of the wrong form says so itself
            } else if (outcome.cause != FailureCause::None) {
                add(failureText(outcome));
            }
            break;
        case TransferEnd::Cancelled:
            if (reportCancel) {
                shown.push_back(cancelReport(outcome));
            }
            break;
    }
    return shown;
}

void MessageBoxPresenter::transferEnded(const TransferOutcome& outcome) {
    for (const std::string& message : transferMessages(outcome, reportCancel_)) {
        messages_.showMessage(message);
    }
}

}  // namespace axiora
