// The question boxes: each answer's button has a mnemonic of its own, and Alt with that letter gives
// that answer; Escape gives the safe one.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/keep_work.h"
#include "widgets/qt/message_boxes.h"

namespace axiora {
namespace {

// Presses `key` with `modifiers` on the question box once it shows.
void pressOnTheBox(Qt::Key key, Qt::KeyboardModifiers modifiers, QStringList* captions, int attempts = 200) {
    QTimer::singleShot(5, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            if (attempts > 0) {
                pressOnTheBox(key, modifiers, captions, attempts - 1);
            }
            return;
        }
        // A mnemonic acts in the active window only.
        QVERIFY(QTest::qWaitForWindowActive(box));
        for (QAbstractButton* button : box->buttons()) {
            *captions << button->text();
        }
        QTest::keyClick(box, key, modifiers);
        // A key the box does not take leaves it open: close it, so that the test fails, not hangs (a
        // mnemonic clicks its button after a short animation).
        QTimer::singleShot(1000, [box = QPointer<QMessageBox>(box)] {
            if (box != nullptr && box->isVisible()) {
                box->done(-1);
            }
        });
    });
}

std::vector<std::string> answersOf(const KeepWorkQuestion& question) {
    return {std::string(text(question.keep)), std::string(text(question.discard)),
            std::string(text(question.stay))};
}

}  // namespace

class MessageBoxesTest : public QObject {
    Q_OBJECT

  private slots:
    void eachAnswerGetsALetterOfItsOwn_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("save") << QStringList{"Save", "Discard", "Cancel"}
                              << QStringList{"&Save", "&Discard", "&Cancel"};
        QTest::newRow("store") << QStringList{"Store", "Discard", "Go on editing"}
                               << QStringList{"&Store", "&Discard", "&Go on editing"};
        // A first letter taken passes to the next free one; an ampersand stays a character.
        QTest::newRow("taken") << QStringList{"Store", "Save", "R&D", "S"}
                               << QStringList{"&Store", "S&ave", "&R&&D", "S"};
    }
    void eachAnswerGetsALetterOfItsOwn() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, captions);
        std::vector<std::string> plain;
        for (const QString& answer : answers) {
            plain.push_back(answer.toStdString());
        }
        QCOMPARE(withMnemonics(plain), captions);
    }

    // Alt+S, Alt+D and Alt+G answer the grid editors' question, Alt+C and Escape the document's
    // question; Escape gives the safe answer.
    void altAndTheLetterAnswers_data() {
        QTest::addColumn<bool>("document");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");
        const int alt = Qt::AltModifier;
        QTest::newRow("store") << false << int(Qt::Key_S) << alt << int(KeepWorkAnswer::Keep);
        QTest::newRow("discard grid") << false << int(Qt::Key_D) << alt << int(KeepWorkAnswer::Discard);
        QTest::newRow("go on editing") << false << int(Qt::Key_G) << alt << int(KeepWorkAnswer::Stay);
        QTest::newRow("save") << true << int(Qt::Key_S) << alt << int(KeepWorkAnswer::Keep);
        QTest::newRow("discard document") << true << int(Qt::Key_D) << alt << int(KeepWorkAnswer::Discard);
        QTest::newRow("cancel") << true << int(Qt::Key_C) << alt << int(KeepWorkAnswer::Stay);
        QTest::newRow("escape") << true << int(Qt::Key_Escape) << int(Qt::NoModifier)
                                << int(KeepWorkAnswer::Stay);
    }
    void altAndTheLetterAnswers() {
        QFETCH(bool, document);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        const KeepWorkQuestion& question = document ? kUnsavedDataSet : kUnstoredGridEdits;
        QWidget owner;
        owner.show();
        QtUserMessages messages(&owner);
        QStringList captions;
        pressOnTheBox(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers), &captions);
        const KeepWorkAnswer chosen = askKeepWork(question, messages);
        QCOMPARE(static_cast<int>(chosen), answer);
        QStringList expected = withMnemonics(answersOf(question));
        expected.sort();
        captions.sort();
        QCOMPARE(captions, expected);
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::MessageBoxesTest)
#include "message_boxes_qtest.moc"
