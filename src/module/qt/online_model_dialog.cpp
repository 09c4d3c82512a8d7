/*
 * Builds the online dialog and is itself the set of controls its logic writes to. Two logic
 * objects work on the same records: logic_ serves start, OK and cancel in the window, while
 * lineLogic_ runs the detection on the line and reaches buttons and messages through objects made
 * for that. The map controls_ leads from resource ids to widgets, so a control named by its enum
 * value is first turned into its id. While detecting_ is set, a second detection, OK and closing
 * do nothing, and the Cancel button only asks the detection to stop.
 */
#include "module/qt/online_model_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "line/qt/dialog_line.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/button_groups.h"

namespace axiora {
namespace {

QString idName(int id) {
    return QString::number(id);
}

// The position is the radio index and pairs each text with the entry of
// online_dialog::kModuleButtons at the same place.
constexpr std::array<TextId, 4> kModuleTexts{TextId::OnlinePulse1, TextId::OnlinePulse2, TextId::OnlinePulse3,
                                             TextId::OnlineAnalog};

}  // namespace

CGroupFrame::CGroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void CGroupFrame::setCaptionEnabled(bool enabled) {
    // Only the look of the caption changes. Disabling the group box itself would disable every
    // button inside it, and those are switched one by one.
    captionEnabled_ = enabled;
    update();
}

void CGroupFrame::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (!captionEnabled_) {
        // Only the local style option is altered, so the widget stays enabled. State, colour group
        // and text colour are all set, so that the caption is grey whichever of them a style draws
        // by.
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        option.textColor = option.palette.color(QPalette::Disabled, QPalette::WindowText);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

int onlineControlId(OnlineControl control) {
    using C = OnlineControl;
    namespace id = online_dialog_id;
    // Slot controls are answered here by their number, which leaves the switch the controls that
    // have an id constant of their own.
    if (const int slot = online_dialog::slotOf(control); slot >= 0) {
        return id::slotButton(slot);
    }
    switch (control) {
        case C::PlcDirect:
            return id::kPlcDirect;
        case C::PlcViaCpu:
            return id::kPlcViaCpu;
        case C::ReadInformation:
            return id::kReadInformation;
        case C::ModuleGroup:
            return id::kModuleGroup;
        case C::Pulse1:
            return id::kPulse1;
        case C::Pulse2:
            return id::kPulse2;
        case C::Pulse3:
            return id::kPulse3;
        case C::Analog:
            return id::kAnalog;
        case C::SlotGroup:
            return id::kSlotGroup;
        case C::Ok:
            return id::kOk;
        case C::Cancel:
            return id::kCancel;
        case C::Slot0:
            break;
    }
    return 0;
}

COnlineModelDlg::COnlineModelDlg(QWidget* parent, SharedRecords& records, LinkEnvironment link,
                                 PanelStateSink& panel, LineDesk* line)
    : QDialog(parent), logic_(records, link, *this), panel_(panel) {
    // The order matters: the posted controls need the desk of this line, and lineLogic_ needs both
    // its messages and those controls.
    line_ = std::make_unique<DialogLine>(line, link.messages, nullptr);
    OnlineDialogControls& controls = *this;
    lineControls_ = std::make_unique<PostedOnlineControls>(line_->desk(), controls);
    lineLogic_ = std::make_unique<OnlineModelSet>(
        records, LinkEnvironment{link.ports, link.clock, line_->messages()}, *lineControls_);
    setObjectName(idName(131));
    setWindowTitle(qtText(TextId::OnlineCaption));
    setModal(true);

    // "PLC Type Select": the two PLC families and the CPUs each one stands for.
    auto* plcGroup = new QGroupBox(qtText(TextId::OnlinePlcTypeGroup), this);
    auto* plcLayout = new QGridLayout(plcGroup);
    plcButtons_ = new QButtonGroup(this);
    auto* direct = new QRadioButton(qtText(TextId::OnlineTa10Ta20), plcGroup);
    direct->setObjectName(idName(online_dialog_id::kPlcDirect));
    auto* viaCpu = new QRadioButton(qtText(TextId::OnlineTa60), plcGroup);
    viaCpu->setObjectName(idName(online_dialog_id::kPlcViaCpu));
    // Id 1 is the via-CPU path: the logic compares plcType with 1 and takes anything else as
    // direct. At the start it casts the stored access path to this id.
    plcButtons_->addButton(direct, 0);
    plcButtons_->addButton(viaCpu, 1);
    plcLayout->addWidget(direct, 0, 0);
    plcLayout->addWidget(viaCpu, 0, 1);
    plcLayout->addWidget(new QLabel(qtText(TextId::OnlineLabelTa30), plcGroup), 1, 0);
    plcLayout->addWidget(new QLabel(qtText(TextId::OnlineLabelTa40), plcGroup), 2, 0);
    plcLayout->addWidget(new QLabel(qtText(TextId::OnlineLabelTc100), plcGroup), 1, 1);
    controls_.insert(online_dialog_id::kPlcDirect, direct);
    controls_.insert(online_dialog_id::kPlcViaCpu, viaCpu);

    auto* read = new QPushButton(qtText(TextId::OnlineReadInformation), this);
    read->setObjectName(idName(online_dialog_id::kReadInformation));
    // Together with the switched-off autoDefault of OK and Cancel below, this makes Enter start
    // the detection and not confirm or leave the dialog.
    read->setDefault(true);
    controls_.insert(online_dialog_id::kReadInformation, read);
    connect(read, &QPushButton::clicked, this, &COnlineModelDlg::readInformation);

    // "Positioning Module": the buttons start disabled; the detection enables the one it found.
    moduleGroup_ = new CGroupFrame(qtText(TextId::OnlineModuleGroup), this);
    moduleGroup_->setObjectName(idName(online_dialog_id::kModuleGroup));
    moduleGroup_->setCaptionEnabled(false);
    auto* moduleLayout = new QHBoxLayout(moduleGroup_);
    moduleButtons_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < kModuleTexts.size(); ++i) {
        auto* button = new QRadioButton(qtText(kModuleTexts[i]), moduleGroup_);
        const int id = onlineControlId(online_dialog::kModuleButtons[i]);
        button->setObjectName(idName(id));
        button->setEnabled(false);
        // The group id is the index that takeIndexes reports and showIndexes expects, so it must
        // follow the order of the texts.
        moduleButtons_->addButton(button, static_cast<int>(i));
        moduleLayout->addWidget(button);
        controls_.insert(id, button);
    }
    controls_.insert(online_dialog_id::kModuleGroup, moduleGroup_);

    // "Slot": "Slot 0" .. "Slot 11" in two rows; the slot scan enables the slots holding a module.
    slotGroup_ = new CGroupFrame(qtText(TextId::OnlineSlotGroup), this);
    slotGroup_->setObjectName(idName(online_dialog_id::kSlotGroup));
    slotGroup_->setCaptionEnabled(false);
    auto* slotLayout = new QGridLayout(slotGroup_);
    slotButtons_ = new QButtonGroup(this);
    for (int slot = 0; slot < online_dialog::kSlotCount; ++slot) {
        auto* button =
            new QRadioButton(qtFillText(TextId::OnlineSlotButton, QString::number(slot)), slotGroup_);
        const int id = online_dialog_id::slotButton(slot);
        button->setObjectName(idName(id));
        button->setEnabled(false);
        slotButtons_->addButton(button, slot);
        // Six buttons to a row: slot 7 goes to row 1, column 1.
        slotLayout->addWidget(button, slot / 6, slot % 6);
        controls_.insert(id, button);
    }
    controls_.insert(online_dialog_id::kSlotGroup, slotGroup_);

    auto* ok = new QPushButton(qtText(TextId::OnlineOk), this);
    ok->setObjectName(idName(online_dialog_id::kOk));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(qtText(TextId::OnlineCancel), this);
    cancel->setObjectName(idName(online_dialog_id::kCancel));
    cancel->setAutoDefault(false);
    controls_.insert(online_dialog_id::kOk, ok);
    controls_.insert(online_dialog_id::kCancel, cancel);
    connect(ok, &QPushButton::clicked, this, &COnlineModelDlg::accept);
    // Not connected to reject directly, because during a detection this button has to stop the
    // detection and leave the dialog open.
    connect(cancel, &QPushButton::clicked, this, &COnlineModelDlg::onCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plcGroup);
    layout->addWidget(read);
    layout->addWidget(moduleGroup_);
    layout->addWidget(slotGroup_);
    layout->addLayout(buttons);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last because it shows indexes and enables buttons through this dialog, which needs the
    // groups and the map to be complete.
    logic_.start();
}

bool COnlineModelDlg::isControlEnabled(int controlId) const {
    // The two groups answer by their caption, since the widgets themselves stay enabled. For the
    // rest the map decides, and an unknown id counts as disabled.
    if (controlId == online_dialog_id::kModuleGroup) {
        return moduleGroup_->captionEnabled();
    }
    if (controlId == online_dialog_id::kSlotGroup) {
        return slotGroup_->captionEnabled();
    }
    const QWidget* control = controls_.value(controlId, nullptr);
    return control != nullptr && control->isEnabled();
}

void COnlineModelDlg::enableControl(OnlineControl control, bool enabled) {
    const int controlId = onlineControlId(control);
    // The groups are in the map too and must be caught before the lookup: setEnabled on a group
    // would also switch off the buttons within it.
    if (controlId == online_dialog_id::kModuleGroup) {
        moduleGroup_->setCaptionEnabled(enabled);
    } else if (controlId == online_dialog_id::kSlotGroup) {
        slotGroup_->setCaptionEnabled(enabled);
    } else if (QWidget* widget = controls_.value(controlId, nullptr)) {
        widget->setEnabled(enabled);
    }
}

void COnlineModelDlg::showIndexes(const OnlineDialogIndexes& indexes) {
    showGroupIndex(plcButtons_, indexes.plcType);
    showGroupIndex(moduleButtons_, indexes.module);
    showGroupIndex(slotButtons_, indexes.slot);
}

OnlineDialogIndexes COnlineModelDlg::takeIndexes() const {
    // A group with nothing checked gives -1, the value with which OK is refused for the slot on
    // the via-CPU path and for the module on the direct path.
    return OnlineDialogIndexes{plcButtons_->checkedId(), moduleButtons_->checkedId(),
                               slotButtons_->checkedId()};
}

COnlineModelDlg::~COnlineModelDlg() = default;

void COnlineModelDlg::readInformation() {
    if (detecting_) {
        return;
    }
    // The controls that would start or end something else wait; the module and slot buttons keep
    // the states the detection gives them (input to them is held back meanwhile).
    QWidget* const waiting[] = {
        controls_.value(online_dialog_id::kReadInformation), controls_.value(online_dialog_id::kOk),
        controls_.value(online_dialog_id::kPlcDirect), controls_.value(online_dialog_id::kPlcViaCpu)};
    // Cancel is not among these controls, because it is the way to stop the detection.
    for (QWidget* control : waiting) {
        control->setEnabled(false);
    }
    detecting_ = true;
    // Clears the request of an earlier run; left standing, it would stop the new detection too.
    cancel_.reset();
    // The end step may run after this function has returned, when the array is gone, so it gets a
    // copy of the pointers.
    std::vector<QWidget*> stillWaiting(std::begin(waiting), std::end(waiting));
    // The detection holds a pointer to cancel_, a member of this dialog; reject and accept refuse
    // to close the dialog until the end step has cleared detecting_.
    line_->run(
        {controls_.value(online_dialog_id::kCancel)}, [this] { lineLogic_->readInformation(&cancel_); },
        [this, stillWaiting] {
            detecting_ = false;
            for (QWidget* control : stillWaiting) {
                control->setEnabled(true);
            }
        });
}

void COnlineModelDlg::onCancel() {
    if (detecting_) {
        // Only leaves a request; the dialog stays open, and the controls come back when the
        // detection has ended.
        cancel_.request();
        return;
    }
    reject();
}

void COnlineModelDlg::accept() {
    // The button is disabled meanwhile, but accept can also be called without it.
    if (detecting_) {
        return;
    }
    // logic_ did not run the detection itself: it reads the indexes anew from the buttons and the
    // findings from the shared records. When it returns nothing, the dialog stays open for another
    // choice.
    if (const std::optional<PanelState> shown = logic_.ok()) {
        panel_.showPanelState(*shown);
        QDialog::accept();
    }
}

// Escape and the close box arrive here as well, so they withdraw the online selection just as
// Cancel does.
void COnlineModelDlg::reject() {
    // Nothing closes the dialog under a running detection.
    if (detecting_) {
        return;
    }
    logic_.cancel();
    QDialog::reject();
}

}  // namespace axiora
