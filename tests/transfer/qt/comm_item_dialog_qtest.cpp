// The batch dialog on the screen: its controls and their enabling by module kind, "Select All" and
// "Clear All", and "Transmit" and "Read" runs on the scripted line with the dialog's own progress bar
// and status line.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "../scripted_module.h"
#include "data/module_images.h"
#include "records/shared_records.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"
#include "transfer/qt/comm_item_dialog.h"

namespace axiora::test {

// The tests drive the dialog through its buttons and check boxes, then check the widgets, the
// recorded messages, the writes on the port and the shared records. The dialog is given no line
// desk, so a run takes place inside the button's click() and its results can be checked on the
// very next line. For the same reason, faults, handlers and signal spies have to be in place
// before the click that starts the run. Controls are found by object name, so renaming one in the
// dialog breaks these tests.
class CommItemDialogTest : public QObject {
    Q_OBJECT

  private:
    // One dialog over a fresh scripted line, for a module kind and path.
    struct Bench {
        // The body runs after the members below are built, so the model is filled in before the
        // dialog is created on it. Kind 1 stands for a module with two axes, kind 0 for one
        // without Y items.
        explicit Bench(std::uint8_t moduleKind, AccessPath path = AccessPath::ViaCpu) {
            records.model.moduleKind = moduleKind;
            records.model.accessPath = path;
            records.model.onlineSelected = true;
            dialog = std::make_unique<CCommItemDlg>(TransferEnvironment{records, ports, clock, messages});
        }
        // Gives null when no check box has this name; callers that use the result directly rely on
        // the name being there.
        QCheckBox* box(const char* id) { return dialog->findChild<QCheckBox*>(QString::fromLatin1(id)); }
        QPushButton* button(const char* id) {
            return dialog->findChild<QPushButton*>(QString::fromLatin1(id));
        }
        QProgressBar* bar() { return dialog->findChild<QProgressBar*>(QStringLiteral("1007")); }
        QLabel* statusLine() { return dialog->findChild<QLabel*>(QStringLiteral("1052")); }
        void click(const char* id) { button(id)->click(); }

        // The order of these members matters: the ports take the clock, the module takes the
        // ports' line, and the dialog comes last so that it is destroyed first, before the objects
        // it was built on.
        VirtualClock clock;
        ScriptedPortFactory ports{clock};
        ScriptedModule module{ports.line()};
        MessageRecorder messages;
        SharedRecords records;
        std::unique_ptr<CCommItemDlg> dialog;
    };

