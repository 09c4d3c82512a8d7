// Every file axiora-cli writes, attacked as a hostile user would, with the programs as processes:
// several of them saving into one folder at once, a full disk and a file-size limit under every
// command that writes, FIFOs, device nodes and bad links in an output's or an input's place, a table
// file of gigabytes, and a standard output that cannot be written. Each failure exits 1 with a
// message naming the file and the cause, and leaves the file that was there as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "cli_process.h"
#include "support/file_rigs.h"

namespace axiora::test {
namespace {

// The speed table of a data set whose speed 0 is `speed`, as a CSV file holds it.
// A whole speed table: `speed` for speed number 0, the others 0.
std::string speedCsv(int speed) {
    std::string csv = "speed_no,speed\n0," + std::to_string(speed) + "\n";
    for (int number = 1; number < 128; ++number) {
        csv += std::to_string(number) + ",0\n";
    }
    return csv;
}

class CliOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!programsBuilt()) {
            GTEST_SKIP() << "axiora-cli is built with the Qt side only";
        }
        in = (folder / "in.pls").string();
        ASSERT_EQ(saveDataSet(in, makeDefaultDataSet()), FileResult::Done);
        speeds = (folder / "speeds.csv").string();
        writeBytes(speeds, speedCsv(1234));
    }

    // The commands that write a file, each writing `out`.
    struct Writer {
        std::string name;
        std::vector<std::string> args;
        std::string failure;  // the first line of the message when `out` cannot be written
    };
    std::vector<Writer> writers(const std::string& out) const {
        return {
            {"new", {"new", "-o", out}, out + ": Cannot make file"},
            {"import", {"import", in, "speed", speeds, "-o", out}, out + ": Cannot make file"},
            {"export", {"export", in, "xpos", "-o", out}, "Can not write " + out},
            {"print", {"print", in, "-o", out}, "Can not write " + out},
        };
    }

    Writer writerNamed(const std::string& name, const std::string& out) const {
        for (const Writer& writer : writers(out)) {
            if (writer.name == name) {
                return writer;
            }
        }
        ADD_FAILURE() << "no writer " << name;
        return {};
    }

    TestFolder folder;
    std::string in;
    std::string speeds;
};

// Programs saving into one folder at the same time, each its own file over and over: after every
// save the file holds that program's data (compared with a copy saved alone beforehand), and every
// save succeeds.
TEST_F(CliOutputTest, ProgramsSavingAtOnceNeverSwapTheirFiles) {
    constexpr int kWriters = 4;
    TestFolder references;
    std::vector<pid_t> running;
    for (int w = 0; w < kWriters; ++w) {
        const std::string n = std::to_string(w);
        const std::string csv = (folder / ("s" + n + ".csv")).string();
        const std::string reference = (references / ("out" + n + ".pls")).string();
        writeBytes(csv, speedCsv(100 + w));
        ASSERT_EQ(cli({"import", in, "speed", csv, "-o", reference}).exitCode, 0);
        const std::string loop =
            "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25; do"
            " \"$0\" import \"$1\" speed \"$2\" -o \"$3\" 2>/dev/null || exit 10;"
            " cmp -s \"$3\" \"$4\" || exit 11; done";
        running.push_back(spawnProgram(
            "/bin/sh",
            {"-c", loop, AXIORA_CLI_PROGRAM, in, csv, (folder / ("out" + n + ".pls")).string(), reference}, 0,
            1, 2));
    }
    for (const pid_t pid : running) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a save failed (10) or a file held another program's data (11): " << status;
    }
    EXPECT_EQ(namesIn(folder.path()).size(), 2U + 2U * kWriters) << "no temporary file stays behind";
}

const std::vector<std::string> kWriterNames{"new", "import", "export", "print"};

// On a disk without a free byte every writing command fails with the cause, and the file it would
// have replaced is as it was.
TEST_F(CliOutputTest, OnAFullDiskEveryOutputFailsAndThePreviousFileStays) {
    SmallDisk disk(folder / "disk", 256 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP()
            << "the system does not let this user mount a small disk (the file-size limit test stands in)";
    }
    for (const std::string& name : kWriterNames) {
        writeBytes(disk.path() / ("previous-" + name), "the previous " + name + " output");
    }
    ASSERT_TRUE(disk.fill());
    const std::vector<std::string> before = namesIn(disk.path());
    for (const std::string& name : kWriterNames) {
        const std::string out = (disk.path() / ("previous-" + name)).string();
        const Writer writer = writerNamed(name, out);
        const RunResult run = cli(writer.args);
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err, writer.failure + "\nThere is no space left on the disk.\n") << name;
        EXPECT_EQ(readBytes(out), "the previous " + name + " output") << name;
    }
    EXPECT_EQ(namesIn(disk.path()), before) << "no temporary file stays behind";
}

