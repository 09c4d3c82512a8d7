/*
 * Builds the dockable command panel from tables that give each control's caption and its place in
 * dialog units. The constructor creates all the widgets once and registers the controls in
 * controls_, through which the later lookups go. Clicks leave as signals and change no other
 * control here beyond Qt's own radio button exclusivity; the owner answers by passing a PanelState
 * to showState. The texts of the entry fields are handed out raw, for the caller to interpret.
 */
#include "app/qt/command_panel_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include "resources/qt/qt_text.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/form_fitting.h"
#include "widgets/qt/form_group_box.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

using P = PanelControl;

// The resource id of each control of the panel's form, its objectName.
struct ControlId {
    PanelControl control;
    int id;
};
// Searched by control, so the order of rows is free. A control placed on the form without a row
// here would get the objectName "0".
constexpr ControlId kControlIds[] = {
    {P::XCheck, 1011},
    {P::YCheck, 1012},
    {P::MonButton, 1289},
    {P::XCmd, 1051},
    {P::YCmd, 1052},
    {P::Res, 1282},
    {P::Ast, 1284},
    {P::Stp, 1286},
    {P::Org, 1287},
    {P::Flt, 1288},
    {P::Rtp, 1290},
    {P::Mpg, 1291},
    {P::Nm, 1292},
    {P::Mof, 1293},
    {P::Int, 1294},
    {P::Pre, 1305},
    {P::Smc, 1306},
    {P::Or, 1307},
    {P::Tea, 1308},
    {P::IncMinus, 1309},
    {P::IncPlus, 1310},
    {P::Off, 6059},
    {P::Vlt, 6007},
    {P::Vcg, 6009},
    {P::JogHighBackward, 1301},
    {P::JogLowBackward, 1302},
    {P::JogLowForward, 1303},
    {P::JogHighForward, 1304},
    {P::PresetField, 1295},
    {P::StepNoField, 1296},
    {P::OverrideField, 1297},
    {P::TeachNoField, 1298},
    {P::TeachPulseField, 1299},
    {P::InchingField, 1300},
    {P::SpeedTeachNoField, 6005},
    {P::SpeedTeachField, 6006},
    {P::SpeedChangeField, 6008},
};

}  // namespace

// Returns 0 for a control the table does not list.
int panelControlId(PanelControl control) {
    for (const ControlId& entry : kControlIds) {
        if (entry.control == control) {
            return entry.id;
        }
    }
    return 0;
}

