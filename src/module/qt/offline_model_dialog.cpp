/*
 * Builds the offline dialog at fixed places given in dialog units and ties its two radio buttons
 * to the offline rules. The id of each button in the group is its module index, so the checked id
 * goes unchanged to the functions that judge and apply the choice. Accepting asks where data would
 * be lost, then writes the records, shows the new panel state and closes.
 */
#include "module/qt/offline_model_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "resources/qt/qt_text.h"
#include "widgets/qt/button_groups.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/form_fitting.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

// The dialog's resource ids, by radio index for the module buttons.
namespace offline_dialog {
// The position in this array is the radio index, so its order must match the captions and tops in
// the constructor.
constexpr std::array<int, kOfflineModuleCount> kModuleButtons{1056, 1057};  // "Pulse 1", "Pulse 2"
constexpr int kOk = 1;
constexpr int kCancel = 2;
}  // namespace offline_dialog

constexpr int kDialogId = 9006;
constexpr int kDialogWidth = 155;
constexpr int kDialogHeight = 148;

// The static texts of the CPUs each module kind goes with, and where they sit (dialog units).
struct StaticPlace {
    TextId text;
    int left;
    int top;
};
constexpr std::array<StaticPlace, 4> kModelTexts{{
    {TextId::OfflinePulse1Models, 66, 24},
    {TextId::OfflinePulse2ModelsA, 66, 54},
    {TextId::OfflinePulse2ModelsB, 66, 68},
    {TextId::OfflinePulse2ModelsC, 66, 82},
}};

QString idName(int id) {
    return QString::number(id);
}

}  // namespace

COfflineModelDlg::COfflineModelDlg(SharedRecords& records, PanelStateSink& panel, UserMessages& messages,
                                   QWidget* parent)
    : QDialog(parent), records_(records), panel_(panel), messages_(messages) {
    setObjectName(idName(kDialogId));
    setWindowTitle(qtText(TextId::OfflineCaption));
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    auto* group = new QGroupBox(qtText(TextId::OfflineModuleGroup), this);
    group->setGeometry(du.rect(7, 7, 141, 104));

    moduleButtons_ = new QButtonGroup(this);
    const std::array<TextId, 2> captions{TextId::OfflinePulse1, TextId::OfflinePulse2};
    // The same tops as the first CPU text of each kind in kModelTexts, 24 and 54, so that each
    // button stands level with its text.
    const std::array<int, 2> tops{24, 54};
    for (std::size_t i = 0; i < offline_dialog::kModuleButtons.size(); ++i) {
        auto* button = new QRadioButton(qtText(captions[i]), this);
        button->setObjectName(idName(offline_dialog::kModuleButtons[i]));
        // The buttons are children of the dialog and not of the group box, so these coordinates
        // count from the dialog's corner.
        button->setGeometry(du.rect(16, tops[i], 46, 10));
        moduleButtons_->addButton(button, static_cast<int>(i));
    }
    for (const StaticPlace& place : kModelTexts) {
        auto* label = new QLabel(qtText(place.text), this);
        label->setGeometry(du.rect(place.left, place.top, 78, 10));
    }

    auto* ok = new QPushButton(qtText(TextId::OfflineOk), this);
    ok->setObjectName(idName(offline_dialog::kOk));
    ok->setGeometry(du.rect(18, 122, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(qtText(TextId::OfflineCancel), this);
    cancel->setObjectName(idName(offline_dialog::kCancel));
    cancel->setGeometry(du.rect(87, 122, 50, 14));
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it in place of OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &COfflineModelDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &COfflineModelDlg::reject);
    FormFitter(this).fit();
    fitDialogToScreen(this);

    // The dialog is built with no module selected, then shows the current module kind.
    showIndex(kNoModuleIndex);
    showIndex(offlineStartIndex(records_.model));
}

std::optional<OfflineOutcome> COfflineModelDlg::runModal(SharedRecords& records, PanelStateSink& panel,
                                                         UserMessages& messages, QWidget* parent) {
    COfflineModelDlg dialog(records, panel, messages, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Returned by value, so the outcome outlives the dialog, which ends with this function.
    return dialog.outcome();
}

int COfflineModelDlg::shownIndex() const {
    // A button group gives -1 when none of its buttons is checked, the same value as
    // kNoModuleIndex.
    return moduleButtons_->checkedId();
}

void COfflineModelDlg::showIndex(int index) {
    showGroupIndex(moduleButtons_, index);
}

void COfflineModelDlg::accept() {
    // The question is put only when the reset would lose something. A refusal returns before any
    // record is written, and the dialog stays open.
    if (offlineOkDiscardsData(shownIndex(), records_) && !confirmDataSetReset(messages_)) {
        return;
    }
    // Must be filled before QDialog::accept ends the modal loop, because runModal reads it right
    // after.
    outcome_ = confirmOfflineModel(shownIndex(), records_);
    panel_.showPanelState(outcome_->panel);
    QDialog::accept();
}

}  // namespace axiora
