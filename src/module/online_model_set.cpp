/*
 * Runs the logic of the online model dialog against an abstract set of controls, so no widget is
 * touched here. The start puts a stored selection into the radio indexes, a detection works on the
 * shared model selection and baud index over a link of its own, and confirming turns the dialog's
 * indexes plus that selection into a panel state. The shared records carry the result from one
 * step to the next, which is why confirming takes the module kind from there and uses the module
 * index only to see that something is chosen.
 */
#include "module/online_model_set.h"

#include <string>

#include "module/model_detection.h"
#include "resources/strings.h"

namespace axiora {
namespace {

std::string textOf(TextId id) {
    return std::string(text(id));
}

}  // namespace

OnlineModelSet::OnlineModelSet(SharedRecords& records, LinkEnvironment link, OnlineDialogControls& controls)
    : records_(records), link_(link), controls_(controls) {}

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
        // Slots above 10 share the last button: 11 and an out-of-range 200 both enable slot 11,
        // while a negative slot enables none.
        const int slot = model.slot > 10 ? 11 : model.slot;
        if (slot >= 0) {
            controls_.enableControl(online_dialog::slotButton(slot), true);
        }
    }
}

void OnlineModelSet::readInformation(CancelRequest* cancel) {
    indexes_ = controls_.takeIndexes();
    // Both copies are taken before the access path is overwritten, so a stopped detection gets the
    // former path back too.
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
        // Works on the selection just restored; if that one was not an online selection, nothing
        // is enabled.
        enableStoredSelection();
    }
}

std::optional<PanelState> OnlineModelSet::ok() {
    indexes_ = controls_.takeIndexes();
    return confirmOnlineSelection(indexes_, records_, link_.messages);
}

std::optional<PanelState> confirmOnlineSelection(const OnlineDialogIndexes& indexes, SharedRecords& records,
                                                 UserMessages& messages) {
    ModelSelection& model = records.model;
    PanelState shown;
    SelectionPanes& panes = shown.selectionPanes.emplace();
    if (indexes.plcType == 1) {
        if (indexes.slot == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectSlot));
            return std::nullopt;
        }
        // The refusal of -1 above comes before any record is written. Another index outside the
        // buttons does not stop the confirmation: the slot becomes kInvalidSlot, the message is
        // shown and a state is still returned.
        if (indexes.slot >= 0 && indexes.slot < online_dialog::kSlotCount) {
            model.slot = indexes.slot;
        } else {
            model.slot = kInvalidSlot;
            messages.showMessage(textOf(TextId::OnlineWrongSlot));
        }
        panes.cpuType =
            textOf(model.cpuKind == CpuKind::Ta60 ? TextId::StatusCpuTa60 : TextId::StatusCpuTc100);
        panes.moduleKind = textOf(TextId::KindTextPulse2);
        panes.slotPaneShown = true;
        panes.slotOrVersion = fillText(TextId::StatusSlot, std::to_string(model.slot));
        panes.version = fillText(TextId::StatusVersion, model.versionText);
    } else {
        if (indexes.module == -1) {
            messages.showMessage(textOf(TextId::OnlineSelectModule));
            return std::nullopt;
        }
        panes.cpuType = model.cpuTypeText;
        panes.moduleKind = model.moduleKindText;
        panes.slotOrVersion = fillText(TextId::StatusVersion, model.versionText);
    }

    // Kind 0 alone means one axis; 1, 3 and 255 all leave the Y controls enabled.
    const bool twoAxes = model.moduleKind != 0;
    if (!twoAxes) {
        shown.check(PanelControl::YCheck, false);
        records.monitor.ySelected = false;
    }
    shown.enable(PanelControl::XCheck, true).enable(PanelControl::XCmd, true);
    shown.enable(PanelControl::YCheck, twoAxes).enable(PanelControl::YCmd, twoAxes);
    for (PanelControl field : kPanelFields) {
        shown.enable(field, true);
    }
    model.offlineSelected = false;
    return shown;
}

// Withdraws the flag alone; the slot, module kind and access path stay in the records.
void OnlineModelSet::cancel() {
    records_.model.onlineSelected = false;
}

}  // namespace axiora