namespace {

// The form: 123 x 323 dialog units.
constexpr int kFormWidth = 123;
constexpr int kFormHeight = 323;

// A titled frame, in dialog units relative to the form.
struct Group {
    TextId title;
    int x, y, width, height;
};

// The frames are siblings of the controls they surround, not their parents, so every position in
// these tables counts from the form's corner.
const Group kGroups[] = {
    {TextId::PanelMonAxis, 6, 2, 66, 24},
    {TextId::PanelCmdAxis, 6, 28, 112, 24},
    {TextId::PanelCmdGroup, 4, 56, 114, 228},
    {TextId::PanelJogGroup, 4, 286, 114, 34},
};

// A push button with its caption, tool tip and place in dialog units.
struct Button {
    PanelControl id;
    TextId caption;
    TextId tip;
    int x, y, width, height;
};

constexpr int kW = 24;  // push buttons are 24 x 16 unless stated
constexpr int kH = 16;

// The row order is also the order of commandButtonIds and of creation, which Qt takes as the
// default tab order. Rows must stay inside their frame: the jog buttons end at 298 + 17 = 315,
// within the jog frame's 286 + 34 = 320.
const Button kCommandButtons[] = {
    {P::Org, TextId::PanelOrg, TextId::PanelTipOriginReturn, 12, 70, kW, kH},
    {P::Ast, TextId::PanelAst, TextId::PanelTipAutoStart, 37, 70, kW, kH},
    {P::Int, TextId::PanelInt, TextId::PanelTipLinearInterpolation, 62, 70, kW, kH},
    {P::Rtp, TextId::PanelRtp, TextId::PanelTipReturnToPosition, 87, 70, kW, kH},
    {P::Flt, TextId::PanelFlt, TextId::PanelTipFloatingPointSet, 12, 90, kW, kH},
    {P::Stp, TextId::PanelStp, TextId::PanelTipStop, 37, 90, kW, kH},
    {P::Mof, TextId::PanelMof, TextId::PanelTipMCodeOff, 62, 90, kW, kH},
    {P::Nm, TextId::PanelNm, TextId::PanelTipNextMove, 87, 90, kW, kH},
    {P::Res, TextId::PanelRes, TextId::PanelTipReset, 12, 110, kW, kH},
    {P::Off, TextId::PanelOff, TextId::PanelTipInhibitRelease, 37, 110, kW, kH},
    {P::Mpg, TextId::PanelMpg, TextId::PanelTipMpgEnable, 62, 110, kW, kH},
    {P::Tea, TextId::PanelTea, TextId::PanelTipPositionTeaching, 12, 131, kW, kH},
    {P::Vlt, TextId::PanelVlt, TextId::PanelTipSpeedTeaching, 12, 162, kW, kH},
    {P::Pre, TextId::PanelPre, TextId::PanelTipPositionPreset, 12, 190, kW, kH},
    {P::Vcg, TextId::PanelVcg, TextId::PanelTipSpeedChange, 12, 208, kW, kH},
    {P::Or, TextId::PanelOr, TextId::PanelTipSpeedOverride, 12, 227, kW, kH},
    {P::Smc, TextId::PanelSmc, TextId::PanelTipNextStepNoSet, 12, 246, kW, kH},
    {P::IncPlus, TextId::PanelIncPlus, TextId::PanelTipInching, 12, 264, kW, kH},
    {P::IncMinus, TextId::PanelIncMinus, TextId::PanelTipInching, 36, 264, kW, kH},
    {P::JogHighBackward, TextId::PanelJogHighBack, TextId::PanelTipHighJogBackward, 15, 298, kW, 17},
    {P::JogLowBackward, TextId::PanelJogLowBack, TextId::PanelTipLowJogBackward, 39, 298, kW, 17},
    {P::JogLowForward, TextId::PanelJogLowFwd, TextId::PanelTipLowJogForward, 63, 298, kW, 17},
    {P::JogHighForward, TextId::PanelJogHighFwd, TextId::PanelTipHighJogForward, 87, 298, kW, 17},
};

// An entry field with the text it shows before the user types anything.
struct Field {
    PanelControl id;
    TextId initial;
    int x, y, width, height;
};

// Also the source of fieldIds and fieldTexts, so a field added here is reported without further
// code. The inching field is narrower because it shares its row with two buttons: the second ends
// at 36 + 24 = 60 and the field starts at 62.
const Field kFields[] = {
    {P::TeachNoField, TextId::PanelFieldZero, 40, 129, 40, 12},
    {P::TeachPulseField, TextId::PanelFieldZero, 40, 143, 40, 12},
    {P::SpeedTeachNoField, TextId::PanelFieldZero, 40, 161, 40, 12},
    {P::SpeedTeachField, TextId::PanelFieldOne, 40, 174, 40, 12},
    {P::PresetField, TextId::PanelFieldZero, 40, 192, 40, 12},
    {P::SpeedChangeField, TextId::PanelFieldOne, 40, 210, 40, 12},
    {P::OverrideField, TextId::PanelFieldOne, 40, 229, 40, 12},
    {P::StepNoField, TextId::PanelFieldZero, 40, 247, 40, 12},
    {P::InchingField, TextId::PanelFieldOne, 62, 265, 24, 13},
};

// Only a position, since all unit labels share one size.
struct Unit {
    TextId text;
    int x, y;
};

// Unit texts beside the fields, two units below each field's top.
const Unit kUnits[] = {
    {TextId::PanelUnitNo, 82, 131},      {TextId::PanelUnitPulse, 82, 145}, {TextId::PanelUnitNo, 82, 163},
    {TextId::PanelUnitSpeed, 82, 176},   {TextId::PanelUnitPulse, 82, 194}, {TextId::PanelUnitSpeed, 82, 212},
    {TextId::PanelUnitPercent, 82, 231}, {TextId::PanelUnitNo, 82, 249},    {TextId::PanelUnitPulse, 90, 266},
};
// The rightmost label starts at 90 and so ends at 122, just inside the form's width of 123.
constexpr int kUnitWidth = 32;
constexpr int kUnitHeight = 8;

// The panel's handle: the bar by which it is dragged to the other edge.
class PanelGrip : public QWidget {
  public:
    // The height is in pixels, not dialog units; the width is left to the dock.
    explicit PanelGrip(QWidget* parent) : QWidget(parent) { setFixedHeight(8); }

