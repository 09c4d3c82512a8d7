/*
 * Runs the request and reply exchanges that tell which module is on the line, then turns the
 * result into records, a message and dialog controls. identifyModule starts one
 * ModuleIdentification, and the path's exchange function fills it until a step fails or the
 * exchanges are done. The record, message and present functions read that value and send nothing
 * themselves, so they can be used apart. detectOnline chains them without a dialog: baud index,
 * exchanges, records, message. The link is opened here but not closed, also after a failure.
 */
#include "module/module_identification.h"

#include <array>
#include <span>

#include "serial/reply_checks.h"
#include "serial/reply_presenter.h"
#include "serial/request_frames.h"

namespace axiora {
namespace {

// The direct identification reply: ACK, the two module characters, the two version characters.
constexpr std::size_t kDirectIdentificationLength = 5;

// Identification reply of the via-CPU path: ACK "j", the CPU characters at 2 and 3, the version at
// 4 and 5. Slot scan reply: ACK "r", then a 4-character entry per slot from byte 2 on.
constexpr std::size_t kCpuIdentificationUsed = 6;
constexpr std::size_t kSlotEntriesAt = 2;
constexpr std::size_t kSlotEntrySize = 4;

using ReplyBuffer = std::array<std::uint8_t, kReplyBufferSize>;

// Joins two reply bytes with a dot, so '2' and '5' give "2.5". The bytes are taken as characters
// and are not checked to be digits.
std::string versionOf(std::uint8_t first, std::uint8_t second) {
    return std::string{static_cast<char>(first), '.', static_cast<char>(second)};
}

// Sends the request of the detection's next exchange. False when a cancel request stops the
// detection before it, or when the request cannot be written; the outcome says which.
bool sendRequest(CSerialLink& link, const Frame& request, CancelRequest* cancel,
                 ModuleIdentification& found) {
    // Asked before the counter moves, so exchangesMade leaves out the exchange that was stopped.
    // An exchange that fails ends the detection before the next call, hence those counted at a
    // cancel were all answered.
    if (cancelRequested(cancel)) {
        found.outcome = DetectionOutcome::Cancelled;
        return false;
    }
    // Counted before the write: a request that cannot be written is an exchange begun too.
    ++found.exchangesMade;
    if (!link.Write(request)) {
        found.outcome = DetectionOutcome::NotWritten;
        return false;
    }
    return true;
}

void identifyDirect(CSerialLink& link, UserMessages& messages, CancelRequest* cancel,
                    ModuleIdentification& found) {
    if (!link.Open()) {
        found.outcome = DetectionOutcome::NoCommunication;
        return;
    }
    if (!sendRequest(link, directIdentificationRequest(), cancel, found)) {
        return;
    }
    ReplyBuffer reply{};
    std::size_t count = 0;
    if (const ReadResult read = link.ReadCount(reply, count, kDirectIdentificationLength); !read) {
        presentRead(read, messages);
        found.outcome = DetectionOutcome::NoCommunication;
        return;
    }
    // The check comes before the bytes are interpreted, so that a refusal is not looked up in the
    // decision table as a module pair.
    if (const ReplyVerdict verdict = CheckNakCode(std::span<const std::uint8_t>(reply.data(), count));
        !verdict) {
        presentVerdict(verdict, messages);
        found.outcome = DetectionOutcome::Refused;
        return;
    }
    // Stored before the lookup, so an unknown pair still reports its version. After the ACK, the
    // bytes '7' '2' '2' '5' give "2.5" and the M50-PX2 row with type code 10.
    found.version = versionOf(reply[3], reply[4]);
    found.row = findDetectionRow(static_cast<char>(reply[1]), static_cast<char>(reply[2]));
    // On the direct path Identified goes with a row that is not null. moduleIndex,
    // identificationMessage and presentIdentification use the row without a test and depend on
    // this pairing.
    found.outcome = found.row != nullptr ? DetectionOutcome::Identified : DetectionOutcome::UnknownModule;
}

void identifyViaCpu(CSerialLink& link, UserMessages& messages, CancelRequest* cancel,
                    ModuleIdentification& found) {
    if (!link.Open()) {
        found.outcome = DetectionOutcome::NoCommunication;
        return;
    }
    if (!sendRequest(link, cpuIdentificationRequest(), cancel, found)) {
        return;
    }
    ReplyBuffer reply{};
    std::size_t count = 0;
    // This reply is read up to its end mark instead of to a fixed length, so count has to be
    // tested before single bytes are used.
    if (const ReadResult read = link.ReadToEot(reply, count); !read) {
        presentRead(read, messages);
        found.outcome = DetectionOutcome::NoCommunication;
        return;
    }
    if (const ReplyVerdict verdict = CheckReplyTag(std::span<const std::uint8_t>(reply.data(), count), 'j');
        !verdict) {
        presentVerdict(verdict, messages);
        found.outcome = DetectionOutcome::Refused;
        return;
    }
    // Bytes past the stored reply are not part of it: a reply too short for the CPU characters and
    // the version names no known CPU.
    const bool complete = count >= kCpuIdentificationUsed;
    if (complete && reply[2] == '5' && reply[3] == 'F') {
        found.cpu = CpuKind::Ta60;
    } else if (complete && reply[2] == '3' && reply[3] == 'A') {
        found.cpu = CpuKind::Tc100;
    } else {
        // The detection ends without a slot scan, and neither the CPU nor the version is stored,
        // so the selection keeps its earlier ones.
        found.outcome = DetectionOutcome::UnknownCpu;
        return;
    }
    found.version = versionOf(reply[4], reply[5]);

    // The CPU and version are already in the result here. If the scan cannot be written, read or
    // accepted, recordIdentification still stores them; if it is cancelled, they are dropped.
    if (!sendRequest(link, slotScanRequest(), cancel, found)) {
        return;
    }
    // The buffer serves both replies; clearing it keeps bytes of the CPU reply from standing
    // behind a shorter slot reply.
    reply.fill(0);
    count = 0;
    if (const ReadResult read = link.ReadToEot(reply, count); !read) {
        presentRead(read, messages);
        found.outcome = DetectionOutcome::NoCommunication;
        return;
    }
    if (const ReplyVerdict verdict = CheckReplyTag(std::span<const std::uint8_t>(reply.data(), count), 'r');
        !verdict) {
        presentVerdict(verdict, messages);
        found.outcome = DetectionOutcome::Refused;
        return;
    }
    for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
        // Slot 0 starts at byte 2 and slot 3 at 2 + 4 * 3 = 14, so slot 3 needs a count of at
        // least 18.
        const std::size_t at = kSlotEntriesAt + kSlotEntrySize * static_cast<std::size_t>(slot);
        // An entry that the reply does not hold whole reports no module.
        if (at + kSlotEntrySize > count) {
            // Later entries lie still further back, so none of them can be whole either.
            break;
        }
        // The first two of the entry's four characters decide; the other two are not looked at.
        if (reply[at] == kSlotModuleMark[0] && reply[at + 1] == kSlotModuleMark[1]) {
            // Slots are added in ascending order, which lets front() stand for the lowest and
            // back() for the highest.
            found.moduleSlots.push_back(slot);
        }
    }
    // Set even when no slot matched, because the scan itself succeeded. moduleFound() is the test
    // for a module being there.
    found.outcome = DetectionOutcome::Identified;
}

}  // namespace

