#include "transfer/block_transfer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "resources/strings.h"
#include "serial/frame_codec.h"
#include "serial/reply_checks.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

// Where the data characters of a block-read reply begin: after the ACK and one more byte on the
// via-CPU path, right after the ACK on the direct path.
constexpr std::size_t kCpuDataStart = 2;
constexpr std::size_t kDirectDataStart = 1;

// One run of writeArea or readArea: the block loop's state and the steps shared by the exchanges.
class BlockTransfer {
  public:
    BlockTransfer(const TransferArea& area, Variant variant, Direction direction, TransferContext& context)
        : area_(area),
          variant_(variant),
          direction_(direction),
          context_(context),
          table_(messageTable(area.kind)),
          path_(context.model.accessPath),
          rule_(progressRule(area, path_)) {
        outcome_.item = area.item;
        outcome_.variant = variant;
        outcome_.direction = direction;
        outcome_.path = path_;
    }

    int blocks() const { return blockCount(area_, path_, direction_); }
    TransferBlock block(int k) const { return transferBlock(area_, path_, direction_, k); }
    bool viaCpu() const { return path_ == AccessPath::ViaCpu; }

    bool open() {
        if (context_.link.Open()) {
            outcome_.blocks = blocks();
            return true;
        }
        outcome_.end = TransferEnd::PortNotOpened;
        return false;
    }

    bool writeBlock(const TransferBlock& block, std::span<const std::uint8_t> data) {
        return viaCpu() ? writeCpu(block, data) : writeDirect(block, data);
    }

    bool readBlock(const TransferBlock& block, std::span<std::uint8_t> destination) {
        return viaCpu() ? readCpu(block, destination) : readDirect(block, destination);
    }

    // After each accepted block: the status text again, then the bar by the progress rule.
    void blockDone() {
        ++outcome_.blocksDone;
        const AxisText& status =
            cellOf(viaCpu() ? table_.cpuStatus : table_.directStatus, variant_, direction_);
        if (const MaybeText id = forAxis(status, area_.yAxis())) {
            context_.progress.setStatusText(text(*id));
        }
        if (step_ < rule_.limit) {
            context_.progress.setProgressPosition(step_);
            step_ += rule_.increment;
        }
    }

    // True when the transfer is to stop before the next block.
    bool cancelled() {
        if (!cancelRequested(context_.cancel)) {
            return false;
        }
        outcome_.end = TransferEnd::Cancelled;
        return true;
    }

    // Hands the outcome to the presenter; a completed transfer then resets its bar and status line.
    TransferOutcome finish() {
        context_.presenter.transferEnded(outcome_);
        if (outcome_.completed()) {
            context_.progress.setProgressPosition(0);
            context_.progress.setStatusText(text(TextId::StatusCleared));
        }
        return outcome_;
    }

  private:
    using Reply = std::array<std::uint8_t, kReplyBufferSize>;
    using Reader = ReadResult (CSerialLink::*)(std::span<std::uint8_t>, std::size_t&);

    bool fail(FailureCause cause) {
        outcome_.end = TransferEnd::Failed;
        outcome_.cause = cause;
        return false;
    }

    // Keeps the verdict; a refused reply ends the transfer (a NAK, or a reply of the wrong form).
    bool judged(const ReplyVerdict& verdict) {
        outcome_.verdict = verdict;
        if (verdict.accepted()) {
            return true;
        }
        if (verdict.nak()) {
            outcome_.end = TransferEnd::Nak;
            return false;
        }
        return fail(FailureCause::WrongReply);
    }

    bool reporting(std::span<const std::uint8_t> reply) {
        return judged(CheckNakMode(reply, context_.monitor.anyAxisBusy()));
    }
    bool check(ReplyCheck kind, std::span<const std::uint8_t> reply) {
        return kind == ReplyCheck::Reporting ? reporting(reply) : judged(AcceptedVerdict(reply));
    }

    // Writes one request and collects its reply with the reader into reply_. A request that is not
    // written, or a reply that does not come, ends the transfer and gives no reply.
    std::optional<std::span<const std::uint8_t>> exchange(std::span<const std::uint8_t> request, Reader read,
                                                          TransferPhase phase) {
        // What the outcome says of the exchange is this exchange's alone.
        outcome_.phase = phase;
        outcome_.read = ReadResult{ReadEnd::Reply};
        outcome_.verdict = ReplyVerdict{};
        if (!context_.link.Write(request)) {
            fail(FailureCause::NotWritten);
            return std::nullopt;
        }
        reply_.fill(0);
        std::size_t count = 0;
        outcome_.read = (context_.link.*read)(reply_, count);
        if (!outcome_.read) {
            fail(FailureCause::NoReply);
            return std::nullopt;
        }
        return std::span<const std::uint8_t>(reply_).first(count);
    }

