// The Online Model Set dialog as the user meets it: its controls by resource id and their states,
// "Read Information" on each path over a scripted line, "OK", "CANCEL" and the close button, and
// "CANCEL" during a detection over a paced line.
#include <QAbstractButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "line/qt/line_desk.h"
#include "module/qt/online_model_dialog.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "sim/simulated_port.h"
#include "support/cancel_checks.h"
#include "support/holding_clock.h"
#include "support/identification_replies.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;

// Everything the dialog is handed lives in the rig, so a test declares the rig before the dialog
// and the dialog is destroyed first. The clock stands above the ports because members are
// initialised in declaration order and the port factory takes the clock in its constructor.
struct Rig {
    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    test::PanelStateLog panel;

    // No line desk is passed here, unlike in PacedRig, so a detection runs inside the click that
    // starts it. The scripted replies must therefore be queued before "Read Information" is
    // clicked, and the results can be checked on the next line.
    std::unique_ptr<COnlineModelDlg> open() {
        auto dialog = std::make_unique<COnlineModelDlg>(nullptr, records,
                                                        LinkEnvironment{ports, clock, messages}, panel);
        dialog->show();
        return dialog;
    }
};

// The dialog over the simulated PLC pacing a 9600-baud line on the system clock, the detection on
// the line's own thread, as in the program.
struct PacedRig {
    // Written out because the deleted copy constructor below suppresses the implicit default one.
    // A copied rig would hold a port factory still tied to the clock of the rig it was copied
    // from.
    PacedRig() = default;
    PacedRig(const PacedRig&) = delete;
    PacedRig& operator=(const PacedRig&) = delete;

    // Static, because it supplies the initialiser of a member while the rig is still being built.
    // The single module in slot 5 is the one the detection later finds and selects.
    static sim::SimConfig pacedLine() {
        sim::SimConfig config;
        config.lineRate = true;
        config.baud = 9600;
        config.moduleSlots = {5};
        return config;
    }
    // With the line desk the detection goes on after the click has returned. Tests have to run the
    // event loop until "Read Information" is enabled again before they look at any result.
    std::unique_ptr<COnlineModelDlg> open() {
        auto dialog = std::make_unique<COnlineModelDlg>(
            nullptr, records, LinkEnvironment{ports, clock, messages}, panel, &line);
        dialog->show();
        return dialog;
    }
    // True when no port holds the line: a new one opens.
    bool lineFree() { return test::lineFree(ports, records.comm); }

    test::HoldingClock clock;
    sim::SimulatedPortFactory ports{pacedLine(), clock};
    SharedRecords records;
    test::MessageRecorder messages;
    test::PanelStateLog panel;
    LineDesk line{true};  // last: the line ends before what its sequences use
};

// The dialog names each widget with its resource id in decimal, so 1021 is found as "1021". The
// result is null for an unknown id and also for a group box, which is no QAbstractButton; callers
// that use the result at once rely on the id being a button's.
QAbstractButton* button(QDialog& dialog, int id) {
    return dialog.findChild<QAbstractButton*>(QString::number(id));
}

