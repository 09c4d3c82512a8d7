// Every file the program writes goes through one routine; these tests attack it as a hostile user
// would: whatever may stand in a file's place (for a save and for an open), several processes
// saving into one folder at once, saves killed at any moment, names left behind by killed saves, a
// full disk, a file-size limit with its signal, and files whose owner, group or hard links a rename
// would lose.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/document_file.h"
#include "data/file_output.h"
#include "support/file_rigs.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace axiora::test {
namespace {

AxisDataSet patterned(unsigned seed) {
    AxisDataSet data{};
    auto value = static_cast<std::uint8_t>(seed);
    for (std::uint8_t& b : dataSetBytes(data)) {
        value = static_cast<std::uint8_t>(value * 5 + 17 + seed);
        b = value;
    }
    return data;
}

std::string bytesOf(const AxisDataSet& data) {
    const auto bytes = dataSetBytes(data);
    return std::string(bytes.begin(), bytes.end());
}

// What stands at `path`, as a test can compare it before and after.
std::string whatIsAt(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    std::string kind = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) {
        kind += " -> " + fs::read_symlink(path, error).string();
    } else if (fs::is_regular_file(status)) {
        kind += " " + readBytes(path);
    }
    return kind;
}

// One thing that may stand where a file is to be saved or opened, and what each does with it.
struct Target {
    std::string name;
    std::string fileName;  // inside the test's folder
    bool (*make)(const fs::path& folder, const fs::path& file);
    bool rootOnly;
    FileResult saved;
    FileCause saveCause;
    FileResult loaded;
    FileCause loadCause;
};

bool nothing(const fs::path&, const fs::path&) {
    return true;
}
bool document(const fs::path&, const fs::path& file) {
    writeBytes(file, bytesOf(patterned(1)));
    return true;
}
bool linkToDocument(const fs::path& folder, const fs::path& file) {
    writeBytes(folder / "real.pls", bytesOf(patterned(1)));
    std::error_code error;
    fs::create_symlink("real.pls", file, error);
    return !error;
}
bool linkToLinkToDocument(const fs::path& folder, const fs::path& file) {
    std::error_code error;
    fs::create_symlink("middle.pls", file, error);
    return !error && linkToDocument(folder, folder / "middle.pls");
}
bool fifo(const fs::path&, const fs::path& file) {
    return makeFifo(file);
}
bool deviceNode(const fs::path&, const fs::path& file) {
    return makeDeviceNode(file);
}
bool linkToDevice(const fs::path&, const fs::path& file) {
    return makeLinkToDevice(file);
}
bool danglingLink(const fs::path&, const fs::path& file) {
    return makeDanglingLink(file);
}
bool linkLoop(const fs::path&, const fs::path& file) {
    return makeLinkLoop(file);
}
bool folder(const fs::path&, const fs::path& file) {
    return makeFolder(file);
}
bool fileForFolder(const fs::path& folder, const fs::path&) {
    writeBytes(folder / "plain", "not a folder");
    return true;
}

const std::string kLongName = std::string(300, 'n') + ".pls";

class TargetTest : public ::testing::TestWithParam<Target> {
  protected:
    TestFolder folder;
};

TEST_P(TargetTest, IsWrittenOrRefusedWithItsCauseAndLeavesNothingBehind) {
    const Target& target = GetParam();
    if (target.rootOnly && !isRoot()) {
        GTEST_SKIP() << "only the root makes device nodes";
    }
    const fs::path file = folder / target.fileName;
    ASSERT_TRUE(target.make(folder.path(), file));
    const std::vector<std::string> before = namesIn(folder.path());
    const std::string standing = whatIsAt(file);
    std::error_code error;
    const bool existed = fs::exists(fs::symlink_status(file, error));

    AxisDataSet loaded = patterned(7);
    FileFailure loadWhy;
    EXPECT_EQ(loadDataSet(file, loaded, &loadWhy), target.loaded);
    EXPECT_EQ(loadWhy.cause, target.loadCause);
    if (target.loaded == FileResult::Done) {
        EXPECT_EQ(bytesOf(loaded), bytesOf(patterned(1)));
    } else {
        EXPECT_EQ(bytesOf(loaded), bytesOf(patterned(7))) << "a refused file changes nothing";
        EXPECT_EQ(loadWhy.file, file);
    }

    FileFailure saveWhy;
    const AxisDataSet next = patterned(2);
    EXPECT_EQ(saveDataSet(file, next, &saveWhy), target.saved);
    EXPECT_EQ(saveWhy.cause, target.saveCause);
    EXPECT_EQ(saveWhy.file, file);
    std::vector<std::string> expected = before;
    if (target.saved == FileResult::Done) {
        AxisDataSet back{};
        ASSERT_EQ(loadDataSet(file, back), FileResult::Done);
        EXPECT_EQ(bytesOf(back), bytesOf(next));
        if (fs::is_symlink(fs::symlink_status(file, error))) {
            EXPECT_EQ(whatIsAt(file), standing) << "a link stays the link it was";
        }
        if (!existed) {
            expected.push_back(target.fileName);
            std::sort(expected.begin(), expected.end());
        }
    } else {
        EXPECT_EQ(whatIsAt(file), standing) << "what stood there is as it was";
        EXPECT_FALSE(fileCauseText(saveWhy).empty());
    }
    EXPECT_EQ(namesIn(folder.path()), expected) << "no temporary file stays behind";
}