  protected:
    // The current style draws the handle, so it matches the tool bars. initFrom fills in both rect
    // and state, so the changes to them must follow it.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 1, -2, -1);
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
};

}  // namespace

CommandPanelWidget::CommandPanelWidget(QWidget* parent) : QDockWidget(parent) {
    // QMainWindow identifies docks by objectName when it saves and restores its layout, so the
    // name has to stay stable.
    setObjectName(QString::number(kCommandPanelId));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Movable alone: the user can neither close the panel nor float it as a window of its own.
    setFeatures(QDockWidget::DockWidgetMovable);
    // The grip replaces the usual title bar. It leaves mouse events unhandled, which lets the dock
    // receive them and start the drag.
    setTitleBarWidget(new PanelGrip(this));
    buildForm();
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// axis check boxes, the axis radio buttons and the monitor button are not in the list.
const QList<PanelControl>& CommandPanelWidget::commandButtonIds() {
    static const QList<PanelControl> ids = [] {
        QList<PanelControl> list;
        for (const Button& button : kCommandButtons) {
            list.append(button.id);
        }
        return list;
    }();
    return ids;
}

// Built once in the same way, in the order of kFields.
const QList<PanelControl>& CommandPanelWidget::fieldIds() {
    static const QList<PanelControl> ids = [] {
        QList<PanelControl> list;
        for (const Field& field : kFields) {
            list.append(field.id);
        }
        return list;
    }();
    return ids;
}

// Called once, from the constructor. Frames come first because Qt stacks later siblings on top,
// which keeps the controls above the frames around them.
void CommandPanelWidget::buildForm() {
    auto* form = new QWidget(this);
    form->setObjectName(QStringLiteral("102"));
    // Dialog units are scaled by the form's font, so the whole layout grows with it.
    const DialogUnits du(form->font());

    for (const Group& group : kGroups) {
        auto* box = new CFormGroupBox(qtText(group.title), form);
        box->setGeometry(du.rect(group.x, group.y, group.width, group.height));
    }

    // Every control that is to be found later must pass through here, as this is what enters it in
    // controls_. Frames and unit labels do not, so showState cannot reach them.
    auto add = [this](PanelControl id, QWidget* widget, const QRect& geometry) {
        widget->setObjectName(QString::number(panelControlId(id)));
        widget->setGeometry(geometry);
        controls_.insert(static_cast<int>(id), widget);
    };

    auto* xCheck = new QCheckBox(qtText(TextId::PanelXCheck), form);
    add(P::XCheck, xCheck, du.rect(10, 12, 28, 10));
    auto* yCheck = new QCheckBox(qtText(TextId::PanelYCheck), form);
    add(P::YCheck, yCheck, du.rect(42, 12, 28, 10));
    auto* monOn = new QPushButton(qtText(TextId::PanelMonOn), form);
    add(P::MonButton, monOn, du.rect(74, 6, 45, 22));
    // Both radio buttons have the form as parent, which makes them one exclusive pair; the check
    // boxes above stay independent of each other.
    auto* xCmd = new QRadioButton(qtText(TextId::PanelXCmd), form);
    add(P::XCmd, xCmd, du.rect(17, 38, 40, 10));
    auto* yCmd = new QRadioButton(qtText(TextId::PanelYCmd), form);
    add(P::YCmd, yCmd, du.rect(66, 38, 40, 10));

    // clicked, unlike toggled, is not emitted by setChecked, so showing a state does not come back
    // as a user action.
    connect(xCheck, &QCheckBox::clicked, this,
            [this](bool checked) { emit axisCheckClicked(Axis::X, checked); });
    connect(yCheck, &QCheckBox::clicked, this,
            [this](bool checked) { emit axisCheckClicked(Axis::Y, checked); });
    connect(xCmd, &QRadioButton::clicked, this,
            [this](bool checked) { emit commandAxisClicked(Axis::X, checked); });
    connect(yCmd, &QRadioButton::clicked, this,
            [this](bool checked) { emit commandAxisClicked(Axis::Y, checked); });
    connect(monOn, &QPushButton::clicked, this, &CommandPanelWidget::monitorButtonClicked);

    for (const Button& entry : kCommandButtons) {
        auto* button = new QPushButton(qtText(entry.caption), form);
        add(entry.id, button, du.rect(entry.x, entry.y, entry.width, entry.height));
        button->setToolTip(qtText(entry.tip));
        button->setAutoDefault(false);
        // The signal fires long after the loop has ended, so the lambda holds its own copy of the
        // id.
        const PanelControl id = entry.id;
        connect(button, &QPushButton::clicked, this, [this, id] { emit commandButtonClicked(id); });
    }

    for (const Field& entry : kFields) {
        auto* field = new QLineEdit(qtText(entry.initial), form);
        add(entry.id, field, du.rect(entry.x, entry.y, entry.width, entry.height));
    }
    for (const Unit& unit : kUnits) {
        auto* label = new QLabel(qtText(unit.text), form);
        label->setGeometry(du.rect(unit.x, unit.y, kUnitWidth, kUnitHeight));
    }

    // The form has no layout to work out its size, so the size is set by hand, before the fitting
    // that needs all texts in place.
    form->setFixedSize(du.size(kFormWidth, kFormHeight));
    FormFitter(form).fit();
    // On a small screen the panel scrolls rather than pushing the window off it.
    auto* scroll = new FormScrollArea(this);
    scroll->setWidget(form);
    setWidget(scroll);
}

// Null for a control that was never added; the callers below test for it.
QWidget* CommandPanelWidget::control(PanelControl id) const {
    return controls_.value(static_cast<int>(id), nullptr);
}

// Covers push buttons, check boxes and radio buttons alike; an entry field gives null.
QAbstractButton* CommandPanelWidget::button(PanelControl id) const {
    return qobject_cast<QAbstractButton*>(control(id));
}

// Null for anything but an entry field.
QLineEdit* CommandPanelWidget::field(PanelControl id) const {
    return qobject_cast<QLineEdit*>(control(id));
}

void CommandPanelWidget::enableControl(PanelControl id, bool enabled) {
    if (QWidget* widget = control(id)) {
        widget->setEnabled(enabled);
    }
}

// Controls that are not on the form or cannot be checked, such as the plain push buttons, are
// passed over silently.
void CommandPanelWidget::setChecked(PanelControl id, bool checked) {
    QAbstractButton* target = button(id);
    if (target == nullptr || !target->isCheckable()) {
        return;
    }
    if (!checked && target->autoExclusive()) {
        // A button of the exclusive "X Cmd" / "Y Cmd" pair cannot be unchecked on its own.
        target->setAutoExclusive(false);
        // With exclusivity lifted for the moment, both radio buttons can be off, showing that no
        // command axis is chosen. It must be restored afterwards, or a click on one would no
        // longer release the other.
        target->setChecked(false);
        target->setAutoExclusive(true);
        return;
    }
    // Checking one radio button also releases its partner through Qt's exclusivity.
    target->setChecked(checked);
}

// An empty optional leaves that aspect of the control as it is, while false actively disables or
// unchecks it. The index is the PanelControl value itself, so the state arrays must follow the
// order of that enum.
void CommandPanelWidget::showState(const PanelState& state) {
    for (std::size_t i = 0; i < kPanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        if (const std::optional<bool> enabled = state.enabled[i]) {
            enableControl(control, *enabled);
        }
        if (const std::optional<bool> checked = state.checked[i]) {
            setChecked(control, *checked);
        }
        if (const std::optional<TextId> caption = state.captions[i]) {
            // Captions apply to buttons only; one given for an entry field is ignored.
            if (QAbstractButton* target = button(control)) {
                target->setText(qtText(*caption));
            }
        }
    }
}

// A snapshot of all entry fields, keyed by control, with no trimming or range check.
PanelFieldTexts CommandPanelWidget::fieldTexts() const {
    PanelFieldTexts texts;
    for (const Field& entry : kFields) {
        texts[entry.id] = fieldText(entry.id);
    }
    return texts;
}

// An absent field and an emptied one both give an empty string, so the caller cannot tell them
// apart. The text is UTF-8.
std::string CommandPanelWidget::fieldText(PanelControl id) const {
    const QLineEdit* edit = field(id);
    return edit == nullptr ? std::string() : edit->text().toStdString();
}

}  // namespace axiora
