/*
 * Shows the program's messages as modal boxes over the owner window. A plain message takes the
 * program's title, an error its own caption and the critical icon; exec() returns only when the
 * box is closed.
 */
#include "app/qt/message_boxes.h"

#include <QMessageBox>

#include "resources/qt/qt_text.h"

namespace axiora {

QtUserMessages::QtUserMessages(QWidget* owner) : owner_(owner) {}

void QtUserMessages::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, qtText(TextId::AppTitle), QString::fromStdString(text),
                    QMessageBox::Ok, owner_.data());
    box.exec();
}

void QtUserMessages::showError(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, owner_.data());
    box.exec();
}

}  // namespace axiora
