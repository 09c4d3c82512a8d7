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
          rule_(progressRule(area, path_)) {}

    int blocks() const { return blockCount(area_, path_, direction_); }
    TransferBlock block(int k) const { return transferBlock(area_, path_, direction_, k); }
    bool viaCpu() const { return path_ == AccessPath::ViaCpu; }

    bool open() {
        if (context_.link.Open()) {
            return true;
        }
        // Nothing could move: say so, rather than leave the user with no word at all.
        show(text(TextId::NoCommunication));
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

    // True when the transfer is to stop before block `k`: then the message says what was done.
    bool cancelledBefore(int k) {
        if (!cancelRequested(context_.cancel)) {
            return false;
        }
        if (!context_.reportCancel) {
            return true;
        }
        const int done = k - 1;
        const TextId report = direction_ == Direction::Read ? TextId::TransferCancelledRead
                              : done > 0                    ? TextId::TransferCancelledMixed
                                                            : TextId::TransferCancelledUnchanged;
        show(fillTexts(report,
                       {text(reportName(area_.item)), std::to_string(done), std::to_string(blocks())}));
        return true;
    }

    void completed() {
        if (const MaybeText id = forPath(cellOf(table_.completion, variant_, direction_), viaCpu())) {
            show(text(*id));
        }
        context_.progress.setProgressPosition(0);
        context_.progress.setStatusText(text(TextId::StatusCleared));
    }

  private:
    using Reply = std::array<std::uint8_t, kReplyBufferSize>;
    using Reader = bool (CSerialLink::*)(std::span<std::uint8_t>, std::size_t&);

    void show(std::string_view message) { context_.messages.showMessage(std::string(message)); }
    void show(const MaybeText& id) {
        if (id) {
            show(text(*id));
        }
    }
    MaybeText message(const Row<MaybeText>& row) const { return cellOf(row, variant_, direction_); }

    bool reporting(std::span<const std::uint8_t> reply) {
        return CheckNakMode(reply, context_.monitor.anyAxisBusy(), context_.nakFlag, context_.messages);
    }
    bool check(ReplyCheck kind, std::span<const std::uint8_t> reply) {
        return kind == ReplyCheck::Reporting ? reporting(reply) : ReplyAccepted(reply);
    }

    // Writes one request and collects its reply with the reader into reply_. A request that is not
    // written, or a reply that does not come, shows its message from the table and gives no reply.
    std::optional<std::span<const std::uint8_t>> exchange(std::span<const std::uint8_t> request, Reader read,
                                                          const Row<MaybeText>& notWritten,
                                                          const Row<MaybeText>& missing) {
        if (!context_.link.Write(request)) {
            show(message(notWritten));
            return std::nullopt;
        }
        reply_.fill(0);
        std::size_t count = 0;
        if (!(context_.link.*read)(reply_, count)) {
            show(message(missing));
            return std::nullopt;
        }
        return std::span<const std::uint8_t>(reply_).first(count);
    }

    bool writeCpu(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const Frame request = cpuWriteRequest(context_.model.slot, area_.writeCharacter,
                                              commitCharacter(block.number, blocks()), block.address,
                                              data.subspan(block.offset, block.length));
        const auto reply =
            exchange(request, &CSerialLink::ReadToEot, table_.cpuNotWritten, table_.cpuReplyMissing);
        return reply && reporting(*reply);
    }

    bool writeDirect(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const DirectChecks& checks = cellOf(table_.directChecks, variant_, direction_);
        // Header: always the length field "80", also for a block shorter than 64 bytes.
        const auto header =
            exchange(directWriteHeader(block.address, area_.directLengthField), &CSerialLink::ReadAck,
                     table_.directNotWritten, table_.directReplyMissing);
        if (!header || !check(checks.header, *header)) {
            return false;
        }
        // Data phase.
        const auto reply =
            exchange(directWriteData(data.subspan(block.offset, block.length)), &CSerialLink::ReadAck,
                     table_.directNotWritten, table_.directDataReplyMissing);
        return reply && check(checks.data, *reply);
    }

    bool readCpu(const TransferBlock& block, std::span<std::uint8_t> destination) {
        const Frame request = cpuReadRequest(context_.model.slot, area_.readCharacter, block.address,
                                             static_cast<std::uint8_t>(block.length));
        const auto reply =
            exchange(request, &CSerialLink::ReadToEot, table_.cpuNotWritten, table_.cpuReplyMissing);
        if (!reply || !reporting(*reply)) {
            return false;
        }
        const std::span<const std::uint8_t> stored = *reply;
        // The data characters must lie before the EOT that ends the reply; a reply cut short has
        // not brought the block, and its stale buffer bytes must not become data.
        if (stored.size() < kCpuDataStart + 2 * block.length + 1) {
            show(message(table_.cpuReplyMissing));
            return false;
        }
        HexDecode(destination.subspan(block.offset, block.length),
                  stored.subspan(kCpuDataStart, 2 * block.length));
        return true;
    }

    bool readDirect(const TransferBlock& block, std::span<std::uint8_t> destination) {
        const auto reply =
            exchange(directReadRequest(block.address, area_.directLengthField), &CSerialLink::ReadBlock,
                     table_.directNotWritten, table_.directReplyMissing);
        if (!reply || !check(cellOf(table_.directChecks, variant_, direction_).header, *reply)) {
            return false;
        }
        const std::span<const std::uint8_t> stored = *reply;
        if (stored.size() < kDirectDataStart + 2 * block.length) {
            show(message(table_.directReplyMissing));
            return false;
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
};

}  // namespace

bool writeArea(const TransferArea& area, Variant variant, TransferContext& context,
               std::span<const std::uint8_t> image) {
    if (image.size() != area.imageLength) {
        return false;
    }
    BlockTransfer transfer(area, variant, Direction::Write, context);
    if (!transfer.open()) {
        return false;
    }
    // What the path sends: the image, and on a direct position write 8 zero bytes after it.
    std::vector<std::uint8_t> data(transferLength(area, context.model.accessPath, Direction::Write), 0);
    std::copy(image.begin(), image.end(), data.begin());

    for (int k = 1; k <= transfer.blocks(); ++k) {
        if (transfer.cancelledBefore(k) || !transfer.writeBlock(transfer.block(k), data)) {
            return false;
        }
        transfer.blockDone();
    }
    transfer.completed();
    return true;
}

bool readArea(const TransferArea& area, Variant variant, TransferContext& context,
              std::span<std::uint8_t> image) {
    if (image.size() != area.imageLength) {
        return false;
    }
    BlockTransfer transfer(area, variant, Direction::Read, context);
    if (!transfer.open()) {
        return false;
    }
    std::vector<std::uint8_t> received(image.size(), 0);
    for (int k = 1; k <= transfer.blocks(); ++k) {
        if (transfer.cancelledBefore(k) || !transfer.readBlock(transfer.block(k), received)) {
            return false;
        }
        transfer.blockDone();
    }
    std::copy(received.begin(), received.end(), image.begin());
    transfer.completed();
    return true;
}

}  // namespace axiora
