// Monitoring and operation commands of axiora-cli against axiora-sim on its pseudo-terminal: a
// preset position decoded on both access paths, lines in text and JSON, refusals by the busy and
// field rules, a command whose exchange fails, a failed exchange that ends monitoring (with the
// windows' message, also when the exchange got no reply), a jog started and stopped by two presses,
// and Ctrl+C that stops monitoring cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "cli_process.h"
#include "monitor/trend_csv.h"
#include "resources/strings.h"

namespace axiora::test {
namespace {

// Reads `fd` into `lines` until it holds `count` whole lines (within 10 s).
void readLines(int fd, std::ptrdiff_t count, std::string& lines) {
    const auto deadline = process_detail::deadlineIn(10000);
    while (std::count(lines.begin(), lines.end(), '\n') < count) {
        pollfd ready{fd, POLLIN, 0};
        ASSERT_GT(poll(&ready, 1, process_detail::remainingMs(deadline)), 0) << lines;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        ASSERT_GT(n, 0);
        lines.append(buffer, static_cast<std::size_t>(n));
    }
}

class CliMonitorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        ASSERT_TRUE(simulator.start({})) << "axiora-sim names its terminal";
    }

    RunResult onPath(const std::string& path, std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", simulator.device(), "--path", path});
        return cli(args);
    }

    SimProgram simulator;
};

std::string idleX(int position) {
    return "{\"version\":1,\"time\":T,\"axis\":\"X\",\"position\":" + std::to_string(position) +
           ",\"step\":0,\"speed\":0,\"mcode\":0,\"error\":0,\"message\":\"Normally "
           "operating.\",\"lamps\":[\"CW\"]}\n";
}

// The JSON lines with each "time" (seconds with three decimals, as the CSV writes them) put as T;
// the times themselves, in order, go to `times`.
std::string untimed(const std::string& json, std::vector<std::string>* times = nullptr) {
    static const std::regex time("\"time\":([0-9]+\\.[0-9]{3}),");
    std::string out;
    auto from = json.cbegin();
    for (std::sregex_iterator match(json.begin(), json.end(), time), end; match != end; ++match) {
        out.append(from, json.cbegin() + match->position());
        out += "\"time\":T,";
        from = json.cbegin() + match->position() + match->length();
        if (times != nullptr) {
            times->push_back((*match)[1]);
        }
    }
    return out.append(from, json.cend());
}

TEST_F(CliMonitorTest, APresetPositionIsDecodedOnBothPaths) {
    // Preset on one path, read on the other: sign-magnitude on the direct path, two's complement via
    // the CPU, the same signed position either way.
    const RunResult preset = onPath("direct", {"command", "PRE", "-5"});
    ASSERT_EQ(preset.exitCode, 0) << preset.err;
    const RunResult viaCpu = onPath("cpu", {"monitor", "X", "--count", "1", "--json"});
    EXPECT_EQ(viaCpu.exitCode, 0) << viaCpu.err;
    EXPECT_EQ(untimed(viaCpu.out), idleX(-5));

    ASSERT_EQ(onPath("cpu", {"command", "PRE", "123456"}).exitCode, 0);
    const RunResult direct = onPath("direct", {"monitor", "X", "--count", "2", "--json"});
    EXPECT_EQ(direct.exitCode, 0) << direct.err;
    std::vector<std::string> times;
    EXPECT_EQ(untimed(direct.out, &times), idleX(123456) + idleX(123456));
    // Timed as the CSV samples are: from the first reading, one tick of 200 ms apart.
    ASSERT_EQ(times.size(), 2U);
    EXPECT_EQ(times[0], "0.000");
    EXPECT_GE(std::stod(times[1]), 0.1);
}

