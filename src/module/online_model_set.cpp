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
    if (model.onlineSelected != 0) {
        controls_.enableControl(online_dialog::kModuleGroup, true);
        controls_.enableControl(model.moduleKind == 0 ? online_dialog::kPulse1 : online_dialog::kPulse2,
                                true);
        if (model.viaCpu()) {
            const int slot = model.slot > 10 ? 11 : model.slot;
            if (slot >= 0) {
                controls_.enableControl(online_dialog::slotButton(slot), true);
            }
            indexes_.slot = model.slot;
        }
        indexes_.module = model.moduleKind;
    }
    controls_.showIndexes(indexes_);
}

void OnlineModelSet::readInformation() {
    indexes_ = controls_.takeIndexes();
    const AccessPath path = indexes_.plcType == 1 ? AccessPath::ViaCpu : AccessPath::Direct;
    records_.model.accessPath = path;
    CSerialLink link(records_.comm, link_);
    DetectionSite site{records_.model, records_.comm, link_.messages, controls_, indexes_};
    DetectModule(site, link, path);
    link.Close();
}

bool OnlineModelSet::ok() {
    indexes_ = controls_.takeIndexes();
    ModelSelection& model = records_.model;
    UserMessages& messages = link_.messages;

    if (indexes_.plcType == 1) {
        if (indexes_.slot == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectSlot));
            return false;
        }
        if (indexes_.slot >= 0 && indexes_.slot < online_dialog::kSlotCount) {
            model.slot = indexes_.slot;
        } else {
            model.slot = kInvalidSlot;
            messages.showMessage(textOf(TextId::OnlineWrongSlot));
        }
        statusBar_.setPaneText(StatusPane::CpuType,
                               textOf(model.cpuKind == 0 ? TextId::StatusCpuTa60 : TextId::StatusCpuTc100));
        statusBar_.setPaneText(StatusPane::ModuleKind, textOf(TextId::KindTextPulse2));
        statusBar_.setPaneStyle(StatusPane::SlotOrVersion, PaneStyle::Normal, kSlotPaneWidth);
        statusBar_.setPaneText(StatusPane::SlotOrVersion,
                               fillText(TextId::StatusSlot, std::to_string(model.slot)));
        statusBar_.setPaneText(StatusPane::Version, fillText(TextId::StatusVersion, model.versionText));
    } else {
        if (indexes_.module == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectModule));
            return false;
        }
        statusBar_.setPaneText(StatusPane::CpuType, model.cpuTypeText);
        statusBar_.setPaneText(StatusPane::ModuleKind, model.moduleKindText);
        statusBar_.setPaneText(StatusPane::SlotOrVersion, fillText(TextId::StatusVersion, model.versionText));
    }

    if (model.moduleKind != 0) {
        panel_.enableControl(PanelControl::XCheck, true);
        panel_.enableControl(PanelControl::YCheck, true);
        panel_.enableControl(PanelControl::XCmd, true);
        panel_.enableControl(PanelControl::YCmd, true);
    } else {
        panel_.setChecked(PanelControl::YCheck, false);
        records_.monitor.ySelected = 0;
        panel_.enableControl(PanelControl::XCheck, true);
        panel_.enableControl(PanelControl::XCmd, true);
        panel_.enableControl(PanelControl::YCheck, false);
        panel_.enableControl(PanelControl::YCmd, false);
    }
    for (PanelControl field : kPanelFields) {
        panel_.enableControl(field, true);
    }
    model.offlineSelected = 0;
    return true;
}

void OnlineModelSet::cancel() {
    records_.model.onlineSelected = 0;
}

}  // namespace axiora