    bool writeCpu(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const Frame request = cpuWriteRequest(context_.model.slot, area_.writeCharacter,
                                              commitCharacter(block.number, blocks()), block.address,
                                              data.subspan(block.offset, block.length));
        const auto reply = exchange(request, &CSerialLink::ReadToEot, TransferPhase::Request);
        return reply && reporting(*reply);
    }

    bool writeDirect(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const DirectChecks& checks = cellOf(table_.directChecks, variant_, direction_);
        // Header: always the length field "80", also for a block shorter than 64 bytes.
        const auto header = exchange(directWriteHeader(block.address, area_.directLengthField),
                                     &CSerialLink::ReadAck, TransferPhase::DirectHeader);
        if (!header || !check(checks.header, *header)) {
            return false;
        }
        // Data phase.
        const auto reply = exchange(directWriteData(data.subspan(block.offset, block.length)),
                                    &CSerialLink::ReadAck, TransferPhase::DirectData);
        return reply && check(checks.data, *reply);
    }

    bool readCpu(const TransferBlock& block, std::span<std::uint8_t> destination) {
        const Frame request = cpuReadRequest(context_.model.slot, area_.readCharacter, block.address,
                                             static_cast<std::uint8_t>(block.length));
        const auto reply = exchange(request, &CSerialLink::ReadToEot, TransferPhase::Request);
        if (!reply || !reporting(*reply)) {
            return false;
        }
        const std::span<const std::uint8_t> stored = *reply;
        // The data characters must lie before the EOT that ends the reply; a reply cut short has
        // not brought the block, and its stale buffer bytes must not become data.
        if (stored.size() < kCpuDataStart + 2 * block.length + 1) {
            return fail(FailureCause::WrongReply);
        }
        HexDecode(destination.subspan(block.offset, block.length),
                  stored.subspan(kCpuDataStart, 2 * block.length));
        return true;
    }

    bool readDirect(const TransferBlock& block, std::span<std::uint8_t> destination) {
        const auto reply = exchange(directReadRequest(block.address, area_.directLengthField),
                                    &CSerialLink::ReadBlock, TransferPhase::Request);
        if (!reply || !check(cellOf(table_.directChecks, variant_, direction_).header, *reply)) {
            return false;
        }
        const std::span<const std::uint8_t> stored = *reply;
        if (stored.size() < kDirectDataStart + 2 * block.length) {
            return fail(FailureCause::WrongReply);
        }
        HexDecode(destination.subspan(block.offset, block.length),
                  stored.subspan(kDirectDataStart, 2 * block.length));
        return true;
    }

    const TransferArea& area_;
    Variant variant_;
    Direction direction_;
    TransferContext& context_;
    const MessageTable& table_;
    AccessPath path_;
    const ProgressRule& rule_;
    int step_ = 0;
    Reply reply_{};
    TransferOutcome outcome_;
};

// An image of another length than the area's: nothing is sent, and nothing is shown.
TransferOutcome wrongImage(const TransferArea& area, Variant variant, Direction direction, AccessPath path) {
    TransferOutcome outcome;
    outcome.item = area.item;
    outcome.variant = variant;
    outcome.direction = direction;
    outcome.path = path;
    outcome.end = TransferEnd::Failed;
    return outcome;
}

}  // namespace

TransferOutcome writeArea(const TransferArea& area, Variant variant, TransferContext& context,
                          std::span<const std::uint8_t> image) {
    if (image.size() != area.imageLength) {
        return wrongImage(area, variant, Direction::Write, context.model.accessPath);
    }
    BlockTransfer transfer(area, variant, Direction::Write, context);
    if (!transfer.open()) {
        return transfer.finish();
    }
    // What the path sends: the image, and on a direct position write 8 zero bytes after it.
    std::vector<std::uint8_t> data(transferLength(area, context.model.accessPath, Direction::Write), 0);
    std::copy(image.begin(), image.end(), data.begin());

    for (int k = 1; k <= transfer.blocks(); ++k) {
        if (transfer.cancelled() || !transfer.writeBlock(transfer.block(k), data)) {
            return transfer.finish();
        }
        transfer.blockDone();
    }
    return transfer.finish();
}

TransferOutcome readArea(const TransferArea& area, Variant variant, TransferContext& context,
                         std::span<std::uint8_t> image) {
    if (image.size() != area.imageLength) {
        return wrongImage(area, variant, Direction::Read, context.model.accessPath);
    }
    BlockTransfer transfer(area, variant, Direction::Read, context);
    if (!transfer.open()) {
        return transfer.finish();
    }
    std::vector<std::uint8_t> received(image.size(), 0);
    for (int k = 1; k <= transfer.blocks(); ++k) {
        if (transfer.cancelled() || !transfer.readBlock(transfer.block(k), received)) {
            return transfer.finish();
        }
        transfer.blockDone();
    }
    std::copy(received.begin(), received.end(), image.begin());
    return transfer.finish();
}

}  // namespace axiora
