// Whole exchanges on arbitrary replies: the model detection of both paths (identification and slot
// scan replies), one status exchange of monitoring on both paths, and block transfers of the five
// areas in both directions on both paths (block replies and acknowledgements). Each request the
// program writes is answered with the next reply of the schedule.
//
// Input: three set-up bytes, then the schedule of the replies (fuzz_support.h).
//   byte 0 bits 0-2   0 detection direct, 1 detection via-CPU, 2 status direct, 3 status via-CPU,
//                     4 read direct, 5 read via-CPU, 6 write direct, 7 write via-CPU
//   byte 0 bit 3      fix-up: each reply is made to frame right for its request (ACK or NAK first,
//                     the tag, the length the reader and the decoder need, one EOT at the end), and
//                     requests after the schedule is used up get sound replies, so that the
//                     fuzzer gets past the framing to the contents and to the later blocks
//   byte 0 bits 4-7   the item of a transfer (% 5); bit 4 the polled axis Y of a status exchange
//   byte 1            this many requests get sound replies before the schedule's replies begin
//   byte 2            bits 0-3 the slot (% 12), bit 6 Y busy, bit 7 the M90-PX2 mark
//
// What must hold: a read that does not complete leaves the data set as it was, a write never
// changes it; a status exchange that fails writes nothing into the views, one that succeeds lights
// exactly one of CW and CCW and shows one of the error texts; an identification leaves a known
// module kind; no exchange waits longer than its readers' limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/axis_data_set.h"
#include "fuzz_support.h"
#include "interfaces/progress_owner.h"
#include "module/model_detection.h"
#include "monitor/axis_monitor.h"
#include "monitor/error_texts.h"
#include "monitor/lamps.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/null_doubles.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"
#include "transfer/transfer_items.h"

namespace axiora::fuzz {
namespace {

// The longest one request may keep the program waiting: ReadCount's 4000 ms and one byte wait, and
// before it the settling of the line after a failed reader (at most 4000 ms).
constexpr std::uint64_t kLongestExchangeMs = 9000;

// What a request draws, as the program reads it.
enum class Shape {
    Identification,  // direct: ReadCount 5
    DirectStatus,    // direct: ReadCount 37
    DirectBlock,     // direct block read: ReadBlock
    Ack,             // direct write header or data phase: ReadAck
    CpuTagged,       // via-CPU identification ("j") or slot scan ("r"): ReadToEot
    CpuData,         // via-CPU status or block read: ReadToEot with data digits from byte 2
    CpuAck,          // via-CPU block write: ReadToEot
};

struct Drawn {
    Shape shape;
    char tag = 0;                // CpuTagged
    std::size_t dataDigits = 0;  // CpuData, DirectBlock
};

Drawn drawnBy(const Bytes& request) {
    const std::string text(request.begin(), request.end());
    if (!request.empty() && request[0] == ENQ && request.size() >= 6) {
        if (request[1] == 0x12) {
            return {Shape::Ack};
        }
        const std::string address = text.substr(2, 4);
        if (address == "FDAA") {
            return {Shape::Identification};
        }
        if (address == "FE00" || address == "FF00") {
            return {Shape::DirectStatus};
        }
        return {Shape::DirectBlock, 0, 128};
    }
    if (!request.empty() && request[0] == STX && request.size() >= 2) {
        if (request[1] == 'j' || request[1] == 'r') {
            return {Shape::CpuTagged, static_cast<char>(request[1])};
        }
        if (text.compare(1, 4, "%R00") == 0 && request.size() >= 15) {
            const auto digit = [](std::uint8_t c) { return c > '9' ? c - 'A' + 10 : c - '0'; };
            const std::size_t length = static_cast<std::size_t>(digit(request[13]) * 16 + digit(request[14]));
            return {Shape::CpuData, 0, 2 * length};
        }
        return {Shape::CpuAck};
    }
    return {Shape::Ack};  // a direct data phase: hex digits and their check
}

Bytes digits(std::size_t count) {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<std::uint8_t>("0123456789ABCDEF"[(i * 7) % 16]));
    }
    return out;
}