// Under a shell's file-size limit, whose signal ends a program by default: every writing command
// fails with the cause and ends by itself, and leaves neither a changed nor a temporary file.
TEST_F(CliOutputTest, UnderAFileSizeLimitEveryOutputFailsAndTheProgramEndsByItself) {
    std::signal(SIGXFSZ, SIG_DFL);  // what the programs below inherit
    for (const std::string& name : kWriterNames) {
        writeBytes(folder / ("previous-" + name), "the previous " + name + " output");
    }
    const std::vector<std::string> before = namesIn(folder.path());
    for (const std::string& name : kWriterNames) {
        const std::string out = (folder / ("previous-" + name)).string();
        const Writer writer = writerNamed(name, out);
        std::vector<std::string> args{"-c", "ulimit -f 4 && exec \"$0\" \"$@\"", AXIORA_CLI_PROGRAM};
        args.insert(args.end(), writer.args.begin(), writer.args.end());
        const RunResult run = runProgram("/bin/sh", args);
        EXPECT_EQ(run.exitCode, 1) << name << ": not ended by the signal";
        EXPECT_EQ(run.err, writer.failure + "\nThe file would exceed the file size limit.\n") << name;
        EXPECT_EQ(readBytes(out), "the previous " + name + " output") << name;
    }
    EXPECT_EQ(namesIn(folder.path()), before) << "no temporary file stays behind";
}

// What may stand where an output is to go, and why it is refused.
struct OddThing {
    std::string name;
    bool (*make)(const fs::path& at);
    bool rootOnly;
    std::string cause;
};

const std::vector<OddThing> kOddThings{
    {"fifo", makeFifo, false, "It is a FIFO (named pipe), not a file."},
    {"device node", makeDeviceNode, true, "It is a device, not a file."},
    {"link to a device", makeLinkToDevice, false, "It is a device, not a file."},
    {"dangling link", makeDanglingLink, false, "It is a symbolic link to a file that does not exist."},
    {"link loop", makeLinkLoop, false, "Its symbolic links lead round in a loop."},
    {"folder", makeFolder, false, "It is a folder, not a file."},
};

// Every writing command refuses what is no ordinary file, before writing anything, and leaves it
// as it was: a FIFO is not waited on, a device is not replaced, a dangling link does not make the
// file it names.
TEST_F(CliOutputTest, EveryOutputRefusesWhatIsNoOrdinaryFile) {
    for (const OddThing& thing : kOddThings) {
        if (thing.rootOnly && !isRoot()) {
            continue;
        }
        TestFolder place;
        const fs::path at = place / "out";
        ASSERT_TRUE(thing.make(at)) << thing.name;
        const std::vector<std::string> before = namesIn(place.path());
        const auto type = fs::symlink_status(at).type();
        for (const std::string& name : kWriterNames) {
            const Writer writer = writerNamed(name, at.string());
            const RunResult run = cli(writer.args);
            EXPECT_EQ(run.exitCode, 1) << name << " to a " << thing.name;
            EXPECT_EQ(run.err, writer.failure + "\n" + thing.cause + "\n") << name << " to a " << thing.name;
            EXPECT_EQ(fs::symlink_status(at).type(), type) << name << " to a " << thing.name;
            EXPECT_EQ(namesIn(place.path()), before) << name << " to a " << thing.name;
        }
    }
}

// The root writing through a link that another user planted in a sticky shared folder (as /tmp):
// every writing command refuses it, names the link, and the file it points at stays as it was; the
// same command through the root's own link there writes the file.
TEST_F(CliOutputTest, EveryOutputRefusesAnotherUsersLinkInASharedFolder) {
    if (!isRoot()) {
        GTEST_SKIP() << "only the root can act for another user";
    }
    TestFolder top;
    chmod(top.path().c_str(), 0755);
    const fs::path system = top / "etc";
    fs::create_directory(system);
    const fs::path victim = system / "passwd";
    const fs::path shared = top / "shared";
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    const fs::path planted = shared / "report.csv";
    ASSERT_EQ(
        inChild([&] { return becomeNobody() && symlink(victim.c_str(), planted.c_str()) == 0 ? 0 : 1; }), 0);
    const fs::path own = shared / "own.csv";
    fs::create_symlink(system / "own-target", own);
    for (const std::string& name : kWriterNames) {
        writeBytes(victim, "root:x:0:0");
        const Writer writer = writerNamed(name, planted.string());
        const RunResult run = cli(writer.args);
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_EQ(run.err,
                  writer.failure + "\nThe symbolic link " + planted.string() +
                      " belongs to another user of a folder that everyone may write: it is not followed.\n")
            << name;
        EXPECT_EQ(readBytes(victim), "root:x:0:0") << name;

        writeBytes(system / "own-target", "old");
        const RunResult mine = cli(writerNamed(name, own.string()).args);
        EXPECT_EQ(mine.exitCode, 0) << name << ": " << mine.err;
        EXPECT_NE(readBytes(system / "own-target"), "old") << name << " through the root's own link";
        fs::remove(system / "own-target");
    }
    EXPECT_EQ(namesIn(system), std::vector<std::string>{"passwd"});
}

