// The print job on a recording printer: the chosen items in their order, each on pages of its own,
// the document ended, or aborted once Cancel was pressed in "Now printing !" (later items then stay
// unprinted), and nothing at all when the document cannot be started.
#include "printing/print_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/module_images.h"
#include "printing/recording_canvas.h"
#include "support/page_geometry.h"

namespace axiora {
namespace {

using ::testing::ElementsAre;

// A printer that keeps the pages it is given; the abort procedure guards its page starts and ends,
// as the printing system asks it while it spools.
class RecordingPrinter final : public PrintDevice {
  public:
    void setAbortProcedure(std::function<bool()> procedure) override {
        procedure_ = std::move(procedure);
        canvas_.setPageGate(procedure_ ? std::function<bool()>([this] { return procedure_(); }) : nullptr);
    }
    bool startDocument(const std::string& name) override {
        calls.push_back("start " + name);
        return startSucceeds;
    }
    bool endDocument() override {
        calls.push_back("end");
        return endSucceeds;
    }
    void abortDocument() override { calls.push_back("abort"); }
    PrintCanvas& canvas() override { return canvas_; }

    // The "Print item" title of each page: the text after the label on its line.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const RecordedPage& page : canvas_.pages()) {
            for (const DrawOp& op : page) {
                if (op.kind == DrawOp::Kind::Text && op.y1 == 400 && op.text != "Print item") {
                    out.push_back(op.text);
                }
            }
        }
        return out;
    }
    const RecordingCanvas& recording() const { return canvas_; }
    bool hasAbortProcedure() const { return static_cast<bool>(procedure_); }

    bool startSucceeds = true;
    bool endSucceeds = true;
    std::vector<std::string> calls;

  private:
    RecordingCanvas canvas_;
    std::function<bool()> procedure_;
};

// "Now printing !": counts how often its events were handled; `onEvents` stands for what the user
// does meanwhile (a press on Cancel).
class ScriptedWindow final : public PrintingWindow {
  public:
    void open() override { calls.push_back("open"); }
    void processPendingEvents() override {
        ++pumps;
        if (onEvents) {
            onEvents(pumps);
        }
    }
    void close() override { calls.push_back("close"); }

    std::function<void(int)> onEvents;
    int pumps = 0;
    std::vector<std::string> calls;
};

constexpr std::uint8_t kAllItems =
    kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintYPositions | kPrintSpeeds;

class PrintJobTest : public ::testing::Test {
  protected:
    PrintJobResult run(std::uint8_t items, std::uint16_t xFrom = 0, std::uint16_t xTo = 15) {
        PrintSelection selection;
        selection.items = items;
        selection.xFrom = xFrom;
        selection.xTo = xTo;
        selection.yFrom = 0;
        selection.yTo = 15;
        return job.run(selection, data, "cell.pls");
    }

    AxisDataSet data = makeDefaultDataSet();
    RecordingPrinter printer;
    ScriptedWindow window;
    PrintJob job{printer, window};
};

TEST_F(PrintJobTest, AllItemsInOrderEachOnItsOwnPages) {
    EXPECT_EQ(run(kAllItems, 0, 60), PrintJobResult::Ended);
    EXPECT_THAT(printer.titles(), ElementsAre("X axis Parameter", "Y axis Parameter", "X axis Position data",
                                              "X axis Position data", "Y axis Position data", "Speed data"));
    EXPECT_THAT(printer.calls, ElementsAre("start cell.pls", "end"));
    EXPECT_THAT(window.calls, ElementsAre("open", "close"));
    EXPECT_EQ(printer.recording().misplacedCalls(), 0);
    EXPECT_FALSE(printer.recording().pageOpen());
    EXPECT_GT(window.pumps, 0) << "events are handled while the pages are produced";
    EXPECT_FALSE(printer.hasAbortProcedure()) << "the job leaves no procedure pointing at itself";
}

TEST_F(PrintJobTest, OnlyTheTickedItems) {
    EXPECT_EQ(run(kPrintSpeeds | kPrintXParameters), PrintJobResult::Ended);
    EXPECT_THAT(printer.titles(), ElementsAre("X axis Parameter", "Speed data"));
}

