// The input filter of a running operation: the operation's window takes only its Cancel button (no
// other click, no close request), while a message box the operation shows meanwhile takes its answer
// and closes.
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "widgets/qt/operation_input.h"

namespace axiora {

class OperationInputTest : public QObject {
    Q_OBJECT

  private:
    struct Window {
        Window() {
            other->move(0, 40);
            widget.show();
        }
        QWidget widget;
        QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &widget);
        QPushButton* other = new QPushButton(QStringLiteral("Write"), &widget);
    };

  private slots:
    void theWindowTakesOnlyItsCancel() {
        Window window;
        QSignalSpy cancelled(window.cancel, &QPushButton::clicked);
        QSignalSpy started(window.other, &QPushButton::clicked);
        {
            const OperationInput onlyCancel({window.cancel});
            QTest::mouseClick(window.other, Qt::LeftButton);
            window.widget.close();
            QTest::mouseClick(window.cancel, Qt::LeftButton);
            QVERIFY(window.widget.isVisible());
        }
        QCOMPARE(started.count(), 0);
        QCOMPARE(cancelled.count(), 1);
        // Once the operation is over, everything takes input again.
        QTest::mouseClick(window.other, Qt::LeftButton);
        QCOMPARE(started.count(), 1);
    }

    // Each way of answering a box: its button clicked, the Return key, the close request.
    void aMessageBoxShownMeanwhileTakesItsAnswer_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("close box") << 2;
    }

    void aMessageBoxShownMeanwhileTakesItsAnswer() {
        QFETCH(int, how);
        Window window;
        const OperationInput onlyCancel({window.cancel});
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Axiora"),
                        QStringLiteral("Data write is completed"), QMessageBox::Ok, &window.widget);
        bool answered = false;
        bool windowTookInput = false;
        QSignalSpy started(window.other, &QPushButton::clicked);
        QTimer::singleShot(0, &box, [&] {
            QTest::mouseClick(window.other, Qt::LeftButton);
            windowTookInput = started.count() > 0;
            if (how == 0) {
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            } else if (how == 1) {
                QTest::keyClick(&box, Qt::Key_Return);
            } else {
                box.close();
            }
            answered = !box.isVisible();
            // A box that refused its answer would hold the test here: let it go, and fail below.
            if (!answered) {
                box.hide();
            }
        });
        box.exec();
        QVERIFY(answered);
        QVERIFY(!windowTookInput);
        // The operation's window still refuses its close request.
        window.widget.close();
        QVERIFY(window.widget.isVisible());
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::OperationInputTest)
#include "operation_input_qtest.moc"
