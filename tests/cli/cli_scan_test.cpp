// scan of axiora-cli: axiora-sim found on its pseudo-terminal among the ports of the system, on both
// paths, as lines and as JSON; a pseudo-terminal with nothing behind it answers nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace axiora::test {
namespace {

class CliScanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
    }
    SimProgram simulator;
};

TEST_F(CliScanTest, FindsTheSimulatorOnItsTerminalOnBothPaths) {
    ASSERT_TRUE(simulator.start({"--module", "ta40-px1", "--slots", "2,7"}))
        << "axiora-sim names its terminal";
    const RunResult lines = cli({"scan", "--device", simulator.device()});
    EXPECT_EQ(lines.exitCode, 0) << lines.err;
    EXPECT_NE(lines.out.find(simulator.device() +
                             ": direct: A TA40-PX1 module is found; via-CPU: TA60, slots 2, 7\n"),
              std::string::npos)
        << lines.out;
    // The detection's messages are the search's, not the user's.
    EXPECT_EQ(lines.err.find("A TA40-PX1 module is found"), std::string::npos) << lines.err;

    const RunResult json = cli({"scan", "--json", "--device", simulator.device()});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(
        json.out.find("{\"device\":\"" + simulator.device() +
                      "\",\"description\":\"\",\"manufacturer\":\"\",\"serial_number\":\"\",\"usb_ids\":\"\","
                      "\"tries\":[{\"path\":\"direct\",\"result\":\"found\",\"found\":\"A TA40-PX1 module is "
                      "found\"},{\"path\":\"cpu\",\"result\":\"found\",\"found\":\"TA60, slots 2, 7\","
                      "\"slots\":[2,7]}]}"),
        std::string::npos)
        << json.out;
}

TEST_F(CliScanTest, AQuietTerminalAnswersNothingAndTheTraceShowsTheTries) {
    // The simulator's terminal with the simulator told to stay silent.
    ASSERT_TRUE(simulator.start({"--fault", "all:no-reply"})) << "axiora-sim names its terminal";
    const RunResult run = cli({"scan", "--device", simulator.device(), "--trace"});
    EXPECT_NE(run.out.find(simulator.device() + ": direct: no module; via-CPU: no module\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("module identification"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("CPU identification"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no reply within 1000 ms"), std::string::npos) << run.err;
    // Each try's port is named by the device tried, not by the COM port it is opened as.
    EXPECT_NE(run.err.find(simulator.device() + " opened"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("COM1"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace axiora::test
