#include "editors/qt/param_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "editors/qt/param_dialog_ids.h"
#include "line/qt/dialog_line.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/widget_progress_owner.h"
#include "widgets/qt/button_groups.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/form_fitting.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

constexpr int kDialogWidth = 331;
constexpr int kDialogHeight = 306;

struct Box {
    int left;
    int top;
    int width;
    int height;
};

// Where each number field sits (dialog units): its label (width 0: the label is drawn elsewhere,
// as the zone rows and the shared jog speed unit are), the field, and its unit text.
struct FieldPlace {
    Box label;
    Box edit;
    Box unit;
};

// clang-format off
constexpr std::array<FieldPlace, kParamFieldCount> kFieldPlaces{{
    {{10, 10, 48, 10},   {60, 8, 50, 12},    {114, 10, 34, 10}},   // Accel. Time
    {{10, 38, 48, 10},   {60, 36, 50, 12},   {114, 38, 34, 10}},   // Backlash
    {{10, 52, 48, 10},   {60, 50, 50, 12},   {114, 52, 34, 10}},   // Bias Speed
    {{10, 24, 48, 10},   {60, 22, 50, 12},   {114, 24, 34, 10}},   // Decel. Time
    {{168, 16, 20, 10},  {188, 14, 44, 12},  {0, 0, 0, 0}},        // Jog Speed High
    {{238, 16, 18, 10},  {256, 14, 40, 12},  {298, 16, 24, 10}},   // Jog Speed Low, unit for both
    {{10, 66, 48, 10},   {60, 64, 50, 12},   {114, 66, 34, 10}},   // Speed Limit
    {{10, 108, 48, 10},  {60, 106, 50, 12},  {114, 108, 34, 10}},  // Lower Limit
    {{10, 80, 48, 10},   {60, 78, 50, 12},   {114, 80, 34, 10}},   // Pass Time
    {{170, 130, 48, 10}, {220, 128, 56, 12}, {280, 130, 34, 10}},  // origin Address
    {{170, 172, 48, 10}, {220, 170, 56, 12}, {280, 172, 34, 10}},  // origin Dwell Time
    {{170, 186, 48, 10}, {220, 184, 56, 12}, {280, 186, 34, 10}},  // origin High Speed
    {{170, 200, 48, 10}, {220, 198, 56, 12}, {280, 200, 34, 10}},  // origin Low Speed
    {{10, 94, 48, 10},   {60, 92, 50, 12},   {114, 94, 34, 10}},   // Upper Limit
    {{0, 0, 0, 0},       {126, 250, 60, 12}, {0, 0, 0, 0}},        // Zone #1 ON End
    {{14, 252, 44, 10},  {60, 250, 60, 12},  {0, 0, 0, 0}},        // Zone #1 ON Begin
    {{0, 0, 0, 0},       {126, 264, 60, 12}, {0, 0, 0, 0}},        // Zone #2 ON End
    {{14, 266, 44, 10},  {60, 264, 60, 12},  {0, 0, 0, 0}},        // Zone #2 ON Begin
    {{0, 0, 0, 0},       {126, 278, 60, 12}, {0, 0, 0, 0}},        // Zone #3 ON End
    {{14, 280, 44, 10},  {60, 278, 60, 12},  {0, 0, 0, 0}},        // Zone #3 ON Begin
    {{170, 144, 48, 10}, {220, 142, 56, 12}, {280, 144, 34, 10}},  // origin Compensation
}};
// clang-format on

// Where each radio group's buttons sit, by index, and the group box around them (none for the
// origin "Direction", which is a labelled row inside the origin group, and for the origin methods,
// which share that group).
struct GroupPlace {
    std::array<Box, 4> buttons;
    Box frame;
    Box label;
};

// clang-format off
constexpr std::array<GroupPlace, kParamGroupCount> kGroupPlaces{{
    // "M Code Mode": With, After, None
    {{{{168, 47, 44, 10}, {218, 47, 44, 10}, {268, 47, 44, 10}, {}}}, {160, 36, 164, 24}, {}},
    // origin return method: the left half of "Origin Return Method"
    {{{{14, 130, 150, 10}, {14, 144, 150, 10}, {14, 158, 150, 10}, {14, 172, 150, 10}}}, {}, {}},
    // origin "Direction": Forward, Backward
    {{{{220, 158, 44, 10}, {266, 158, 50, 10}, {}, {}}}, {}, {170, 158, 48, 10}},
    // "Rotation ": Forward, Backward
    {{{{168, 76, 66, 10}, {168, 92, 66, 10}, {}, {}}}, {160, 62, 80, 46}, {}},
    // "Output Dir.": B Type below A Type, as the form shows them
    {{{{252, 92, 66, 10}, {252, 76, 66, 10}, {}, {}}}, {244, 62, 80, 46}, {}},
}};
// clang-format on