// The reply a sound module gives.
Bytes soundReply(const Drawn& drawn) {
    Bytes reply{ACK};
    const auto append = [&reply](const Bytes& more) { reply.insert(reply.end(), more.begin(), more.end()); };
    switch (drawn.shape) {
        case Shape::Identification:
            append(test::bytesOf("7221"));
            break;
        case Shape::DirectStatus:
            append(Bytes(36, '0'));
            break;
        case Shape::DirectBlock:
            append(digits(drawn.dataDigits));
            break;
        case Shape::Ack:
            break;
        case Shape::CpuTagged:
            append(drawn.tag == 'j' ? test::bytesOf("j5F10") : test::bytesOf("rB900B9000000"));
            reply.push_back(EOT);
            break;
        case Shape::CpuData:
            reply.push_back('0');
            append(digits(drawn.dataDigits));
            append(test::bytesOf("00"));
            reply.push_back(EOT);
            break;
        case Shape::CpuAck:
            append(test::bytesOf("00"));
            reply.push_back(EOT);
            break;
    }
    return reply;
}

// Makes a reply frame right for its request, keeping its bytes where they fit.
Bytes fixUp(Bytes reply, const Drawn& drawn) {
    if (reply.empty() || (reply[0] != ACK && reply[0] != NAK)) {
        reply.insert(reply.begin(), ACK);
    }
    const auto padTo = [&reply](std::size_t length) {
        if (reply.size() < length) {
            reply.resize(length, '0');
        }
    };
    switch (drawn.shape) {
        case Shape::Identification:
            reply.resize(5, '0');
            break;
        case Shape::DirectStatus:
            reply.resize(37, '0');
            break;
        case Shape::DirectBlock:
            padTo(1 + drawn.dataDigits);
            reply.resize(std::min<std::size_t>(reply.size(), 130));
            break;
        case Shape::Ack:
            reply.resize(1);
            break;
        case Shape::CpuTagged:
        case Shape::CpuData:
        case Shape::CpuAck:
            std::erase(reply, EOT);
            if (drawn.shape == Shape::CpuTagged && reply[0] == ACK) {
                padTo(2);
                reply[1] = static_cast<std::uint8_t>(drawn.tag);
            }
            if (drawn.shape == Shape::CpuData) {
                padTo(2 + drawn.dataDigits);
            }
            reply.resize(std::min<std::size_t>(reply.size(), kReplyBufferSize - 1));
            reply.push_back(EOT);
            break;
    }
    return reply;
}

struct Rig {
    explicit Rig(std::span<const std::uint8_t> input)
        : setup(input[0]),
          soundFirst(input[1]),
          options(input[2]),
          replies(readSchedule(rest(input, 3), 400)) {
        records.model.slot = options % 16 % 12;
        records.model.moduleKind = 1;
        records.model.onlineSelected = true;
        records.model.m90Px2 = (options & 0x80) != 0;
        records.monitor.y.busy = (options & 0x40) != 0;
        ports.line().onWrite = [this](const Bytes& written) { answer(written); };
    }

    bool fixing() const { return (setup & 0x08) != 0; }

    void answer(const Bytes& written) {
        ++writes;
        const Drawn drawn = drawnBy(written);
        const std::uint64_t now = clock.nowMs();
        if (writes <= soundFirst) {
            ports.line().at(now, soundReply(drawn));
            return;
        }
        const std::size_t index = writes - soundFirst - 1;
        if (index >= replies.size()) {
            if (fixing()) {
                ports.line().at(now, soundReply(drawn));
            }
            return;  // nothing more on the line
        }
        ScheduledReply reply = replies[index];
        if (fixing()) {
            reply.setBytes(fixUp(reply.bytes(), drawn));
        }
        scheduleReply(ports.line(), reply, now);
    }

    std::uint8_t setup;
    std::size_t soundFirst;
    std::uint8_t options;
    std::vector<ScheduledReply> replies;
    std::size_t writes = 0;

    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    SharedRecords records;
};

void detect(Rig& rig, AccessPath path) {
    test::DialogControlsRecorder controls;
    OnlineDialogIndexes indexes;
    ModelSelection& model = rig.records.model;
    model.onlineSelected = false;
    model.moduleKind = 1;
    DetectionSite site{model, rig.records.comm, rig.messages, controls, indexes};
    CSerialLink link(rig.records.comm, LinkEnvironment{rig.ports, rig.clock, rig.messages});
    DetectModule(site, link, path);
    link.Close();
    AXIORA_FUZZ_CHECK(rig.records.comm.baudIndex ==
                      (path == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex));
    if (model.onlineSelected) {
        AXIORA_FUZZ_CHECK(model.moduleKind == 0 || model.moduleKind == 1 || model.moduleKind == 3);
    }
    AXIORA_FUZZ_CHECK(indexes.module >= -1 && indexes.module < 4);
    AXIORA_FUZZ_CHECK(indexes.slot >= -1 && indexes.slot < online_dialog::kSlotCount);
}

