#include "session.h"

#include <algorithm>

#include "app/qt/profile.h"
#include "module/command_words.h"
#include "module/online_model_set.h"
#include "serial/qt/qt_serial_port.h"
#include "sim/sim_config.h"
#include "sim/simulated_port.h"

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
    if (options.simulate) {
        ports_ = std::make_unique<sim::SimulatedPortFactory>(sim::SimConfig{}, clock_);
    } else {
        auto ports = std::make_unique<QtSerialPortFactory>();
        if (options.device) {
            ports->setDeviceOverride(QString::fromStdString(*options.device));
        }
        ports_ = std::move(ports);
    }
    linkPorts_ = ports_.get();
    if (console.tracing()) {
        recorder_.addSink(trace_);
        recorder_.setCommandNamer(commandNamesOfCode);
        observedPorts_ = std::make_unique<ObservedPortFactory>(*ports_, recorder_);
        linkPorts_ = observedPorts_.get();
    }
    records_.comm.portIndex = options.port ? *options.port - 1 : Profile().readPortIndex();
}

Session::~Session() = default;

Detection Session::detect() {
    records_.model.accessPath = options_.path;
    OnlineModelSet dialog(records_, linkEnvironment(), panel_, statusBar_, controls_);
    dialog.start();
    dialog.readInformation();

    Detection detection;
    const bool ended = records_.model.onlineSelected == kOnlineSelected;
    if (options_.path == AccessPath::ViaCpu) {
        detection.moduleSlots = controls_.enabledSlots();
        detection.identified = ended && !detection.moduleSlots.empty();
    } else {
        detection.identified = ended && controls_.indexes().module >= 0;
    }
    return detection;
}

bool Session::chooseSlot(const Detection& detection) {
    if (options_.path != AccessPath::ViaCpu) {
        return true;
    }
    OnlineDialogIndexes indexes = controls_.indexes();
    if (options_.slot) {
        if (std::find(detection.moduleSlots.begin(), detection.moduleSlots.end(), *options_.slot) ==
            detection.moduleSlots.end()) {
            messages_.showMessage(fillText(TextId::CliSlotEmpty, std::to_string(*options_.slot)));
            return false;
        }
        indexes.slot = *options_.slot;
    } else if (detection.moduleSlots.size() > 1) {
        messages_.showMessage(fillText(TextId::CliSeveralSlots, slotList(detection.moduleSlots)));
        return false;
    }
    controls_.setIndexes(indexes);
    return true;
}

bool Session::connect() {
    const Detection detection = detect();
    if (!detection.identified || !chooseSlot(detection)) {
        return false;
    }
    OnlineModelSet dialog(records_, linkEnvironment(), panel_, statusBar_, controls_);
    return dialog.ok();
}

}  // namespace axiora::cli
