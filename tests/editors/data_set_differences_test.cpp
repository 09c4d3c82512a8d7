// The differences between the document and the module in the editors' words: one row for each field,
// grid cell or speed that differs, named and valued as the parameter, position and speed editors show
// them; and the comparison as a whole on both access paths: after three cells changed in the
// document, exactly those three are listed, and taking the module's values restores them.
#include "editors/data_set_differences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "data/module_images.h"
#include "data/sign_magnitude.h"
#include "records/shared_records.h"
#include "sim/simulated_port.h"
#include "support/message_recorder.h"
#include "support/virtual_clock.h"
#include "transfer/batch_plan.h"
#include "transfer/module_read.h"

namespace axiora::test {
namespace {

// The list order matters to the module comparison below, which expects its rows as Y parameters,
// then X positions, then speeds. All calls there that read, list or take items use this one list.
const std::vector<TransferItem> kAllItems{TransferItem::XParameters, TransferItem::YParameters,
                                          TransferItem::XPositions, TransferItem::YPositions,
                                          TransferItem::Speeds};

// The braces set the whole set to its initial values before resetParameters fills in the
// parameters. The rows below depend on both: an untouched address or speed shows "0", while an
// untouched acceleration time shows "100" and an untouched lower limit "-16744447", which is
// -kMaxAddress.
AxisDataSet defaults() {
    AxisDataSet data{};
    resetParameters(data);
    return data;
}

// One edit and the single row it must cause. The change is a plain function pointer, so the
// lambdas in the table can't capture anything. The expected row gives the item, the step or speed
// number (nullopt for a parameter), the field's caption, then the document's value before the
// module's.
struct DifferenceCase {
    const char* name;
    void (*change)(AxisDataSet&);
    ValueDifference expected;
    const char* place;
};

// googletest finds this overload through the namespace of its argument, so it must stay beside
// DifferenceCase. Without it a failure would print the raw bytes of the struct, pointers included,
// instead of the row's name.
void PrintTo(const DifferenceCase& row, std::ostream* out) {
    *out << row.name;
}

class DifferenceWordsTest : public ::testing::TestWithParam<DifferenceCase> {};

// Only the module's copy is edited, so the default always stands on the document side of the row
// and the new value on the module side. For the signed field, -100 is stored as 0x01000064; a row
// built without decoding would show 16777316 instead of "-100".
TEST_P(DifferenceWordsTest, OneRowInTheEditorsWords) {
    const AxisDataSet document = defaults();
    AxisDataSet module = document;
    GetParam().change(module);
    const std::vector<ValueDifference> rows = listDifferences(document, module, kAllItems);
    // This must be fatal, because front() on an empty vector is undefined. It also proves that one
    // edit doesn't spill over into a second row.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front(), GetParam().expected);
    EXPECT_EQ(differencePlace(rows.front()), GetParam().place);
    // A set compared with itself gives no rows, so the row above comes from the edit and not from
    // a field that is listed regardless.
    EXPECT_TRUE(listDifferences(document, document, kAllItems).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachKindOfValue, DifferenceWordsTest, ::testing::Values(
    DifferenceCase{"NumberField",
        [](AxisDataSet& d) { d.params(Axis::X).accelerationTime = 250; },
        {TransferItem::XParameters, std::nullopt, "Accel. Time", "100", "250"}, "Accel. Time"},
    DifferenceCase{"LabelWithoutItsPadding",
        [](AxisDataSet& d) { d.params(Axis::Y).backlashCompensation = 12; },
        {TransferItem::YParameters, std::nullopt, "Backlash", "0", "12"}, "Backlash"},
    DifferenceCase{"SignedField",
        [](AxisDataSet& d) { d.params(Axis::Y).lowerLimit = encodeSignMagnitude24(-100); },
        {TransferItem::YParameters, std::nullopt, "Lower Limit", "-16744447", "-100"}, "Lower Limit"},
    DifferenceCase{"ZoneBound",
        [](AxisDataSet& d) { d.params(Axis::X).zone2End = encodeSignMagnitude24(-5); },
        {TransferItem::XParameters, std::nullopt, "Zone #2 ON End", "0", "-5"}, "Zone #2 ON End"},
    DifferenceCase{"RadioGroup",
        [](AxisDataSet& d) { d.params(Axis::X).mCodeMode = 0; },
        {TransferItem::XParameters, std::nullopt, "M Code Mode", "None", "With"}, "M Code Mode"},
    DifferenceCase{"FlagOfARadioGroup",
        [](AxisDataSet& d) { d.params(Axis::X).outputFlags = 0x01; },
        {TransferItem::XParameters, std::nullopt, "Output Dir.", "B Type", "A Type"}, "Output Dir."},
    DifferenceCase{"ValueOutsideItsGroup",
        [](AxisDataSet& d) { d.params(Axis::Y).originMethod = 7; },
        {TransferItem::YParameters, std::nullopt, "Origin Return Method", "after Near Zero signal 'On'", "7"},
        "Origin Return Method"},
    DifferenceCase{"StepChoice",
        [](AxisDataSet& d) { d.steps(Axis::X)[0].flags = kStepIncremental; },
        {TransferItem::XPositions, 0, "Coordinates", "abs", "inc"}, "Step No. 0: Coordinates"},
    DifferenceCase{"StepNumber",
        [](AxisDataSet& d) { d.steps(Axis::Y)[299].address = encodeSignMagnitude24(-1234); },
        {TransferItem::YPositions, 299, "Address", "0", "-1234"}, "Step No. 299: Address"},
    DifferenceCase{"HeaderOnOneLine",
        [](AxisDataSet& d) { d.steps(Axis::X)[12].dwell = 250; },
        {TransferItem::XPositions, 12, "Dwell (x10ms)", "0", "250"}, "Step No. 12: Dwell (x10ms)"},
    DifferenceCase{"ModeWithoutAName",
        [](AxisDataSet& d) { d.steps(Axis::X)[7].mode = 9; },
        {TransferItem::XPositions, 7, "Op. Mode", "single", "9"}, "Step No. 7: Op. Mode"},
    DifferenceCase{"Speed",
        [](AxisDataSet& d) { d.speeds[37] = 20000; },
        {TransferItem::Speeds, 37, "", "0", "20000"}, "Speed No. 37"},
    DifferenceCase{"BitsNoEditorShows",
        [](AxisDataSet& d) { d.params(Axis::X).outputFlags = 0x80; },
        {TransferItem::XParameters, std::nullopt, "byte 16 of the image", "00", "80"}, "byte 16 of the image"}),
    [](const auto& row) { return std::string(row.param.name); });
// clang-format on

TEST(DataSetDifferencesTest, OnlyTheChosenItemsAreCompared) {
    const AxisDataSet document = defaults();
    AxisDataSet module = document;
    // Two items differ here, but only the speeds are asked for, so the changed acceleration time
    // must not add a second row.
    module.params(Axis::X).accelerationTime = 1;
    module.speeds[0] = 5;
    const TransferItem speedsOnly[] = {TransferItem::Speeds};
    const std::vector<ValueDifference> rows = listDifferences(document, module, speedsOnly);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front().item, TransferItem::Speeds);
    EXPECT_EQ(itemCaption(TransferItem::Speeds), "Speed data");
    EXPECT_EQ(itemCaption(TransferItem::YPositions), "Y Axis Position Data");
}

// The whole comparison against the simulated module that holds its sample program.
class CompareWithModuleTest : public ::testing::TestWithParam<AccessPath> {
  protected:
    // The members below are already built when this body runs, and the test body starts only
    // afterwards, so the path, module kind and baud index are in place before the first transfer.
    // The baud index is chosen together with the path and must change with it.
    CompareWithModuleTest() {
        records.model.accessPath = GetParam();
        records.model.moduleKind = 1;
        records.comm.baudIndex = GetParam() == AccessPath::ViaCpu ? kCpuBaudIndex : kDirectBaudIndex;
    }