QString idName(int id) {
    return QString::number(id);
}

QLabel* makeLabel(QWidget* parent, TextId caption, const DialogUnits& du, const Box& box) {
    auto* label = new QLabel(qtText(caption), parent);
    label->setGeometry(du.rect(box.left, box.top, box.width, box.height));
    return label;
}

QGroupBox* makeFrame(QWidget* parent, TextId title, const DialogUnits& du, const Box& box) {
    auto* frame = new QGroupBox(qtText(title), parent);
    frame->setGeometry(du.rect(box.left, box.top, box.width, box.height));
    frame->lower();
    return frame;
}

QPushButton* makeButton(QWidget* parent, int id, TextId caption, const DialogUnits& du, const Box& box) {
    auto* button = new QPushButton(qtText(caption), parent);
    button->setObjectName(idName(id));
    button->setAutoDefault(false);
    button->setGeometry(du.rect(box.left, box.top, box.width, box.height));
    return button;
}

}  // namespace

CAxisParamDlg::CAxisParamDlg(Axis axis, TransferEnvironment environment, QWidget* parent, LineDesk* line)
    : QDialog(parent), environment_(environment) {
    setObjectName(idName(param_dialog_id::kDialog));
    setWindowTitle(QString::fromStdString(parameterCaption(axis)));
    setModal(true);
    buildForm(environment.records.model);
    progress_ = std::make_unique<WidgetProgressOwner>(progressBar_, statusLine_);
    environment.cancel = &cancel_;
    environment_.cancel = &cancel_;
    line_ = std::make_unique<DialogLine>(line, environment_.messages, progress_.get());
    ParamEditorScreen& screen = *this;
    editor_ = std::make_unique<AxisParamEditor>(axis, environment, screen, *progress_);
    editor_->start();
}

CAxisParamDlg::~CAxisParamDlg() = default;

void CAxisParamDlg::runModal(Axis axis, TransferEnvironment environment, QWidget* parent, LineDesk* line) {
    CAxisParamDlg dialog(axis, environment, parent, line);
    dialog.exec();
}

void CAxisParamDlg::buildForm(const ModelSelection& model) {
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    // The frames first, so that the controls inside them lie above them.
    makeFrame(this, TextId::ParamEditJogGroup, du, {160, 2, 164, 32});
    makeFrame(this, TextId::ParamEditOriginGroup, du, {7, 116, 317, 102});
    makeFrame(this, TextId::ParamEditZoneGroup, du, {7, 220, 250, 72});
    makeLabel(this, TextId::ParamEditZoneRange, du, {14, 230, 200, 10});
    makeLabel(this, TextId::ParamEditOnBegin, du, {60, 240, 60, 10});
    makeLabel(this, TextId::ParamEditOnEnd, du, {126, 240, 60, 10});

    // The items in their exchange order, which is also the order the tab key follows.
    for (const ParamItem& item : kParamItems) {
        if (item.group) {
            const ParamGroupLayout& layout = kParamGroups[item.index];
            const GroupPlace& place = kGroupPlaces[item.index];
            if (place.frame.width > 0) {
                makeFrame(this, layout.title, du, place.frame);
            }
            if (place.label.width > 0) {
                makeLabel(this, layout.title, du, place.label);
            }
            auto* group = new QButtonGroup(this);
            for (std::size_t b = 0; b < layout.count; ++b) {
                auto* button = new QRadioButton(qtText(layout.captions[b]), this);
                button->setObjectName(idName(param_dialog_id::kGroupButtons[item.index][b]));
                const Box& box = place.buttons[b];
                button->setGeometry(du.rect(box.left, box.top, box.width, box.height));
                group->addButton(button, static_cast<int>(b));
            }
            groups_[item.index] = group;
            continue;
        }
        const ParamFieldLayout& layout = kParamFields[item.index];
        const FieldPlace& place = kFieldPlaces[item.index];
        if (place.label.width > 0) {
            makeLabel(this, layout.label, du, place.label);
        }
        auto* edit = new QLineEdit(this);
        edit->setObjectName(idName(param_dialog_id::kFields[item.index]));
        edit->setGeometry(du.rect(place.edit.left, place.edit.top, place.edit.width, place.edit.height));
        fields_[item.index] = edit;
        if (layout.unit && place.unit.width > 0) {
            makeLabel(this, *layout.unit, du, place.unit);
        }
    }

    if (!twoAxisOriginMethodsAvailable(model)) {
        for (const std::size_t index : kTwoAxisOriginMethods) {
            radioButton(ParamGroup::OriginMethod, index)->setEnabled(false);
        }
    }

    auto* write = makeButton(this, param_dialog_id::kWrite, TextId::ParamEditWrite, du, {264, 224, 60, 14});
    auto* read = makeButton(this, param_dialog_id::kRead, TextId::ParamEditRead, du, {264, 242, 60, 14});
    auto* ok = makeButton(this, param_dialog_id::kOk, TextId::ParamEditOk, du, {264, 260, 60, 14});
    auto* cancel =
        makeButton(this, param_dialog_id::kCancel, TextId::ParamEditCancel, du, {264, 278, 60, 14});
    ok->setDefault(true);
    connect(write, &QPushButton::clicked, this, &CAxisParamDlg::onWrite);
    connect(read, &QPushButton::clicked, this, &CAxisParamDlg::onRead);
    connect(ok, &QPushButton::clicked, this, &CAxisParamDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, &CAxisParamDlg::onCancel);
    buttons_ = {write, read, ok, cancel};

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(idName(param_dialog_id::kProgressBar));
    progressBar_->setGeometry(du.rect(7, 296, 170, 8));
    progressBar_->setTextVisible(false);
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(idName(param_dialog_id::kStatusLine));
    statusLine_->setGeometry(du.rect(182, 296, 142, 8));

    FormFitter(this).fit();
    fitDialogToScreen(this);
}

