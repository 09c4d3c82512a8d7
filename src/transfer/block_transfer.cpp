#include "transfer/block_transfer.h"

#include <algorithm>
#include <array>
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

    void completed() {
        if (const MaybeText id = forPath(cellOf(table_.completion, variant_, direction_), viaCpu())) {
            show(text(*id));
        }
        context_.progress.setProgressPosition(0);
        context_.progress.setStatusText(text(TextId::StatusCleared));
    }

  private:
    using Reply = std::array<std::uint8_t, kReplyBufferSize>;

    void show(std::string_view message) { context_.messages.showMessage(std::string(message)); }
    void show(const MaybeText& id) {
        if (id) {
            show(text(*id));
        }
    }
    MaybeText message(const Row<MaybeText>& row) const { return cellOf(row, variant_, direction_); }

    bool reporting(std::span<const std::uint8_t> reply) {
        return CheckNakMode(reply, context_.monitor, context_.nakFlag, context_.messages);
    }
    bool check(ReplyCheck kind, std::span<const std::uint8_t> reply) {
        return kind == ReplyCheck::Reporting ? reporting(reply) : ReplyAccepted(reply);
    }

    bool writeCpu(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const Frame request = cpuWriteRequest(context_.model.slot, area_.writeCharacter,
                                              commitCharacter(block.number, blocks()), block.address,
                                              data.subspan(block.offset, block.length));
        if (!context_.link.Write(request)) {
            show(message(table_.cpuNotWritten));
            return false;
        }
        Reply reply{};
        std::size_t count = 0;
        if (!context_.link.ReadToEot(reply, count)) {
            show(message(table_.cpuReplyMissing));
            return false;
        }
        return reporting(std::span(reply).first(count));
    }

    bool writeDirect(const TransferBlock& block, std::span<const std::uint8_t> data) {
        const DirectChecks& checks = cellOf(table_.directChecks, variant_, direction_);
        // Header: always the length field "80", also for a block shorter than 64 bytes.
        if (!context_.link.Write(directWriteHeader(block.address, area_.directLengthField))) {
            show(message(table_.directNotWritten));
            return false;
        }
        Reply reply{};
        std::size_t count = 0;
        if (!context_.link.ReadAck(reply, count)) {
            show(message(table_.directReplyMissing));
            return false;
        }
        if (!check(checks.header, std::span(reply).first(count))) {
            return false;
        }
        // Data phase.
        if (!context_.link.Write(directWriteData(data.subspan(block.offset, block.length)))) {
            show(message(table_.directNotWritten));
            return false;
        }
        if (!context_.link.ReadAck(reply, count)) {
            show(message(table_.directDataReplyMissing));
            return false;
        }
        return check(checks.data, std::span(reply).first(count));
    }

    bool readCpu(const TransferBlock& block, std::span<std::uint8_t> destination) {
        const Frame request = cpuReadRequest(context_.model.slot, area_.readCharacter, block.address,
                                             static_cast<std::uint8_t>(block.length));
        if (!context_.link.Write(request)) {
            show(message(table_.cpuNotWritten));
            return false;
        }
        Reply reply{};
        std::size_t count = 0;
        if (!context_.link.ReadToEot(reply, count)) {
            show(message(table_.cpuReplyMissing));
            return false;
        }
        const std::span<const std::uint8_t> stored = std::span(reply).first(count);
        if (!reporting(stored)) {
            return false;
        }
        // The data characters must lie before the EOT that ends the reply; a reply cut short has
        // not brought the block, and its stale buffer bytes must not become data.
        if (count < kCpuDataStart + 2 * block.length + 1) {
            show(message(table_.cpuReplyMissing));
            return false;
        }
        HexDecode(destination.subspan(block.offset, block.length),
                  stored.subspan(kCpuDataStart, 2 * block.length));
        return true;
    }

    bool readDirect(const TransferBlock& block, std::span<std::uint8_t> destination) {
        if (!context_.link.Write(directReadRequest(block.address, area_.directLengthField))) {
            show(message(table_.directNotWritten));
            return false;
        }
        Reply reply{};
        std::size_t count = 0;
        if (!context_.link.ReadBlock(reply, count)) {
            show(message(table_.directReplyMissing));
            return false;
        }
        const std::span<const std::uint8_t> stored = std::span(reply).first(count);
        if (!check(cellOf(table_.directChecks, variant_, direction_).header, stored)) {
            return false;
        }
        if (count < kDirectDataStart + 2 * block.length) {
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
        if (!transfer.writeBlock(transfer.block(k), data)) {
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
        if (!transfer.readBlock(transfer.block(k), received)) {
            return false;
        }
        transfer.blockDone();
    }
    std::copy(received.begin(), received.end(), image.begin());
    transfer.completed();
    return true;
}

}  // namespace axiora