  private slots:
    void opensWithItsControlsAndOnlyTheXParametersChecked() {
        Bench bench(1);
        QCOMPARE(bench.dialog->windowTitle(), QStringLiteral("Select data to communicate and Run"));
        QCOMPARE(bench.dialog->objectName(), QStringLiteral("158"));
        // An index here is also the index in captions and the position in BatchChecks: X
        // parameters, Y parameters, X positions, Y positions, speeds. {1, 0, 0, 0, 0} is therefore
        // box 1317 alone.
        const char* boxes[] = {"1317", "1318", "1319", "1320", "1321"};
        const char* captions[] = {"X Axis parameter", "Y Axis parameter", "X Axis Position Data",
                                  "Y Axis Position Data", "Speed data"};
        for (int i = 0; i < 5; ++i) {
            // Tested first because the next lines dereference the pointer; the message names the
            // box that is missing.
            QVERIFY2(bench.box(boxes[i]) != nullptr, boxes[i]);
            QCOMPARE(bench.box(boxes[i])->text(), QString::fromLatin1(captions[i]));
            QVERIFY(bench.box(boxes[i])->isEnabled());
        }
        QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{1, 0, 0, 0, 0}));
        QCOMPARE(bench.button("1322")->text(), QStringLiteral("Transmit"));
        QCOMPARE(bench.button("1323")->text(), QStringLiteral("Read"));
        QCOMPARE(bench.button("2")->text(), QStringLiteral("Close"));
        QCOMPARE(bench.button("1324")->text(), QStringLiteral("Select All"));
        QCOMPARE(bench.button("1325")->text(), QStringLiteral("Clear All"));
        QCOMPARE(bench.bar()->minimum(), 0);
        // The range before a run only; a run replaces it, as with the 12 that speed data leaves in
        // a later test.
        QCOMPARE(bench.bar()->maximum(), 92);
        QCOMPARE(bench.bar()->value(), 0);
        QVERIFY(bench.statusLine()->text().isEmpty());
    }

    void aOneAxisModuleHasNoYItems() {
        Bench bench(0);
        QVERIFY(!bench.box("1318")->isEnabled());
        QVERIFY(!bench.box("1320")->isEnabled());
        QVERIFY(bench.box("1319")->isEnabled());
        // Select All passes over the disabled Y boxes, so the second and fourth checks stay 0
        // while the other three become 1.
        bench.click("1324");
        QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{1, 0, 1, 0, 1}));
        bench.click("1325");
        QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{0, 0, 0, 0, 0}));
    }

    void selectAllOnATwoAxisModuleChecksEverything() {
        Bench bench(1);
        bench.click("1324");
        QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{1, 1, 1, 1, 1}));
    }

    void nothingCheckedAsksForASelection() {
        Bench bench(1);
        bench.click("1325");
        // With no box checked, both directions stop before the port: each click adds its own
        // message and no byte is written.
        bench.click("1322");
        bench.click("1323");
        QCOMPARE(bench.messages.texts(), (std::vector<std::string>{"Please select data to be transmitted",
                                                                   "Please select data to be read"}));
        QVERIFY(bench.ports.line().writes().empty());
    }

    void transmitRunsTheItemsCheckedOnTheScreen() {
        Bench bench(1);
        bench.box("1321")->click();  // add the speed data
        QCOMPARE(bench.dialog->checksOnScreen(), (BatchChecks{1, 0, 0, 0, 1}));
        bench.click("1322");
        // One write per request: the X parameters take 2 and the speed data 8, so 10 in all.
        QCOMPARE(bench.ports.line().writes().size(), std::size_t{2 + 8});
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data write is completed"});
        // The bar carries the range of the last item; the completed run leaves it at 0, the status
        // line at six spaces.
        QCOMPARE(bench.bar()->maximum(), 12);
        QCOMPARE(bench.bar()->value(), 0);
        QCOMPARE(bench.statusLine()->text(), QStringLiteral("      "));
    }

    void readFillsTheDataSetAndSaysSo() {
        Bench bench(1);
        // The bytes run from 1 to 0x40, all different and none zero, so a byte that is skipped,
        // shifted or left unread shows up in the comparison.
        for (std::size_t i = 0; i < 0x40; ++i) {
            bench.module.cpuMemory[0x8200 + i] = static_cast<std::uint8_t>(i + 1);
        }
        QSignalSpy changed(bench.dialog.get(), &CCommItemDlg::dataSetChanged);
        bench.click("1323");
        QCOMPARE(changed.count(), 1);
        ParameterImage expected{};
        std::copy(bench.module.cpuMemory.begin() + 0x8200, bench.module.cpuMemory.begin() + 0x8240,
                  expected.begin());
        // The data set holds unpacked parameters, so they are packed again to be compared with the
        // 0x40 raw bytes of the module.
        QVERIFY(packParameters(bench.records.data.params(Axis::X)) == expected);
        QCOMPARE(bench.messages.texts(), std::vector<std::string>{"Data reading is completed"});
        // This counts items, not blocks: only the X parameters were checked, as they are at
        // opening.
        QCOMPARE(bench.dialog->lastOutcome().completed, 1);
    }

    void aFailedLastItemLeavesTheBarAndTheStatusLine() {
        Bench bench(1);
        bench.click("1325");
        bench.box("1321")->click();
        // Requests count from 1 here. Clear All has removed the X parameters, so request 3 of the
        // run is also block 3 of the speed data.
        bench.module.faults[3] = ScriptedModule::Fault::Silent;  // speed block 3 gets no reply
        // A copy, not a reference: it must keep the old speeds so that the comparison after the
        // run can show that the two blocks already received were not stored.
        const SpeedTable before = bench.records.data.speeds;
        QSignalSpy changed(bench.dialog.get(), &CCommItemDlg::dataSetChanged);
        bench.click("1323");
        // The item's own message, then the run's end naming it in the dialog's words.
        QCOMPARE(
            bench.messages.texts(),
            (std::vector<std::string>{"Can not receive data",
                                      "Data reading is not completed for:\nSpeed data: the module did not "
                                      "answer"}));
        // Blocks 1 and 2 arrived before the silent one, so the bar stands at 2; a completed run
        // would have put it back to 0.
        QCOMPARE(bench.bar()->value(), 2);
        QCOMPARE(bench.statusLine()->text(), QString::fromUtf8("Reading speed data\u2026."));
        QVERIFY(bench.records.data.speeds == before);
        // The signal tells of new data in the set, so a read that stored nothing must not send it.
        QCOMPARE(changed.count(), 0);
    }

    // After "Select All", a port that does not open is said once, not once per item, and the run
    // stops: nothing more is tried, and its report says what was not moved.
    void aPortThatDoesNotOpenIsSaidOnce() {
        // A fresh Bench for each direction keeps the messages and the outcome of the first run out
        // of the second.
        for (const char* run : {"1322", "1323"}) {
            Bench bench(1);
            bench.ports.line().setOpenFails(true);
            bench.click("1324");
            bench.click(run);
            const std::string report =
                std::string(run) == "1322"
                    ? "Data write is not completed for:\nX Axis parameter: the port did "
                      "not open\nNot sent: Y Axis parameter, X Axis Position Data, Y "
                      "Axis Position Data, Speed data"
                    : "Data reading is not completed for:\nX Axis parameter: the port did "
                      "not open\nNot read: Y Axis parameter, X Axis Position Data, Y "
                      "Axis Position Data, Speed data";
            QCOMPARE(
                bench.messages.texts(),
                (std::vector<std::string>{
                    "Can not communicate with the positioning module. \n1. Please check the power of PLC "
                    "system. \n2. Is the communication cable connected correctly? \n3. Is the COM port "
                    "configured correctly?",
                    report}));
            // The item that met the closed port counts as run, though nothing was moved; the other
            // four do not, and are the ones listed as not sent or not read.
            QCOMPARE(bench.dialog->lastOutcome().ran, 1);
            QVERIFY(bench.dialog->lastOutcome().stoppedAtPort);
        }
    }

    // Cancel midway through the X position data: one report of the whole run, and the bar and the
    // status line no longer show the transfer that was stopped.
    void cancelMidwayReportsTheRunAndClearsTheBarAndStatusLine() {
        Bench bench(1);
        bench.box("1319")->click();  // the X parameters, then the X position data
        // Copied before the handler is replaced, since the new one calls it to get the module's
        // reply; calling onWrite itself from there would recurse without end.
        const auto answer = bench.ports.line().onWrite;
        bench.ports.line().onWrite = [&bench, answer](const Bytes& written) {
            answer(written);
            // The reply comes first and the count is tested after it. Of the 12 requests, 2 were
            // the X parameters and 10 were position blocks, so the tenth block is already answered
            // when Cancel is clicked, which gives "10 of 94" in the report. The equality also
            // makes the click happen only once.
            if (bench.module.requests == 2 + 10) {
                bench.button("cancel")->click();
            }
        };
        bench.click("1322");
        QVERIFY(bench.dialog->lastOutcome().cancelled);
        QCOMPARE(bench.messages.texts(),
                 std::vector<std::string>{
                     "X axis position data: 10 of 94 blocks written; the module holds a mix of old and new "
                     "data\nDone: X Axis parameter"});
        QCOMPARE(bench.bar()->value(), 0);
        QCOMPARE(bench.statusLine()->text(), QStringLiteral("      "));
        // The cancelled run has ended and given the controls back, so another can be started.
        QVERIFY(bench.button("1322")->isEnabled());
    }

    void closeEndsTheDialog() {
        Bench bench(1);
        // Shown first, so that the later check sees Close hide a dialog that was really visible.
        bench.dialog->show();
        QVERIFY(bench.dialog->isVisible());
        bench.click("2");
        QVERIFY(!bench.dialog->isVisible());
        QCOMPARE(bench.dialog->result(), int{QDialog::Rejected});
        QVERIFY(bench.ports.line().writes().empty());
    }
};

}  // namespace axiora::test

// Supplies main() with the QApplication that the widgets need before any of them is created.
QTEST_MAIN(axiora::test::CommItemDialogTest)
#include "comm_item_dialog_qtest.moc"
