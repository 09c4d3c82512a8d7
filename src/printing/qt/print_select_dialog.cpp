/*
 * Builds the print selection dialog and lends its widgets to PrintSelect, which decides what they
 * mean. Widgets are stored by their enum value, so the logic's calls find them by index; all of
 * them must be in place before logic_->start(). OK and the PDF button both pass logic_->ok()
 * before the dialog closes. After acceptance an empty pdfFile_ stands for the printer and a name
 * for a PDF file.
 */
#include "printing/qt/print_select_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "data/qt/save_file_dialog.h"
#include "printing/qt/print_select_ids.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/dialog_units.h"
#include "widgets/qt/form_fitting.h"
#include "widgets/qt/message_boxes.h"
#include "widgets/qt/window_fitting.h"

namespace axiora {
namespace {

using enum PrintSelectControl;

// These sizes, like the places in the constructor, are dialog units; DialogUnits converts them
// using the dialog's font.
constexpr int kDialogWidth = 234;
constexpr int kDialogHeight = 199;

// The unit boxes of one axis, left to right, with their captions.
constexpr std::array kUnitCaptions{TextId::PrintSelectUnitPulse, TextId::PrintSelectUnitMm,
                                   TextId::PrintSelectUnitInch, TextId::PrintSelectUnitDegree};
// Left edges and widths share their index with the captions and with kXUnits and kYUnits, so a
// change of order must be made in all of them. The boxes do not overlap: 106 + 28 = 134 is where
// the second begins, and the last ends at 220, inside the group's right edge at 227.
constexpr std::array kUnitLefts{106, 134, 158, 186};
constexpr std::array kUnitWidths{28, 22, 26, 34};

}  // namespace

CPrintSelectDlg::CPrintSelectDlg(const ModelSelection& model, const std::string& printFileName,
                                 QWidget* parent, UserMessages* messages)
    : QDialog(parent) {
    setObjectName(QString::number(print_select_id::kDialog));
    setWindowTitle(qtText(TextId::PrintSelectCaption));
    setModal(true);
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    // A caption made here directly is not stored in controls_, so the logic cannot reach it. As a
    // child of the dialog it is deleted along with it.
    const auto addCaption = [&](const QString& caption, QRect place) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(place);
        return label;
    };
    const auto addLabel = [&](PrintSelectControl control, const QString& caption, QRect place) {
        keep(control, addCaption(caption, place));
    };
    const auto addField = [&](PrintSelectControl control, QRect place) {
        auto* field = new QLineEdit(this);
        field->setGeometry(place);
        keep(control, field);
    };
    const auto addButton = [&](int id, TextId caption, QRect place) {
        auto* button = new QPushButton(qtText(caption), this);
        button->setObjectName(QString::number(id));
        button->setGeometry(place);
        // Buttons in a QDialog are auto-default otherwise, and Enter would press whichever has the
        // focus. With this off, Enter in a step field goes to OK, the one default button.
        button->setAutoDefault(false);
        return button;
    };

    addCaption(qtText(TextId::PrintSelectFileLabel), du.rect(10, 8, 62, 10));
    addLabel(FileName, QString(), du.rect(74, 8, 150, 10));
    addCaption(qtText(TextId::PrintSelectModuleLabel), du.rect(10, 22, 72, 10));
    addLabel(ModuleName, QString(), du.rect(84, 22, 140, 10));

    auto* group = new QGroupBox(qtText(TextId::PrintSelectDataGroup), this);
    group->setGeometry(du.rect(7, 38, 220, 128));
    // The check boxes and fields are siblings of the group, not children, so their places are
    // relative to the dialog. Lowering the group keeps its frame behind them.
    group->lower();

    addCheckBox(XParameter, TextId::PrintSelectXParameter, du.rect(14, 52, 90, 10));
    addCheckBox(YParameter, TextId::PrintSelectYParameter, du.rect(14, 70, 90, 10));
    // Both axes share columns and differ just in their row, 52 for X and 70 for Y.
    for (std::size_t i = 0; i < kUnitCaptions.size(); ++i) {
        addCheckBox(print_select::kXUnits[i], kUnitCaptions[i],
                    du.rect(kUnitLefts[i], 52, kUnitWidths[i], 10));
        addCheckBox(print_select::kYUnits[i], kUnitCaptions[i],
                    du.rect(kUnitLefts[i], 70, kUnitWidths[i], 10));
    }
    addCheckBox(XPosition, TextId::PrintSelectXPositionData, du.rect(14, 90, 90, 10));
    addField(XFrom, du.rect(106, 88, 26, 13));
    addLabel(XFromText, qtText(TextId::PrintSelectFrom), du.rect(134, 90, 20, 10));
    addField(XTo, du.rect(158, 88, 26, 13));
    addLabel(XToText, qtText(TextId::PrintSelectTo), du.rect(186, 90, 16, 10));
    addCheckBox(YPosition, TextId::PrintSelectYPositionData, du.rect(14, 110, 90, 10));
    addField(YFrom, du.rect(106, 108, 26, 13));
    addLabel(YFromText, qtText(TextId::PrintSelectFrom), du.rect(134, 110, 20, 10));
    addField(YTo, du.rect(158, 108, 26, 13));
    addLabel(YToText, qtText(TextId::PrintSelectTo), du.rect(186, 110, 16, 10));
    addCheckBox(Speed, TextId::PrintSelectSpeedData, du.rect(14, 130, 90, 10));

