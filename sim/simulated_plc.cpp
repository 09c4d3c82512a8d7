/*
 * Answers decoded requests as a PLC with positioning modules in its slots. Via the CPU, a request
 * can name a slot and replies end in EOT; on the direct path one module answers and replies have
 * no EOT. Direct writes and some direct commands take two requests, a header that is acknowledged
 * and then the data, joined by directWrite_ and directCommand_. Via the CPU, written blocks wait
 * in pending_ until one commits them. A request that fails a check is mostly answered by a NAK
 * with a code, while a few cases get silence and a note.
 */
#include "sim/simulated_plc.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "serial/addressing.h"
#include "serial/frame_codec.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

constexpr std::uint8_t kReadTag = 'R';
constexpr std::uint8_t kWriteTag = 'W';
constexpr std::uint8_t kCommandTag = 'C';
// '3' in a via-CPU block write hands the held blocks on to the module; '0' leaves this block
// waiting with them. Any other character is refused.
constexpr char kCommitCharacter = '3';
constexpr char kHoldCharacter = '0';

constexpr std::size_t kDirectIdentificationReply = 5;

using Bytes = std::vector<std::uint8_t>;

// Status areas are not read from the module's memory: their bytes are worked out from the axis
// model, and they stay readable in RUN, when other areas are refused.
bool isStatusArea(DataArea area) {
    return area == DataArea::XStatus || area == DataArea::YStatus;
}

// An area not listed counts as X, even one that belongs to neither axis. Since each module has an
// X axis, the axis checks built on this refuse Y areas alone.
Axis axisOfArea(DataArea area) {
    switch (area) {
        case DataArea::YParameters:
        case DataArea::YPositions:
        case DataArea::YStatus:
            return Axis::Y;
        default:
            return Axis::X;
    }
}

// Whether a command's axis letter names an axis the module drives.
bool drivesAxis(const SimulatedModule& module, std::optional<Axis> axis) {
    return axis && module.axis(*axis) != nullptr;
}

// The old size is taken before the buffer grows, so the text goes after what is already there.
// data must not lie inside out, as the resize can move out's storage.
void appendHex(Bytes& out, std::span<const std::uint8_t> data) {
    const std::size_t at = out.size();
    out.resize(at + 2 * data.size());
    HexEncode(std::span(out).subspan(at), data);
}

// The data as hex text followed by the BCC of that text.
void appendCheckedHex(Bytes& out, std::span<const std::uint8_t> data) {
    // The start of the hex text is kept so that the check covers the text alone, not the ACK and
    // tag before it. Three data bytes add 6 characters and 2 of check.
    const std::size_t at = out.size();
    appendHex(out, data);
    std::uint8_t check[2];
    BlockCheck(check, std::span<const std::uint8_t>(out).subspan(at));
    out.push_back(check[0]);
    out.push_back(check[1]);
}

// 0 stands alike for a field past the end, one that is not hex, and a real zero. Where the
// difference matters, hexAtValid tells them apart.
std::uint32_t hexAt(std::string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) {
        return 0;
    }
    return hexValue(text.substr(at, width)).value_or(0);
}

bool hexAtValid(std::string_view text, std::size_t at, std::size_t width) {
    return at + width <= text.size() && hexValue(text.substr(at, width)).has_value();
}

// The NAK code of a request that is not in its form: of no known kind, with a wrong block check,
// or with fields out of their form. None for a request in its form.
std::optional<std::uint8_t> formFault(const Request& request) {
    // The order decides which code a request with several faults gets: a wrong block check is
    // reported ahead of bad fields, which may merely follow from the same damage.
    if (request.kind == RequestKind::Unknown) {
        return nak_code::kFormat;
    }
    if (!request.blockCheckOk) {
        return nak_code::kBlockCheck;
    }
    if (!request.wellFormed) {
        return nak_code::kFormat;
    }
    return std::nullopt;
}

