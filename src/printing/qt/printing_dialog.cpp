/*
 * Puts up a fixed-size window during a print job and lets its Cancel reach the job. open() builds
 * the window, processPendingEvents() lets its clicks be handled, and close() destroys it. reject()
 * runs the callback and only hides the window, so the object lives on until close() or its parent
 * deletes it.
 */
#include "printing/qt/printing_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "pages/qt/print_font.h"
#include "resources/qt/qt_text.h"
#include "widgets/qt/dialog_units.h"

namespace axiora {
namespace {

constexpr int kDialogWidth = 146;
constexpr int kDialogHeight = 61;
constexpr int kDialogFontPoints = 9;

}  // namespace

CPrintingDlg::CPrintingDlg(std::function<void()> onCancel, QWidget* parent)
    : QDialog(parent), onCancel_(std::move(onCancel)) {
    setObjectName(QStringLiteral("195"));
    setWindowTitle(qtText(TextId::PrintingCaption));
    setWindowModality(Qt::ApplicationModal);
    QFont dialogFont(printFontFamily());
    dialogFont.setPointSize(kDialogFontPoints);
    setFont(dialogFont);
    const DialogUnits du(dialogFont);
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    auto* selected = new QLabel(qtText(TextId::PrintingSelectedData), this);
    selected->setGeometry(du.rect(14, 8, 120, 10));
    auto* wait = new QLabel(qtText(TextId::PrintingWait), this);
    wait->setGeometry(du.rect(14, 20, 120, 10));
    auto* cancel = new QPushButton(qtText(TextId::PrintingCancel), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(du.rect(48, 38, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CPrintingDlg::reject);
}

void CPrintingDlg::reject() {
    if (onCancel_) {
        onCancel_();
    }
    hide();
}

QtPrintingWindow::QtPrintingWindow(QWidget* parent, std::function<void()> onCancel)
    : parent_(parent), onCancel_(std::move(onCancel)) {}

QtPrintingWindow::~QtPrintingWindow() {
    close();
}

void QtPrintingWindow::open() {
    close();
    dialog_ = new CPrintingDlg(onCancel_, parent_);
    dialog_->show();
    // Paints at once, since show() alone leaves the painting to events that have not run yet.
    dialog_->repaint();
}

void QtPrintingWindow::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPrintingWindow::close() {
    // The QPointer becomes null if the parent deletes the window first, and deleting null does
    // nothing, so close() may run repeatedly.
    delete dialog_.data();
    dialog_ = nullptr;
}

}  // namespace axiora
