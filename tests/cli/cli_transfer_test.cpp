// axiora-cli against axiora-sim on its pseudo-terminal: the detection on both access paths, the
// batch write and read of every item on both paths with the files compared byte for byte, a
// verified write that catches a difference the simulator puts on the line, and reads that fail or
// are refused leaving no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_process.h"

namespace axiora::test {
namespace {

// Runs axiora-cli as a separate process against a simulated module and judges it by exit status,
// output text and the files it leaves. A test first starts the simulator with the options it
// needs, because onPath asks it for the terminal name, then issues commands whose files live in
// the scratch folder. The simulator keeps its data from one command to the next, so what one run
// writes another can read back, also on the other path. Faults are set at the start or through the
// simulator's console while it runs. Tests that need a terminal on standard error go through
// runWithTerminal instead.
class CliTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
    }

    // Kept out of SetUp because the options differ from test to test, and the test of the built-in
    // module needs no simulator at all.
    void startSimulator(const std::vector<std::string>& options = {}) {
        ASSERT_TRUE(simulator.start(options)) << "axiora-sim names its terminal";
    }

    // The tool on the simulator's terminal, on a path.
    RunResult onPath(const std::string& path, std::vector<std::string> args) {
        // Connection options go before the command, so a test may still add its own, such as
        // --slot, ahead of the command word.
        args.insert(args.begin(), {"--device", simulator.device(), "--path", path});
        return cli(args);
    }

    // Returns the path, so a call can stand directly in an argument list.
    std::string saved(const AxisDataSet& data, const std::string& name) {
        const std::string path = folder.file(name);
        EXPECT_EQ(saveDataSet(path, data), FileResult::Done);
        return path;
    }

    SimProgram simulator;
    ScratchFolder folder;
};

TEST_F(CliTransferTest, DetectNamesTheModuleOnBothPaths) {
    startSimulator({"--module", "ta40-px1", "--module-version", "25", "--cpu", "tc100", "--slots", "2,7"});
    const RunResult direct = onPath("direct", {"detect", "--json"});
    EXPECT_EQ(direct.exitCode, 0) << direct.err;
    // The words without the status bar's padding, and the model by its name.
    EXPECT_EQ(
        direct.out,
        "{\"version\":1,\"path\":\"direct\",\"cpu\":\"TA40\",\"module\":\"Pulse 1\",\"model\":\"TA40-PX1\","
        "\"type_code\":3,\"module_version\":\"2.5\"}\n");
    EXPECT_EQ(direct.err, "A TA40-PX1 module is found\n");

    const RunResult lines = onPath("direct", {"detect"});
    EXPECT_EQ(lines.exitCode, 0);
    EXPECT_EQ(
        lines.out,
        "path: direct\ncpu: TA40\nmodule: Pulse 1\nmodel: TA40-PX1\ntype_code: 3\nmodule_version: 2.5\n");

    // Every slot with a module is printed; a chosen slot is named too.
    const RunResult cpu = onPath("cpu", {"detect", "--json"});
    EXPECT_EQ(cpu.exitCode, 0) << cpu.err;
    EXPECT_EQ(cpu.out,
              "{\"version\":1,\"path\":\"cpu\",\"cpu\":\"TC100\",\"module\":\"Pulse 2\",\"type_code\":13,"
              "\"module_version\":\"1.0\",\"cpu_kind\":1,\"slots\":[2,7]}\n");
    const RunResult chosen = onPath("cpu", {"--slot", "7", "detect"});
    EXPECT_EQ(chosen.exitCode, 0);
    EXPECT_NE(chosen.out.find("\nslots: 2, 7\nslot: 7\n"), std::string::npos) << chosen.out;

    const RunResult empty = onPath("cpu", {"--slot", "5", "detect"});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "No positioning module was found in slot 5\n");
    EXPECT_EQ(empty.out, "");
}

