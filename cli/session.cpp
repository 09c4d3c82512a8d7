#include "session.h"

#include <algorithm>

#include "module/command_words.h"
#include "module/online_model_set.h"
#include "platform/device_group.h"
#include "tool_platform.h"

namespace axiora::cli {

std::string slotList(const std::vector<int>& moduleSlots) {
    std::string list;
    for (const int slot : moduleSlots) {
        list += list.empty() ? "" : ", ";
        list += std::to_string(slot);
    }
    return list;
}

bool refuseUnavailable(const ItemChoice& items, Session& session) {
    if (const std::optional<TransferItem> item = unavailableItem(items, session.records().model)) {
        session.messages().showMessage(fillText(TextId::CliItemNotAvailable, itemName(*item)));
        return true;
    }
    return false;
}

Session::Session(const ConnectionOptions& options, Console& console)
    : options_(options), console_(console), messages_(console), recorder_(clock_.tickMs()), trace_(console) {
    ports_ = connectionPorts(options, clock_);
    linkPorts_ = ports_.get();
    if (console.tracing()) {
        recorder_.addSink(trace_);
        recorder_.setCommandNamer(commandNamesOfCode);
        observedPorts_ = std::make_unique<ObservedPortFactory>(*ports_, recorder_);
        linkPorts_ = observedPorts_.get();
    }
    records_.comm.portIndex = connectionPortIndex(options);
}

Session::~Session() = default;

ModuleIdentification Session::detect() {
    records_.model.accessPath = options_.path;
    CSerialLink link(records_.comm, linkEnvironment());
    const ModuleIdentification found =
        detectOnline(records_.model, records_.comm, link, options_.path, messages_);
    const OpenFailure failure = link.openFailure();
    link.Close();
    if (failure != OpenFailure::None && !options_.simulate) {
        console_.printLine(openFailureText(failure, deviceShown()));
    }
    return found;
}

std::string Session::deviceShown() const {
    if (options_.device) {
        return *options_.device;
    }
    return "COM" + std::to_string(records_.comm.portIndex + 1);
}

std::string openFailureText(OpenFailure failure, const std::string& device) {
    switch (failure) {
        case OpenFailure::NotFound:
            return fillText(TextId::CliOpenNotFound, device);
        case OpenFailure::InUse:
            return fillText(TextId::CliOpenInUse, device);
        case OpenFailure::PermissionDenied:
            if (const std::optional<std::string> group = deviceGroupName(device)) {
                return fillTexts(TextId::CliOpenPermissionGroup, {device, *group, *group});
            }
            return fillText(TextId::CliOpenPermission, device);
        case OpenFailure::None:
        case OpenFailure::Other:
            break;
    }
    return fillText(TextId::CliOpenFailed, device);
}

bool Session::chooseSlot(const ModuleIdentification& found, std::optional<int>& slot) {
    slot.reset();
    if (options_.path != AccessPath::ViaCpu) {
        return true;
    }
    const std::vector<int>& moduleSlots = found.moduleSlots;
    if (options_.slot) {
        if (std::find(moduleSlots.begin(), moduleSlots.end(), *options_.slot) == moduleSlots.end()) {
            messages_.showMessage(fillText(TextId::CliSlotEmpty, std::to_string(*options_.slot)));
            return false;
        }
        slot = *options_.slot;
    } else if (moduleSlots.size() > 1) {
        messages_.showMessage(fillText(TextId::CliSeveralSlots, slotList(moduleSlots)));
        return false;
    } else if (moduleSlots.size() == 1) {
        slot = moduleSlots.front();
    }
    // An empty slot list also ends here, with slot left unset.
    return true;
}

bool Session::connect() {
    const ModuleIdentification found = detect();
    std::optional<int> slot;
    if (!found.moduleFound() || !chooseSlot(found, slot)) {
        return false;
    }
    const OnlineDialogIndexes indexes{static_cast<int>(options_.path), found.moduleIndex().value_or(-1),
                                      slot.value_or(-1)};
    return confirmOnlineSelection(indexes, records_, messages_).has_value();
}

}  // namespace axiora::cli
