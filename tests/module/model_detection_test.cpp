// DetectModule on both paths: the requests byte for byte, every row of the decision table, the CPU
// check and slot scan, each failure's message and what each outcome leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detection_fixture.h"
#include "resources/strings.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::DetectionFixture;
using Texts = std::vector<std::string>;

const std::string kNoCommunication{text(TextId::NoCommunication)};
const std::string kCannotTransmit{"Can not transmit data"};

// ---- direct path ----

struct RowCase {
    const char* name;
    // The two characters the reply carries pick the row together: '3' with '1' is a pulse module,
    // '3' with '2' an analog one.
    char first;
    char second;
    int moduleIndex;
    OnlineControl enabledButton;
    const char* cpuText;
    const char* kindText;
    std::uint16_t typeCode;
    const char* message;
};

class DecisionTableTest : public DetectionFixture, public testing::WithParamInterface<RowCase> {};

TEST_P(DecisionTableTest, ARowNamesTheModule) {
    const RowCase& c = GetParam();
    // 99 is no row's own code, so it shows both that a row writes its code and that the M90-PX1
    // row leaves the old one.
    records.model.moduleTypeCode = 99;
    line().answer(test::directIdentificationReply(c.first, c.second));
    detect(AccessPath::Direct);

    // The literal is split after \x11 because a hex escape takes in every hex digit that follows
    // it, and the F, D and A would be read as part of it.
    EXPECT_EQ(line().writes(), (std::vector<Bytes>{bytesOf("\x05\x11"
                                                           "FDAA027F")}));
    // The direct path opens at 9600 and leaves index 5 in the shared communication record; the
    // via-CPU path uses 38400 and index 7.
    EXPECT_EQ(line().openedSettings().baudRate, 9600);
    EXPECT_EQ(records.comm.baudIndex, 5);
    EXPECT_EQ(messages.texts(), (Texts{c.message}));
    EXPECT_EQ(indexes.module, c.moduleIndex);
    EXPECT_EQ(controls.shown.module, c.moduleIndex);
    EXPECT_TRUE(controls.isEnabled(OnlineControl::ModuleGroup));
    EXPECT_TRUE(controls.isEnabled(c.enabledButton));
    EXPECT_EQ(records.model.cpuTypeText, c.cpuText);
    EXPECT_EQ(records.model.moduleKindText, c.kindText);
    EXPECT_EQ(records.model.moduleTypeCode, c.typeCode);
    EXPECT_EQ(records.model.moduleKind, c.moduleIndex);
    EXPECT_TRUE(records.model.onlineSelected);
    EXPECT_EQ(records.model.versionText, "2.5");
    // Code 0 occurs in the M90-PX2 row alone, so the mark is expected there and must be absent for
    // the other rows.
    EXPECT_EQ(records.model.m90Px2, c.typeCode == 0);
    EXPECT_FALSE(line().isOpen());
}

