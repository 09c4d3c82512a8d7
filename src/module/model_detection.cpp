#include "module/model_detection.h"

#include <span>
#include <string>

#include "serial/reply_checks.h"
#include "serial/request_frames.h"

namespace axiora {

namespace {
using T = TextId;
constexpr std::optional<std::uint16_t> kKeepCode = std::nullopt;
}  // namespace

// clang-format off
const std::array<DetectionRow, 9> kDecisionTable{{
    // bytes   module index   CPU type text    module kind text   type code  M90-PX2  message
    {'4', '1', kModulePulse1, T::CpuTextTa40,  T::KindTextPulse1,  3,        false,   T::FoundTa40Px1},
    {'4', '2', kModulePulse2, T::CpuTextTa40,  T::KindTextPulse2,  4,        false,   T::FoundM40Px2},
    {'3', '1', kModulePulse2, T::CpuTextTa30,  T::KindTextPulse2,  11,       false,   T::FoundM30Px1},
    {'3', '2', kModuleAnalog, T::CpuTextTa30,  T::KindTextAnalog,  2,        false,   T::FoundM30Ax2},
    {'3', '0', kModulePulse2, T::CpuTextTc900, T::KindTextPulse2,  0,        true,    T::FoundM90Px2},
    // The M90-PX1 carries no code of its own: the module type code keeps the value it had.
    {'6', '1', kModulePulse2, T::CpuTextTb30,  T::KindTextPulse2,  kKeepCode, false,  T::FoundM90Px1},
    {'6', '2', kModuleAnalog, T::CpuTextTb30,  T::KindTextAnalog,  7,        false,   T::FoundM90Ax2},
    {'7', '1', kModulePulse1, T::CpuTextTb40,  T::KindTextPulse1,  8,        false,   T::FoundM50Px1},
    {'7', '2', kModulePulse2, T::CpuTextTb40,  T::KindTextPulse2,  10,       false,   T::FoundM50Px2},
}};
// clang-format on

const DetectionRow* findDetectionRow(char byte1, char byte2) {
    for (const DetectionRow& row : kDecisionTable) {
        if (row.byte1 == byte1 && row.byte2 == byte2) {
            return &row;
        }
    }
    return nullptr;
}

namespace {

// The direct identification reply: ACK, the two module characters, the two version characters.
constexpr std::size_t kDirectIdentificationLength = 5;

// Identification reply of the via-CPU path: ACK "j", the CPU characters at 2 and 3, the version at
// 4 and 5. Slot scan reply: ACK "r", then a 4-character entry per slot from byte 2 on.
constexpr std::size_t kCpuIdentificationUsed = 6;
constexpr std::size_t kSlotEntriesAt = 2;
constexpr std::size_t kSlotEntrySize = 4;

using ReplyBuffer = std::array<std::uint8_t, kReplyBufferSize>;

void show(DetectionSite& site, TextId id) {
    site.messages.showMessage(std::string(text(id)));
}

std::string versionOf(std::uint8_t first, std::uint8_t second) {
    return std::string{static_cast<char>(first), '.', static_cast<char>(second)};
}

void detectDirect(DetectionSite& site, CSerialLink& link) {
    site.comm.baudIndex = kDirectBaudIndex;
    site.controls.enableControl(online_dialog::kSlotGroup, false);
    for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
        site.controls.enableControl(online_dialog::slotButton(slot), false);
    }
    site.controls.enableControl(online_dialog::kPulse1, false);
    site.controls.enableControl(online_dialog::kPulse2, false);

    if (!link.Open()) {
        show(site, TextId::NoCommunication);
        return;
    }
    if (!link.Write(directIdentificationRequest())) {
        show(site, TextId::CannotTransmitData);
        return;
    }
    ReplyBuffer reply{};
    std::size_t count = 0;
    if (!link.ReadCount(reply, count, kDirectIdentificationLength)) {
        show(site, TextId::NoCommunication);
        return;
    }
    if (!CheckNakCode(std::span<const std::uint8_t>(reply.data(), count), site.messages)) {
        return;
    }
    site.model.versionText = versionOf(reply[3], reply[4]);