INSTANTIATE_TEST_SUITE_P(
    Files, TargetTest,
    ::testing::Values(Target{"NewName", "new.pls", nothing, false, FileResult::Done, FileCause::None,
                             FileResult::CannotOpen, FileCause::NoSuchFile},
                      Target{"OrdinaryFile", "doc.pls", document, false, FileResult::Done, FileCause::None,
                             FileResult::Done, FileCause::None},
                      Target{"LinkToFile", "link.pls", linkToDocument, false, FileResult::Done,
                             FileCause::None, FileResult::Done, FileCause::None},
                      Target{"LinkToLinkToFile", "link.pls", linkToLinkToDocument, false, FileResult::Done,
                             FileCause::None, FileResult::Done, FileCause::None},
                      Target{"Fifo", "fifo.pls", fifo, false, FileResult::CannotCreate, FileCause::Fifo,
                             FileResult::CannotOpen, FileCause::Fifo},
                      Target{"DeviceNode", "null.pls", deviceNode, true, FileResult::CannotCreate,
                             FileCause::Device, FileResult::CannotOpen, FileCause::Device},
                      Target{"LinkToDevice", "null.pls", linkToDevice, false, FileResult::CannotCreate,
                             FileCause::Device, FileResult::CannotOpen, FileCause::Device},
                      Target{"DanglingLink", "dangling.pls", danglingLink, false, FileResult::CannotCreate,
                             FileCause::DanglingLink, FileResult::CannotOpen, FileCause::DanglingLink},
                      Target{"LinkLoop", "loop.pls", linkLoop, false, FileResult::CannotCreate,
                             FileCause::LinkLoop, FileResult::CannotOpen, FileCause::LinkLoop},
                      Target{"Folder", "folder.pls", folder, false, FileResult::CannotCreate,
                             FileCause::Folder, FileResult::CannotOpen, FileCause::Folder},
                      Target{"NameTooLong", kLongName, nothing, false, FileResult::CannotCreate,
                             FileCause::NameTooLong, FileResult::CannotOpen, FileCause::NameTooLong},
                      Target{"InMissingFolder", "missing/doc.pls", nothing, false, FileResult::CannotCreate,
                             FileCause::NoSuchFolder, FileResult::CannotOpen, FileCause::NoSuchFile},
                      Target{"UnderAFile", "plain/doc.pls", fileForFolder, false, FileResult::CannotCreate,
                             FileCause::NoSuchFolder, FileResult::CannotOpen, FileCause::NoSuchFolder}),
    [](const ::testing::TestParamInfo<Target>& row) { return row.param.name; });

// Several programs saving into one folder at the same time, each its own file and all of them one
// shared file: nobody's bytes land in another's file, every save succeeds, and the shared file is
// always one whole save.
TEST(ConcurrentSaves, NeverSwapOrMixFiles) {
    TestFolder folder;
    constexpr int kWriters = 4;
    constexpr int kRounds = 40;
    const fs::path shared = folder / "shared.pls";
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            const fs::path own = folder / ("writer" + std::to_string(w) + ".pls");
            const AxisDataSet mine = patterned(10 + static_cast<unsigned>(w));
            for (int round = 0; round < kRounds; ++round) {
                if (saveDataSet(own, mine) != FileResult::Done ||
                    saveDataSet(shared, mine) != FileResult::Done) {
                    _exit(1);
                }
                AxisDataSet back{};
                if (loadDataSet(own, back) != FileResult::Done || bytesOf(back) != bytesOf(mine)) {
                    _exit(2);
                }
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a writer failed a save (1) or found another's data in its file (2): " << status;
    }
    std::vector<std::string> expected{"shared.pls"};
    bool sharedIsOneWhole = false;
    for (int w = 0; w < kWriters; ++w) {
        const AxisDataSet theirs = patterned(10 + static_cast<unsigned>(w));
        EXPECT_EQ(readBytes(folder / ("writer" + std::to_string(w) + ".pls")), bytesOf(theirs));
        sharedIsOneWhole = sharedIsOneWhole || readBytes(shared) == bytesOf(theirs);
        expected.push_back("writer" + std::to_string(w) + ".pls");
    }
    EXPECT_TRUE(sharedIsOneWhole);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
}