// Expected values are spelled out, not read from the table under test, so a changed row fails its
// case. Module index 1 is shared by five rows, which the CPU text and the type code tell apart.
INSTANTIATE_TEST_SUITE_P(EveryRow, DecisionTableTest,
                         testing::Values(RowCase{"Ta40Px1", '4', '1', 0, OnlineControl::Pulse1, "    TA40",
                                                 "  Pulse 1", 3, "A TA40-PX1 module is found"},
                                         RowCase{"M40Px2", '4', '2', 1, OnlineControl::Pulse2, "    TA40",
                                                 "  Pulse 2", 4, "A M40-PX2 module is found"},
                                         RowCase{"M30Px1", '3', '1', 1, OnlineControl::Pulse2, "    TA30",
                                                 "  Pulse 2", 11, "A M30-PX1 module is found"},
                                         RowCase{"M30Ax2", '3', '2', 3, OnlineControl::Analog, "    TA30",
                                                 "   Analog  ", 2, "A M30-AX2 module is found"},
                                         RowCase{"M90Px2", '3', '0', 1, OnlineControl::Pulse2, "TC900",
                                                 "  Pulse 2", 0, "A M90-PX2 module is found"},
                                         // The M90-PX1 row sets no code: the one before stays.
                                         RowCase{"M90Px1", '6', '1', 1, OnlineControl::Pulse2, "TB30(TC900)",
                                                 "  Pulse 2", 99, "A M90-PX1 module is found"},
                                         RowCase{"M90Ax2", '6', '2', 3, OnlineControl::Analog, "TB30(TC900)",
                                                 "   Analog  ", 7, "A M90-AX2 module is found"},
                                         RowCase{"M50Px1", '7', '1', 0, OnlineControl::Pulse1, "TB40(TC500)",
                                                 "  Pulse 1", 8, "A M50-PX1 module is found"},
                                         RowCase{"M50Px2", '7', '2', 1, OnlineControl::Pulse2, "TB40(TC500)",
                                                 "  Pulse 2", 10, "A M50-PX2 module is found"}),
                         [](const testing::TestParamInfo<RowCase>& p) { return std::string(p.param.name); });

TEST_F(DetectionFixture, DirectDetectionDisablesTheSlotsAndPulseButtonsFirst) {
    // Switched on beforehand, so that finding them off afterwards proves that detection did it and
    // not that they started that way.
    for (OnlineControl id : {OnlineControl::SlotGroup, online_dialog::slotButton(0),
                             online_dialog::slotButton(11), OnlineControl::Pulse1, OnlineControl::Pulse2}) {
        controls.enableControl(id, true);
    }
    // The reply names an analog module, since a pulse module would switch its own button back on
    // and hide the earlier disabling.
    line().answer(test::directIdentificationReply('3', '2'));
    detect(AccessPath::Direct);
    EXPECT_FALSE(controls.isEnabled(OnlineControl::SlotGroup));
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_FALSE(controls.isEnabled(online_dialog::slotButton(slot)));
    }
    EXPECT_FALSE(controls.isEnabled(OnlineControl::Pulse1));
    EXPECT_FALSE(controls.isEnabled(OnlineControl::Pulse2));
    EXPECT_TRUE(controls.isEnabled(OnlineControl::Analog));
}

TEST_F(DetectionFixture, TheM90Px2MarkOutlivesLaterDetections) {
    line().answer(test::directIdentificationReply('3', '0'));
    detect(AccessPath::Direct);
    // The second module replaces the type code with 10 but leaves the mark set, so the mark alone
    // does not describe the module detected last.
    line().answer(test::directIdentificationReply('7', '2'));
    detect(AccessPath::Direct);
    EXPECT_EQ(records.model.moduleTypeCode, 10);
    EXPECT_TRUE(records.model.m90Px2);
}

TEST_F(DetectionFixture, AnUnlistedPairStillEndsTheDetection) {
    records.model.moduleKind = 3;
    records.model.cpuTypeText = "before";
    line().answer(test::directIdentificationReply('9', '9', '3', '1'));
    detect(AccessPath::Direct);
    EXPECT_EQ(messages.texts(), (Texts{std::string(text(TextId::DetectCpuNotSupported))}));
    // The reply itself was accepted, so the online flag is set and the version taken; what a row
    // would supply, such as the CPU text, keeps its old value.
    EXPECT_TRUE(records.model.onlineSelected);
    // No module button is selected: the kind stays as it was.
    EXPECT_EQ(indexes.module, -1);
    EXPECT_EQ(records.model.moduleKind, 3);
    EXPECT_EQ(records.model.cpuTypeText, "before");
    EXPECT_EQ(records.model.versionText, "3.1");
}

TEST_F(DetectionFixture, AnUnlistedPairTakesTheKindOfTheStillSelectedButton) {
    // The stored kind is taken from the dialog's index even when no row matched: the preselected 0
    // replaces the stored 1, whereas an index of -1 in the test above changes nothing.
    indexes.module = 0;
    records.model.moduleKind = 1;
    line().answer(test::directIdentificationReply('9', '9'));
    detect(AccessPath::Direct);
    EXPECT_EQ(records.model.moduleKind, 0);
}

