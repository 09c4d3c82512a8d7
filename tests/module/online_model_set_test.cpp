// The Online Model Set dialog's logic: its start from the last selection, "Read Information" on the
// path of the dialog, a Read Information cancelled before one of its exchanges, and "OK" / "CANCEL"
// with what "OK" hands the status bar and the command panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "detection_fixture.h"
#include "interfaces/cancel_request.h"
#include "module/online_model_set.h"
#include "resources/strings.h"
#include "support/cancel_checks.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::CancelAt;
using Texts = std::vector<std::string>;

class OnlineModelSetTest : public test::DetectionFixture {
  protected:
    OnlineModelSet dialog{records, LinkEnvironment{ports, clock, messages}, controls};
};

// What "OK" shows: the panes of the selection, the axis controls of the module enabled (and for a
// one-axis module "Y " unchecked, its Y controls disabled) and the nine value fields enabled; no
// button is captioned and pane 0 and 1 keep their texts.
PanelState confirmedPanel(bool twoAxes, SelectionPanes panes) {
    PanelState shown;
    shown.selectionPanes = std::move(panes);
    shown.enable(PanelControl::XCheck, true).enable(PanelControl::XCmd, true);
    shown.enable(PanelControl::YCheck, twoAxes).enable(PanelControl::YCmd, twoAxes);
    if (!twoAxes) {
        shown.check(PanelControl::YCheck, false);
    }
    for (PanelControl field : kPanelFields) {
        shown.enable(field, true);
    }
    return shown;
}

TEST_F(OnlineModelSetTest, StartWithoutADetectionSelectsOnlyThePlcType) {
    records.model.accessPath = AccessPath::ViaCpu;
    dialog.start();
    EXPECT_EQ(controls.shown, (OnlineDialogIndexes{1, -1, -1}));
    EXPECT_FALSE(controls.isEnabled(OnlineControl::ModuleGroup));
    EXPECT_FALSE(controls.isEnabled(OnlineControl::Pulse1));
}