void poll(Rig& rig, AccessPath path) {
    SharedRecords& records = rig.records;
    records.model.accessPath = path;
    const Axis axis = (rig.setup & 0x10) != 0 ? Axis::Y : Axis::X;
    records.monitor.polledAxis = axis;
    records.monitor.commandAxis = Axis::X;
    CSerialLink link(records.comm, LinkEnvironment{rig.ports, rig.clock, rig.messages});
    test::ViewRecorder xView{records.monitor.x.lamps};
    test::ViewRecorder yView{records.monitor.y.lamps};
    test::PanelStateLog panel;
    test::TimerRecorder timer;
    AxisMonitor monitor{
        MonitorEnvironment{records, link, rig.messages, panel, MonitorViews{xView, yView}, timer}};
    AXIORA_FUZZ_CHECK(link.Open());

    const ExchangeResult result = monitor.pollAxis();
    test::ViewRecorder& view = axis == Axis::Y ? yView : xView;
    test::ViewRecorder& other = axis == Axis::Y ? xView : yView;
    AXIORA_FUZZ_CHECK(other.calls.empty());
    switch (result) {
        case ExchangeResult::Done: {
            const std::string shown = view.field(MonitorField::ErrorMsg);
            bool known = false;
            for (int i = 0; i < kErrorTextCount; ++i) {
                known = known || shown == text(errorText(i));
            }
            AXIORA_FUZZ_CHECK(known);
            const LampStates& lamps = records.monitor.axis(axis).lamps;
            AXIORA_FUZZ_CHECK(lamps.current[static_cast<std::size_t>(LampIndex::Cw)] +
                                  lamps.current[static_cast<std::size_t>(LampIndex::Ccw)] ==
                              1);
            break;
        }
        case ExchangeResult::NotWritten:
        case ExchangeResult::NoReply:
        case ExchangeResult::Rejected:
            AXIORA_FUZZ_CHECK(view.calls.empty());
            break;
        default:
            AXIORA_FUZZ_CHECK(false && "an exchange result outside the four");
    }
}

void transfer(Rig& rig, AccessPath path, Direction direction) {
    SharedRecords& records = rig.records;
    records.model.accessPath = path;
    // Every byte of the data set differs from the bytes a read would bring.
    std::uint8_t value = 0x35;
    for (std::uint8_t& b : dataSetBytes(records.data)) {
        b = value;
        value = static_cast<std::uint8_t>(value * 5 + 3);
    }
    const auto before = dataSetBytes(records.data);
    const Bytes original(before.begin(), before.end());

    const auto item = static_cast<TransferItem>((rig.setup >> 4) % kTransferItemCount);
    TransferEnvironment environment{records, rig.ports, rig.clock, rig.messages};
    test::NullProgress progress;
    const TransferOutcome outcome = direction == Direction::Read
                                        ? receiveItem(item, Variant::Batch, environment, progress)
                                        : transmitItem(item, Variant::Editor, environment, progress);
    const bool completed = outcome.completed();
    const auto after = dataSetBytes(records.data);
    if (!completed || direction == Direction::Write) {
        AXIORA_FUZZ_CHECK(std::equal(original.begin(), original.end(), after.begin()));
    }
    AXIORA_FUZZ_CHECK(outcome.blocksDone <= outcome.blocks);
    AXIORA_FUZZ_CHECK(completed == (outcome.blocks > 0 && outcome.blocksDone == outcome.blocks));
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    if (size < 3) {
        return 0;
    }
    Rig rig(std::span<const std::uint8_t>(data, size));
    switch (rig.setup & 0x07) {
        case 0:
            detect(rig, AccessPath::Direct);
            break;
        case 1:
            detect(rig, AccessPath::ViaCpu);
            break;
        case 2:
            poll(rig, AccessPath::Direct);
            break;
        case 3:
            poll(rig, AccessPath::ViaCpu);
            break;
        case 4:
            transfer(rig, AccessPath::Direct, Direction::Read);
            break;
        case 5:
            transfer(rig, AccessPath::ViaCpu, Direction::Read);
            break;
        case 6:
            transfer(rig, AccessPath::Direct, Direction::Write);
            break;
        default:
            transfer(rig, AccessPath::ViaCpu, Direction::Write);
            break;
    }
    AXIORA_FUZZ_CHECK(rig.clock.nowMs() <= std::uint64_t{rig.writes + 1} * kLongestExchangeMs);
    for (const test::ShownMessage& shown : rig.messages.shown) {
        AXIORA_FUZZ_CHECK(!shown.text.empty());
    }
    return 0;
}