TEST_F(PrintJobTest, FileNameReachesThePages) {
    run(kPrintYParameters);
    ASSERT_EQ(printer.recording().pages().size(), 1U);
    EXPECT_THAT(test::textRows(printer.recording().pages()[0])[1], ElementsAre("File Name", "cell.pls"));
}

TEST_F(PrintJobTest, DocumentThatCannotStartPrintsNothing) {
    printer.startSucceeds = false;
    EXPECT_EQ(run(kAllItems), PrintJobResult::NotStarted);
    EXPECT_TRUE(printer.recording().pages().empty());
    EXPECT_THAT(printer.calls, ElementsAre("start cell.pls"));
    EXPECT_THAT(window.calls, ElementsAre("open", "close"));
}

TEST_F(PrintJobTest, FailedHandOverIsReported) {
    printer.endSucceeds = false;
    EXPECT_EQ(run(kPrintSpeeds), PrintJobResult::Failed);
    EXPECT_THAT(window.calls, ElementsAre("open", "close"));
}

TEST_F(PrintJobTest, CancelAfterTheFirstItemLeavesLaterItemsUnprinted) {
    // The first item's page start and end each handle events; Cancel is pressed during the second.
    window.onEvents = [this](int pumps) {
        if (pumps == 2) {
            job.cancel();
        }
    };
    EXPECT_EQ(run(kAllItems), PrintJobResult::Aborted);
    EXPECT_THAT(printer.titles(), ElementsAre("X axis Parameter"));
    EXPECT_THAT(printer.calls, ElementsAre("start cell.pls", "abort"));
    EXPECT_EQ(window.pumps, 2) << "no events are handled once the flag is set";
    EXPECT_THAT(window.calls, ElementsAre("open", "close"));
}

TEST_F(PrintJobTest, CancelInsideAPositionRangeStopsItsPages) {
    // Page starts and ends of X position data 0..299: cancel at the end of its second page.
    window.onEvents = [this](int pumps) {
        if (pumps == 4) {
            job.cancel();
        }
    };
    EXPECT_EQ(run(kPrintXPositions | kPrintSpeeds, 0, 299), PrintJobResult::Aborted);
    EXPECT_THAT(printer.titles(), ElementsAre("X axis Position data", "X axis Position data"));
    EXPECT_THAT(printer.calls, ElementsAre("start cell.pls", "abort"));
    EXPECT_EQ(printer.recording().misplacedCalls(), 0);
}

TEST_F(PrintJobTest, CancelBeforeTheFirstPagePrintsNoPage) {
    window.onEvents = [this](int) { job.cancel(); };
    EXPECT_EQ(run(kAllItems), PrintJobResult::Aborted);
    EXPECT_TRUE(printer.recording().pages().empty());
    EXPECT_THAT(printer.calls, ElementsAre("start cell.pls", "abort"));
}

TEST_F(PrintJobTest, NextJobStartsWithTheFlagCleared) {
    job.cancel();
    EXPECT_EQ(run(kPrintSpeeds), PrintJobResult::Ended);
    EXPECT_THAT(printer.titles(), ElementsAre("Speed data"));
}

TEST_F(PrintJobTest, PositionItemUsesItsAxisRange) {
    PrintSelection selection;
    selection.items = kPrintYPositions;
    selection.xFrom = 0;
    selection.xTo = 299;
    selection.yFrom = 70;
    selection.yTo = 75;
    data.steps(Axis::Y)[70].mCode = 9;
    EXPECT_EQ(job.run(selection, data, "cell.pls"), PrintJobResult::Ended);
    ASSERT_EQ(printer.recording().pages().size(), 1U);
    // The page header's three lines, the table's header row, then steps 70 to 75.
    const std::vector<std::vector<std::string>> rows = test::textRows(printer.recording().pages()[0]);
    ASSERT_EQ(rows.size(), 3U + 1U + 6U);
    EXPECT_EQ(rows[4][0], "70");
    EXPECT_EQ(rows[4][7], "9") << "the M code of step 70";
    EXPECT_EQ(rows[9][0], "75");
}

}  // namespace
}  // namespace axiora