// An input that is no document or table says which file and why.
TEST_F(CliOutputTest, AnInputThatCannotBeOpenedIsNamedWithItsCause) {
    struct Input {
        std::string name;
        bool (*make)(const fs::path& at);
        std::string cause;
    };
    const std::vector<Input> inputs{
        {"missing", [](const fs::path&) { return true; }, "There is no such file."},
        {"fifo", makeFifo, "It is a FIFO (named pipe), not a file."},
        {"link loop", makeLinkLoop, "Its symbolic links lead round in a loop."},
        {"dangling link", makeDanglingLink, "It is a symbolic link to a file that does not exist."},
        {"folder", makeFolder, "It is a folder, not a file."},
    };
    for (const Input& input : inputs) {
        TestFolder place;
        const fs::path at = place / "in";
        ASSERT_TRUE(input.make(at)) << input.name;
        const RunResult shown = cli({"show", at.string()});
        EXPECT_EQ(shown.exitCode, 1) << input.name;
        EXPECT_EQ(shown.err, at.string() + ": Can not open file\n" + input.cause + "\n") << input.name;
        const RunResult imported =
            cli({"import", in, "speed", at.string(), "-o", (place / "out.pls").string()});
        EXPECT_EQ(imported.exitCode, 1) << input.name;
        EXPECT_EQ(imported.err, "Can not read " + at.string() + "\n" + input.cause + "\n") << input.name;
    }
    const std::string tooLong = (folder / (std::string(300, 'n') + ".pls")).string();
    EXPECT_EQ(cli({"show", tooLong}).err, tooLong + ": Can not open file\nThe file name is too long.\n");
}

// A table file of 2 GB (sparse: it takes no disk) is judged by its first line and refused by its
// size, without being read.
TEST_F(CliOutputTest, AGiantTableFileIsJudgedByItsFirstLineAndItsSize) {
    const fs::path giant = folder / "giant.csv";
    const std::string out = (folder / "out.pls").string();
    for (const std::string& first : {std::string("speed_no,speed\n0,5\n"), std::string("no header\n")}) {
        writeBytes(giant, first);
        fs::resize_file(giant, std::uintmax_t{2} << 30);
        const RunResult run = cli({"import", in, "speed", giant.string(), "-o", out});
        EXPECT_EQ(run.exitCode, 1);
        if (first.starts_with("speed_no")) {
            EXPECT_EQ(run.err, "Can not read " + giant.string() +
                                   "\nThe file is larger than a table can be (1048576 bytes at most).\n");
        } else {
            EXPECT_EQ(run.err, "The first line is not the header \"speed_no,speed\"\n");
        }
        EXPECT_FALSE(fs::exists(out));
    }
}

// An import whose save fails says so, and not that its setting is completed.
TEST_F(CliOutputTest, AnImportWhoseSaveFailsDoesNotSayItIsCompleted) {
    const std::string out = (folder / "missing" / "out.pls").string();
    const RunResult run = cli({"import", in, "speed", speeds, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, out + ": Cannot make file\nThe folder does not exist.\n");
    const RunResult saved = cli({"import", in, "speed", speeds, "-o", (folder / "out.pls").string()});
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.err, "Speed data setup completed.\n");
}

// A standard output that cannot be written (a full disk behind it) fails the command with its
// message instead of passing for success.
TEST_F(CliOutputTest, AStandardOutputThatCannotBeWrittenFailsTheCommand) {
    const std::string failure = "Can not write the standard output\nThere is no space left on the disk.\n";
    const RunResult show = runWithOutputTo(AXIORA_CLI_PROGRAM, {"show", in}, "/dev/full");
    EXPECT_EQ(show.exitCode, 1);
    EXPECT_EQ(show.err, failure);
    const RunResult detect =
        runWithOutputTo(AXIORA_CLI_PROGRAM, {"--simulate", "detect", "--json"}, "/dev/full");
    EXPECT_EQ(detect.exitCode, 1);
    EXPECT_TRUE(detect.err.ends_with(failure)) << detect.err;
    const RunResult monitor =
        runWithOutputTo(AXIORA_CLI_PROGRAM, {"--simulate", "monitor", "X", "--count", "3"}, "/dev/full");
    EXPECT_EQ(monitor.exitCode, 1);
    EXPECT_TRUE(monitor.err.ends_with(failure)) << monitor.err;
}

}  // namespace
}  // namespace axiora::test