struct FailureCase {
    const char* name;
    AccessPath path;
    // Steps 3 and 4 are used with the via-CPU path, as the direct path makes a single exchange.
    int failAt;  // 0 open, 1 first write, 2 first reply (silence), 3 second write, 4 second reply
    Texts shown;
};

class DetectionFailureTest : public DetectionFixture, public testing::WithParamInterface<FailureCase> {};

TEST_P(DetectionFailureTest, EachFailureShowsItsOneMessageAndLeavesTheSelection) {
    const FailureCase& c = GetParam();
    records.model.moduleKind = 3;
    records.model.onlineSelected = false;
    records.model.versionText = "9.9";
    const bool viaCpu = c.path == AccessPath::ViaCpu;
    int writes = 0;
    line().onWrite = [&](const Bytes&) {
        ++writes;
        // The first request is answered unless its silence is the case being tried. The second
        // gets no reply, which is what makes step 4 a silence.
        if (writes == 1 && c.failAt != 2) {
            line().after(
                0, viaCpu ? test::cpuIdentificationReply("5F") : test::directIdentificationReply('4', '1'));
        }
        // Turned on from inside the first write, so that write and its reply still succeed and the
        // slot scan request is the one that fails.
        if (writes == 1 && c.failAt == 3) {
            line().setWriteFails(true);
        }
    };
    line().setOpenFails(c.failAt == 0);
    line().setWriteFails(c.failAt == 1);
    detect(c.path);

    EXPECT_EQ(messages.texts(), c.shown);
    EXPECT_FALSE(records.model.onlineSelected);
    EXPECT_EQ(records.model.moduleKind, 3);
    // The index is expected even when the port fails to open, so it is set before the opening is
    // tried and remains after a failure.
    EXPECT_EQ(records.comm.baudIndex, viaCpu ? 7 : 5);
    // The version is taken once an identification reply has been accepted.
    EXPECT_EQ(records.model.versionText, c.failAt >= 3 ? "1.0" : "9.9");
    EXPECT_FALSE(line().isOpen());
}