    // Static, because the initializer of the ports member calls it while the fixture is still
    // under construction.
    static sim::SimConfig moduleWithProgram() {
        sim::SimConfig config;
        config.sampleData = true;
        return config;
    }

    // The transfer calls need a progress owner, but the test judges only the data, so each report
    // is dropped.
    class NoProgress final : public ProgressOwner {
      public:
        void setProgressRange(int, int) override {}
        void setProgressPosition(int) override {}
        void setStatusText(std::string_view) override {}
    };

    // Members are built in the order they are declared. The clock has to come before the ports
    // that take it, and the environment has to come last, since it is made from four of the
    // others.
    VirtualClock clock;
    sim::SimulatedPortFactory ports{moduleWithProgram(), clock};
    MessageRecorder messages;
    SharedRecords records;
    NoProgress progress;
    TransferEnvironment environment{records, ports, clock, messages};
};

TEST_P(CompareWithModuleTest, ThreeChangedCellsAreListedAndTakingTheModuleValuesRestoresThem) {
    // The batch fills records.data from the module; five completed transfers match the five
    // entries of kAllItems. It is fatal because the snapshot and everything after it rest on a
    // full read.
    ASSERT_EQ(runBatch(Direction::Read, selectAllChecks(records.model), environment, progress).completed, 5);
    // This is a copy, not a reference: the edits below change records.data, while the snapshot
    // must keep the module's values for the expected rows and the final byte comparison.
    const AxisDataSet asRead = records.data;
    ASSERT_TRUE(
        listDifferences(asRead, readModuleItems(kAllItems, environment, progress).module, kAllItems).empty());

    // Three cells, as the editors store them.
    records.data.params(Axis::Y).speedLimit = 1234;
    // Each edited value has to differ from what the sample program holds in that cell, otherwise
    // its row would be missing from the result.
    records.data.steps(Axis::X)[3].mCode = 99;
    records.data.speeds[120] = 777;

    // The second read returns its data in its own set and leaves the edits in records.data alone,
    // so the two sides can be compared. Nothing was written to the module, so it still holds the
    // values in asRead.
    const ModuleRead read = readModuleItems(kAllItems, environment, progress);
    ASSERT_TRUE(read.completed());
    const std::vector<ValueDifference> expected{
        {TransferItem::YParameters, std::nullopt, "Speed Limit", "1234",
         std::to_string(asRead.params(Axis::Y).speedLimit)},
        {TransferItem::XPositions, 3, "M Code", "99", std::to_string(asRead.steps(Axis::X)[3].mCode)},
        {TransferItem::Speeds, 120, "", "777", std::to_string(asRead.speeds[120])},
    };
    // Whole vectors are compared, so an extra row, a missing one or a different order fails, and
    // not just a wrong value.
    EXPECT_EQ(listDifferences(records.data, read.module, kAllItems), expected);

    // All five items are taken although only three cells differ, so the unchanged cells must come
    // through intact as well.
    takeModuleItems(read.module, kAllItems, records.data);
    // The raw bytes are compared, which is stricter than the list of differences: bytes that no
    // row would name must also match the snapshot.
    EXPECT_EQ(0, std::memcmp(&records.data, &asRead, sizeof asRead));
    EXPECT_TRUE(listDifferences(records.data, read.module, kAllItems).empty());
}

INSTANTIATE_TEST_SUITE_P(BothPaths, CompareWithModuleTest,
                         ::testing::Values(AccessPath::Direct, AccessPath::ViaCpu), [](const auto& row) {
                             // Anything but Direct is named ViaCpu. A third path added to the
                             // values would need its own name here, as googletest rejects
                             // duplicate test names.
                             return row.param == AccessPath::Direct ? "Direct" : "ViaCpu";
                         });

}  // namespace
}  // namespace axiora::test
