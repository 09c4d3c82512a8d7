// A device the tool cannot open is named with the reason, each with its remedy in view: there is no
// such device, another program holds it, or the user may not open it (and then the group that may,
// which on Debian is "dialout").
#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace axiora::test {
namespace {

const std::string kNoCommunication =
    "Can not communicate with the positioning module. \n1. Please check the power of PLC system. \n2. Is "
    "the communication cable connected correctly? \n3. Is the COM port configured correctly?\n";

// A pseudo-terminal of the test's own, whose other end nobody serves.
class Terminal {
  public:
    Terminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            path_ = ptsname(master_);
        }
    }
    ~Terminal() {
        if (master_ >= 0) {
            close(master_);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    const std::string& path() const { return path_; }

  private:
    int master_ = -1;
    std::string path_;
};

class CliOpenFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        ASSERT_FALSE(terminal.path().empty()) << "no pseudo-terminal";
    }
    Terminal terminal;
};

TEST_F(CliOpenFailureTest, ADeviceHeldByAnotherProgramIsInUse) {
    const int holder = open(terminal.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const RunResult run = cli({"--device", terminal.path(), "detect"});
    close(holder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              kNoCommunication + "Can not open " + terminal.path() + ": it is in use by another program\n");
}

TEST_F(CliOpenFailureTest, ATraceNamesTheDeviceAndTheReason) {
    const RunResult run = cli({"--device", "/dev/axiora-no-such-device", "--trace", "detect"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--         /dev/axiora-no-such-device could not be opened: no such device\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("Can not open /dev/axiora-no-such-device: no such device\n")) << run.err;
    EXPECT_EQ(run.err.find("COM"), run.err.find("COM port configured"))
        << "no COM port is named but the box's";
}

// As the user "nobody" (setpriv drops the root's rights), a terminal of the root and the group
// dialout, which that group may open: the message says so, and how to join it.
TEST_F(CliOpenFailureTest, ADeviceTheUserMayNotOpenNamesTheGroupThatMay) {
    const group* dialout = getgrnam("dialout");
    if (geteuid() != 0 || dialout == nullptr || access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs the root, a group dialout and setpriv";
    }
    ASSERT_EQ(chown(terminal.path().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(terminal.path().c_str(), 0660), 0);
    const RunResult run =
        runProgram("/usr/bin/setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                        AXIORA_CLI_PROGRAM, "--device", terminal.path(), "detect"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, kNoCommunication + "Can not open " + terminal.path() +
                           ": permission denied (the device belongs to the group dialout: add the user to "
                           "it, e.g. \"sudo adduser $USER dialout\", and log in again)\n");
}

// The search over the ports says the same of such a device, and does not take it for one in use.
TEST_F(CliOpenFailureTest, TheSearchSaysTheUserMayNotOpenTheDevice) {
    const group* dialout = getgrnam("dialout");
    if (geteuid() != 0 || dialout == nullptr || access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs the root, a group dialout and setpriv";
    }
    ASSERT_EQ(chown(terminal.path().c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(terminal.path().c_str(), 0660), 0);
    const auto asNobody = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", AXIORA_CLI_PROGRAM});
        return runProgram("/usr/bin/setpriv", args);
    };
    const RunResult lines = asNobody({"scan", "--device", terminal.path()});
    EXPECT_NE(lines.out.find(terminal.path() + ": permission denied\n"), std::string::npos) << lines.out;
    const RunResult json = asNobody({"scan", "--json", "--device", terminal.path()});
    EXPECT_NE(json.out.find("\"device\":\"" + terminal.path() + "\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"tries\":[{\"path\":\"direct\",\"result\":\"permission-denied\"}]"),
              std::string::npos)
        << json.out;
}

}  // namespace
}  // namespace axiora::test