// The NAK code that refuses a block write to the location now: the PLC in RUN, a moving axis, or
// an address outside the data areas of the module's axes. None when the write may go on.
std::optional<std::uint8_t> writeRefusal(PlcMode mode, SimulatedModule& module,
                                         const std::optional<AreaLocation>& location) {
    if (mode == PlcMode::Run) {
        return nak_code::kRunMode;
    }
    if (module.anyAxisBusy()) {
        return nak_code::kModuleBusy;
    }
    // The location is tested first because the rest of the condition reads it. When this function
    // returns none, callers can therefore use location without a test of their own.
    if (!location || !ModuleMemory::holds(location->area) ||
        module.axis(axisOfArea(location->area)) == nullptr) {
        return nak_code::kAddress;
    }
    return std::nullopt;
}

// Fills `data` from the location: a status area as the module reports it on the path, any other
// area from the module's memory. False when the range leaves the area.
bool readLocation(SimulatedModule& module, const AreaLocation& location, Path path,
                  std::span<std::uint8_t> data) {
    if (!isStatusArea(location.area)) {
        return module.memory().read(location.area, location.offset, data);
    }
    const StatusBytes bytes = module.status(axisOfArea(location.area), path);
    if (location.offset + data.size() > bytes.size()) {
        return false;
    }
    std::copy_n(bytes.begin() + location.offset, data.size(), data.begin());
    return true;
}

// No answer at all; the note says why, for the trace.
Reply silentReply(std::string note) {
    Reply reply;
    reply.note = std::move(note);
    return reply;
}

Reply replyOf(Bytes bytes) {
    Reply reply;
    reply.bytes = std::move(bytes);
    return reply;
}

// The slot scan entry of a slot: "B9" marks a positioning module, then "0" and its number of axes.
std::array<std::uint8_t, 4> slotEntry(const SimulatedModule* module) {
    if (module == nullptr) {
        return {'0', '0', '0', '0'};
    }
    return {'B', '9', '0', static_cast<std::uint8_t>('0' + module->kind().axes)};
}

// The values of a via-CPU command: P0..P6 as 14 hex digits, P0 first.
OperationCommand cpuCommandValues(Axis axis, const Request& request) {
    // Pn starts at character 2n, so offset 8 is P4 and 12 is P6. Speed teaching with
    // "000003E8000500" reads 03E8 at 4, speed 1000, and 0005 at 8, step 5. hexAt gives 0 for a
    // field it cannot read; respondCpu has already refused requests that are not well formed.
    const std::string_view p = request.parameters;
    namespace cc = command_code;
    OperationCommand command;
    command.axis = axis;
    command.code = request.code;
    const std::string_view code = request.code;
    if (code == cc::kPreset) {
        command.positionField = hexAt(p, 0, 8);
    } else if (code == cc::kNextStepSet) {
        command.step = static_cast<int>(hexAt(p, 8, 4));
    } else if (code == cc::kOverride) {
        command.ratio = static_cast<int>(hexAt(p, 12, 2));
    } else if (code == cc::kPositionTeaching) {
        command.positionField = hexAt(p, 0, 8);
        command.step = static_cast<int>(hexAt(p, 8, 4));
    } else if (code == cc::kSpeedTeaching) {
        command.speed = static_cast<int>(hexAt(p, 4, 4));
        command.step = static_cast<int>(hexAt(p, 8, 4));
    } else if (code == cc::kSpeedChange) {
        command.speed = static_cast<int>(hexAt(p, 10, 4));
    } else if (code == cc::kInching) {
        command.amount = static_cast<int>(hexAt(p, 10, 2));
        command.backward = hexAt(p, 12, 2) == 1;
    } else if (code == cc::kJogStart || code == cc::kJogStop) {
        // P4 says start (01) or stop, P5 backward, P6 high speed.
        if (hexAt(p, 8, 2) != 1) {
            // A start code whose P4 is not 01 becomes a stop. The reverse does not happen: a stop
            // code with P4 at 01 remains a stop.
            command.code = cc::kJogStop;
        }
        command.backward = hexAt(p, 10, 2) == 1;
        command.high = hexAt(p, 12, 2) == 1;
    }
    return command;
}