TEST_F(CliMonitorTest, BothAxesAlternateInTextLines) {
    ASSERT_EQ(onPath("direct", {"--axis", "Y", "command", "PRE", "-300"}).exitCode, 0);
    const RunResult run = onPath("cpu", {"monitor", "XY", "--count", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "X  position 0  step 0  speed 0  M code 0  error 0  Normally operating.  [CW]\n"
              "Y  position -300  step 0  speed 0  M code 0  error 0  Normally operating.  [CW]\n"
              "X  position 0  step 0  speed 0  M code 0  error 0  Normally operating.  [CW]\n");
}

TEST_F(CliMonitorTest, CsvLinesAreTheSamplesOfTheTrend) {
    ASSERT_EQ(onPath("direct", {"--axis", "Y", "command", "PRE", "-300"}).exitCode, 0);
    const RunResult run = onPath("cpu", {"monitor", "XY", "--count", "3", "--csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every line ends";
        lines.push_back(run.out.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 4U) << run.out;
    EXPECT_EQ(lines[0], "time,clock,axis,position,step,speed,mcode,error");
    // The time (seconds, three decimals) runs on from 0, the clock is the moment of the reading in
    // UTC; the rest is the reading.
    const std::regex line(R"(^(\d+\.\d{3}),(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z),(.*)$)");
    const std::string today = clockText(systemCalendarMs()).substr(0, 4);
    const std::vector<std::string> readings{"X,0,0,0,0,0", "Y,-300,0,0,0,0", "X,0,0,0,0,0"};
    double previous = 0;
    std::string previousClock;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        std::smatch fields;
        ASSERT_TRUE(std::regex_match(lines[i + 1], fields, line)) << lines[i + 1];
        EXPECT_EQ(fields[3].str(), readings[i]);
        const double seconds = std::stod(fields[1].str());
        EXPECT_GE(seconds, previous);
        previous = seconds;
        EXPECT_EQ(fields[2].str().substr(0, 4), today) << "the year of the run";
        EXPECT_GE(fields[2].str(), previousClock);
        previousClock = fields[2].str();
    }
    EXPECT_EQ(lines[1].substr(0, 6), "0.000,");
}

TEST_F(CliMonitorTest, TheBusyAndFieldRulesRefuseACommand) {
    struct Case {
        std::vector<std::string> args;
        std::string box;
    };
    const std::vector<Case> cases{
        {{"command", "STP"}, "Operation Mode Error: Only available during BUSY ON \n"},
        {{"command", "PRE", "12a"},
         "Operation Mode Error: Invalid PAR setting  \nInput an integer in the range of -16744447 ~ 16744447 "
         " \n"
         "Please check if  characters other than numbers are included. \n"},
        {{"command", "VLT", "128", "100"},
         "Operation Mode Error: Invalid value  \nPlease input an integer in the range of 0 ~ 127. \nPlease "
         "check "
         "characters other than numbers are included. \n"},
        {{"--axis", "Y", "command", "INT"},
         "Operation Mode Error: Linear Interpolation is prohibited under Y-axis Order mode.\nRun this "
         "Command under "
         "X-axis Order moder.\n"},
    };
    for (const Case& c : cases) {
        for (const std::string path : {"direct", "cpu"}) {
            const RunResult run = onPath(path, c.args);
            EXPECT_EQ(run.exitCode, 1) << c.args[1] << " " << path;
            EXPECT_NE(run.err.find(c.box), std::string::npos) << run.err;
        }
    }
    // Nothing was sent: the position is still where it was.
    EXPECT_EQ(untimed(onPath("direct", {"monitor", "X", "--count", "1", "--json"}).out), idleX(0));
}

TEST_F(CliMonitorTest, ACommandWhoseExchangeFailsEndsWithItsFailureText) {
    simulator.console("fault command:nak:34");
    const RunResult run = onPath("cpu", {"command", "RES"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.err.find("The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to "
                     "the STOP mode.\n"),
        std::string::npos)
        << run.err;
}

TEST_F(CliMonitorTest, AFailedExchangeEndsMonitoringWithItsMessage) {
    simulator.console("fault status:nak:34");
    const RunResult run = onPath("direct", {"monitor", "X", "--count", "3"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Received NAK from PLC.\n\tError Code : 34\n"), std::string::npos) << run.err;
    simulator.console("clear");
    EXPECT_EQ(onPath("direct", {"monitor", "X", "--count", "1"}).exitCode, 0) << "the port was released";
}

// An exchange without a reply closes the link and leaves monitoring running, as in the windows;
// the next tick's write then fails with its message. At Mon On and in a tick alike.
TEST_F(CliMonitorTest, AnExchangeWithoutAReplyEndsWithTheMessageOfTheNextTick) {
    const std::string failure =
        "A M50-PX2 module is found\n" + std::string(text(TextId::DataWriteFailure)) + "\n";
    simulator.console("fault status*1:no-reply");
    const RunResult atStart = onPath("direct", {"monitor", "X", "--count", "3"});
    EXPECT_EQ(atStart.exitCode, 1);
    EXPECT_EQ(atStart.err, failure);
    EXPECT_EQ(atStart.out, "");

    int out[2];
    int err[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = spawnProgram(AXIORA_CLI_PROGRAM, {"--device", simulator.device(), "monitor", "XY"},
                                   devNull, out[1], err[1]);
    close(out[1]);
    close(err[1]);
    close(devNull);
    // Once the start's two lines and a tick's are out, the next status request goes unanswered.
    std::string lines;
    readLines(out[0], 3, lines);
    if (HasFatalFailure()) {
        return;
    }
    simulator.console("fault status*1:no-reply");
    std::string shown;
    const auto deadline = process_detail::deadlineIn(10000);
    while (true) {
        pollfd fd{err[0], POLLIN, 0};
        if (poll(&fd, 1, process_detail::remainingMs(deadline)) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buffer[512];
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    close(err[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(shown, failure);
}

TEST_F(CliMonitorTest, AJogRunsFromOnePressToTheNext) {
    ASSERT_EQ(onPath("direct", {"--axis", "Y", "command", "<<"}).exitCode, 0);
    const RunResult running = onPath("direct", {"monitor", "Y", "--count", "1"});
    EXPECT_NE(running.out.find("Busy CCW Jog High]"), std::string::npos) << running.out;
    // The next press finds the jog running on the command axis: it sends the stop, whose rule (BUSY
    // ON) the running axis meets. Had it sent a start again, BUSY OFF would have refused it.
    const RunResult stop = onPath("cpu", {"--axis", "Y", "command", "<<"});
    EXPECT_EQ(stop.exitCode, 0) << stop.err;
    EXPECT_EQ(stop.err.find("Operation Mode Error"), std::string::npos) << stop.err;
}

TEST_F(CliMonitorTest, CtrlCStopsMonitoringAndReleasesThePort) {
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = spawnProgram(AXIORA_CLI_PROGRAM, {"--device", simulator.device(), "monitor", "X"},
                                   devNull, out[1], devNull);
    close(out[1]);
    close(devNull);
    // Three lines: the start and two ticks.
    std::string lines;
    readLines(out[0], 3, lines);
    if (HasFatalFailure()) {
        return;
    }
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by its own hand, not by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1),
              "X  position 0  step 0  speed 0  M code 0  error 0  Normally operating.  [CW]\n");
    EXPECT_EQ(onPath("direct", {"detect"}).exitCode, 0) << "the port was closed";
}

}  // namespace
}  // namespace axiora::test