    auto* setupButton =
        addButton(print_select_id::kPrintSetup, TextId::PrintSelectSetup, du.rect(8, 174, 52, 14));
    auto* pdfButton =
        addButton(print_select_id::kPrintToPdf, TextId::PrintSelectToPdf, du.rect(64, 174, 56, 14));
    auto* okButton = addButton(print_select_id::kOk, TextId::PrintSelectOk, du.rect(124, 174, 48, 14));
    okButton->setDefault(true);
    auto* cancelButton =
        addButton(print_select_id::kCancel, TextId::PrintSelectCancel, du.rect(178, 174, 48, 14));
    connect(setupButton, &QPushButton::clicked, this, [this] {
        // Tested at the click, because the callback is set after the constructor has run. Without
        // one the button does nothing.
        if (printSetup_) {
            printSetup_();
        }
    });
    connect(pdfButton, &QPushButton::clicked, this, &CPrintSelectDlg::printToPdf);
    connect(okButton, &QPushButton::clicked, this, &CPrintSelectDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &CPrintSelectDlg::reject);

    // The fallback is a member because the logic and accept() go on using it after the constructor
    // returns.
    if (messages == nullptr) {
        ownMessages_ = std::make_unique<QtUserMessages>(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    PrintSelectControls& controls = *this;
    // PrintSelect keeps a reference to the model, so the caller's model must outlive the dialog.
    // The call to start() comes straight back into this object's control methods, which is why it
    // follows the last widget.
    logic_ = std::make_unique<PrintSelect>(model, printFileName, controls, *messages);
    logic_->start();
    // Laid out once the file and module names are in.
    FormFitter(this).fit();
    fitDialogToScreen(this);
}

CPrintSelectDlg::~CPrintSelectDlg() = default;

// Records the widget in its control's slot and names it by its numeric id. Ownership stays with
// the Qt parent. A second call for the same control would replace the first widget.
void CPrintSelectDlg::keep(PrintSelectControl control, QWidget* widget) {
    widget->setObjectName(QString::number(print_select_id::controlId(control)));
    controls_[static_cast<std::size_t>(control)] = widget;
}

QCheckBox* CPrintSelectDlg::addCheckBox(PrintSelectControl control, TextId caption, QRect place) {
    auto* box = new QCheckBox(qtText(caption), this);
    box->setGeometry(place);
    keep(control, box);
    // Qt emits clicked for a user's click but not for setChecked(), so the tick made by start()
    // does not run this handler. The lambda reads logic_ when it fires, which allows connecting
    // before the logic exists.
    connect(box, &QCheckBox::clicked, this, [this, control] { logic_->clicked(control); });
    return box;
}

QWidget* CPrintSelectDlg::widgetOf(PrintSelectControl control) const {
    return controls_[static_cast<std::size_t>(control)];
}

void CPrintSelectDlg::accept() {
    // The input is checked before the printer, so a bad step field is reported even when no
    // printer is installed. In both cases the dialog stays open.
    if (!logic_->ok()) {
        return;
    }
    if (hasPrinter_ && !hasPrinter_()) {
        messages_->showMessage(std::string(text(TextId::PrintNoPrinter)));
        return;
    }
    // Clearing the name marks this acceptance as a printer job.
    pdfFile_.clear();
    QDialog::accept();
}

// Shares the input check with accept() but skips the printer check, so a PDF can be made on a
// system without printers.
void CPrintSelectDlg::printToPdf() {
    if (!logic_->ok()) {
        return;
    }
    const QString file = choosePdfFile_ ? choosePdfFile_(this) : choosePdfFileToSave(this);
    // An empty name means no file was chosen; the dialog stays open with its entries intact.
    if (file.isEmpty()) {
        return;
    }
    pdfFile_ = file;
    // The base class is called directly because this class's accept() would ask for a printer and
    // clear the file name just stored.
    QDialog::accept();
}

QString choosePdfFileToSave(QWidget* parent) {
    return chooseFileToSave(parent, qtText(TextId::PrintPdfCaption), qtText(TextId::PrintPdfFilter),
                            QStringLiteral("pdf"));
}

void CPrintSelectDlg::enableControl(PrintSelectControl control, bool enabled) {
    if (QWidget* widget = widgetOf(control)) {
        widget->setEnabled(enabled);
    }
}

void CPrintSelectDlg::setChecked(PrintSelectControl control, bool checked) {
    // The cast gives null for a widget of another type, so ticking something that is not a check
    // box has no effect.
    if (auto* box = qobject_cast<QCheckBox*>(widgetOf(control))) {
        box->setChecked(checked);
    }
}

bool CPrintSelectDlg::isChecked(PrintSelectControl control) const {
    const auto* box = qobject_cast<const QCheckBox*>(widgetOf(control));
    // A control that is not a check box counts as unticked, so it adds no flag to the selection.
    return box != nullptr && box->isChecked();
}

void CPrintSelectDlg::setControlText(PrintSelectControl control, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Step fields are line edits and the two names are labels, so both types are tried; other
    // widgets ignore the text.
    if (auto* field = qobject_cast<QLineEdit*>(widgetOf(control))) {
        field->setText(value);
    } else if (auto* label = qobject_cast<QLabel*>(widgetOf(control))) {
        label->setText(value);
    }
}

// The counterpart of setControlText(), through which ok() gets the raw step text. A control that
// is neither field nor label yields an empty string.
std::string CPrintSelectDlg::controlText(PrintSelectControl control) const {
    if (const auto* field = qobject_cast<const QLineEdit*>(widgetOf(control))) {
        return field->text().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widgetOf(control))) {
        return label->text().toStdString();
    }
    return {};
}

void CPrintSelectDlg::focusControl(PrintSelectControl control) {
    if (QWidget* widget = widgetOf(control)) {
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            // With the whole text selected, typing replaces the rejected value at once.
            field->selectAll();
        }
    }
}

}  // namespace axiora