// The values of a direct command's data phase; false when a value is not in its form.
bool directCommandValues(std::string_view code, std::string_view d, OperationCommand& command) {
    namespace cc = command_code;
    const auto flag = [&](std::size_t at, bool& out) {
        if (at >= d.size() || (d[at] != '0' && d[at] != '1')) {
            return false;
        }
        out = d[at] == '1';
        return true;
    };
    // In these branches values are stored before the result is known, so on false the command may
    // hold zeros or half its values and must be dropped, as directCommandData does.
    if (code == cc::kPreset) {
        command.positionField = hexAt(d, 0, 8);
        return hexAtValid(d, 0, 8);
    }
    if (code == cc::kNextStepSet) {
        command.step = static_cast<int>(hexAt(d, 0, 3));
        return hexAtValid(d, 0, 3);
    }
    // Here the step comes first, in three digits: "00A00000064" gives step 10 and position field
    // 100. That is 3 + 8 = 11 characters, the length kDataPhases asks for.
    if (code == cc::kPositionTeaching) {
        command.step = static_cast<int>(hexAt(d, 0, 3));
        command.positionField = hexAt(d, 3, 8);
        return hexAtValid(d, 0, 3) && hexAtValid(d, 3, 8);
    }
    if (code == cc::kSpeedTeaching) {
        command.step = static_cast<int>(hexAt(d, 0, 3));
        command.speed = static_cast<int>(hexAt(d, 3, 4));
        return hexAtValid(d, 0, 3) && hexAtValid(d, 3, 4);
    }
    if (code == cc::kSpeedChange) {
        command.speed = static_cast<int>(hexAt(d, 0, 4));
        return hexAtValid(d, 0, 4);
    }
    // A flag, then two hex digits: "10A" means backward with amount 10.
    if (code == cc::kInching) {
        command.amount = static_cast<int>(hexAt(d, 1, 2));
        return flag(0, command.backward) && hexAtValid(d, 1, 2);
    }
    if (code == cc::kJogStart) {
        // The first character says high speed, the second backward.
        return flag(0, command.high) && flag(1, command.backward);
    }
    return true;
}

}  // namespace

// Slots out of range and repeats are skipped. The direct path goes to the first slot accepted in
// the order given, not to the lowest: 4,2,4 puts modules in 4 and 2 and makes 4 the direct one.
// The modules share one config, but each has its own memory and axes.
SimulatedPlc::SimulatedPlc(const SimConfig& config) : config_(config), mode_(config.mode) {
    for (int slot : config.moduleSlots) {
        if (slot < 0 || slot >= kSlotCount || slots_[static_cast<std::size_t>(slot)]) {
            continue;
        }
        slots_[static_cast<std::size_t>(slot)] = std::make_unique<SimulatedModule>(config);
        if (directSlot_ < 0) {
            directSlot_ = slot;
        }
    }
}

bool SimulatedPlc::answers(Path path) const {
    switch (config_.paths) {
        case AnswerPaths::Direct:
            return path == Path::Direct;
        case AnswerPaths::ViaCpu:
            return path == Path::ViaCpu;
        case AnswerPaths::Both:
            return true;
    }
    return true;
}

// The number may come straight from a request, and directSlot_ is negative while there is no
// module, so both ends are checked. Null means that no module is there.
SimulatedModule* SimulatedPlc::moduleInSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) {
        return nullptr;
    }
    return slots_[static_cast<std::size_t>(slot)].get();
}

SimulatedModule* SimulatedPlc::directModule() {
    return moduleInSlot(directSlot_);
}

void SimulatedPlc::step(std::uint32_t ms) {
    for (auto& module : slots_) {
        if (module) {
            module->step(ms);
        }
    }
}

// Via the CPU a refusal is NAK, code, EOT. On the direct path, identification and status refusals
// are filled up with '0': a status request of length 4 is refused with 1 + 4 + 2 = 7 characters,
// namely NAK, the code and five zeros. Other direct refusals stay at two.
std::vector<std::uint8_t> SimulatedPlc::nakReply(const Request& request, std::uint8_t code) const {
    Bytes bytes{NAK, code};
    if (request.path == Path::ViaCpu) {
        bytes.push_back(EOT);
        return bytes;
    }
    // The program reads these two replies by their length: the refusal is as long as the answer.
    std::size_t length = 0;
    if (request.kind == RequestKind::Identification) {
        length = kDirectIdentificationReply;
    } else if (request.kind == RequestKind::Status) {
        length = 1 + static_cast<std::size_t>(request.length) + 2;
    }
    if (bytes.size() < length) {
        bytes.resize(length, '0');
    }
    return bytes;
}