TEST_F(CliTransferTest, TheBuiltInSimulatedModuleNeedsNoDevice) {
    const RunResult detect = cli({"--simulate", "detect", "--json"});
    EXPECT_EQ(detect.exitCode, 0) << detect.err;
    EXPECT_EQ(detect.out,
              "{\"version\":1,\"path\":\"direct\",\"cpu\":\"TB40(TC500)\",\"module\":\"Pulse 2\","
              "\"model\":\"M50-PX2\",\"type_code\":10,\"module_version\":\"2.1\"}\n");
    const std::string out = folder.file("out.pls");
    const RunResult read = cli({"--simulate", "--path", "cpu", "read", "all", "-o", out});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    const AxisDataSet defaults = makeDefaultDataSet();
    const auto bytes = dataSetBytes(defaults);
    EXPECT_EQ(fileBytes(out), std::string(bytes.begin(), bytes.end())) << "a fresh module holds the defaults";
}

TEST_F(CliTransferTest, APortNumberIsTheDeviceTheProfileMapsItTo) {
    startSimulator();
    // The profile of the program in a configuration folder of the test's own.
    const std::string config = folder.file("config");
    std::filesystem::create_directories(config + "/Local AppWizard-Generated Applications");
    writeFile(
        config + "/Local AppWizard-Generated Applications/Motara.conf",
        "[COMM]\nPORTNO=2\nCOM1=" + folder.file("no-such-device") + "\nCOM3=" + simulator.device() + "\n");
    const std::vector<std::string> environment{"XDG_CONFIG_HOME=" + config};

    const RunResult byNumber = cli({"--port", "3", "detect"}, environment);
    EXPECT_EQ(byNumber.exitCode, 0) << byNumber.err;
    EXPECT_TRUE(byNumber.out.starts_with("path: direct\n"));
    const RunResult byProfile = cli({"detect"}, environment);
    EXPECT_EQ(byProfile.exitCode, 0) << "PORTNO 2 is COM3: " << byProfile.err;
    const RunResult elsewhere = cli({"--port", "1", "detect"}, environment);
    EXPECT_EQ(elsewhere.exitCode, 1);
    EXPECT_TRUE(elsewhere.err.starts_with("Can not communicate with the positioning module."));
}

#if defined(__linux__)
// On Linux the plain tool opens a COM port of the profile itself where the profile's file names it
// plainly, as the program writes it; any other profile (none, a device path in quotes) is read by the
// tool on Qt beside it, and a tool that stands without that one says so. A device named on the
// command line needs nothing beside it.
TEST_F(CliTransferTest, WithoutTheQtToolOnlyAPortOfTheProfileItCannotReadFails) {
    startSimulator();
    const std::string alone = folder.file("axiora-cli");
    std::filesystem::copy_file(AXIORA_CLI_PROGRAM, alone);
    const std::string config = folder.file("config");
    const std::string profile = config + "/Local AppWizard-Generated Applications/Motara.conf";
    std::filesystem::create_directories(config + "/Local AppWizard-Generated Applications");
    const std::vector<std::string> environment{"XDG_CONFIG_HOME=" + config};
    const std::string qtToolMissing = "Can not run the command: " + folder.file("axiora-cli-qt") +
                                      ", which reaches the profile and the system's ports, does not start\n";
    struct Case {
        const char* name;
        std::string profile;  // empty: no file
        std::vector<std::string> arguments;
        bool alone;
    };
    const std::string plainPorts = "COM1=" + folder.file("no-such-device") +
                                   "\nCOM2=\nCOM3=" + simulator.device() + "\nCOM4=/dev/ttyS3\n";
    const Case cases[] = {
        {"no profile", "", {"--port", "1", "detect"}, false},
        {"the profile's port, plainly", "[COMM]\n" + plainPorts + "PORTNO=2\n", {"detect"}, true},
        {"a port given, the profile's number in quotes",
         "[COMM]\n" + plainPorts + "PORTNO=\"0\"\n",
         {"--port", "3", "detect"},
         true},
        {"the number in quotes", "[COMM]\n" + plainPorts + "PORTNO=\"2\"\n", {"detect"}, false},
        {"the device in quotes",
         "[COMM]\nCOM1=\nCOM2=\nCOM3=\"" + simulator.device() + "\"\nCOM4=\nPORTNO=2\n",
         {"detect"},
         false},
        {"a port left out",
         "[COMM]\nCOM1=\nCOM3=" + simulator.device() + "\nCOM4=\nPORTNO=2\n",
         {"detect"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(profile);
        if (!c.profile.empty()) {
            writeFile(profile, c.profile);
        }
        const RunResult run = runProgram(alone, c.arguments, environment);
        if (c.alone) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_TRUE(run.out.starts_with("path: direct\n")) << run.out;
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, qtToolMissing);
        }
    }
    const RunResult byDevice = runProgram(alone, {"--device", simulator.device(), "detect"}, environment);
    EXPECT_EQ(byDevice.exitCode, 0) << byDevice.err;
    EXPECT_TRUE(byDevice.out.starts_with("path: direct\n")) << byDevice.out;
}
#endif

