// The Online Model Set dialog as the user meets it: its controls by resource id and their states,
// "Read Information" on each path over a scripted line, and "OK", "CANCEL" and the close button.
#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "module/qt/online_model_dialog.h"
#include "records/shared_records.h"
#include "resources/strings.h"
#include "support/identification_replies.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;

struct Rig {
    SharedRecords records;
    test::VirtualClock clock;
    test::ScriptedPortFactory ports{clock};
    test::MessageRecorder messages;
    test::PanelRecorder panel;
    test::StatusBarRecorder statusBar;

    std::unique_ptr<COnlineModelDlg> open() {
        auto dialog = std::make_unique<COnlineModelDlg>(
            nullptr, records, LinkEnvironment{ports, clock, messages}, panel, statusBar);
        dialog->show();
        return dialog;
    }
};

QAbstractButton* button(QDialog& dialog, int id) {
    return dialog.findChild<QAbstractButton*>(QString::number(id));
}

void click(QDialog& dialog, int id) {
    QAbstractButton* b = button(dialog, id);
    QVERIFY2(b != nullptr, qPrintable(QStringLiteral("no control %1").arg(id)));
    b->click();  // as a mouse click does: nothing on a disabled button
}

}  // namespace

class OnlineModelDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsCarryTheirResourceIdsAndStartStates() {
        Rig rig;
        auto dialog = rig.open();
        QCOMPARE(dialog->objectName(), QStringLiteral("131"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Online Model Set"));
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

    void directReadInformationSelectsTheFoundModule() {
        Rig rig;
        auto dialog = rig.open();
        rig.ports.line().answer(
            bytesOf("\x06"
                    "41"
                    "25"));
        click(*dialog, online_dialog::kReadInformation);
        QCOMPARE(rig.messages.texts(), (std::vector<std::string>{"A TA40-PX1 module is found"}));
        QVERIFY(dialog->isControlEnabled(online_dialog::kModuleGroup));
        QVERIFY(dialog->isControlEnabled(online_dialog::kPulse1));
        QVERIFY(button(*dialog, online_dialog::kPulse1)->isChecked());
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{0, 0, -1}));
        QCOMPARE(rig.records.model.moduleTypeCode, std::uint16_t{3});
        QVERIFY(!rig.ports.line().isOpen());

        click(*dialog, online_dialog::kOk);
        QCOMPARE(dialog->result(), int{QDialog::Accepted});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rig.statusBar.text(StatusPane::CpuType), std::string("    TA40"));
        QCOMPARE(rig.statusBar.text(StatusPane::ModuleKind), std::string("  Pulse 1"));
        QCOMPARE(rig.statusBar.text(StatusPane::SlotOrVersion), std::string("버전 : 2.5"));
        QVERIFY(!rig.panel.isEnabled(PanelControl::YCheck));
        QVERIFY(rig.panel.isEnabled(PanelControl::XCheck));
        QVERIFY(rig.records.model.onlineSelected);
    }

    void viaCpuReadInformationEnablesTheModuleSlotsAndOkNeedsOne() {
        Rig rig;
        auto dialog = rig.open();
        click(*dialog, online_dialog::kPlcViaCpu);
        rig.ports.line().answer(bytesOf("\x06j3A10\x04"));
        rig.ports.line().answer(test::slotScanReply({2, 7}));
        click(*dialog, online_dialog::kReadInformation);
        QCOMPARE(rig.records.model.accessPath, AccessPath::ViaCpu);
        QCOMPARE(rig.ports.line().openedSettings().baudRate, 38400);
        QVERIFY(rig.messages.texts().empty());
        QVERIFY(dialog->isControlEnabled(online_dialog::kSlotGroup));
        for (int slot = 0; slot < 12; ++slot) {
            QCOMPARE(dialog->isControlEnabled(1023 + slot), slot == 2 || slot == 7);
        }
        QVERIFY(!dialog->isControlEnabled(online_dialog::kPulse1));
        QVERIFY(dialog->isControlEnabled(online_dialog::kPulse2));
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 1, -1}));

        click(*dialog, online_dialog::kOk);
        QVERIFY(dialog->isVisible());
        QCOMPARE(rig.messages.texts().size(), std::size_t{1});
        QCOMPARE(rig.messages.texts()[0], std::string(text(TextId::OnlineSelectSlot)));

        click(*dialog, online_dialog::slotButton(7));
        click(*dialog, online_dialog::kOk);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int{QDialog::Accepted});
        QCOMPARE(rig.records.model.slot, 7);
        QCOMPARE(rig.statusBar.text(StatusPane::CpuType), std::string("    TC100"));
        QCOMPARE(rig.statusBar.text(StatusPane::SlotOrVersion), std::string("   Slot 7"));
        QCOMPARE(rig.statusBar.text(StatusPane::Version), std::string("버전 : 1.0"));
    }

    void aDisabledButtonCannotBePicked() {
        Rig rig;
        auto dialog = rig.open();
        click(*dialog, online_dialog::slotButton(3));
        QCOMPARE(dialog->shownIndexes().slot, -1);
    }

    void reopeningShowsTheLastSelection() {
        Rig rig;
        rig.records.model.accessPath = AccessPath::ViaCpu;
        rig.records.model.onlineSelected = true;
        rig.records.model.moduleKind = 1;
        rig.records.model.slot = 4;
        auto dialog = rig.open();
        QCOMPARE(dialog->shownIndexes(), (OnlineDialogIndexes{1, 1, 4}));
        QVERIFY(dialog->isControlEnabled(online_dialog::kModuleGroup));
        QVERIFY(dialog->isControlEnabled(online_dialog::kPulse2));
        QVERIFY(dialog->isControlEnabled(online_dialog::slotButton(4)));
        QVERIFY(!dialog->isControlEnabled(online_dialog::kSlotGroup));
    }

    void cancelAndTheCloseButtonWithdrawTheOnlineSelection() {
        for (bool viaCloseButton : {false, true}) {
            Rig rig;
            rig.records.model.onlineSelected = true;
            auto dialog = rig.open();
            if (viaCloseButton) {
                dialog->close();
            } else {
                click(*dialog, online_dialog::kCancel);
            }
            QCOMPARE(dialog->result(), int{QDialog::Rejected});
            QVERIFY(!rig.records.model.onlineSelected);
            QVERIFY(rig.statusBar.texts.empty());
        }
    }

    void aFailedDetectionKeepsTheDialogOpen() {
        Rig rig;
        auto dialog = rig.open();
        rig.ports.line().setOpenFails(true);
        click(*dialog, online_dialog::kReadInformation);
        QCOMPARE(rig.messages.texts(),
                 (std::vector<std::string>{std::string(text(TextId::NoCommunication))}));
        QVERIFY(dialog->isVisible());
        QVERIFY(!rig.records.model.onlineSelected);
    }
};

}  // namespace axiora

QTEST_MAIN(axiora::OnlineModelDialogTest)
#include "online_model_dialog_qtest.moc"