Reply SimulatedPlc::refuse(const Request& request, std::uint8_t code) const {
    return replyOf(nakReply(request, code));
}

Reply SimulatedPlc::respond(const Request& request) {
    // A path switched off by the config is met with silence, as even a NAK would be an answer on
    // it.
    if (!answers(request.path)) {
        return silentReply(request.path == Path::Direct ? "the PLC does not answer on the direct path"
                                                        : "the PLC does not answer via the CPU");
    }
    return request.path == Path::ViaCpu ? respondCpu(request) : respondDirect(request);
}

// ---- via-CPU path ------------------------------------------------------------------------------

Reply SimulatedPlc::respondCpu(const Request& request) {
    // Form is judged before kind and slot, so a garbled request gets its NAK and goes no further,
    // whatever slot it names.
    if (const std::optional<std::uint8_t> fault = formFault(request)) {
        return refuse(request, *fault);
    }
    switch (request.kind) {
        case RequestKind::CpuIdentification:
            return replyOf({ACK, 'j', static_cast<std::uint8_t>(config_.cpuCode[0]),
                            static_cast<std::uint8_t>(config_.cpuCode[1]),
                            static_cast<std::uint8_t>(config_.cpuVersion[0]),
                            static_cast<std::uint8_t>(config_.cpuVersion[1]), EOT});
        case RequestKind::SlotScan: {
            Bytes bytes{ACK, 'r'};
            for (int slot = 0; slot < kSlotCount; ++slot) {
                // Empty slots send "0000" too, so an entry's place tells its slot: the entry of
                // slot s starts at character 2 + 4s, counted from 0.
                const auto entry = slotEntry(moduleInSlot(slot));
                bytes.insert(bytes.end(), entry.begin(), entry.end());
            }
            bytes.push_back(EOT);
            return replyOf(std::move(bytes));
        }
        default:
            break;
    }
    // Identification and scan concern the CPU and are answered above even with all slots empty;
    // the kinds below need a module.
    SimulatedModule* module = moduleInSlot(request.slot);
    if (module == nullptr) {
        return refuse(request, nak_code::kNoModule);
    }
    switch (request.kind) {
        case RequestKind::Status:
        case RequestKind::BlockRead:
            return cpuRead(*module, request);
        case RequestKind::BlockWrite:
            return cpuWrite(request.slot, *module, request);
        case RequestKind::Command:
            return cpuCommand(*module, request);
        default:
            return refuse(request, nak_code::kFormat);
    }
}

Reply SimulatedPlc::cpuRead(SimulatedModule& module, const Request& request) {
    const auto location = locateCpuAddress(request.areaCharacter, false, request.address);
    if (!location) {
        return refuse(request, nak_code::kAddress);
    }
    const bool status = isStatusArea(location->area);
    if (!status && mode_ == PlcMode::Run) {
        return refuse(request, nak_code::kRunMode);
    }
    // The length counts bytes here, while the direct path counts hex characters.
    if (request.length < 1 || static_cast<std::size_t>(request.length) > kCpuBlockMax) {
        return refuse(request, nak_code::kFormat);
    }
    // Without this test a Y status read on a one-axis module would be answered with the default
    // bytes that SimulatedModule::status gives for an absent axis.
    if (module.axis(axisOfArea(location->area)) == nullptr) {
        return refuse(request, nak_code::kAddress);
    }
    Bytes data(static_cast<std::size_t>(request.length));
    if (!readLocation(module, *location, Path::ViaCpu, data)) {
        return refuse(request, nak_code::kAddress);
    }
    Bytes bytes{ACK, kReadTag};
    appendCheckedHex(bytes, data);
    bytes.push_back(EOT);
    return replyOf(std::move(bytes));
}

