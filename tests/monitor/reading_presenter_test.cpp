// The words of a reading: the six fields of a pane in their order, the error explanation, the labels
// of the lit lamps and the jog captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/reading_presenter.h"
#include "resources/strings.h"
#include "support/ui_recorders.h"

namespace axiora {
namespace {

// Shared by the pane test and the lamp test, so a changed value here must be matched in both. Only
// the three lamps set below are lit; the others keep their unlit default.
AxisReading sampleReading() {
    AxisReading reading;
    reading.position = -16744447;
    reading.step = 299;
    reading.speed = 65535;
    reading.mCode = 255;
    reading.errorCode = 1;
    reading.errorTextIndex = 1;
    reading.lamps[static_cast<std::size_t>(LampIndex::Busy)] = true;
    reading.lamps[static_cast<std::size_t>(LampIndex::Cw)] = true;
    reading.lamps[static_cast<std::size_t>(LampIndex::OrgSet)] = true;
    return reading;
}

TEST(ReadingPresenterTest, APaneShowsTheNumbersAndTheExplanationInOrder) {
    const LampStates lamps;
    test::ViewRecorder view(lamps);
    presentReading(sampleReading(), view);
    // Comparing the whole list pins the count as well as the order: a field left out or written
    // twice fails too.
    EXPECT_EQ(view.fieldOrder(), (std::vector<MonitorField>{
                                     MonitorField::Position, MonitorField::StepNo, MonitorField::MCode,
                                     MonitorField::Speed, MonitorField::ErrorCode, MonitorField::ErrorMsg}));
    EXPECT_EQ(view.field(MonitorField::Position), "-16744447");
    EXPECT_EQ(view.field(MonitorField::StepNo), "299");
    EXPECT_EQ(view.field(MonitorField::MCode), "255");
    EXPECT_EQ(view.field(MonitorField::Speed), "65535");
    EXPECT_EQ(view.field(MonitorField::ErrorCode), "1");
    EXPECT_EQ(view.field(MonitorField::ErrorMsg), "An hardware error of positioning module");
    // Three lamps are lit in the sample, yet presenting it must redraw none: this path writes text
    // fields only.
    EXPECT_TRUE(view.redrawn().empty());
}

TEST(ReadingPresenterTest, TheLitLampsAreNamedInLampOrder) {
    EXPECT_EQ(litLampLabels(sampleReading()), (std::vector<std::string>{"Busy", "CW", "ORG SET"}));
    // With no lamp lit the list is empty, with no blank entries standing in for unlit lamps.
    EXPECT_TRUE(litLampLabels(AxisReading{}).empty());
}

// The four jog captions and nothing else: a reading never touches another control or a pane.
TEST(ReadingPresenterTest, TheRunningJogIsCaptionedStop) {
    PanelState expected;
    expected.caption(PanelControl::JogHighBackward, TextId::PanelJogHighBack)
        .caption(PanelControl::JogLowBackward, TextId::JogStop)
        .caption(PanelControl::JogLowForward, TextId::PanelJogLowFwd)
        .caption(PanelControl::JogHighForward, TextId::PanelJogHighFwd);
    EXPECT_EQ(jogCaptions(kJogLowBackward), expected);

    // Captioning the same control again replaces Stop in the expected state, while the other three
    // captions carry over from above.
    expected.caption(PanelControl::JogLowBackward, TextId::PanelJogLowBack);
    EXPECT_EQ(jogCaptions(kNoJog), expected);
    // The comparisons above match text ids, so the wording itself needs its own check.
    EXPECT_EQ(std::string(text(TextId::JogStop)), "Stop");
}

}  // namespace
}  // namespace axiora