void CAxisParamDlg::runForCommand(Command command, TransferEnvironment environment, QWidget* parent,
                                  const std::function<void(std::int32_t)>& setOpenEditor, LineDesk* line) {
    const Axis axis = command == Command::YAxisParameter ? Axis::Y : Axis::X;
    setOpenEditor(static_cast<std::int32_t>(command));
    runModal(axis, environment, parent, line);
    setOpenEditor(kNoEditorOpen);
}

QLineEdit* CAxisParamDlg::field(ParamField which) const {
    return fields_[static_cast<std::size_t>(which)];
}

QRadioButton* CAxisParamDlg::radioButton(int controlId) const {
    return findChild<QRadioButton*>(idName(controlId));
}

QRadioButton* CAxisParamDlg::radioButton(ParamGroup group, std::size_t index) const {
    return qobject_cast<QRadioButton*>(
        groups_[static_cast<std::size_t>(group)]->button(static_cast<int>(index)));
}

ParamScreen CAxisParamDlg::takeScreen() const {
    ParamScreen screen;
    for (std::size_t i = 0; i < kParamFieldCount; ++i) {
        screen.texts[i] = fields_[i]->text().toStdString();
    }
    for (std::size_t g = 0; g < kParamGroupCount; ++g) {
        screen.indexes[g] = groups_[g]->checkedId();
    }
    return screen;
}

void CAxisParamDlg::showScreen(const ParamScreen& screen) {
    for (std::size_t i = 0; i < kParamFieldCount; ++i) {
        fields_[i]->setText(QString::fromStdString(screen.texts[i]));
    }
    for (std::size_t g = 0; g < kParamGroupCount; ++g) {
        showGroupIndex(groups_[g], screen.indexes[g]);
    }
}

void CAxisParamDlg::focusField(ParamField which) {
    QLineEdit* edit = field(which);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CAxisParamDlg::onOk() {
    // A transfer holds the window until it ends; a click that reaches the dialog meanwhile does nothing.
    if (running_) {
        return;
    }
    running_ = true;
    editor_->ok();
    running_ = false;
    // A zone that fails still leaves the fields stored before it.
    emit dataSetChanged();
}

void CAxisParamDlg::onWrite() {
    if (running_ || !editor_->prepareWrite()) {
        return;
    }
    runTransfer(
        [this](TransferEnvironment environment) { return editor_->transmit(environment, line_->progress()); },
        [](bool) {});
}

void CAxisParamDlg::onRead() {
    if (running_ || !editor_->prepareRead()) {
        return;
    }
    runTransfer(
        [this](TransferEnvironment environment) { return editor_->receive(environment, line_->progress()); },
        [this](bool completed) {
            if (completed) {
                editor_->showReceived();
                emit dataSetChanged();
            }
        });
}

void CAxisParamDlg::onCancel() {
    if (transferring_) {
        cancel_.request();
        return;
    }
    reject();
}

void CAxisParamDlg::reject() {
    // Escape and the close box end the dialog only when nothing runs under it.
    if (running_) {
        return;
    }
    QDialog::reject();
}

void CAxisParamDlg::runTransfer(std::function<bool(TransferEnvironment)> transfer,
                                std::function<void(bool)> done) {
    running_ = true;
    transferring_ = true;
    cancel_.reset();
    QPushButton* cancelButton = buttons_.back();
    for (QPushButton* button : buttons_) {
        button->setEnabled(button == cancelButton);
    }
    auto completed = std::make_shared<bool>(false);
    line_->run(
        {cancelButton},
        [this, transfer = std::move(transfer), completed] {
            *completed = transfer(line_->onLine(environment_));
        },
        [this, completed, done = std::move(done)] {
            for (QPushButton* button : buttons_) {
                button->setEnabled(true);
            }
            transferring_ = false;
            running_ = false;
            done(*completed);
        });
}

}  // namespace axiora