// Via the CPU the index is kModulePulse2 whatever the scan found, even with no slot in the list.
// On the direct path it comes from the row, which Identified guarantees.
std::optional<int> ModuleIdentification::moduleIndex() const {
    if (outcome != DetectionOutcome::Identified) {
        return std::nullopt;
    }
    return path == AccessPath::ViaCpu ? kModulePulse2 : row->moduleIndex;
}

ModuleIdentification identifyModule(CSerialLink& link, AccessPath path, UserMessages& messages,
                                    CancelRequest* cancel) {
    ModuleIdentification found;
    found.path = path;
    if (path == AccessPath::ViaCpu) {
        identifyViaCpu(link, messages, cancel, found);
    } else {
        identifyDirect(link, messages, cancel, found);
    }
    return found;
}

// Works in two stages. The CPU and version are stored as soon as they were read, even if a later
// exchange failed; the module fields and onlineSelected need a completed detection. An unknown
// pair counts as completed, so it selects online mode while the module texts, type code and kind
// stay as they were.
void recordIdentification(const ModuleIdentification& found, ModelSelection& model) {
    // A cancelled detection leaves the selection as it was, even what its first reply told.
    if (found.outcome == DetectionOutcome::Cancelled) {
        return;
    }
    if (found.cpu) {
        model.cpuKind = *found.cpu;
    }
    if (found.version) {
        model.versionText = *found.version;
    }
    if (!found.completed()) {
        return;
    }
    if (found.path == AccessPath::ViaCpu) {
        // With modules in slots 0 and 3 the last found slot becomes 3; with none, the earlier
        // value stays.
        if (!found.moduleSlots.empty()) {
            model.lastFoundSlot = found.moduleSlots.back();
        }
        model.moduleTypeCode = kViaCpuTypeCode;
    } else if (found.row != nullptr) {
        model.cpuTypeText = std::string(text(found.row->cpuTypeText));
        model.moduleKindText = std::string(text(found.row->moduleKindText));
        // A code of 0 is a real value and is written, as for the pair '3' '0'. The pair '6' '1'
        // has no code, so the old one stays.
        if (found.row->typeCode) {
            model.moduleTypeCode = *found.row->typeCode;
        }
        if (found.row->m90Px2) {
            model.m90Px2 = true;
        }
    }
    // Empty for an unknown pair, which leaves moduleKind alone; DetectModule then sets it from the
    // dialog's own selection.
    if (const std::optional<int> index = found.moduleIndex()) {
        model.moduleKind = static_cast<std::uint8_t>(*index);
    }
    model.onlineSelected = true;
}

