// axiora-cli's exit status follows how the operation ended, as the core reported it, against
// axiora-sim on its pseudo-terminal: a command that goes on after a box that only warns, a command
// whose reply never comes, a status reply that runs past the reader's limit, and a batch write that
// the module refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace axiora::test {
namespace {

class CliOutcomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
    }

    void startSimulator(const std::vector<std::string>& options = {}) {
        ASSERT_TRUE(simulator.start(options)) << "axiora-sim names its terminal";
    }

    RunResult onPath(const std::string& path, std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", simulator.device(), "--path", path});
        return cli(args);
    }

    SimProgram simulator;
    ScratchFolder folder;
};

// The M40-PX1 lacks MPG: the box says so in the error box's words, and the command still goes out
// and is accepted, so the press completed.
TEST_F(CliOutcomeTest, ACommandAfterABoxThatOnlyWarnsCompletes) {
    startSimulator({"--module", "ta40-px1"});
    const RunResult run = onPath("direct", {"command", "MPG"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Operation Mode Error: The M40-PX1 does not support this command \n"),
              std::string::npos)
        << run.err;
}

TEST_F(CliOutcomeTest, ACommandWithoutAReplyFails) {
    startSimulator();
    simulator.console("fault command:no-reply");
    const RunResult run = onPath("direct", {"command", "RES"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Data reading failure. \nCountermeasure : Please check the status of PLC (cable "
                           "connecton), and try again after cycling the power\n"),
              std::string::npos)
        << run.err;
}

// 39 bytes 200 ms apart keep the end-mark reader past its 3000 ms: the time-out box comes first,
// then monitoring's own message, and monitoring did not complete.
TEST_F(CliOutcomeTest, AStatusReplyPastTheReadersLimitShowsTheTimeOutBoxAndFails) {
    startSimulator();
    simulator.console("fault status:slow:200");
    const RunResult run = onPath("cpu", {"monitor", "X", "--count", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    const std::size_t timeOut = run.err.find("A time-out error occurred\n");
    ASSERT_NE(timeOut, std::string::npos) << run.err;
    EXPECT_LT(timeOut + 26, run.err.size()) << "monitoring says why it stopped after the box";
}

TEST_F(CliOutcomeTest, ABatchWriteTheModuleRefusesFails) {
    startSimulator();
    const std::string in = folder.file("in.pls");
    ASSERT_EQ(saveDataSet(in, distinctDataSet(3)), FileResult::Done);
    simulator.console("fault write:nak:41");
    const RunResult run = onPath("cpu", {"write", in, "xparam", "speed"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The PLC is not in the STOP mode."), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Data write is completed"), std::string::npos) << "the refusal ends the batch";
    EXPECT_NE(run.err.find("The write did not complete\n"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace axiora::test
