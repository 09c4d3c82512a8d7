// axiora-cli print as a process: the pages of the chosen items go into a PDF file with as many
// pages as the print job draws for them, a job that cannot write its file leaves none, and the tool
// without its printing program says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "printing/print_job.h"
#include "printing/recording_canvas.h"

namespace axiora::test {
namespace {

// The pages of a PDF file: its page objects, not the page tree.
int pdfPageCount(const std::string& pdf) {
    int pages = 0;
    const std::string mark = "/Type /Page";
    for (std::size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1)) {
        if (at + mark.size() < pdf.size() && pdf[at + mark.size()] != 's') {
            ++pages;
        }
    }
    return pages;
}

// The print job of the core on a recording canvas: the pages it draws for a selection.
class RecordingDevice final : public PrintDevice {
  public:
    void setAbortProcedure(std::function<bool()>) override {}
    bool startDocument(const std::string&) override { return true; }
    bool endDocument() override { return true; }
    void abortDocument() override {}
    PrintCanvas& canvas() override { return canvas_; }
    int pages() const { return static_cast<int>(canvas_.pages().size()); }

  private:
    RecordingCanvas canvas_;
};

class QuietWindow final : public PrintingWindow {
  public:
    void open() override {}
    void processPendingEvents() override {}
    void close() override {}
};

int jobPages(const PrintSelection& selection) {
    RecordingDevice device;
    QuietWindow window;
    PrintJob job(device, window);
    EXPECT_EQ(job.run(selection, makeDefaultDataSet(), "in.pls"), PrintJobResult::Ended);
    return device.pages();
}

class CliPrintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        ASSERT_EQ(saveDataSet(in, distinctDataSet(3)), FileResult::Done);
    }

    ScratchFolder folder;
    std::string in = folder.file("in.pls");
};

TEST_F(CliPrintTest, ThePdfHoldsThePagesOfTheChosenItems) {
    const std::string single = folder.file("single.pdf");
    const RunResult byDefault = cli({"print", in, "-o", single});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err;
    const std::string pdf = fileBytes(single);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_EQ(pdfPageCount(pdf), 1) << "the X parameters alone";

    const std::string all = folder.file("all.pdf");
    const RunResult everything =
        cli({"print", in, "-o", all, "all", "--x-steps", "0-299", "--y-steps", "299-240"});
    ASSERT_EQ(everything.exitCode, 0) << everything.err;
    PrintSelection selection;
    selection.items =
        kPrintXParameters | kPrintYParameters | kPrintXPositions | kPrintYPositions | kPrintSpeeds;
    selection.xFrom = 0;
    selection.xTo = 299;
    selection.yFrom = 299;
    selection.yTo = 240;
    // 1 + 1 parameter pages, 300 steps on 5 pages, 60 steps on 1, the speed page.
    EXPECT_EQ(jobPages(selection), 9);
    EXPECT_EQ(pdfPageCount(fileBytes(all)), 9);

    const std::string positions = folder.file("positions.pdf");
    ASSERT_EQ(cli({"print", in, "xpos", "ypos", "-o", positions, "--x-steps", "10-70"}).exitCode, 0);
    EXPECT_EQ(pdfPageCount(fileBytes(positions)), 2 + 1) << "61 steps on two pages, the first 16 of Y on one";
}

TEST_F(CliPrintTest, AJobThatCannotWriteLeavesNoFile) {
    const std::string nowhere = folder.file("missing-folder/out.pdf");
    const RunResult run = cli({"print", in, "-o", nowhere});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Can not write " + nowhere + "\n"), std::string::npos) << run.err;

    const RunResult missing = cli({"print", folder.file("none.pls"), "-o", folder.file("none.pdf")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, folder.file("none.pls") + ": Can not open file\nThere is no such file.\n");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"in.pls"});
}

// The pages are drawn by axiora-cli-print beside the tool; a tool that stands without it says so and
// writes nothing.
TEST_F(CliPrintTest, WithoutItsPrintingProgramThePrintCommandFailsAndSaysWhy) {
    const std::string alone = folder.file("axiora-cli");
    std::filesystem::copy_file(AXIORA_CLI_PROGRAM, alone);
    const RunResult run = runProgram(alone, {"print", in, "-o", folder.file("out.pdf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Can not print: " + folder.file("axiora-cli-print") +
                           ", which draws the pages, does not start\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"axiora-cli", "in.pls"})) << "no PDF";
}

}  // namespace
}  // namespace axiora::test
