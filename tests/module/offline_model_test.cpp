// The Offline Model Set's "OK": the module kind it records, when it resets the data set (a kind that
// differs from the previous offline kind) and when it keeps it, the flags it sets and leaves, and the
// command-panel controls it locks.
#include "module/offline_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/module_images.h"
#include "support/message_recorder.h"

namespace axiora {
namespace {

// A data set the user has worked on: one changed value in each of the three tables.
void editDataSet(AxisDataSet& data) {
    data.params(Axis::X).accelerationTime = 250;
    data.params(Axis::Y).zone3End = 77;
    data.steps(Axis::Y)[299].address = 1234;
    data.steps(Axis::X)[0].flags = kStepValid;
    data.speeds[127] = 20000;
}

bool isEdited(const AxisDataSet& data) {
    return data.params(Axis::X).accelerationTime == 250 && data.params(Axis::Y).zone3End == 77 &&
           data.steps(Axis::Y)[299].address == 1234 && data.steps(Axis::X)[0].flags == kStepValid &&
           data.speeds[127] == 20000;
}

bool isReset(const AxisDataSet& data) {
    const AxisDataSet start = makeDefaultDataSet();
    const auto bytes = dataSetBytes(data);
    const auto expected = dataSetBytes(start);
    return std::equal(bytes.begin(), bytes.end(), expected.begin());
}

class OfflineModelTest : public ::testing::Test {
  protected:
    OfflineOutcome confirm(int index) { return confirmOfflineModel(index, records); }

    SharedRecords records;
};

// One "OK" after an earlier history of offline kinds, with the data set edited just before it.
struct KindCase {
    const char* name;
    std::vector<int> earlier;  // indexes confirmed before, in order
    int index;                 // the radio index of this "OK"
    std::uint8_t kind;         // the module kind it records
    bool reset;
};

class OfflineKindTest : public OfflineModelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(OfflineKindTest, ResetsOnlyWhenTheKindDiffersFromThePreviousOfflineKind) {
    const KindCase& c = GetParam();
    for (int earlier : c.earlier) {
        confirm(earlier);
    }
    editDataSet(records.data);
    // The dialog asks exactly before the "OK"s that reset the edited data set.
    EXPECT_EQ(offlineOkDiscardsData(c.index, records), c.reset);

    const OfflineOutcome outcome = confirm(c.index);

    EXPECT_EQ(outcome.moduleKind, c.kind);
    EXPECT_EQ(outcome.dataSetReset, c.reset);
    EXPECT_EQ(records.model.moduleKind, c.kind);
    EXPECT_EQ(records.model.previousOfflineKind, c.kind);
    EXPECT_TRUE(records.model.offlineSelected);
    if (c.reset) {
        EXPECT_TRUE(isReset(records.data)) << "defaults, empty position and speed tables";
    } else {
        EXPECT_TRUE(isEdited(records.data)) << "the user's data must survive";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OfflineKindTest,
    ::testing::Values(KindCase{"Pulse1AfterStartKeeps", {}, 0, 0, false},
                      KindCase{"Pulse2AfterStartResets", {}, 1, 1, true},
                      KindCase{"Pulse2AfterPulse1Resets", {0}, 1, 1, true},
                      KindCase{"Pulse2TwiceKeeps", {1}, 1, 1, false},
                      KindCase{"Pulse1AfterPulse2Resets", {1}, 0, 0, true},
                      KindCase{"NeitherSelectedIsKind255AndResets", {}, kNoModuleIndex, 255, true},
                      KindCase{"NeitherSelectedTwiceKeeps", {kNoModuleIndex}, kNoModuleIndex, 255, false}),
    [](const ::testing::TestParamInfo<KindCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A reset that leaves the data set as it is loses nothing: the defaults, or a data set that differs
// from them only in the reserved bytes of a step (which the reset does not touch).
TEST_F(OfflineModelTest, AResetThatChangesNothingDiscardsNothing) {
    EXPECT_FALSE(offlineOkDiscardsData(1, records));
    records.data.steps(Axis::X)[7].reserved = {0xAB, 0xCD};
    EXPECT_FALSE(offlineOkDiscardsData(1, records));
    records.data.speeds[0] = 1;
    EXPECT_TRUE(offlineOkDiscardsData(1, records));
    EXPECT_FALSE(offlineOkDiscardsData(0, records)) << "the same kind keeps the data set";
}

TEST_F(OfflineModelTest, TheResetQuestionIsAnsweredOkOrCancel) {
    test::MessageRecorder messages;
    messages.answers = {0, 1};
    EXPECT_TRUE(confirmDataSetReset(messages));
    EXPECT_FALSE(confirmDataSetReset(messages));
    EXPECT_FALSE(confirmDataSetReset(messages)) << "Escape: the safe answer";
    ASSERT_EQ(messages.asked.size(), 3U);
    EXPECT_EQ(messages.asked[0].answers, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(messages.asked[0].safeAnswer, 1U);
}

TEST_F(OfflineModelTest, KindWithoutAButtonCountsAsTwoAxes) {
    confirm(kNoModuleIndex);
    EXPECT_TRUE(records.model.twoAxes());
    confirm(0);
    EXPECT_FALSE(records.model.twoAxes());
}

TEST_F(OfflineModelTest, AnOnlineKindDoesNotCountAsThePreviousOfflineKind) {
    // An online selection of a two-axis module, then offline "Pulse 2": the previous offline kind is
    // still 0, so the data set is reset although the module kind does not change.
    records.model.onlineSelected = true;
    records.model.moduleKind = 1;
    editDataSet(records.data);
    EXPECT_TRUE(confirm(1).dataSetReset);
    EXPECT_TRUE(isReset(records.data));
}

TEST_F(OfflineModelTest, LeavesTheOnlineSelectionAndTheRestOfTheModelAlone) {
    records.model.onlineSelected = true;
    records.model.accessPath = AccessPath::ViaCpu;
    records.model.slot = 4;
    confirm(0);
    EXPECT_TRUE(records.model.onlineSelected);
    EXPECT_EQ(records.model.accessPath, AccessPath::ViaCpu);
    EXPECT_EQ(records.model.slot, 4);
}

// Disabled, and nothing else: no push button, no check mark, no caption, no pane.
TEST_F(OfflineModelTest, LocksThePanelsMonitoringAndCommandControlsOnly) {
    PanelState locked;
    for (PanelControl control :
         {PanelControl::XCheck, PanelControl::YCheck, PanelControl::XCmd, PanelControl::YCmd,
          PanelControl::PresetField, PanelControl::StepNoField, PanelControl::OverrideField,
          PanelControl::TeachNoField, PanelControl::TeachPulseField, PanelControl::SpeedTeachNoField,
          PanelControl::SpeedTeachField, PanelControl::SpeedChangeField, PanelControl::InchingField}) {
        locked.enable(control, false);
    }
    for (int index : {0, 1, kNoModuleIndex}) {
        EXPECT_EQ(confirm(index).panel, locked) << index;
    }
}

TEST(OfflineStartIndexTest, ShowsTheCurrentKindWhenItHasAButton) {
    ModelSelection model;
    model.moduleKind = 0;
    EXPECT_EQ(offlineStartIndex(model), 0);
    model.moduleKind = 1;
    EXPECT_EQ(offlineStartIndex(model), 1);
    model.moduleKind = 3;  // the analog module of an online selection
    EXPECT_EQ(offlineStartIndex(model), kNoModuleIndex);
    model.moduleKind = 255;
    EXPECT_EQ(offlineStartIndex(model), kNoModuleIndex);
}

}  // namespace
}  // namespace axiora
