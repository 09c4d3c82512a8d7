// --trace and --trace-file of axiora-cli against axiora-sim on its pseudo-terminal: the detection of
// both paths, a batch write and monitoring as lines of the communication log, each request with its
// bytes and words and each reply read against it; a trace file that may not be written is refused,
// and one whose writing fails fails the run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/file_rigs.h"

namespace axiora::test {
namespace {

// Runs axiora-cli with its trace switched on and compares the log text with what the exchange must
// look like. SetUp brings up a simulated module before each test body; onPath then addresses it,
// so the terminal name is known by the time a command line is built. The trace comes back on
// standard error or in a file, goes through untimed to lose the part that varies, and is searched
// with holds or read by position. The expected lines are exact down to the column spacing, so a
// change to the log layout shows up here.
class CliTraceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        // The version 25 given here is what the detection test reads back as "version 2.5". A
        // failed start ends SetUp with a fatal failure, and googletest then does not run the test
        // body.
        ASSERT_TRUE(simulator.start({"--module", "ta40-px1", "--module-version", "25"}))
            << "axiora-sim names its terminal";
    }

    // The list is taken by value, so the connection options can be put in front of the command
    // without touching the caller's copy.
    RunResult onPath(const std::string& path, std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", simulator.device(), "--path", path});
        return cli(args);
    }

    SimProgram simulator;
    ScratchFolder folder;
};

// The lines of a trace without their time column ("    1200 ms  "), which depends on the run.
std::vector<std::string> untimed(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // Cuts after the first " ms  ", five characters long, so "    1200 ms  -- x" becomes "--
        // x". A line without that mark, such as the detection's own message, is dropped, so
        // indexes into the result count trace lines alone.
        const std::size_t mark = line.find(" ms  ");
        if (mark != std::string::npos) {
            lines.push_back(line.substr(mark + 5));
        }
    }
    return lines;
}