// Gives no text for Refused, since the reply check has already shown one, nor for a via-CPU
// detection that found slots. Via the CPU, Identified gives a message just when the slot list is
// empty.
std::optional<TextId> identificationMessage(const ModuleIdentification& found) {
    switch (found.outcome) {
        case DetectionOutcome::Identified:
            if (found.path == AccessPath::Direct) {
                return found.row->message;
            }
            if (found.moduleSlots.empty()) {
                return TextId::DetectNoSlotModule;
            }
            return std::nullopt;
        case DetectionOutcome::UnknownModule:
            return TextId::DetectCpuNotSupported;
        case DetectionOutcome::UnknownCpu:
            return TextId::DetectNotTa60;
        case DetectionOutcome::NoCommunication:
            return TextId::NoCommunication;
        case DetectionOutcome::NotWritten:
            return TextId::CannotTransmitData;
        case DetectionOutcome::Refused:
        case DetectionOutcome::Cancelled:
            break;
    }
    return std::nullopt;
}

// Handles the cancelled case itself because its text needs numbers: a via-CPU detection stopped
// before the slot scan fills in "1" and "2". Other outcomes use the fixed text of
// identificationMessage.
std::optional<std::string> detectionMessage(const ModuleIdentification& found) {
    if (found.outcome == DetectionOutcome::Cancelled) {
        return fillTexts(TextId::DetectionCancelled, {std::to_string(found.exchangesMade),
                                                      std::to_string(detectionExchanges(found.path))});
    }
    if (const std::optional<TextId> message = identificationMessage(found)) {
        return std::string(text(*message));
    }
    return std::nullopt;
}

// Leaves controls and indexes alone unless the outcome is Identified. Via the CPU the module
// buttons are set even when no slot holds a module.
void presentIdentification(const ModuleIdentification& found, OnlineDialogControls& controls,
                           OnlineDialogIndexes& indexes) {
    if (found.outcome != DetectionOutcome::Identified) {
        return;
    }
    if (found.path == AccessPath::Direct) {
        controls.enableControl(OnlineControl::ModuleGroup, true);
        // The row's index picks the button directly, so an index in the decision table must be a
        // valid position in kModuleButtons.
        controls.enableControl(
            online_dialog::kModuleButtons[static_cast<std::size_t>(found.row->moduleIndex)], true);
        indexes.module = found.row->moduleIndex;
        controls.showIndexes(indexes);
        return;
    }
    for (const int slot : found.moduleSlots) {
        // Enabled inside the loop, so the group is not touched when the slot list is empty.
        controls.enableControl(OnlineControl::SlotGroup, true);
        controls.enableControl(online_dialog::slotButton(slot), true);
    }
    controls.enableControl(OnlineControl::ModuleGroup, true);
    controls.enableControl(OnlineControl::Pulse2, true);
    // A via-CPU module is taken as kModulePulse2, so the other pulse button must not stay open to
    // choice.
    controls.enableControl(OnlineControl::Pulse1, false);
    indexes.module = kModulePulse2;
    controls.showIndexes(indexes);
    // A single slot leaves no choice and is selected at once. With slots 0 and 3, indexes.slot
    // keeps its value and both buttons are enabled.
    if (found.moduleSlots.size() == 1) {
        indexes.slot = found.moduleSlots.front();
        controls.showIndexes(indexes);
    }
}

// The baud index is set before identifyModule opens the link. Unlike DetectModule it has no dialog
// selection to fall back on, so an unknown pair leaves moduleKind unchanged. The result is
// returned for callers that need more than the message.
ModuleIdentification detectOnline(ModelSelection& model, CommSettings& comm, CSerialLink& link,
                                  AccessPath path, UserMessages& messages, CancelRequest* cancel) {
    comm.baudIndex = baudIndexOf(path);
    const ModuleIdentification found = identifyModule(link, path, messages, cancel);
    recordIdentification(found, model);
    if (const std::optional<std::string> message = detectionMessage(found)) {
        messages.showMessage(*message);
    }
    return found;
}

}  // namespace axiora