Reply SimulatedPlc::cpuWrite(int slot, SimulatedModule& module, const Request& request) {
    const auto location = locateCpuAddress(request.areaCharacter, true, request.address);
    if (const std::optional<std::uint8_t> refusal = writeRefusal(mode_, module, location)) {
        return refuse(request, *refusal);
    }
    if (request.length < 1 || static_cast<std::size_t>(request.length) > kCpuBlockMax ||
        (request.commit != kCommitCharacter && request.commit != kHoldCharacter)) {
        return refuse(request, nak_code::kFormat);
    }
    // The range is checked before the block is queued, since the result of the later write is not
    // looked at.
    if (location->offset + request.data.size() > module.memory().bytes(location->area).size()) {
        return refuse(request, nak_code::kAddress);
    }
    // The committing block joins the queue first, so it is written last and wins where blocks
    // overlap. With one block held for slot 2 and one for slot 5, a commit to slot 2 writes its
    // two blocks and leaves slot 5's waiting.
    pending_.push_back({slot, location->area, location->offset, request.data});
    if (request.commit == kCommitCharacter) {
        // The CPU hands the blocks it holds for this module on to it.
        for (const PendingWrite& write : pending_) {
            if (write.slot == slot) {
                module.memory().write(write.area, write.offset, write.data);
            }
        }
        // Written blocks must leave the queue, or the next commit would write them again over
        // newer data.
        std::erase_if(pending_, [slot](const PendingWrite& write) { return write.slot == slot; });
    }
    return replyOf({ACK, kWriteTag, EOT});
}

Reply SimulatedPlc::cpuCommand(SimulatedModule& module, const Request& request) {
    if (!knownCommand(request.code)) {
        return refuse(request, nak_code::kUnknownCommand);
    }
    if (!drivesAxis(module, request.axis)) {
        return refuse(request, nak_code::kNoModule);
    }
    // ACK says that the command was taken; an error set on the axis while it runs does not change
    // the reply.
    module.execute(cpuCommandValues(*request.axis, request));
    return replyOf({ACK, kCommandTag, EOT});
}

// ---- direct path -------------------------------------------------------------------------------

Reply SimulatedPlc::respondDirect(const Request& request) {
    SimulatedModule* module = directModule();
    if (module == nullptr) {
        return silentReply("no positioning module answers on the direct path");
    }
    // Data phases are dispatched before the resets below, which would wipe the header they belong
    // to. They also bypass formFault, as their handlers must use up the header even when the data
    // is bad.
    if (request.kind == RequestKind::WriteData) {
        return directWriteData(*module, request);
    }
    if (request.kind == RequestKind::CommandData) {
        return directCommandData(*module, request);
    }
    // A new header gives up any data phase still awaited.
    directWrite_.reset();
    directCommand_.reset();
    if (const std::optional<std::uint8_t> fault = formFault(request)) {
        return refuse(request, *fault);
    }
    switch (request.kind) {
        case RequestKind::Identification: {
            const ModuleKind& kind = module->kind();
            return replyOf({ACK, static_cast<std::uint8_t>(kind.first),
                            static_cast<std::uint8_t>(kind.second),
                            static_cast<std::uint8_t>(config_.moduleVersion[0]),
                            static_cast<std::uint8_t>(config_.moduleVersion[1])});
        }
        case RequestKind::Status:
        case RequestKind::BlockRead:
            return directRead(*module, request);
        case RequestKind::BlockWrite:
            return directWriteHeader(*module, request);
        case RequestKind::Command:
            return directCommandHeader(*module, request);
        default:
            return refuse(request, nak_code::kFormat);
    }
}

Reply SimulatedPlc::directRead(SimulatedModule& module, const Request& request) {
    const auto location = locateDirectAddress(request.address);
    if (!location) {
        return refuse(request, nak_code::kAddress);
    }
    const bool status = isStatusArea(location->area);
    if (!status && mode_ == PlcMode::Run) {
        return refuse(request, nak_code::kRunMode);
    }
    // The direct length field counts hex characters: two for each byte.
    if (request.length < 2 || request.length % 2 != 0) {
        return refuse(request, nak_code::kFormat);
    }
    if (module.axis(axisOfArea(location->area)) == nullptr) {
        return refuse(request, nak_code::kAddress);
    }
    // Length 8 reads 4 bytes and the reply is 1 + 8 + 2 = 11 characters, the same length that
    // nakReply gives a refused status read.
    Bytes data(static_cast<std::size_t>(request.length) / 2);
    if (!readLocation(module, *location, Path::Direct, data)) {
        return refuse(request, nak_code::kAddress);
    }
    Bytes bytes{ACK};
    appendCheckedHex(bytes, data);
    return replyOf(std::move(bytes));
}