TEST_F(CliTransferTest, AllItemsGoOutAndComeBackByteForByteOnBothPaths) {
    startSimulator();
    struct Trip {
        std::string writePath;
        std::string readPath;
        std::uint32_t seed;
    };
    // Data goes out on one path and comes back on the other, so a mistake made alike in both
    // directions of one path cannot cancel itself out. The seeds differ so that the second trip
    // cannot pass on data left in the module by the first.
    for (const Trip& trip : {Trip{"direct", "cpu", 11}, Trip{"cpu", "direct", 12}}) {
        const std::string in = saved(distinctDataSet(trip.seed), "in-" + trip.writePath + ".pls");
        const RunResult written = onPath(trip.writePath, {"write", in, "all"});
        // Fatal, because a read after a failed write would only compare older contents of the
        // module.
        ASSERT_EQ(written.exitCode, 0) << written.err;
        EXPECT_NE(written.err.find("Data write is completed\n"), std::string::npos) << written.err;

        const std::string out = folder.file("out-" + trip.readPath + ".pls");
        const RunResult read = onPath(trip.readPath, {"read", "all", "-o", out});
        ASSERT_EQ(read.exitCode, 0) << read.err;
        EXPECT_NE(read.err.find("Data reading is completed\n"), std::string::npos) << read.err;
        EXPECT_EQ(fileBytes(out), fileBytes(in))
            << "written on " << trip.writePath << ", read on " << trip.readPath;
    }
}

TEST_F(CliTransferTest, TheProgressBarIsDrawnOnlyOnATerminal) {
    startSimulator();
    const std::string out = folder.file("out.pls");
    const RunResult piped = onPath("cpu", {"read", "xpos", "-o", out});
    EXPECT_EQ(piped.exitCode, 0);
    // Compared as a whole, so a single stray character of a progress bar would fail it.
    EXPECT_EQ(piped.err, "Data reading is completed\n") << "no progress on a pipe";

    // onPath gives the tool a pipe, so the same command is spelled out here for a run with a
    // terminal as standard error.
    const RunResult shown = runWithTerminal(
        AXIORA_CLI_PROGRAM, {"--device", simulator.device(), "--path", "cpu", "read", "xpos", "-o", out});
    EXPECT_EQ(shown.exitCode, 0);
    // The carriage return sends the cursor back to the start of the line, where the next bar
    // overwrites the last.
    EXPECT_NE(shown.err.find("\r[#"), std::string::npos) << "the bar is redrawn in place";
    EXPECT_NE(shown.err.find("] 100%"), std::string::npos);
    // The terminal turns a newline into carriage return and newline, which is why the check after
    // this one looks for "\r\n" where the piped run had a plain "\n".
    EXPECT_NE(shown.err.find("Data reading is completed"), std::string::npos);
    // The message starts on a line of its own after the bar.
    EXPECT_NE(shown.err.find("\r\nData reading is completed"), std::string::npos) << shown.err.substr(0, 200);
}

TEST_F(CliTransferTest, AReadIntoABaseKeepsTheItemsNotRead) {
    startSimulator();
    const AxisDataSet module = distinctDataSet(21);
    // Just the speeds of seed 21 reach the module; its other items match neither that set nor the
    // base, so reading too much would show in the file.
    ASSERT_EQ(onPath("cpu", {"write", saved(module, "module.pls"), "speed"}).exitCode, 0);
    const AxisDataSet base = distinctDataSet(22);
    const std::string out = folder.file("out.pls");
    const RunResult read = onPath("direct", {"read", "speed", "-o", out, "--base", saved(base, "base.pls")});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // What the file must hold: the base of seed 22 with the speeds of seed 21 put in.
    AxisDataSet expected = base;
    expected.speeds = module.speeds;
    const auto bytes = dataSetBytes(expected);
    EXPECT_EQ(fileBytes(out), std::string(bytes.begin(), bytes.end()));
}

