#include "module/online_model_set.h"

#include <string>

#include "module/model_detection.h"
#include "resources/strings.h"

namespace axiora {
namespace {

// Pane 4 becomes a normal pane of this width when it shows the slot.
constexpr int kSlotPaneWidth = 60;

std::string textOf(TextId id) {
    return std::string(text(id));
}

}  // namespace

OnlineModelSet::OnlineModelSet(SharedRecords& records, LinkEnvironment link, CommandPanel& panel,
                               StatusBar& statusBar, OnlineDialogControls& controls)
    : records_(records), link_(link), panel_(panel), statusBar_(statusBar), controls_(controls) {}

void OnlineModelSet::start() {
    const ModelSelection& model = records_.model;
    indexes_.plcType = static_cast<int>(model.accessPath);
    if (model.onlineSelected) {
        enableStoredSelection();
        if (model.viaCpu()) {
            indexes_.slot = model.slot;
        }
        indexes_.module = model.moduleKind;
    }
    controls_.showIndexes(indexes_);
}

void OnlineModelSet::enableStoredSelection() {
    const ModelSelection& model = records_.model;
    if (!model.onlineSelected) {
        return;
    }
    controls_.enableControl(OnlineControl::ModuleGroup, true);
    controls_.enableControl(model.moduleKind == 0 ? OnlineControl::Pulse1 : OnlineControl::Pulse2, true);
    if (model.viaCpu()) {
        const int slot = model.slot > 10 ? 11 : model.slot;
        if (slot >= 0) {
            controls_.enableControl(online_dialog::slotButton(slot), true);
        }
    }
}

void OnlineModelSet::readInformation(CancelRequest* cancel) {
    indexes_ = controls_.takeIndexes();
    const ModelSelection modelBefore = records_.model;
    const std::int32_t baudBefore = records_.comm.baudIndex;
    const AccessPath path = indexes_.plcType == 1 ? AccessPath::ViaCpu : AccessPath::Direct;
    records_.model.accessPath = path;
    CSerialLink link(records_.comm, link_);
    DetectionSite site{records_.model, records_.comm, link_.messages, controls_, indexes_};
    const bool ranThrough = DetectModule(site, link, path, cancel);
    link.Close();
    if (!ranThrough) {
        records_.model = modelBefore;
        records_.comm.baudIndex = baudBefore;
        enableStoredSelection();
    }
}

bool OnlineModelSet::ok() {
    indexes_ = controls_.takeIndexes();
    return confirmOnlineSelection(indexes_, records_, link_.messages, panel_, statusBar_);
}

bool confirmOnlineSelection(const OnlineDialogIndexes& indexes, SharedRecords& records,
                            UserMessages& messages, CommandPanel& panel, StatusBar& statusBar) {
    ModelSelection& model = records.model;
    if (indexes.plcType == 1) {
        if (indexes.slot == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectSlot));
            return false;
        }
        if (indexes.slot >= 0 && indexes.slot < online_dialog::kSlotCount) {
            model.slot = indexes.slot;
        } else {
            model.slot = kInvalidSlot;
            messages.showMessage(textOf(TextId::OnlineWrongSlot));
        }
        statusBar.setPaneText(
            StatusPane::CpuType,
            textOf(model.cpuKind == CpuKind::Ta60 ? TextId::StatusCpuTa60 : TextId::StatusCpuTc100));
        statusBar.setPaneText(StatusPane::ModuleKind, textOf(TextId::KindTextPulse2));
        statusBar.setPaneStyle(StatusPane::SlotOrVersion, PaneStyle::Normal, kSlotPaneWidth);
        statusBar.setPaneText(StatusPane::SlotOrVersion,
                              fillText(TextId::StatusSlot, std::to_string(model.slot)));
        statusBar.setPaneText(StatusPane::Version, fillText(TextId::StatusVersion, model.versionText));
    } else {
        if (indexes.module == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectModule));
            return false;
        }
        statusBar.setPaneText(StatusPane::CpuType, model.cpuTypeText);
        statusBar.setPaneText(StatusPane::ModuleKind, model.moduleKindText);
        statusBar.setPaneText(StatusPane::SlotOrVersion, fillText(TextId::StatusVersion, model.versionText));
    }

    if (model.moduleKind != 0) {
        panel.enableControl(PanelControl::XCheck, true);
        panel.enableControl(PanelControl::YCheck, true);
        panel.enableControl(PanelControl::XCmd, true);
        panel.enableControl(PanelControl::YCmd, true);
    } else {
        panel.setChecked(PanelControl::YCheck, false);
        records.monitor.ySelected = false;
        panel.enableControl(PanelControl::XCheck, true);
        panel.enableControl(PanelControl::XCmd, true);
        panel.enableControl(PanelControl::YCheck, false);
        panel.enableControl(PanelControl::YCmd, false);
    }
    for (PanelControl field : kPanelFields) {
        panel.enableControl(field, true);
    }
    model.offlineSelected = false;
    return true;
}

void OnlineModelSet::cancel() {
    records_.model.onlineSelected = false;
}

}  // namespace axiora