// A program killed at any moment of its saves: the file is always one of the two whole versions,
// and whatever the killed saves left behind does not stand in the way of the next.
TEST(KilledSaves, LeaveAWholeFileAndNeverBlockTheNext) {
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    const AxisDataSet a = patterned(21);
    const AxisDataSet b = patterned(22);
    ASSERT_EQ(saveDataSet(target, a), FileResult::Done);
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (unsigned i = 0;; ++i) {
                saveDataSet(target, i % 2 == 0 ? b : a);
            }
        }
        usleep(static_cast<useconds_t>(1000 + 700 * kill));
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string now = readBytes(target);
        ASSERT_TRUE(now == bytesOf(a) || now == bytesOf(b)) << "after kill " << kill;
    }
    // Names of an earlier pattern and of this one, as killed saves leave them.
    for (int n = 0; n < 120; ++n) {
        writeBytes(folder / (".axiora-save-" + std::to_string(n) + ".tmp"), "left behind");
    }
    const std::size_t left = namesIn(folder.path()).size();
    const AxisDataSet c = patterned(23);
    EXPECT_EQ(saveDataSet(target, c), FileResult::Done);
    EXPECT_EQ(readBytes(target), bytesOf(c));
    EXPECT_EQ(namesIn(folder.path()).size(), left)
        << "a save leaves nothing of its own and removes nothing of others";
}

// A disk with no byte free (a tmpfs of the test's own): the save fails, says so, and the file
// that was there is whole, with no temporary file beside it.
TEST(FullDisk, FailsTheSaveAndKeepsThePreviousFile) {
    TestFolder folder;
    SmallDisk disk(folder / "disk", 64 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP()
            << "the system does not let this user mount a small disk (the file-size limit tests stand in)";
    }
    const fs::path target = disk.path() / "machine.pls";
    ASSERT_EQ(saveDataSet(target, patterned(31)), FileResult::Done);
    ASSERT_TRUE(disk.fill());
    FileFailure why;
    EXPECT_EQ(saveDataSet(target, patterned(32), &why), FileResult::WriteFailed);
    EXPECT_EQ(why.cause, FileCause::DiskFull);
    EXPECT_EQ(fileMessage(FileResult::WriteFailed, why),
              "Cannot make file\nThere is no space left on the disk.\n" + target.string());
    EXPECT_EQ(readBytes(target), bytesOf(patterned(31)));
    EXPECT_EQ(namesIn(disk.path()), (std::vector<std::string>{"filler", "machine.pls"}));
}

// A file-size limit with its signal left as a shell leaves it (it ends a program by default): the
// save fails like a full disk, the program lives on, and nothing of the save stays behind.
TEST(FileSizeLimit, FailsTheSaveWithoutEndingTheProgram) {
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    ASSERT_EQ(saveDataSet(target, patterned(41)), FileResult::Done);
    int signal = 0;
    const int status = inChild(
        [&] {
            limitFileSize(4096);
            FileFailure why;
            if (saveDataSet(target, patterned(42), &why) != FileResult::WriteFailed) {
                return 1;
            }
            if (why.cause != FileCause::SizeLimit) {
                return 2;
            }
            // The program goes on: a save within the limit still works.
            return saveFileAtomically(folder / "small.csv", std::string_view("speed_no,speed\n"), why) ==
                           FileResult::Done
                       ? 0
                       : 3;
        },
        &signal);
    EXPECT_EQ(status, 0) << "ended by signal " << signal;
    EXPECT_EQ(readBytes(target), bytesOf(patterned(41)));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"machine.pls", "small.csv"}));
}

// The root saving over a user's file: the file stays the user's, with its group and permissions.
TEST(Ownership, TheOwnerGroupAndPermissionsOfAReplacedFileStay) {
    if (!isRoot()) {
        GTEST_SKIP() << "only the root can give a file to another user";
    }
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    ASSERT_EQ(saveDataSet(target, patterned(51)), FileResult::Done);
    ASSERT_EQ(chown(target.c_str(), 4321, 4322), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(saveDataSet(target, patterned(52)), FileResult::Done);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321U);
    EXPECT_EQ(info.st_gid, 4322U);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(readBytes(target), bytesOf(patterned(52)));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"machine.pls"});
}