// An unopened port and silence both read as no communication; a failed write has its own message,
// whichever request it hits.
INSTANTIATE_TEST_SUITE_P(
    Failures, DetectionFailureTest,
    testing::Values(FailureCase{"DirectOpen", AccessPath::Direct, 0, {kNoCommunication}},
                    FailureCase{"DirectWrite", AccessPath::Direct, 1, {kCannotTransmit}},
                    FailureCase{"DirectSilence", AccessPath::Direct, 2, {kNoCommunication}},
                    FailureCase{"CpuOpen", AccessPath::ViaCpu, 0, {kNoCommunication}},
                    FailureCase{"CpuWrite", AccessPath::ViaCpu, 1, {kCannotTransmit}},
                    FailureCase{"CpuSilence", AccessPath::ViaCpu, 2, {kNoCommunication}},
                    FailureCase{"SlotScanWrite", AccessPath::ViaCpu, 3, {kCannotTransmit}},
                    FailureCase{"SlotScanSilence", AccessPath::ViaCpu, 4, {kNoCommunication}}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// The code '3' is shown as the hex value of its character, 33; the three zeros after it do not
// reach the message.
TEST_F(DetectionFixture, ADirectNakShowsOnlyItsCode) {
    line().answer(
        bytesOf("\x15"
                "3"
                "000"));
    detect(AccessPath::Direct);
    EXPECT_EQ(messages.texts(), (Texts{"Received NAK from PLC.\n\tError Code : 33"}));
    EXPECT_FALSE(records.model.onlineSelected);
    EXPECT_EQ(records.model.versionText, "");
}

// ---- via-CPU path ----

TEST_F(DetectionFixture, ViaCpuChecksTheCpuThenScansTheSlots) {
    // CPU code 3A gives Tc100, while 5F in the tests below gives Ta60. The replies are queued in
    // the order of the requests, identification before slot scan.
    line().answer(test::cpuIdentificationReply("3A", '1', '0'));
    line().answer(test::slotScanReply({2, 7}));
    detect(AccessPath::ViaCpu);

    // In both requests the two characters before \x03 equal the low byte, in hex, of the sum of
    // the characters between \x02 and them: j is 6A, and rR00000018 adds up to 24D, which leaves
    // 4D.
    EXPECT_EQ(line().writes(), (std::vector<Bytes>{bytesOf("\x02j6A\x03"), bytesOf("\x02rR000000184D\x03")}));
    EXPECT_EQ(line().openedSettings().baudRate, 38400);
    EXPECT_EQ(records.comm.baudIndex, 7);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(records.model.cpuKind, CpuKind::Tc100);
    EXPECT_EQ(records.model.versionText, "1.0");
    EXPECT_TRUE(controls.isEnabled(OnlineControl::SlotGroup));
    for (int slot = 0; slot < 12; ++slot) {
        EXPECT_EQ(controls.isEnabled(online_dialog::slotButton(slot)), slot == 2 || slot == 7) << slot;
    }
    EXPECT_EQ(records.model.lastFoundSlot, 7);
    EXPECT_EQ(indexes.slot, -1);  // two found: the user picks
    EXPECT_EQ(records.model.moduleTypeCode, 13);
    EXPECT_TRUE(controls.isEnabled(OnlineControl::Pulse2));
    EXPECT_FALSE(controls.isEnabled(OnlineControl::Pulse1));
    // Index 1 is also the result when no slot holds a module, so on this path it does not depend
    // on what the scan finds.
    EXPECT_EQ(indexes.module, 1);
    EXPECT_EQ(controls.shown.module, 1);
    EXPECT_EQ(records.model.moduleKind, 1);
    EXPECT_TRUE(records.model.onlineSelected);
    EXPECT_FALSE(line().isOpen());
}

TEST_F(DetectionFixture, ASingleModuleSlotIsSelected) {
    line().answer(test::cpuIdentificationReply("5F", '2', '3'));
    line().answer(test::slotScanReply({5}));
    detect(AccessPath::ViaCpu);
    EXPECT_EQ(records.model.cpuKind, CpuKind::Ta60);
    EXPECT_EQ(records.model.versionText, "2.3");
    // With exactly one slot found, detection selects it in both the stored index and the shown
    // control; with two, it leaves the index at -1.
    EXPECT_EQ(indexes.slot, 5);
    EXPECT_EQ(controls.shown.slot, 5);
    EXPECT_EQ(records.model.lastFoundSlot, 5);
}

TEST_F(DetectionFixture, NoModuleInAnySlotStillEndsTheDetection) {
    // Seeded to show that an empty scan leaves the slot of an earlier detection in place, so
    // lastFoundSlot does not tell whether this scan found anything.
    records.model.lastFoundSlot = 4;
    line().answer(test::cpuIdentificationReply("5F"));
    line().answer(test::slotScanReply({}));
    detect(AccessPath::ViaCpu);
    EXPECT_EQ(messages.texts(), (Texts{"Can't find a Axiora Module on any slot."}));
    EXPECT_FALSE(controls.isEnabled(OnlineControl::SlotGroup));
    EXPECT_EQ(records.model.lastFoundSlot, 4);
    // The flag marks a detection that ran to its end, not a module that was found.
    EXPECT_TRUE(records.model.onlineSelected);
    EXPECT_EQ(records.model.moduleKind, 1);
}

TEST_F(DetectionFixture, AShortSlotScanReportsOnlyTheEntriesItHolds) {
    line().answer(test::cpuIdentificationReply("5F"));
    // The reply holds ten characters at four per slot: 0000 for slot 0, B900 for slot 1 and B9,
    // half an entry, for slot 2. The half entry is dropped although it begins like a found one,
    // which leaves a single slot to select.
    line().answer(
        bytesOf("\x06r"
                "0000B900B9\x04"));  // slot 1 whole, slot 2 cut short
    detect(AccessPath::ViaCpu);
    EXPECT_TRUE(controls.isEnabled(online_dialog::slotButton(1)));
    EXPECT_FALSE(controls.isEnabled(online_dialog::slotButton(2)));
    EXPECT_EQ(indexes.slot, 1);
}

TEST_F(DetectionFixture, AnUnknownCpuStopsBeforeTheSlotScan) {
    // Seeded to show that the rejected code 4A does not overwrite the CPU kind of an earlier
    // detection.
    records.model.cpuKind = CpuKind::Tc100;
    line().answer(test::cpuIdentificationReply("4A"));
    detect(AccessPath::ViaCpu);
    EXPECT_EQ(messages.texts(), (Texts{"Current PLC type is not TA60(A, B, or C)"}));
    EXPECT_EQ(line().writes().size(), 1U);
    EXPECT_EQ(records.model.cpuKind, CpuKind::Tc100);
    EXPECT_FALSE(records.model.onlineSelected);
}

TEST_F(DetectionFixture, AnIdentificationTooShortForTheCpuNamesNoCpu) {
    // The code 5F is present but the version digits that normally follow it are absent, and the
    // reply is reported as an unsupported CPU, not as a format error.
    line().answer(bytesOf("\x06j5F\x04"));
    detect(AccessPath::ViaCpu);
    EXPECT_EQ(messages.texts(), (Texts{"Current PLC type is not TA60(A, B, or C)"}));
    EXPECT_EQ(records.model.versionText, "");
}

TEST_F(DetectionFixture, WrongTagsAndNaksStopWithTheCheckMessage) {
    struct Case {
        Bytes identification;
        // Left empty where the identification already stops the detection; the expected count of
        // writes is then 1, and 2 where the slot scan was sent.
        Bytes scan;
        Texts shown;
        std::size_t writes;
    };
    // Lower-case j and r are the expected tags, so J and R are refused. The NAK code \x85 is shown
    // sign-extended as FF85, while '1', which is below 80 hex, is shown as 31.
    const Case cases[] = {
        {bytesOf("\x06J5F10\x04"), {}, {"The format of received frame is wrong"}, 1},
        {bytesOf("\x15\x85\x04"), {}, {"Received NAK from PLC.\n\tError Code : FF85"}, 1},
        {test::cpuIdentificationReply("5F"),
         bytesOf("\x06R0000\x04"),
         {"The format of received frame is wrong"},
         2},
        {test::cpuIdentificationReply("5F"),
         bytesOf("\x15"
                 "1\x04"),
         {"Received NAK from PLC.\n\tError Code : 31"},
         2},
    };
    for (const Case& c : cases) {
        // Each case gets its own set instead of the fixture's, so that requests and messages of
        // one case cannot count in the exact comparisons of the next. The clock comes first
        // because the ports are built on it.
        test::VirtualClock localClock;
        test::ScriptedPortFactory localPorts(localClock);
        test::MessageRecorder shown;
        SharedRecords local;
        test::DialogControlsRecorder localControls;
        OnlineDialogIndexes localIndexes;
        localPorts.line().answer(c.identification);
        if (!c.scan.empty()) {
            localPorts.line().answer(c.scan);
        }
        CSerialLink link(local.comm, LinkEnvironment{localPorts, localClock, shown});
        DetectionSite site{local.model, local.comm, shown, localControls, localIndexes};
        DetectModule(site, link, AccessPath::ViaCpu);
        EXPECT_EQ(shown.texts(), c.shown);
        EXPECT_EQ(localPorts.line().writes().size(), c.writes);
        EXPECT_FALSE(local.model.onlineSelected);
    }
}

}  // namespace
}  // namespace axiora