Reply SimulatedPlc::directWriteHeader(SimulatedModule& module, const Request& request) {
    const auto location = locateDirectAddress(request.address);
    if (const std::optional<std::uint8_t> refusal = writeRefusal(mode_, module, location)) {
        return refuse(request, *refusal);
    }
    if (request.length < 2 || request.length % 2 != 0) {
        return refuse(request, nak_code::kFormat);
    }
    const std::size_t bytes = static_cast<std::size_t>(request.length) / 2;
    if (location->offset + bytes > module.memory().bytes(location->area).size()) {
        return refuse(request, nak_code::kAddress);
    }
    directWrite_ = DirectWrite{location->area, location->offset, bytes};
    Reply reply = replyOf({ACK});
    reply.dataPhaseKind = RequestKind::WriteData;
    // Two hex characters for each byte and two of check: a header length of 16 means 8 bytes, so
    // 18 characters follow.
    reply.dataPhaseCharacters = 2 * bytes + 2;
    return reply;
}

Reply SimulatedPlc::directWriteData(SimulatedModule& module, const Request& request) {
    if (!directWrite_) {
        return silentReply("a data phase without its header");
    }
    // The header is used up before the data is judged, so after a bad data phase the program must
    // start again with a new header.
    const DirectWrite write = *directWrite_;
    directWrite_.reset();
    if (!request.blockCheckOk) {
        return refuse(request, nak_code::kBlockCheck);
    }
    if (!request.wellFormed || request.data.size() != write.bytes) {
        return refuse(request, nak_code::kFormat);
    }
    if (!module.memory().write(write.area, write.offset, request.data)) {
        return refuse(request, nak_code::kAddress);
    }
    return replyOf({ACK});
}

Reply SimulatedPlc::directCommandHeader(SimulatedModule& module, const Request& request) {
    if (!knownCommand(request.code)) {
        return refuse(request, nak_code::kUnknownCommand);
    }
    if (!drivesAxis(module, request.axis)) {
        return refuse(request, nak_code::kNoModule);
    }
    // A command with a data phase is remembered here and runs when its data arrives; the others
    // run at once.
    const std::size_t phase = directDataPhaseLength(request.code);
    if (phase > 0) {
        directCommand_ = DirectCommand{*request.axis, request.code};
        Reply reply = replyOf({ACK});
        reply.dataPhaseKind = RequestKind::CommandData;
        reply.dataPhaseCharacters = phase;
        return reply;
    }
    OperationCommand command;
    command.axis = *request.axis;
    command.code = request.code;
    if (request.code == command_code::kOverride) {
        // The ratio travels as the first header character.
        const auto ratio = hexValue(std::string_view(request.parameters).substr(0, 1));
        // One hex digit gives 0 to 15, where the via-CPU form has two digits. With empty
        // parameters substr(0, 1) yields an empty view and does not throw.
        if (!ratio) {
            return refuse(request, nak_code::kFormat);
        }
        command.ratio = static_cast<int>(*ratio);
    }
    module.execute(command);
    return replyOf({ACK});
}

Reply SimulatedPlc::directCommandData(SimulatedModule& module, const Request& request) {
    if (!directCommand_) {
        return silentReply("a data phase without its header");
    }
    // A copy, because reset() destroys the original while command.code, a view, must stay valid
    // until execute() returns. The reset comes before the check, so refused data also needs a new
    // header.
    const DirectCommand pending = *directCommand_;
    directCommand_.reset();
    OperationCommand command;
    command.axis = pending.axis;
    command.code = pending.code;
    if (!directCommandValues(pending.code, request.phaseText, command)) {
        return refuse(request, nak_code::kFormat);
    }
    module.execute(command);
    return replyOf({ACK});
}

}  // namespace axiora::sim
