// axiora-cli print as a process: the pages of the chosen items go into a PDF file with as many
// pages as the print job draws for them, a job that cannot write its file leaves none, the tool
// without its printing program says so, names travel as bytes, and the printing is the run itself.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "printing/print_job.h"
#include "printing/recording_canvas.h"

namespace axiora::test {
namespace {

namespace fs = std::filesystem;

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

// A printing program that crashes is seen as the crash it is (the run ends by its signal), not as
// a program that does not start.
TEST_F(CliPrintTest, APrintingProgramThatCrashesIsNotTakenForOneMissing) {
    const std::string tool = folder.file("axiora-cli");
    fs::copy_file(AXIORA_CLI_PROGRAM, tool);
    const std::string printer = folder.file("axiora-cli-print");
    writeFile(printer, "#!/bin/sh\nkill -SEGV $$\n");
    fs::permissions(printer, fs::perms::owner_all);
    const RunResult run = runProgram(tool, {"print", in, "-o", folder.file("out.pdf")});
    EXPECT_EQ(run.exitCode, -1) << "ended by its signal";
    EXPECT_EQ(run.err.find("does not start"), std::string::npos) << run.err;
}

// Where the tool finds its printing program: beside itself, or in libexec/axiora beside the folder
// it is in (as /usr/bin and /usr/libexec/axiora).
TEST_F(CliPrintTest, ThePrintingProgramIsFoundInTheHelpersFolder) {
    const fs::path top = folder.file("usr");
    fs::create_directories(top / "bin");
    fs::create_directories(top / "libexec" / "axiora");
    fs::copy_file(AXIORA_CLI_PROGRAM, top / "bin" / "axiora-cli");
    fs::copy_file(fs::path(AXIORA_CLI_PROGRAM).parent_path() / "axiora-cli-print",
                  top / "libexec" / "axiora" / "axiora-cli-print");
    const std::string out = folder.file("out.pdf");
    const RunResult run = runProgram((top / "bin" / "axiora-cli").string(), {"print", in, "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fileBytes(out).starts_with("%PDF-"));
}

// Names that are not valid text reach the printing program byte for byte: the document it reads and
// the PDF it writes are the files named, and no other name appears.
TEST_F(CliPrintTest, FileNamesThatAreNotTextStayTheSameBytes) {
    const std::string input = folder.file("in\xe9\xff.pls");
    const std::string output = folder.file("out\xe9\xff.pdf");
    fs::copy_file(in, input);
    const RunResult run = cli({"print", input, "-o", output});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"in.pls", "in\xe9\xff.pls", "out\xe9\xff.pdf"}));
    EXPECT_TRUE(fileBytes(output).starts_with("%PDF-"));
}

// The processes that run the printing program with `marker` among their arguments.
std::vector<pid_t> printersWith(const std::string& marker) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string arguments = fileBytes((entry.path() / "cmdline").string());
        std::error_code error;
        const fs::path program = fs::read_symlink(entry.path() / "exe", error);
        if (!error && program.filename() == "axiora-cli-print" &&
            arguments.find(marker) != std::string::npos) {
            found.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    return found;
}

// The printing runs in the process that was started (it takes the tool's place), so that killing
// that process ends the printing: no PDF appears afterwards and no printer is left running.
TEST_F(CliPrintTest, KillingThePrintRunEndsThePrinting) {
    const std::string out = folder.file("killed.pdf");
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t run = spawnProgram(
        AXIORA_CLI_PROGRAM, {"print", in, "-o", out, "all", "--x-steps", "0-299", "--y-steps", "0-299"},
        devNull, devNull, devNull);
    close(devNull);
    // Waits (boundedly) until the started process runs the printing program, or has ended.
    bool replaced = false;
    for (int i = 0; i < 10000 && !replaced; ++i) {
        std::error_code error;
        replaced =
            fs::read_symlink("/proc/" + std::to_string(run) + "/exe", error).filename() == "axiora-cli-print";
        siginfo_t ended{};
        if (replaced || (waitid(P_PID, static_cast<id_t>(run), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                         ended.si_pid == run)) {
            break;
        }
        usleep(500);
    }
    kill(run, SIGKILL);
    int status = 0;
    waitpid(run, &status, 0);
    EXPECT_TRUE(replaced) << "the printing ran elsewhere than in the process started";
    const std::vector<pid_t> left = printersWith(out);
    for (const pid_t pid : left) {
        kill(pid, SIGKILL);
    }
    EXPECT_TRUE(left.empty()) << "a printer outlived the run that was killed";
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace axiora::test