// A missing control is recorded as a failure, but QVERIFY2 returns from this helper only, so the
// calling test runs on to its next check.
void click(QDialog& dialog, int id) {
    QAbstractButton* b = button(dialog, id);
    QVERIFY2(b != nullptr, qPrintable(QStringLiteral("no control %1").arg(id)));
    b->click();  // as a mouse click does: nothing on a disabled button
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own rig, so no selection,
// message or panel state carries over from one to the next.
class OnlineModelDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsCarryTheirResourceIdsAndStartStates() {
        Rig rig;
        auto dialog = rig.open();
        QCOMPARE(dialog->objectName(), QStringLiteral("131"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Online Model Set"));
        // The ids are literals, so a changed resource constant fails here instead of moving along
        // with the test. Slot buttons are numbered upwards from 1023, which puts slot 11 at 1023 +
        // 11 = 1034.
        const std::pair<int, const char*> captions[] = {{1335, "TA10, TA20"},
                                                        {1336, "TA60"},
                                                        {1021, "Read Information"},
                                                        {1337, "Pulse 1"},
                                                        {1339, "Pulse 2"},
                                                        {1350, "Pulse 3"},
                                                        {1340, "Analog"},
                                                        {1023, "Slot 0"},
                                                        {1034, "Slot 11"},
                                                        {1, "OK"},
                                                        {2, "CANCEL"}};
        for (const auto& [id, caption] : captions) {
            QAbstractButton* b = button(*dialog, id);
            QVERIFY2(b != nullptr, caption);
            QCOMPARE(b->text(), QString::fromUtf8(caption));
        }
        // Looked up as a QPushButton because isDefault() belongs to that class; the default button
        // is the one Enter presses.
        auto* read = dialog->findChild<QPushButton*>(QStringLiteral("1021"));
        QVERIFY(read->isDefault());
        for (int id : {1337, 1339, 1350, 1340, 1022, 1035}) {
            QVERIFY2(!dialog->isControlEnabled(id), qPrintable(QString::number(id)));
        }
        for (int slot = 0; slot < 12; ++slot) {
            QVERIFY(!dialog->isControlEnabled(1023 + slot));
        }
        QVERIFY(dialog->isControlEnabled(1335));
        QVERIFY(dialog->isControlEnabled(1336));
        // The PLC type follows the access path; nothing else is selected.
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{0, -1, -1}));
    }

    // The detection names the controls; each name reaches the control of its resource id.
    void everyNamedControlReachesItsOwnWidget() {
        Rig rig;
        auto dialog = rig.open();
        // This table goes through onlineControlId(), the mapping from the detection's names to the
        // ids, where the previous test used bare ids. Two names mapped to one id would show up as
        // a wrong caption.
        const std::pair<OnlineControl, const char*> captions[] = {
            {OnlineControl::PlcDirect, "TA10, TA20"},
            {OnlineControl::PlcViaCpu, "TA60"},
            {OnlineControl::ReadInformation, "Read Information"},
            {OnlineControl::ModuleGroup, "Positioning Module"},
            {OnlineControl::Pulse1, "Pulse 1"},
            {OnlineControl::Pulse2, "Pulse 2"},
            {OnlineControl::Pulse3, "Pulse 3"},
            {OnlineControl::Analog, "Analog"},
            {OnlineControl::SlotGroup, "Slot"},
            {online_dialog::slotButton(0), "Slot 0"},
            {online_dialog::slotButton(5), "Slot 5"},
            {online_dialog::slotButton(11), "Slot 11"},
            {OnlineControl::Ok, "OK"},
            {OnlineControl::Cancel, "CANCEL"},
        };
        for (const auto& [control, caption] : captions) {
            // Searched as a plain QWidget because the table mixes group boxes with buttons, and
            // button() would not find the groups.
            QWidget* widget = dialog->findChild<QWidget*>(QString::number(onlineControlId(control)));
            QVERIFY2(widget != nullptr, caption);
            // A group box carries its caption as title(), a button as text(). Any entry that is
            // not a group box has to be a button, since the result of the cast in the other branch
            // is used without a check.
            if (auto* groupBox = qobject_cast<QGroupBox*>(widget)) {
                QCOMPARE(groupBox->title(), QString::fromUtf8(caption));
            } else {
                QCOMPARE(qobject_cast<QAbstractButton*>(widget)->text(), QString::fromUtf8(caption));
            }
        }
    }

    void directReadInformationSelectsTheFoundModule() {
        Rig rig;
        auto dialog = rig.open();
        // The literal is split because a hex escape takes in every hex digit that follows:
        // "\x0641" would be read as one character instead of 0x06, '4', '1'. The digits "25" come
        // back below as version 2.5 on the panel.
        rig.ports.line().answer(
            bytesOf("\x06"
                    "41"
                    "25"));
        click(*dialog, online_dialog_id::kReadInformation);
        QCOMPARE(rig.messages.texts(), (std::vector<std::string>{"A TA40-PX1 module is found"}));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kModuleGroup));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kPulse1));
        QVERIFY(button(*dialog, online_dialog_id::kPulse1)->isChecked());
        // The three indexes are access path, module kind and slot, with -1 for nothing selected.
        // Here they read direct path, "Pulse 1" and no slot, as a directly read module has none.
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{0, 0, -1}));
        QCOMPARE(rig.records.model.moduleTypeCode, std::uint16_t{3});
        // The port is released as soon as the detection ends, while the dialog is still open.
        QVERIFY(!rig.ports.line().isOpen());

        click(*dialog, online_dialog_id::kOk);
        QCOMPARE(dialog->result(), int{QDialog::Accepted});
        QVERIFY(!dialog->isVisible());
        // Detection and "OK" together put exactly one state on the panel.
        QCOMPARE(rig.panel.states.size(), std::size_t{1});
        const PanelState& shown = rig.panel.total;
        QVERIFY(shown.selectionPanes ==
                (SelectionPanes{"    TA40", "  Pulse 1", "버전 : 2.5", std::nullopt, false}));
        // "Pulse 1" is a one-axis module, so the Y check box is off and only X can be chosen.
        QCOMPARE(shown.enabledOf(PanelControl::YCheck), std::optional<bool>(false));
        QCOMPARE(shown.enabledOf(PanelControl::XCheck), std::optional<bool>(true));
        QVERIFY(rig.records.model.onlineSelected);
    }

    void viaCpuReadInformationEnablesTheModuleSlotsAndOkNeedsOne() {
        Rig rig;
        auto dialog = rig.open();
        click(*dialog, online_dialog_id::kPlcViaCpu);
        // The replies are used in the order they are queued: first the CPU identification, then
        // the slot scan. The literal needs no split after \x06, because 'j' is not a hex digit.
        rig.ports.line().answer(bytesOf("\x06j3A10\x04"));
        rig.ports.line().answer(test::slotScanReply({2, 7}));
        click(*dialog, online_dialog_id::kReadInformation);
        QCOMPARE(rig.records.model.accessPath, AccessPath::ViaCpu);
        QCOMPARE(rig.ports.line().openedSettings().baudRate, 38400);
        // A detection through the CPU succeeds without a message, while the direct one names the
        // module it found.
        QVERIFY(rig.messages.texts().empty());
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kSlotGroup));
        // Only slots named in the scan reply can be picked: 2 and 7 are enabled and the other ten
        // stay off.
        for (int slot = 0; slot < 12; ++slot) {
            QCOMPARE(dialog->isControlEnabled(1023 + slot), slot == 2 || slot == 7);
        }
        QVERIFY(!dialog->isControlEnabled(online_dialog_id::kPulse1));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kPulse2));
        // "Pulse 2" is selected but the slot stays at -1, because two slots hold a module and the
        // user has to choose. With a single module found, as in the paced test, its slot is
        // selected at once.
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 1, -1}));

        // "OK" without a slot is refused: it shows the prompt and leaves the dialog open. The
        // single panel state counted at the end proves that this attempt sent nothing to the
        // panel.
        click(*dialog, online_dialog_id::kOk);
        QVERIFY(dialog->isVisible());
        QCOMPARE(rig.messages.texts().size(), std::size_t{1});
        QCOMPARE(rig.messages.texts()[0], std::string(text(TextId::OnlineSelectSlot)));

        click(*dialog, online_dialog_id::slotButton(7));
        click(*dialog, online_dialog_id::kOk);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int{QDialog::Accepted});
        QCOMPARE(rig.records.model.slot, 7);
        QCOMPARE(rig.panel.states.size(), std::size_t{1});
        // Through the CPU the third pane holds the slot and the version moves to the fourth. On
        // the direct path the version is third and the fourth is empty.
        QVERIFY(rig.panel.total.selectionPanes ==
                (SelectionPanes{"    TC100", "  Pulse 2", "   Slot 7", "버전 : 1.0", true}));
    }

    void aDisabledButtonCannotBePicked() {
        Rig rig;
        auto dialog = rig.open();
        click(*dialog, online_dialog_id::slotButton(3));
        // Slot 3 is disabled until a scan finds a module there, so the click must leave the slot
        // index at -1.
        QCOMPARE(dialog->shownIndexes().slot, -1);
    }

    void reopeningShowsTheLastSelection() {
        Rig rig;
        // The records are filled before open(), as the dialog takes its first selection from them.
        // Module kind 1 comes back as index 1, "Pulse 2", and slot 4 as index 4.
        rig.records.model.accessPath = AccessPath::ViaCpu;
        rig.records.model.onlineSelected = true;
        rig.records.model.moduleKind = 1;
        rig.records.model.slot = 4;
        auto dialog = rig.open();
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 1, 4}));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kModuleGroup));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kPulse2));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::slotButton(4)));
        // A slot button and its group are reported separately: button 4 counts as enabled although
        // the group around it is not.
        QVERIFY(!dialog->isControlEnabled(online_dialog_id::kSlotGroup));
    }

    void cancelAndTheCloseButtonWithdrawTheOnlineSelection() {
        for (bool viaCloseButton : {false, true}) {
            Rig rig;
            // Set to true first, so that its withdrawal can be seen; in a fresh record the flag is
            // already false.
            rig.records.model.onlineSelected = true;
            auto dialog = rig.open();
            if (viaCloseButton) {
                dialog->close();
            } else {
                click(*dialog, online_dialog_id::kCancel);
            }
            QCOMPARE(dialog->result(), int{QDialog::Rejected});
            QVERIFY(!rig.records.model.onlineSelected);
            QVERIFY(rig.panel.states.empty());
        }
    }

    // A confirmed direct selection is in force; the user picks "TA60" and reads. "CANCEL", clicked
    // while the CPU identification is on the line, stops the detection before the slot scan: the
    // dialog stays open, the port is free, and the selection, the baud rate and the slot buttons are
    // as they were.
    void cancelDuringAViaCpuDetectionStopsBeforeTheSlotScan() {
        PacedRig rig;
        rig.records.model.onlineSelected = true;
        rig.records.model.moduleKind = 0;
        rig.records.model.versionText = "2.5";
        rig.records.comm.baudIndex = kDirectBaudIndex;
        // A copy taken before "TA60" is picked. Comparing with it at the end also shows that
        // picking another access path does not touch the stored selection by itself.
        const ModelSelection before = rig.records.model;
        auto dialog = rig.open();
        click(*dialog, online_dialog_id::kPlcViaCpu);

        // The handler below only notes what it saw and the test checks it afterwards, because a
        // QVERIFY inside the lambda would leave the lambda and not the test.
        bool clicked = false;
        bool othersRefused = false;
        QTimer watcher;
        watcher.setInterval(1);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // The first exchange is in flight and cannot end before the clicks.
            if (clicked || dialog->isControlEnabled(online_dialog_id::kReadInformation) ||
                !rig.clock.holding()) {
                // Waits for the next tick when the clicks are already made, when "Read
                // Information" is enabled and so no detection runs, or when the clock does not yet
                // hold the exchange's wait.
                return;
            }
            // Set before the clicks, so that a tick arriving while they are handled does not click
            // again.
            clicked = true;
            othersRefused = !dialog->isControlEnabled(online_dialog_id::kOk) &&
                            !dialog->isControlEnabled(online_dialog_id::kPlcDirect);
            // The dialog gets a close request and a "CANCEL" click in the same moment; it must
            // still be visible once the detection has ended.
            dialog->close();
            QTest::mouseClick(button(*dialog, online_dialog_id::kCancel), Qt::LeftButton);
            // Released only after the clicks. Let go earlier, the first exchange could finish and
            // the slot scan begin, and the count "1 of 2" would no longer be certain.
            rig.clock.release();
        });
        watcher.start();
        // The clock is armed and the watcher started before the click, so the wait that gets held
        // is that of the first exchange.
        rig.clock.armForNextWait();
        QTest::mouseClick(button(*dialog, online_dialog_id::kReadInformation), Qt::LeftButton);
        // Runs the event loop, which the watcher needs, until the button's return to enabled marks
        // the end of the detection. The ten seconds are only an upper bound.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isControlEnabled(online_dialog_id::kReadInformation), 10000);
        watcher.stop();

        QVERIFY(clicked);
        QVERIFY(othersRefused);
        QVERIFY(dialog->isVisible());
        QCOMPARE(rig.messages.texts(),
                 std::vector<std::string>{"Read Information: 1 of 2 exchanges made; nothing changed"});
        // The simulator saw the CPU identification and nothing more, which is the proof that no
        // slot scan was sent.
        QCOMPARE(rig.ports.simulator().requestCount(), std::uint64_t{1});
        QVERIFY(rig.lineFree());
        QVERIFY(rig.records.model == before);
        QCOMPARE(rig.records.comm.baudIndex, kDirectBaudIndex);
        // The stored one-axis module stays selected and enabled; no slot was found.
        QVERIFY(!dialog->isControlEnabled(online_dialog_id::slotButton(5)));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kPulse1));
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 0, -1}));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kReadInformation));
        QVERIFY(dialog->isControlEnabled(online_dialog_id::kOk));

        // Read again and left alone, it runs through and finds the module.
        rig.messages.clear();
        QTest::mouseClick(button(*dialog, online_dialog_id::kReadInformation), Qt::LeftButton);
        // The click itself disables the button, before it returns. The wait on the next line
        // depends on this: with the button still enabled it would pass at once and check an
        // unfinished detection.
        QVERIFY(!dialog->isControlEnabled(online_dialog_id::kReadInformation));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isControlEnabled(online_dialog_id::kReadInformation), 10000);
        QVERIFY(rig.messages.texts().empty());
        // The simulator's only module sits in slot 5, so the slot is selected without the user.
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 1, 5}));
        QVERIFY(rig.records.model.onlineSelected);
        QCOMPARE(rig.records.model.accessPath, AccessPath::ViaCpu);

        // With nothing running, "CANCEL" closes the dialog again.
        QTest::mouseClick(button(*dialog, online_dialog_id::kCancel), Qt::LeftButton);
        QCOMPARE(dialog->result(), int{QDialog::Rejected});
        QVERIFY(!dialog->isVisible());
    }

    void aFailedDetectionKeepsTheDialogOpen() {
        Rig rig;
        auto dialog = rig.open();
        // Set before the click, because the port is opened only when the detection starts.
        rig.ports.line().setOpenFails(true);
        click(*dialog, online_dialog_id::kReadInformation);
        QCOMPARE(rig.messages.texts(),
                 (std::vector<std::string>{std::string(text(TextId::NoCommunication))}));
        QVERIFY(dialog->isVisible());
        QVERIFY(!rig.records.model.onlineSelected);
    }
};

}  // namespace axiora

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(axiora::OnlineModelDialogTest)
#include "online_model_dialog_qtest.moc"