bool holds(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

TEST_F(CliTraceTest, DetectionOnBothPathsIsTracedToStandardError) {
    const RunResult direct = onPath("direct", {"detect", "--trace"});
    ASSERT_EQ(direct.exitCode, 0) << direct.err;
    const std::vector<std::string> lines = untimed(direct.err);
    ASSERT_GE(lines.size(), 4U) << direct.err;
    // The device is named as it was given, not by the COM port it stands in for.
    EXPECT_EQ(lines[0], "--         " + simulator.device() + " opened");
    EXPECT_EQ(lines[1], "-> direct  05 11 46 44 41 41 30 32 37 46  |..FDAA027F|  module identification");
    EXPECT_EQ(lines[2], "<- direct  06 34 31 32 35  |.4125|  ACK, module code 41, version 2.5");
    EXPECT_EQ(lines[3], "--         " + simulator.device() + " closed");
    // The detection's own message still comes, after the lines of its exchange.
    EXPECT_NE(direct.err.find("A TA40-PX1 module is found"), std::string::npos);

    const RunResult cpu = onPath("cpu", {"detect", "--trace"});
    ASSERT_EQ(cpu.exitCode, 0) << cpu.err;
    const std::vector<std::string> cpuLines = untimed(cpu.err);
    EXPECT_TRUE(holds(cpuLines, "-> cpu     02 6A 36 41 03  |.j6A.|  CPU identification")) << cpu.err;
    EXPECT_TRUE(
        holds(cpuLines, "-> cpu     02 72 52 30 30 30 30 30 30 31 38 34 44 03  |.rR000000184D.|  slot scan"))
        << cpu.err;
}

TEST_F(CliTraceTest, ABatchWriteAndMonitoringGoToTheTraceFile) {
    const std::string data = folder.file("data.pls");
    ASSERT_EQ(cli({"new", "-o", data}).exitCode, 0);
    const std::string trace = folder.file("trace.txt");
    const RunResult write = onPath("direct", {"write", data, "xparam", "xpos", "--trace-file", trace});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const std::vector<std::string> lines = untimed(fileBytes(trace));
    // Compares the end of a line, for data blocks whose bytes are not spelled out here. The length
    // check comes first because the unsigned subtraction would wrap on a line shorter than the
    // words.
    const auto meaningAt = [&](const std::string& words) {
        for (const std::string& line : lines) {
            if (line.size() >= words.size() &&
                line.compare(line.size() - words.size(), words.size(), words) == 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(holds(
        lines,
        "-> direct  05 12 38 30 30 30 38 30 34 32  |..80008042|  parameters X, write block 1 of 1, header"));
    EXPECT_TRUE(meaningAt("parameters X, write block 1 of 1, data, 64 bytes"));
    EXPECT_TRUE(holds(lines,
                      "-> direct  05 12 38 46 38 30 38 30 36 30  |..8F808060|  position data X, write block "
                      "47 of 47, header"));
    EXPECT_TRUE(meaningAt("position data X, write block 47 of 47, data, 64 bytes"));
    // A bare ACK does not say which request it answers, so one match anywhere is enough.
    EXPECT_TRUE(holds(lines, "<- direct  06  |.|  ACK"));
    // Nothing of the trace on standard error when it goes to a file.
    EXPECT_EQ(write.err.find(" ms  -> "), std::string::npos);

    const RunResult monitor = onPath("cpu", {"monitor", "X", "--count", "2", "--trace"});
    ASSERT_EQ(monitor.exitCode, 0) << monitor.err;
    const std::vector<std::string> monitorLines = untimed(monitor.err);
    EXPECT_TRUE(
        holds(monitorLines,
              "-> cpu     02 25 52 30 30 30 30 30 42 45 30 34 30 31 31 45 34 03  |.%R00000BE04011E4.|  "
              "status X, slot 0"))
        << monitor.err;
    // The status bytes in the reply are left open; its reading at the end of the line is what
    // counts.
    bool statusReply = false;
    for (const std::string& line : monitorLines) {
        statusReply = statusReply || line.ends_with("ACK, 17 status bytes");
    }
    EXPECT_TRUE(statusReply) << monitor.err;
}

// A trace file goes through the checks of every output: what is no ordinary file is refused at once
// (a FIFO without a reader is not waited on, /dev/full is not written), and the run fails with the
// cause on the line after the message.
TEST_F(CliTraceTest, ATraceFileThatMayNotBeWrittenIsRefusedWithItsCause) {
    struct Case {
        std::string name;
        std::string file;
        bool (*make)(const fs::path&);
        std::string cause;
    };
    const std::vector<Case> cases{
        {"MissingFolder", folder.file("no-such-folder/trace.txt"), nullptr, "The folder does not exist."},
        {"Fifo", folder.file("fifo"), makeFifo, "It is a FIFO (named pipe), not a file."},
        {"FullDevice", "/dev/full", nullptr, "It is a device, not a file."},
        {"DanglingLink", folder.file("dangling"), makeDanglingLink,
         "It is a symbolic link to a file that does not exist."},
        {"Folder", folder.file("folder"), makeFolder, "It is a folder, not a file."},
    };
    for (const Case& c : cases) {
        if (c.make != nullptr) {
            ASSERT_TRUE(c.make(c.file)) << c.name;
        }
        const RunResult run = onPath("direct", {"detect", "--trace-file", c.file});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(run.err, "Can not write the trace to " + c.file + "\n" + c.cause + "\n") << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(folder.file("fifo")));
}

// A trace that cannot be written to its end (here the file-size limit of a shell's `ulimit -f 0`,
// which a full disk meets the same way) makes the run fail, after the command's own messages.
TEST_F(CliTraceTest, AFailedTraceWriteFailsTheRun) {
    const std::string trace = folder.file("trace.txt");
    std::vector<std::string> args{"-c",
                                  "ulimit -f 0; exec \"$0\" \"$@\"",
                                  AXIORA_CLI_PROGRAM,
                                  "--device",
                                  simulator.device(),
                                  "detect",
                                  "--trace-file",
                                  trace};
    const RunResult run = runProgram("/bin/sh", args);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("A TA40-PX1 module is found"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("Can not write the trace to " + trace +
                                  "\nThe file would exceed the file size limit.\n"))
        << run.err;
}

}  // namespace
}  // namespace axiora::test
