/*
 * Shows texts and questions in modal message boxes, in two styles. The blocking calls run a nested
 * event loop and return once the box is closed; the open calls return at once and report through a
 * callback, by way of the shared helper openBox. Questions in both styles keep their buttons in
 * the order of the answers, so a button's position is the answer's index. The owner is held
 * weakly, so a box opened after its destruction simply has no parent.
 */
#include "widgets/qt/message_boxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "resources/qt/qt_text.h"

namespace axiora {

QStringList withMnemonics(const std::vector<std::string>& answers) {
    QStringList captions;
    QString taken;
    for (const std::string& answer : answers) {
        QString caption = QString::fromStdString(answer);
        // Ampersands of the answer itself are doubled first, so that they show as text; done after
        // the insertion below, this would double the mnemonic's mark too.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar letter = caption[i].toLower();
            // Letters are compared in lower case, since Alt shortcuts ignore case. For "Save" and
            // "Send" the first takes "s" and becomes "&Save"; the second finds "s" taken, takes
            // "e" and becomes "S&end".
            if (caption[i].isLetter() && !taken.contains(letter)) {
                taken += letter;
                caption.insert(i, QLatin1Char('&'));
                break;
            }
        }
        captions << caption;
    }
    return captions;
}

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

std::size_t QtUserMessages::ask(const UserQuestion& question) {
    QMessageBox box(QMessageBox::Question, qtText(TextId::AppTitle), QString::fromStdString(question.text),
                    QMessageBox::NoButton, owner_.data());
    std::vector<QPushButton*> buttons;
    for (const QString& caption : withMnemonics(question.answers)) {
        buttons.push_back(box.addButton(caption, QMessageBox::ActionRole));
    }
    // An index beyond the answers leaves the box without a preset escape or default button,
    // instead of reading past the end of the vector.
    if (question.safeAnswer < buttons.size()) {
        box.setEscapeButton(buttons[question.safeAnswer]);
        box.setDefaultButton(buttons[question.safeAnswer]);
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return i;
        }
    }
    // Reached when the box ended with none of the answers' buttons recorded as clicked.
    return question.safeAnswer;
}

namespace {

// A box that deletes itself once closed and tells `closed` which button ended it.
QMessageBox* openBox(QMessageBox* box, std::function<void(QAbstractButton*)> closed) {
    // The box lives on the heap because the caller returns while it is still up; closing it frees
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // Connected before the box opens, so that no closing can be missed. The clicked button is read
    // inside the handler, while the box still exists.
    QObject::connect(box, &QDialog::finished, box,
                     [box, closed = std::move(closed)](int) { closed(box->clickedButton()); });
    box->open();
    return box;
}

}  // namespace

void QtUserMessages::openMessage(const std::string& text, std::function<void()> closed) {
    openBox(new QMessageBox(QMessageBox::NoIcon, qtText(TextId::AppTitle), QString::fromStdString(text),
                            QMessageBox::Ok, owner_.data()),
            [closed = std::move(closed)](QAbstractButton*) { closed(); });
}

void QtUserMessages::openError(const std::string& caption, const std::string& text,
                               std::function<void()> closed) {
    openBox(new QMessageBox(QMessageBox::Critical, QString::fromStdString(caption),
                            QString::fromStdString(text), QMessageBox::Ok, owner_.data()),
            [closed = std::move(closed)](QAbstractButton*) { closed(); });
}

void QtUserMessages::openQuestion(const UserQuestion& question, std::function<void(std::size_t)> closed) {
    auto* box = new QMessageBox(QMessageBox::Question, qtText(TextId::AppTitle),
                                QString::fromStdString(question.text), QMessageBox::NoButton, owner_.data());
    std::vector<QAbstractButton*> buttons;
    for (const std::string& answer : question.answers) {
        buttons.push_back(box->addButton(QString::fromStdString(answer), QMessageBox::ActionRole));
    }
    if (question.safeAnswer < buttons.size()) {
        box->setEscapeButton(buttons[question.safeAnswer]);
        box->setDefaultButton(static_cast<QPushButton*>(buttons[question.safeAnswer]));
    }
    // The callback outlives this call, so it captures copies of the buttons' pointers and the safe
    // index, not the question. The pointers are only compared, never followed.
    openBox(box, [buttons, safe = question.safeAnswer, closed = std::move(closed)](QAbstractButton* clicked) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (clicked == buttons[i]) {
                closed(i);
                return;
            }
        }
        closed(safe);
    });
}

}  // namespace axiora
