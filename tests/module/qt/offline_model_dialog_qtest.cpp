// The Offline Model Set dialog on the screen: its controls, the module kind it starts with, "OK"
// with each choice (and with none), and "Cancel" and the close box, which change nothing.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <algorithm>

#include "data/module_images.h"
#include "module/qt/offline_model_dialog.h"
#include "records/shared_records.h"
#include "support/message_recorder.h"
#include "support/ui_recorders.h"

namespace axiora::test {

// Compared as a whole with the recorded question, so a change to the dialog's wording has to be
// made here as well.
const std::string kResetQuestion =
    "Changing the module kind resets the data set: every parameter returns to its default, and all position "
    "data and speed data are cleared.\nReset the data set?";
// Positions in the question's list of answers, {"OK", "Cancel"}. The recorder plays them back as
// the user's choice, so they must follow that order.
constexpr std::size_t kResetOk = 0;
constexpr std::size_t kResetCancel = 1;

class OfflineModelDialogTest : public QObject {
    Q_OBJECT

  private:
    // Gives each test its own records, panel log and message recorder with a dialog on top. The
    // seeded values differ from the defaults, so a reset would lose something and "OK" with a
    // changed kind has to ask.
    struct Bench {
        explicit Bench(std::uint8_t moduleKind = 0) {
            // Set before the dialog is made, because the dialog picks its starting radio button
            // from it.
            records.model.moduleKind = moduleKind;
            records.data.params(Axis::X).accelerationTime = 333;  // the user's work
            records.data.speeds[5] = 1200;
            dialog = std::make_unique<COfflineModelDlg>(records, panel, messages);
        }
        QRadioButton* radio(const char* id) {
            // The controls' object names are their numeric ids written as text; an unknown id
            // gives a null pointer.
            return dialog->findChild<QRadioButton*>(QString::fromLatin1(id));
        }
        QPushButton* button(const char* id) {
            return dialog->findChild<QPushButton*>(QString::fromLatin1(id));
        }
        // Checks the two values seeded in the constructor, one from the parameters and one from
        // the speed data.
        bool dataKept() const {
            return records.data.params(Axis::X).accelerationTime == 333 && records.data.speeds[5] == 1200;
        }
        // Compares the data set byte by byte with a fresh default one, so a single value left over
        // from before is enough to fail.
        bool dataReset() const {
            const AxisDataSet start = makeDefaultDataSet();
            const auto now = dataSetBytes(records.data);
            const auto expected = dataSetBytes(start);
            return std::equal(now.begin(), now.end(), expected.begin());
        }

        // The dialog comes last, so it is destroyed before the records, panel and recorder it was
        // given.
        SharedRecords records;
        PanelStateLog panel;
        MessageRecorder messages;
        std::unique_ptr<COfflineModelDlg> dialog;
    };

  private slots:
    void showsItsControls() {
        Bench bench;
        QCOMPARE(bench.dialog->objectName(), QStringLiteral("9006"));
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("Offline Model Set"));
        QCOMPARE(bench.radio("1056")->text(), QStringLiteral("Pulse 1"));
        QCOMPARE(bench.radio("1057")->text(), QStringLiteral("Pulse 2"));
        QCOMPARE(bench.button("1")->text(), QStringLiteral("OK"));
        QCOMPARE(bench.button("2")->text(), QStringLiteral("Cancel"));
        QStringList statics;
        // Labels are collected by text only, so the test does not depend on their ids or order.
        for (const QLabel* label : bench.dialog->findChildren<QLabel*>()) {
            statics << label->text();
        }
        for (const char* expected :
             {"TA40, TB40, TC500", "TA10, TA20, TA30, TA40", "TB30, TB40, TC900", "TA60, TC100, TC500"}) {
            QVERIFY2(statics.contains(QString::fromLatin1(expected)), expected);
        }
    }

    void startsWithTheCurrentModuleKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("shown");
        QTest::newRow("Pulse 1") << 0 << 0;
        QTest::newRow("Pulse 2") << 1 << 1;
        // Kind 3 matches neither button. With -1 as the expected index, both comparisons in the
        // test come out false, so both buttons must be unchecked.
        QTest::newRow("analog: no button") << 3 << -1;
    }
    void startsWithTheCurrentModuleKind() {
        QFETCH(int, kind);
        QFETCH(int, shown);
        Bench bench(static_cast<std::uint8_t>(kind));
        QCOMPARE(bench.dialog->shownIndex(), shown);
        QCOMPARE(bench.radio("1056")->isChecked(), shown == 0);
        QCOMPARE(bench.radio("1057")->isChecked(), shown == 1);
    }

    void okWithPulse2AfterStartResetsAndLocksThePanel() {
        Bench bench;
        // Scripted before the click, because the question is asked and answered while "OK" is
        // being handled.
        bench.messages.answers = {kResetOk};
        bench.radio("1057")->click();
        bench.button("1")->click();
        // The data set held the user's work: "OK" asked before it reset it.
        QCOMPARE(bench.messages.questions(), std::vector<std::string>{kResetQuestion});
        QCOMPARE(bench.messages.asked.front().answers, (std::vector<std::string>{"OK", "Cancel"}));
        QCOMPARE(bench.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(int(bench.records.model.moduleKind), 1);
        QVERIFY(bench.records.model.offlineSelected);
        QCOMPARE(int(bench.records.model.previousOfflineKind), 1);
        QVERIFY(bench.dataReset());
        QVERIFY(bench.dialog->outcome().has_value());
        // The controls it locks reach the panel as "OK" takes effect.
        QCOMPARE(bench.panel.states.size(), std::size_t{1});
        // What the panel received must be the same state the dialog reports in its outcome.
        QVERIFY(bench.panel.states.front() == bench.dialog->outcome()->panel);
        // The optional tells a control that was disabled from one that was never mentioned; the
        // latter would be empty and fail.
        QCOMPARE(bench.panel.total.enabledOf(PanelControl::XCheck), std::optional<bool>(false));
        QCOMPARE(bench.panel.total.enabledOf(PanelControl::YCmd), std::optional<bool>(false));
        QCOMPARE(bench.panel.total.enabledOf(PanelControl::InchingField), std::optional<bool>(false));
    }

    // The kind stays 0, so there is no reset and no question, even though the data differs from
    // the defaults. Offline mode is still selected.
    void okWithPulse1AfterStartKeepsTheData() {
        Bench bench;
        bench.button("1")->click();
        QCOMPARE(int(bench.records.model.moduleKind), 0);
        QVERIFY(bench.records.model.offlineSelected);
        QVERIFY(bench.dataKept());
        QVERIFY(bench.messages.asked.empty());
    }

    // "Cancel" at the question leaves the data set, the model selection, the panel and the dialog
    // (still open, "Pulse 2" still chosen) as they were; a second "OK" asks again.
    void cancellingTheResetQuestionLeavesEverythingAsItWas() {
        Bench bench;
        // Shown here, unlike in most tests, so that its visibility can tell whether "OK" closed
        // it.
        bench.dialog->show();
        bench.messages.answers = {kResetCancel};
        bench.radio("1057")->click();
        bench.button("1")->click();
        QCOMPARE(bench.messages.questions(), std::vector<std::string>{kResetQuestion});
        QVERIFY(bench.dialog->isVisible());
        QCOMPARE(bench.dialog->shownIndex(), 1);
        QVERIFY(bench.dataKept());
        QCOMPARE(int(bench.records.model.moduleKind), 0);
        QVERIFY(!bench.records.model.offlineSelected);
        QVERIFY(bench.panel.states.empty());
        QVERIFY(!bench.dialog->outcome().has_value());

        bench.messages.answers = {kResetOk};
        bench.button("1")->click();
        // The recorder keeps the earlier question, so 2 means that the second "OK" asked once
        // more.
        QCOMPARE(bench.messages.asked.size(), std::size_t{2});
        QVERIFY(!bench.dialog->isVisible());
        QVERIFY(bench.dataReset());
    }

    // Nothing to lose: a data set that the reset would leave as it is resets without a question.
    void aResetThatLosesNothingDoesNotAsk() {
        Bench bench;
        // Replaced after the dialog was made: the comparison with the defaults happens at "OK" on
        // the live records, not on a copy taken at the start.
        bench.records.data = makeDefaultDataSet();
        bench.radio("1057")->click();
        bench.button("1")->click();
        QVERIFY(bench.messages.asked.empty());
        QCOMPARE(bench.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(int(bench.records.model.moduleKind), 1);
    }

    void okWithNeitherButtonSelectedRecordsKind255() {
        // Kind 3 leaves both buttons unchecked, and nothing is clicked before "OK".
        Bench bench(3);
        bench.messages.answers = {kResetOk};
        bench.button("1")->click();
        // The index for no button is -1, which becomes 255 in an unsigned byte. The kind therefore
        // changes from 3 and the data is reset.
        QCOMPARE(int(bench.records.model.moduleKind), 255);
        QVERIFY(bench.records.model.twoAxes());
        QVERIFY(bench.dataReset());
    }

    void cancelAfterChangingTheChoiceChangesNothing() {
        Bench bench;
        // A click on a radio button changes only the dialog; the records are written on "OK".
        bench.radio("1057")->click();
        bench.button("2")->click();
        QCOMPARE(bench.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(int(bench.records.model.moduleKind), 0);
        QVERIFY(!bench.records.model.offlineSelected);
        QCOMPARE(int(bench.records.model.previousOfflineKind), 0);
        QVERIFY(bench.dataKept());
        QVERIFY(bench.panel.states.empty());
        QVERIFY(!bench.dialog->outcome().has_value());
    }

    void theCloseBoxChangesNothing() {
        Bench bench;
        bench.dialog->show();
        bench.radio("1057")->click();
        // Closes the window as its close box would, without going through the Cancel button.
        bench.dialog->close();
        QCOMPARE(bench.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!bench.records.model.offlineSelected);
        QVERIFY(bench.dataKept());
    }
};

}  // namespace axiora::test

QTEST_MAIN(axiora::test::OfflineModelDialogTest)
#include "offline_model_dialog_qtest.moc"