// A file with a second hard link is rewritten in place: both names show the new content.
TEST(HardLinks, BothNamesKeepShowingOneFile) {
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    const fs::path other = folder / "other-name.pls";
    ASSERT_EQ(saveDataSet(target, patterned(61)), FileResult::Done);
    fs::create_hard_link(target, other);
    ASSERT_EQ(saveDataSet(target, patterned(62)), FileResult::Done);
    EXPECT_EQ(fs::hard_link_count(target), 2U);
    EXPECT_EQ(readBytes(other), bytesOf(patterned(62)));
    EXPECT_TRUE(fs::equivalent(target, other));
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"machine.pls", "other-name.pls"}));
}

// Runs `work` as a user who may write the file but not its folder: as "nobody" in a child where
// the test runs as the root (who may write any folder), or with the folder made read-only.
int withoutWritableFolder(const fs::path& folder, const fs::path& file, const std::function<int()>& work) {
    if (isRoot()) {
        if (chown(file.c_str(), 65534, 65534) != 0) {
            ADD_FAILURE() << "can not give " << file << " to nobody";
            return -1;
        }
        chmod(folder.c_str(), 0755);
        return inChild([&] { return becomeNobody() ? work() : 99; });
    }
    chmod(folder.c_str(), 0555);
    const int status = inChild(work);
    chmod(folder.c_str(), 0755);
    return status;
}

// A file the user may write in a folder the user may not: rewritten in place after its content
// was copied to the temporary folder, which holds nothing of it afterwards.
TEST(InPlace, AFileInAFolderThatMayNotBeWrittenIsRewrittenInPlace) {
    TestFolder folder;
    TestFolder copies;
    chmod(copies.path().c_str(), 01777);
    const fs::path target = folder / "machine.pls";
    ASSERT_EQ(saveDataSet(target, patterned(71)), FileResult::Done);
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);
    const int status = withoutWritableFolder(folder.path(), target, [&] {
        setenv("TMPDIR", copies.path().c_str(), 1);
        FileFailure why;
        return saveDataSet(target, patterned(72), &why) == FileResult::Done
                   ? 0
                   : 10 + static_cast<int>(why.cause);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), bytesOf(patterned(72)));
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, rewritten";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"machine.pls"});
    EXPECT_TRUE(namesIn(copies.path()).empty()) << "the copy of the old content is gone";
}

// Where no copy can be kept first, nothing is risked: the file is left as it was, and the
// message says why.
TEST(InPlace, WithoutACopyTheFileIsLeftAsItWas) {
    TestFolder folder;
    TestFolder copies;
    chmod(copies.path().c_str(), 0555);
    const fs::path target = folder / "machine.pls";
    ASSERT_EQ(saveDataSet(target, patterned(81)), FileResult::Done);
    const int status = withoutWritableFolder(folder.path(), target, [&] {
        setenv("TMPDIR", copies.path().c_str(), 1);
        FileFailure why;
        if (saveDataSet(target, patterned(82), &why) != FileResult::CannotCreate) {
            return 1;
        }
        const std::string expected =
            "The file can only be rewritten in place, and no copy of its content could be "
            "kept in " +
            copies.path().string() + " first: it is left as it was.";
        return why.cause == FileCause::NoCopyElsewhere && fileCauseText(why) == expected ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), bytesOf(patterned(81)));
}

// An in-place rewrite cut off by the file-size limit puts the old content back.
TEST(InPlace, ARewriteThatFailsPutsTheOldContentBack) {
    TestFolder folder;
    TestFolder copies;
    const fs::path target = folder / "table.csv";
    const std::string old(1000, 'o');
    writeBytes(target, old);
    fs::create_hard_link(target, folder / "second-name.csv");
    const int status = inChild([&] {
        setenv("TMPDIR", copies.path().c_str(), 1);
        limitFileSize(5000);
        FileFailure why;
        const std::string longer(10000, 'n');
        const FileResult result = saveFileAtomically(target, std::string_view(longer), why);
        return result == FileResult::WriteFailed && why.cause == FileCause::SizeLimit ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(fs::hard_link_count(target), 2U);
    EXPECT_TRUE(namesIn(copies.path()).empty());
}

}  // namespace
}  // namespace axiora::test
