/*
 * Builds the monitor form of one axis from tables of dialog-unit positions and then updates its
 * labels and lamps on request. The constructor runs buildForm, which files each changing label in
 * fields_ under its MonitorField and each lamp in lamps_ under its index; later calls find their
 * widgets there. A lamp's flag travels from lampStates_ into shown_, and from there the lamp
 * button paints it. initialUpdate sets the title and darkens the lamps, so it belongs after
 * construction.
 */
#include "monitor/qt/axis_monitor_view.h"

#include <QLabel>

#include "monitor/error_texts.h"
#include "monitor/qt/lamp_button.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/form_fitting.h"
#include "widgets/qt/form_group_box.h"

namespace axiora {
namespace {

// The form: 169 x 324 dialog units.
constexpr int kFormWidth = 169;
constexpr int kFormHeight = 324;

struct StaticText {
    TextId text;
    int x, y, width, height;
};

const StaticText kLabels[] = {
    {TextId::ViewPosition, 10, 48, 30, 9},   {TextId::ViewPulse, 89, 48, 18, 9},
    {TextId::ViewStepNo, 10, 63, 34, 9},     {TextId::ViewSpeed, 10, 79, 32, 9},
    {TextId::ViewSpeedUnit, 90, 79, 26, 9},  {TextId::ViewMCode, 10, 95, 34, 9},
    {TextId::ViewErrorCode, 10, 111, 38, 9}, {TextId::ViewErrorMsg, 10, 126, 40, 9},
};

struct ValueField {
    MonitorField id;
    int x, y, width, height;
    const char* widest;  // the longest value the field shows
};

// The samples are the longest decimal forms of the reading's types: a signed 32-bit position takes
// up to 11 characters, a 16-bit step or speed 5, an 8-bit code 3.
const ValueField kValues[] = {
    {MonitorField::Position, 50, 48, 34, 9, "-2147483648"}, {MonitorField::StepNo, 50, 63, 17, 9, "65535"},
    {MonitorField::Speed, 50, 79, 25, 9, "65535"},          {MonitorField::MCode, 50, 95, 28, 9, "255"},
    {MonitorField::ErrorCode, 50, 111, 13, 9, "255"},
};

// Lamp rows: the y of the row, and the lamp index of each of the three columns (-1: none).
struct LampRow {
    int y;
    std::array<int, 3> lamps;
};

// Each lamp index 0..22 has to stand here exactly once: buildForm creates no button for an index
// left out, and initialUpdate and showLamp would then go through a null pointer. The order is that
// of the form, so 22 comes before 19.
const LampRow kLampRows[] = {
    {177, {0, 1, 2}},    {195, {3, 4, 5}},    {212, {6, 7, 8}},    {229, {9, 10, -1}},
    {248, {11, 12, 13}}, {268, {14, 15, 16}}, {285, {17, 18, 22}}, {305, {19, 20, 21}},
};
constexpr std::array<int, 3> kLampColumns{8, 59, 115};
constexpr int kLampWidth = 8;
constexpr int kLampHeight = 9;
constexpr int kLampLabelOffset = 10;  // from the lamp's left edge to its label's
// In dialog units a label ends before the next lamp begins: the first column's runs from 18 to 58
// and the second lamp starts at 59. The last ends at 165, inside the form's 169.
constexpr int kLampLabelWidth = 40;

// Indexed by lamp number, so the order has to follow LampIndex.
constexpr std::array<TextId, kLampCount> kLampLabels{
    TextId::LampLabelAccel,  TextId::LampLabelEqual,   TextId::LampLabelDecel,     TextId::LampLabelBusy,
    TextId::LampLabelCw,     TextId::LampLabelCcw,     TextId::LampLabelDwelling,  TextId::LampLabelJogHigh,
    TextId::LampLabelJogLow, TextId::LampLabelEmgStop, TextId::LampLabelDecelStop, TextId::LampLabelOrgRtn,
    TextId::LampLabelOrgSet, TextId::LampLabelOrgComp, TextId::LampLabelZone1,     TextId::LampLabelZone2,
    TextId::LampLabelZone3,  TextId::LampLabelInhibit, TextId::LampLabelRept,      TextId::LampLabelBacklash,
    TextId::LampLabelUlmt,   TextId::LampLabelLlmt,    TextId::LampLabelMCodeOn,
};

// The resource ids of the pane's fields.
struct FieldId {
    MonitorField field;
    int id;
};

const FieldId kFieldIds[] = {
    {MonitorField::Title, 1048}, {MonitorField::ErrorMsg, 1060}, {MonitorField::StepNo, 1350},
    {MonitorField::MCode, 1351}, {MonitorField::Position, 1352}, {MonitorField::ErrorCode, 1353},
    {MonitorField::Speed, 1354},
};

// Lamp index i is the lamp control with id kFirstLampId + i.
constexpr int kFirstLampId = 1378;

}  // namespace

int monitorFieldId(MonitorField field) {
    for (const FieldId& entry : kFieldIds) {
        if (entry.field == field) {
            return entry.id;
        }
    }
    return 0;
}

int lampControlId(int lampIndex) {
    return kFirstLampId + lampIndex;
}

// The view keeps a reference into the monitor's records, which therefore have to outlive it.
CAxisMonitorView::CAxisMonitorView(Axis axis, MonitorState& monitor, QWidget* parent)
    : FormScrollArea(parent), axis_(axis), lampStates_(monitor.axis(axis).lamps) {
    setObjectName(axis == Axis::Y ? QStringLiteral("CPY_MON") : QStringLiteral("CPX_MON"));
    setFocusPolicy(Qt::StrongFocus);
    buildForm();
}

void CAxisMonitorView::buildForm() {
    form_ = new QWidget;
    form_->setObjectName(axis_ == Axis::Y ? QStringLiteral("101") : QStringLiteral("9004"));
    const DialogUnits du(form_->font());

    auto* title = new QLabel(form_);
    title->setObjectName(QString::number(monitorFieldId(MonitorField::Title)));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setWordWrap(true);
    title->setGeometry(du.rect(22, 12, 116, 22));
    fields_.insert(static_cast<int>(MonitorField::Title), title);

    auto* group = new CFormGroupBox(QString(), form_);
    group->setGeometry(du.rect(5, 40, 157, 131));

    for (const StaticText& label : kLabels) {
        auto* widget = new QLabel(qtText(label.text), form_);
        widget->setGeometry(du.rect(label.x, label.y, label.width, label.height));
    }
    // Fields hand the fitter their longest texts as they are created; fit() runs once, after all
    // of them are registered and the form has its nominal size.
    FormFitter fitter(form_);
    for (const ValueField& value : kValues) {
        auto* widget = new QLabel(form_);
        widget->setObjectName(QString::number(monitorFieldId(value.id)));
        widget->setTextFormat(Qt::PlainText);
        widget->setGeometry(du.rect(value.x, value.y, value.width, value.height));
        fields_.insert(static_cast<int>(value.id), widget);
        fitter.addTexts(widget, {QString::fromLatin1(value.widest)});
    }
    auto* message = new QLabel(form_);
    message->setObjectName(QString::number(monitorFieldId(MonitorField::ErrorMsg)));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    message->setGeometry(du.rect(49, 127, 108, 41));
    fields_.insert(static_cast<int>(MonitorField::ErrorMsg), message);
    // The field is as tall as the longest explanation needs.
    QStringList explanations;
    for (int index = 0; index < kErrorTextCount; ++index) {
        explanations << qtText(errorText(index));
    }
    fitter.addTexts(message, explanations);

    for (const LampRow& row : kLampRows) {
        for (std::size_t column = 0; column < row.lamps.size(); ++column) {
            const int index = row.lamps[column];
            // Tested before the cast to std::size_t, which would turn -1 into a huge index.
            if (index < 0) {
                continue;
            }
            const std::size_t slot = static_cast<std::size_t>(index);
            // The button keeps a reference to this element of shown_, so a later write there
            // changes what its next paint draws.
            auto* lampWidget = new LampButton(shown_.current[slot], form_);
            lampWidget->setObjectName(QString::number(lampControlId(index)));
            // The lamp control is never smaller than its picture, so the rings always show whole.
            const QRect area = du.rect(kLampColumns[column], row.y, kLampWidth, kLampHeight);
            lampWidget->setGeometry(area.x(), area.y(), qMax(area.width(), LampButton::kPictureSide),
                                    qMax(area.height(), LampButton::kPictureSide));
            lamps_[slot] = lampWidget;

            auto* label = new QLabel(qtText(kLampLabels[slot]), form_);
            const QRect labelArea =
                du.rect(kLampColumns[column] + kLampLabelOffset, row.y, kLampLabelWidth, 9);
            // QRect::right() is the last pixel inside the lamp, so adding 3 leaves at least two
            // pixels free: a 14-pixel lamp at x 16 ends at 29 and its label starts no earlier than
            // 32. The label is at least as tall as the lamp, which keeps the two centred on each
            // other.
            label->setGeometry(qMax(labelArea.x(), lampWidget->geometry().right() + 3), labelArea.y(),
                               labelArea.width(), qMax(labelArea.height(), lampWidget->height()));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    form_->setFixedSize(du.size(kFormWidth, kFormHeight));
    fitter.fit();
    setWidget(form_);
}

// Clears the monitor's own current flags as well as the pane's copy, so a later redrawLamp does
// not bring old lamps back. The previous flags stay as they are.
void CAxisMonitorView::initialUpdate() {
    setField(MonitorField::Title,
             std::string(text(axis_ == Axis::Y ? TextId::ViewTitleY : TextId::ViewTitleX)));
    lampStates_.current.fill(0);
    shown_.current.fill(false);
    for (LampButton* lampWidget : lamps_) {
        lampWidget->update();
    }
}

void CAxisMonitorView::setField(MonitorField field, const std::string& text) {
    if (QLabel* label = fields_.value(static_cast<int>(field), nullptr)) {
        label->setText(QString::fromStdString(text));
    }
}

QString CAxisMonitorView::fieldText(MonitorField field) const {
    const QLabel* label = fields_.value(static_cast<int>(field), nullptr);
    return label == nullptr ? QString() : label->text();
}

// Reads the monitor's flag at the moment of the call; showLamp is given the value instead and
// touches no monitoring record.
void CAxisMonitorView::redrawLamp(int lampIndex) {
    if (lampIndex >= 0 && lampIndex < kLampCount) {
        showLamp(lampIndex, lampStates_.current[static_cast<std::size_t>(lampIndex)]);
    }
}

void CAxisMonitorView::redrawAllLamps() {
    for (int lamp = 0; lamp < kLampCount; ++lamp) {
        redrawLamp(lamp);
    }
}

// The copy is written before update(), which only schedules a paint. Several calls before that
// paint may merge into one, which then draws the latest flag.
void CAxisMonitorView::showLamp(int lampIndex, bool lit) {
    if (lampIndex >= 0 && lampIndex < kLampCount) {
        const auto slot = static_cast<std::size_t>(lampIndex);
        shown_.current[slot] = lit;
        lamps_[slot]->update();
    }
}

// Fixing the axis here settles the title, the object names and which lamp flags the pane follows.
CPX_MON::CPX_MON(MonitorState& monitor, QWidget* parent) : CAxisMonitorView(Axis::X, monitor, parent) {}

CPY_MON::CPY_MON(MonitorState& monitor, QWidget* parent) : CAxisMonitorView(Axis::Y, monitor, parent) {}

}  // namespace axiora