    const DetectionRow* row = findDetectionRow(static_cast<char>(reply[1]), static_cast<char>(reply[2]));
    if (row != nullptr) {
        site.controls.enableControl(online_dialog::kModuleGroup, true);
        site.controls.enableControl(online_dialog::kModuleButtons[static_cast<std::size_t>(row->moduleIndex)],
                                    true);
        site.indexes.module = row->moduleIndex;
        site.controls.showIndexes(site.indexes);
        site.model.cpuTypeText = std::string(text(row->cpuTypeText));
        site.model.moduleKindText = std::string(text(row->moduleKindText));
        if (row->typeCode) {
            site.model.moduleTypeCode = *row->typeCode;
        }
        if (row->m90Px2) {
            site.model.m90Px2Mark = kM90Px2Mark;
        }
        show(site, row->message);
    } else {
        show(site, TextId::DetectCpuNotSupported);
    }
    // With no module button selected the kind stays as it was: -1 is no module kind.
    if (site.indexes.module >= 0) {
        site.model.moduleKind = static_cast<std::uint8_t>(site.indexes.module);
    }
    site.model.onlineSelected = kOnlineSelected;
}

void detectViaCpu(DetectionSite& site, CSerialLink& link) {
    site.comm.baudIndex = kCpuBaudIndex;
    if (!link.Open()) {
        show(site, TextId::NoCommunication);
        return;
    }

    if (!link.Write(cpuIdentificationRequest())) {
        show(site, TextId::CannotTransmitData);
        return;
    }
    ReplyBuffer reply{};
    std::size_t count = 0;
    if (!link.ReadToEot(reply, count)) {
        show(site, TextId::NoCommunication);
        return;
    }
    if (!CheckReplyTag(std::span<const std::uint8_t>(reply.data(), count), 'j', site.messages)) {
        return;
    }
    // Bytes past the stored reply are not part of it: a reply too short for the CPU characters and
    // the version names no known CPU.
    const bool complete = count >= kCpuIdentificationUsed;
    if (complete && reply[2] == '5' && reply[3] == 'F') {
        site.model.cpuKind = 0;
    } else if (complete && reply[2] == '3' && reply[3] == 'A') {
        site.model.cpuKind = 1;
    } else {
        show(site, TextId::DetectNotTa60);
        return;
    }
    site.model.versionText = versionOf(reply[4], reply[5]);

    if (!link.Write(slotScanRequest())) {
        show(site, TextId::CannotTransmitData);
        return;
    }
    reply.fill(0);
    count = 0;
    if (!link.ReadToEot(reply, count)) {
        show(site, TextId::NoCommunication);
        return;
    }
    if (!CheckReplyTag(std::span<const std::uint8_t>(reply.data(), count), 'r', site.messages)) {
        return;
    }

    int found = 0;
    for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
        const std::size_t at = kSlotEntriesAt + kSlotEntrySize * static_cast<std::size_t>(slot);
        // An entry that the reply does not hold whole reports no module.
        if (at + kSlotEntrySize > count) {
            break;
        }
        if (reply[at] == kSlotModuleMark[0] && reply[at + 1] == kSlotModuleMark[1]) {
            site.controls.enableControl(online_dialog::kSlotGroup, true);
            site.controls.enableControl(online_dialog::slotButton(slot), true);
            site.model.lastFoundSlot = slot;
            ++found;
        }
    }

    site.model.moduleTypeCode = kViaCpuTypeCode;
    site.controls.enableControl(online_dialog::kModuleGroup, true);
    site.controls.enableControl(online_dialog::kPulse2, true);
    site.controls.enableControl(online_dialog::kPulse1, false);
    site.indexes.module = kModulePulse2;
    site.controls.showIndexes(site.indexes);

    if (found == 0) {
        show(site, TextId::DetectNoSlotModule);
    } else if (found == 1) {
        site.indexes.slot = site.model.lastFoundSlot;
        site.controls.showIndexes(site.indexes);
    }
    site.model.moduleKind = kModulePulse2;
    site.model.onlineSelected = kOnlineSelected;
}

}  // namespace

void DetectModule(DetectionSite& dialog, CSerialLink& link, AccessPath path) {
    if (path == AccessPath::ViaCpu) {
        detectViaCpu(dialog, link);
    } else {
        detectDirect(dialog, link);
    }
}

}  // namespace axiora