TEST_F(CliTransferTest, VerifyCatchesADifferenceOnTheLine) {
    startSimulator();
    const std::string in = saved(distinctDataSet(31), "in.pls");
    for (const std::string path : {"direct", "cpu"}) {
        // The undisturbed run comes first, so the failure further down can be put down to the
        // fault and not to the data or the path.
        const RunResult clean = onPath(path, {"write", in, "xparam", "speed", "--verify"});
        EXPECT_EQ(clean.exitCode, 0) << clean.err;
        EXPECT_NE(clean.err.find("Verified: the module holds the data written\n"), std::string::npos)
            << clean.err;

        // The read-back of the speeds comes as noise: the write itself went through.
        EXPECT_EQ(simulator.console("fault read*5:garbage").rfind("Fault added", 0), 0U);
        // The fault strikes reads, so the failure has to come from the comparison after the write.
        const RunResult garbled = onPath(path, {"write", in, "speed", "--verify"});
        EXPECT_EQ(garbled.exitCode, 1) << path;
        EXPECT_NE(garbled.err.find("speed: the module differs from the data set at byte "), std::string::npos)
            << garbled.err;
        EXPECT_EQ(garbled.err.find("Verified"), std::string::npos);
        // Takes the fault away again, otherwise it could reach into the clean run of the next
        // path.
        simulator.console("clear");
    }
}