TEST_F(OnlineModelSetTest, StartAfterADetectionShowsTheLastSelection) {
    struct Case {
        AccessPath path;
        std::uint8_t kind;
        std::int32_t slot;
        OnlineControl enabledModule;
        int enabledSlot;  // -1: none
        OnlineDialogIndexes shown;
    };
    const Case cases[] = {
        {AccessPath::Direct, 0, 0, OnlineControl::Pulse1, -1, {0, 0, -1}},
        {AccessPath::Direct, 3, 0, OnlineControl::Pulse2, -1, {0, 3, -1}},
        {AccessPath::ViaCpu, 1, 4, OnlineControl::Pulse2, 4, {1, 1, 4}},
        {AccessPath::ViaCpu, 1, 11, OnlineControl::Pulse2, 11, {1, 1, 11}},
        // The invalid slot mark enables "Slot 11" but selects no slot.
        {AccessPath::ViaCpu, 1, kInvalidSlot, OnlineControl::Pulse2, 11, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        test::DialogControlsRecorder fresh;
        records.model.accessPath = c.path;
        records.model.moduleKind = c.kind;
        records.model.slot = c.slot;
        records.model.onlineSelected = true;
        OnlineModelSet logic(records, LinkEnvironment{ports, clock, messages}, fresh);
        logic.start();
        EXPECT_EQ(fresh.shown, c.shown) << "slot " << c.slot;
        EXPECT_TRUE(fresh.isEnabled(OnlineControl::ModuleGroup));
        EXPECT_TRUE(fresh.isEnabled(c.enabledModule));
        for (int slot = 0; slot < 12; ++slot) {
            EXPECT_EQ(fresh.isEnabled(online_dialog::slotButton(slot)), slot == c.enabledSlot) << slot;
        }
    }
}

TEST_F(OnlineModelSetTest, ReadInformationTakesThePathFromTheDialogAndClosesItsLink) {
    dialog.start();
    // Picked after start(), which sets the PLC type from the records.
    controls.pickPlcType(1);
    line().answer(test::cpuIdentificationReply("5F"));
    line().answer(test::slotScanReply({3}));
    dialog.readInformation();
    EXPECT_EQ(records.model.accessPath, AccessPath::ViaCpu);
    // The scan found one module, so slot 3 is selected without the user picking it.
    EXPECT_EQ(dialog.indexes(), (OnlineDialogIndexes{1, 1, 3}));
    EXPECT_FALSE(line().isOpen());
    // The whole read, both exchanges, goes through one port.
    EXPECT_EQ(ports.created(), 1);
    // The path stays changed even when the dialog is then cancelled.
    dialog.cancel();
    EXPECT_EQ(records.model.accessPath, AccessPath::ViaCpu);
    EXPECT_FALSE(records.model.onlineSelected);
}

TEST_F(OnlineModelSetTest, ReadInformationClosesItsLinkAfterAFailureToo) {
    dialog.start();
    dialog.readInformation();  // nothing answers
    EXPECT_EQ(messages.texts(), (Texts{std::string(text(TextId::NoCommunication))}));
    EXPECT_FALSE(line().isOpen());
}

// A confirmed selection is in force; the user picks the other path, reads, and cancels. What the
// first reply told (the CPU, the version) is not kept either, and the buttons the direct path turns
// off before its exchange come back.
TEST(OnlineModelSetCancelTest, ACancelledReadInformationChangesNothingAndSaysHowFarItCame) {
    struct Case {
        const char* name;
        AccessPath picked;
        int cancelAt;
        std::size_t written;
        std::string report;
    };
    const Case cases[] = {
        {"via the CPU, before the slot scan", AccessPath::ViaCpu, 2, 1,
         "Read Information: 1 of 2 exchanges made; nothing changed"},
        {"via the CPU, before the identification", AccessPath::ViaCpu, 1, 0,
         "Read Information: 0 of 2 exchanges made; nothing changed"},
        {"direct, before the identification", AccessPath::Direct, 1, 0,
         "Read Information: 0 of 1 exchanges made; nothing changed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualClock clock;
        test::ScriptedPortFactory ports{clock};
        test::MessageRecorder messages;
        test::DialogControlsRecorder controls;
        SharedRecords records;
        const bool toCpu = c.picked == AccessPath::ViaCpu;
        records.model.onlineSelected = true;
        records.model.accessPath = toCpu ? AccessPath::Direct : AccessPath::ViaCpu;
        records.model.slot = 4;
        records.model.moduleKind = toCpu ? 0 : 1;
        records.model.versionText = "2.5";
        records.model.cpuKind = CpuKind::Ta60;
        records.comm.baudIndex = toCpu ? kDirectBaudIndex : kCpuBaudIndex;
        const ModelSelection before = records.model;
        OnlineModelSet logic(records, LinkEnvironment{ports, clock, messages}, controls);
        logic.start();
        controls.pickPlcType(toCpu ? 1 : 0);
        ports.line().answer(toCpu ? test::cpuIdentificationReply("3A", '4', '7')
                                  : test::directIdentificationReply('4', '2'));
        ports.line().answer(test::slotScanReply({3}));

        CancelAt cancel(c.cancelAt);
        logic.readInformation(&cancel);

        EXPECT_EQ(messages.texts(), Texts{c.report});
        EXPECT_EQ(ports.line().writes().size(), c.written);
        EXPECT_FALSE(ports.line().isOpen());
        EXPECT_TRUE(records.model == before);
        EXPECT_EQ(records.comm.baudIndex, toCpu ? kDirectBaudIndex : kCpuBaudIndex);
        EXPECT_TRUE(controls.isEnabled(toCpu ? OnlineControl::Pulse1 : OnlineControl::Pulse2));
        if (!toCpu) {
            EXPECT_TRUE(controls.isEnabled(online_dialog::slotButton(4)));
        }
        EXPECT_EQ(logic.indexes().plcType, toCpu ? 1 : 0);
    }
}

TEST_F(OnlineModelSetTest, OkViaCpuShowsTheSlotAndVersionPanes) {
    records.model.accessPath = AccessPath::ViaCpu;
    records.model.offlineSelected = true;
    dialog.start();
    line().answer(test::cpuIdentificationReply("3A", '1', '0'));
    line().answer(test::slotScanReply({2, 7}));
    dialog.readInformation();

    EXPECT_EQ(dialog.ok(), std::nullopt);
    EXPECT_EQ(messages.texts(),
              (Texts{"1. Select Slot No.\n2. Is the communication cable connected correctly?\n3. "
                     "Press the 'X', if you want to exit."}));

    messages.clear();
    controls.pickSlot(7);
    EXPECT_EQ(dialog.ok(), confirmedPanel(true, SelectionPanes{"    TC100", "  Pulse 2", "   Slot 7",
                                                               "버전 : 1.0", true}));
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(records.model.slot, 7);
    EXPECT_FALSE(records.model.offlineSelected);
}

TEST_F(OnlineModelSetTest, OkViaCpuShowsTa60ForCpuKindZero) {
    records.model.accessPath = AccessPath::ViaCpu;
    dialog.start();
    line().answer(test::cpuIdentificationReply("5F"));
    line().answer(test::slotScanReply({0}));
    dialog.readInformation();
    const std::optional<PanelState> shown = dialog.ok();
    ASSERT_TRUE(shown && shown->selectionPanes);
    EXPECT_EQ(shown->selectionPanes->cpuType, "    TA60");
    EXPECT_EQ(shown->selectionPanes->slotOrVersion, "   Slot 0");
}

// On the direct path pane 4 keeps its style (it shows the version only where a via-CPU "OK" once
// made it a normal pane) and pane 5 is not written.
TEST_F(OnlineModelSetTest, OkDirectShowsTheDetectedTexts) {
    dialog.start();
    line().answer(test::directIdentificationReply('7', '2', '4', '0'));
    dialog.readInformation();
    messages.clear();
    EXPECT_EQ(dialog.ok(), confirmedPanel(true, SelectionPanes{"TB40(TC500)", "  Pulse 2", "버전 : 4.0",
                                                               std::nullopt, false}));
}

TEST_F(OnlineModelSetTest, OkDirectWithoutAModuleKeepsTheDialogOpen) {
    dialog.start();
    line().answer(test::directIdentificationReply('9', '9'));
    dialog.readInformation();
    messages.clear();
    EXPECT_EQ(dialog.ok(), std::nullopt);
    EXPECT_EQ(
        messages.texts(),
        (Texts{
            "1. Is the communication cable connected correctly?\n2. Press the 'X', if you want to exit."}));
}

TEST_F(OnlineModelSetTest, OkOfAOneAxisModuleTurnsTheYControlsOff) {
    records.monitor.ySelected = true;
    dialog.start();
    line().answer(test::directIdentificationReply('4', '1'));
    dialog.readInformation();
    EXPECT_EQ(dialog.ok(), confirmedPanel(false, SelectionPanes{"    TA40", "  Pulse 1", "버전 : 2.5",
                                                                std::nullopt, false}));
    EXPECT_FALSE(records.monitor.ySelected);
}

TEST_F(OnlineModelSetTest, OkFollowsThePlcButtonAsItIsNow) {
    dialog.start();
    line().answer(test::directIdentificationReply('4', '2'));
    dialog.readInformation();
    messages.clear();
    controls.pickPlcType(1);  // switched after the detection: "OK" asks for a slot
    EXPECT_EQ(dialog.ok(), std::nullopt);
    EXPECT_EQ(messages.texts().size(), 1U);
    EXPECT_EQ(records.model.accessPath, AccessPath::Direct);
}

TEST_F(OnlineModelSetTest, CancelWithdrawsTheOnlineSelection) {
    dialog.start();
    line().answer(test::directIdentificationReply('4', '2'));
    dialog.readInformation();
    ASSERT_TRUE(dialog.ok());
    OnlineModelSet again(records, LinkEnvironment{ports, clock, messages}, controls);
    again.start();
    again.cancel();
    EXPECT_FALSE(records.model.onlineSelected);
}

}  // namespace
}  // namespace axiora