TEST_F(CliTransferTest, AReadThatFailsMidwayLeavesNoFile) {
    // Request 1 is the identification; the NAK strikes a block of the X position data.
    startSimulator({"--fault", "20:nak:34"});
    const std::string out = folder.file("out.pls");
    // Reading all items makes the exchange long enough to get to request 20; the X parameters
    // alone are a single block.
    const RunResult failed = onPath("direct", {"read", "all", "-o", out});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("The read did not complete: " + out + " was not written\n"), std::string::npos)
        << failed.err;
    EXPECT_TRUE(folder.names().empty()) << "no file, no temporary file";

    // A file already there stays as it was when a read fails.
    writeFile(out, "previous");
    // Set through the console of the running simulator, so it strikes the first read of the next
    // command.
    simulator.console("fault read*1:nak:34");
    const RunResult refused = onPath("cpu", {"read", "xparam", "-o", out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(fileBytes(out), "previous");
    // The old contents alone would not rule out a leftover temporary file beside them, so the
    // folder listing is checked too.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"out.pls"});
}

// A batch that fails says, item by item, why, and what it did move; the status says it failed.
TEST_F(CliTransferTest, AFailingWriteReportsEachItemsCause) {
    struct Case {
        const char* path;
        const char* fault;  // strikes the first block of the X parameters
        std::string report;
    };
    const Case cases[] = {
        {"direct", "fault write*1:nak:41",
         "Data write is not completed for:\nX Axis parameter: refused by the module (NAK)\nDone: Speed "
         "data\n"},
        {"cpu", "fault write*1:no-reply",
         "Parameter : Can not read data\nData write is not completed for:\nX Axis parameter: the module did "
         "not "
         "answer\nDone: Speed data\n"},
    };
    startSimulator();
    const std::string in = saved(distinctDataSet(7), "in.pls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(simulator.console(c.fault).rfind("Fault added", 0), 0U);
        const RunResult failed = onPath(c.path, {"write", in, "xparam", "speed"});
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_NE(failed.err.find(c.report + "The write did not complete\n"), std::string::npos)
            << failed.err;
        simulator.console("clear");
    }
}

TEST_F(CliTransferTest, ThePathsAndSlotsMustLeadToOneModuleWithTheItems) {
    startSimulator({"--module", "m50-px1", "--slots", "3,4"});
    const std::string out = folder.file("out.pls");
    const RunResult several = onPath("cpu", {"read", "xparam", "-o", out});
    EXPECT_EQ(several.exitCode, 1);
    EXPECT_EQ(several.err, "Positioning modules were found in slots 3, 4: choose one with --slot\n");

    // A one-axis module: "all" means its items, a Y item named is refused before anything moves.
    const RunResult yItem = onPath("direct", {"read", "xparam", "yparam", "-o", out});
    EXPECT_EQ(yItem.exitCode, 1);
    EXPECT_NE(yItem.err.find("The module has one axis: yparam is not available\n"), std::string::npos);
    EXPECT_TRUE(folder.names().empty());
    const RunResult all = onPath("direct", {"read", "all", "-o", out});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(fileBytes(out).size(), kDataSetSize);

    // Nothing answers on a terminal nobody serves.
    simulator.stop();
    const RunResult gone = cli({"--device", folder.file("no-such-device"), "detect"});
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_EQ(gone.err,
              "Can not communicate with the positioning module. \n1. Please check the power of PLC "
              "system. \n2. Is the communication cable connected correctly? \n3. Is the COM port "
              "configured correctly?\nCan not open " +
                  folder.file("no-such-device") + ": no such device\n");
}

// The tool on the simulator's terminal with a terminal as its standard error: once the status line
// shows `waitFor`, Ctrl+C; then everything it wrote and its exit status.
RunResult interruptedOnce(const std::vector<std::string>& args, const std::string& waitFor) {
    // The callback may run again after the text has appeared; the flag limits it to one signal.
    bool interrupted = false;
    const RunResult result =
        runWithTerminal(AXIORA_CLI_PROGRAM, args, kProcessLimitMs, [&](pid_t pid, const std::string& err) {
            if (!interrupted && err.find(waitFor) != std::string::npos) {
                kill(pid, SIGINT);
                interrupted = true;
            }
        });
    // Without this a text that never shows up would let the command run to its end, and the caller
    // would be checking a transfer nobody interrupted.
    EXPECT_TRUE(interrupted) << result.err;
    EXPECT_NE(result.exitCode, -1) << "ended by its own hand, not by the signal";
    return result;
}

TEST_F(CliTransferTest, CtrlCStopsAReadOrAWriteBeforeItsNextBlockWithTheCancelReport) {
    startSimulator({"--line-rate"});
    const std::string out = folder.file("out.pls");
    const std::vector<std::string> on{"--device", simulator.device(), "--path", "direct"};

    // The direct path's read says only "Receiving data..." for every item: read the one item whose
    // 47 blocks give the interrupt its time.
    std::vector<std::string> read = on;
    read.insert(read.end(), {"read", "xpos", "-o", out});
    const RunResult stoppedRead = interruptedOnce(read, "Receiving data");
    EXPECT_EQ(stoppedRead.exitCode, 1);
    EXPECT_NE(stoppedRead.err.find("X axis position data: "), std::string::npos) << stoppedRead.err;
    EXPECT_NE(stoppedRead.err.find(" of 47 blocks read; nothing changed"), std::string::npos);
    EXPECT_NE(stoppedRead.err.find("was not written"), std::string::npos);
    EXPECT_TRUE(folder.names().empty()) << "no file for a read that did not complete";

    // Via the CPU: a direct write on a paced pseudo-terminal needs the stand-in for a UART's
    // transmit queue, which this test does not preload.
    const std::string in = saved(distinctDataSet(5), "in.pls");
    std::vector<std::string> write{"--device", simulator.device(), "--path", "cpu"};
    write.insert(write.end(), {"write", in, "all"});
    const RunResult stoppedWrite = interruptedOnce(write, "Transmitting X Axis Position Data");
    EXPECT_EQ(stoppedWrite.exitCode, 1);
    EXPECT_NE(stoppedWrite.err.find(" of 94 blocks written; the module holds a mix of old and new data"),
              std::string::npos)
        << stoppedWrite.err;
    EXPECT_NE(stoppedWrite.err.find("The write did not complete"), std::string::npos);

    // The port was given back.
    EXPECT_EQ(cli({"--device", simulator.device(), "detect"}).exitCode, 0);
}

}  // namespace
}  // namespace axiora::test
