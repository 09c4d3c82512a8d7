// The file layer among other users and other writers: links planted in shared folders, the private
// copy of an in-place rewrite, leftovers of killed runs, the lock that keeps two saves apart, and
// eight programs saving one file at once by either path.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/file_input.h"
#include "data/file_output.h"
#include "platform/file_io.h"
#include "support/file_rigs.h"

namespace axiora::test {
namespace {

std::string written(std::string_view bytes, const fs::path& file) {
    FileFailure why;
    const FileResult result = saveFileAtomically(file, bytes, why);
    return result == FileResult::Done ? std::string() : fileMessage(result, why);
}

ino_t inodeOf(const fs::path& file) {
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Who makes the link that the root then saves through.
// Who makes the link: the root (the user who then saves), "nobody", the folder's owner, or a user of
// the folder's group (kMember, whose group owns the shared folder).
enum class LinkOwner { Root, Nobody, FolderOwner, GroupMember };

constexpr uid_t kMember = 4321;

struct LinkCase {
    std::string name;
    mode_t folderMode;  // of the shared folder
    uid_t folderOwner;
    LinkOwner linkOwner;
    bool throughFolder;  // the link names the protected folder, and the file is named inside it
    bool followed;
};

void PrintTo(const LinkCase& row, std::ostream* out) {
    *out << row.name;
}

class LinkRuleTest : public ::testing::TestWithParam<LinkCase> {};

// A user plants a link to a system file in a shared folder; the root saves and reads through it.
// Where the system's strict rule would not follow the link, the program does not either: the
// system file stays as it was and the message names the link.
TEST_P(LinkRuleTest, TheRootFollowsALinkOnlyWhereTheSystemWould) {
    if (!isRoot()) {
        GTEST_SKIP() << "only the root can act for other users";
    }
    const LinkCase& row = GetParam();
    TestFolder top;
    chmod(top.path().c_str(), 0755);
    const fs::path system = top / "etc";
    fs::create_directory(system);
    const fs::path protectedFile = system / "passwd";
    writeBytes(protectedFile, "root:x:0:0");
    const ino_t protectedInode = inodeOf(protectedFile);
    const fs::path shared = top / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chown(shared.c_str(), row.folderOwner, kMember), 0);
    ASSERT_EQ(chmod(shared.c_str(), row.folderMode), 0);

    const fs::path link = shared / "report";
    const fs::path linkedTo = row.throughFolder ? system : protectedFile;
    const uid_t owner = row.linkOwner == LinkOwner::Root          ? 0
                        : row.linkOwner == LinkOwner::Nobody      ? kNobody
                        : row.linkOwner == LinkOwner::GroupMember ? kMember
                                                                  : row.folderOwner;
    ASSERT_EQ(inChild([&] {
                  if (owner != 0 && !becomeUser(owner)) {
                      return 99;
                  }
                  return symlink(linkedTo.c_str(), link.c_str()) == 0 ? 0 : 98;
              }),
              0);
    const fs::path named = row.throughFolder ? link / "passwd" : link;

    std::string content;
    std::uintmax_t size = 0;
    FileFailure readWhy;
    const FileResult read = readFileStart(named, 100, content, size, readWhy);
    FileFailure saveWhy;
    const FileResult saved = saveFileAtomically(named, std::string_view("hijacked"), saveWhy);

    if (row.followed) {
        EXPECT_EQ(read, FileResult::Done);
        EXPECT_EQ(content, "root:x:0:0");
        EXPECT_EQ(saved, FileResult::Done) << fileMessage(saved, saveWhy);
        EXPECT_EQ(readBytes(protectedFile), "hijacked");
    } else {
        EXPECT_EQ(read, FileResult::CannotOpen);
        EXPECT_EQ(readWhy.cause, FileCause::UntrustedLink);
        EXPECT_EQ(saved, FileResult::CannotCreate);
        EXPECT_EQ(saveWhy.cause, FileCause::UntrustedLink);
        EXPECT_EQ(saveWhy.place, link);
        EXPECT_NE(fileCauseText(saveWhy).find(link.string()), std::string::npos)
            << "the message names the link";
        EXPECT_EQ(readBytes(protectedFile), "root:x:0:0");
        EXPECT_EQ(inodeOf(protectedFile), protectedInode);
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays a link";
    EXPECT_EQ(namesIn(system), std::vector<std::string>{"passwd"});
}

INSTANTIATE_TEST_SUITE_P(
    Users, LinkRuleTest,
    ::testing::Values(
        LinkCase{"AnotherUsersLinkInAStickySharedFolder", 01777, 0, LinkOwner::Nobody, false, false},
        LinkCase{"AnotherUsersLinkToAFolder", 01777, 0, LinkOwner::Nobody, true, false},
        LinkCase{"OwnLinkInAStickySharedFolder", 01777, 0, LinkOwner::Root, false, true},
        LinkCase{"FolderOwnersLinkInAStickySharedFolder", 01777, kMember, LinkOwner::FolderOwner, false,
                 true},
        LinkCase{"AnotherUsersLinkInASharedFolderNotSticky", 0777, 0, LinkOwner::Nobody, false, true},
        LinkCase{"AnotherUsersLinkInAStickyGroupFolder", 01775, kNobody, LinkOwner::GroupMember, false,
                 true}),
    [](const ::testing::TestParamInfo<LinkCase>& row) { return row.param.name; });

// Where a file must be rewritten in place, the copy of its old content exists only for the user
// while it lives (0600 from its creation, whatever the umask), beside the file where its folder may
// be written and in the temporary folder otherwise, and nothing of it stays.
struct CopyCase {
    std::string name;
    bool folderWritable;
};

void PrintTo(const CopyCase& row, std::ostream* out) {
    *out << row.name;
}

class PrivateCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PrivateCopyTest, TheCopyOfTheOldContentIsTheUsersAloneAndGoesAway) {
    const CopyCase& row = GetParam();
    if (!row.folderWritable && !isRoot()) {
        GTEST_SKIP() << "a user who may write the file but not its folder needs the root to set up";
    }
    TestFolder folder;
    TestFolder copies;
    chmod(copies.path().c_str(), 01777);
    const fs::path target = folder / "machine.pls";
    const std::string big(2 * 1024 * 1024, 'o');
    writeBytes(target, big);
    chmod(target.c_str(), 0600);
    if (row.folderWritable) {
        fs::create_hard_link(target, folder / "second-name.pls");  // a rename would part them
    } else {
        chown(target.c_str(), kNobody, kNobody);
        chmod(folder.path().c_str(), 0755);
    }
    const fs::path watched = row.folderWritable ? folder.path() : copies.path();
    const std::string prefix = row.folderWritable ? ".axiora-previous-" : "axiora-previous-";

    const pid_t saver = fork();
    if (saver == 0) {
        if (!row.folderWritable && !becomeNobody()) {
            _exit(99);
        }
        umask(0);
        setenv("TMPDIR", copies.path().c_str(), 1);
        for (int round = 0; round < 200; ++round) {
            const std::string next(2 * 1024 * 1024, static_cast<char>('a' + round % 26));
            FileFailure why;
            if (saveFileAtomically(target, std::string_view(next), why) != FileResult::Done) {
                _exit(10 + static_cast<int>(why.cause));
            }
        }
        _exit(0);
    }
    // Watches for the copy while the saves go on, and looks at the first one seen.
    std::optional<mode_t> mode;
    std::optional<uid_t> owner;
    std::vector<std::string> copiesElsewhere;
    while (!mode) {
        for (const std::string& name : namesIn(watched)) {
            struct stat info {};
            if (name.starts_with(prefix) && lstat((watched / name).c_str(), &info) == 0) {
                mode = info.st_mode & 07777;
                owner = info.st_uid;
                break;
            }
        }
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(saver), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == saver) {
            break;
        }
    }
    kill(saver, SIGKILL);
    exitStatusOf(saver);
    ASSERT_TRUE(mode.has_value()) << "no copy was ever seen in " << watched;
    EXPECT_EQ(*mode, 0600U);
    EXPECT_EQ(*owner, row.folderWritable ? geteuid() : kNobody);
    if (row.folderWritable) {
        for (const std::string& name : namesIn(copies.path())) {
            ADD_FAILURE() << "a copy went to the temporary folder: " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, PrivateCopyTest,
                         ::testing::Values(CopyCase{"BesideTheFile", true},
                                           CopyCase{"InTheTemporaryFolder", false}),
                         [](const ::testing::TestParamInfo<CopyCase>& row) { return row.param.name; });

// What a killed run may leave beside a file or in the temporary folder, and whether the next save
// removes it: only this user's temporary files and copies, older than this run, whose process ended.
struct LeftoverCase {
    std::string name;
    std::string fileName;
    bool old;
    bool othersFile;
    bool removed;
};

pid_t endedProcess() {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    exitStatusOf(pid);
    return pid;
}

std::vector<LeftoverCase> leftoverCases() {
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(getpid());
    return {
        {"DeadRunsTemporaryFile", ".axiora-save-" + dead + "-0123456789abcdef.tmp", true, false, true},
        {"DeadRunsCopyBeside", ".axiora-previous-" + dead + "-0123456789abcdef.tmp", true, false, true},
        {"TemporaryFileOfAnOlderPattern", ".axiora-save-0123456789abcdef.tmp", true, false, true},
        {"NewerThanThisRun", ".axiora-save-" + dead + "-fedcba9876543210.tmp", false, false, false},
        {"OfARunStillSaving", ".axiora-save-" + alive + "-0123456789abcdef.tmp", true, false, false},
        {"AnotherUsers", ".axiora-save-" + dead + "-00112233aabbccdd.tmp", true, true, false},
        {"ACopyKeptForTheUser", ".axiora-previous-" + dead + "-0123456789abcdef.kept", true, false, false},
        {"AUsersOwnFile", "notes.tmp", true, false, false},
    };
}

TEST(Leftovers, TheNextSaveRemovesOnlyThoseOfThisUsersDeadRuns) {
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    writeBytes(target, "old");
    std::vector<std::string> expected{"machine.pls"};
    for (const LeftoverCase& row : leftoverCases()) {
        if (row.othersFile && !isRoot()) {
            continue;
        }
        const fs::path file = folder / row.fileName;
        writeBytes(file, "left behind");
        if (row.old) {
            fs::last_write_time(file, platform::programStart() - std::chrono::hours(1));
        }
        if (row.othersFile) {
            ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
        }
        if (!row.removed) {
            expected.push_back(row.fileName);
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written("new", target), "");
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(namesIn(folder.path()), expected);
}

// A copy a dead run left in the temporary folder goes with the next in-place rewrite there.
TEST(Leftovers, ADeadRunsCopyInTheTemporaryFolderGoesWithTheNextRewrite) {
    if (!isRoot()) {
        GTEST_SKIP() << "a user who may write the file but not its folder needs the root to set up";
    }
    TestFolder folder;
    TestFolder copies;
    chmod(copies.path().c_str(), 01777);
    chmod(folder.path().c_str(), 0755);
    const fs::path target = folder / "machine.pls";
    writeBytes(target, "old");
    chown(target.c_str(), kNobody, kNobody);
    const std::string leftover =
        "axiora-previous-" + std::to_string(endedProcess()) + "-0123456789abcdef.tmp";
    writeBytes(copies / leftover, "a copy of another file");
    chown((copies / leftover).c_str(), kNobody, kNobody);
    fs::last_write_time(copies / leftover, platform::programStart() - std::chrono::hours(1));
    const int status = inChild([&] {
        setenv("TMPDIR", copies.path().c_str(), 1);
        return becomeNobody() && written("new", target).empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_TRUE(namesIn(copies.path()).empty());
}

// Either way of saving waits while another save holds the file's lock, and then saves whole.
struct PathCase {
    std::string name;
    bool inPlace;  // the file has a second hard link, so it is rewritten in place
};

void PrintTo(const PathCase& row, std::ostream* out) {
    *out << row.name;
}

class SavePathTest : public ::testing::TestWithParam<PathCase> {
  protected:
    void SetUp() override {
        writeBytes(target, "first");
        if (GetParam().inPlace) {
            fs::create_hard_link(target, folder / "second-name");
        }
    }
    TestFolder folder;
    fs::path target = folder / "shared.txt";
};

TEST_P(SavePathTest, ASaveWaitsForTheLockOfAnotherSave) {
    const int held = open(target.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const pid_t saver = fork();
    if (saver == 0) {
        close(held);  // the lock belongs to the parent's open file alone
        _exit(written("second save", target).empty() ? 0 : 1);
    }
    const bool waited = waitsForLock(saver);
    // The save that holds the lock ends: its content is whole before the waiting one goes on.
    const std::string own = "held save";
    EXPECT_EQ(pwrite(held, own.data(), own.size(), 0), static_cast<ssize_t>(own.size()));
    EXPECT_EQ(ftruncate(held, static_cast<off_t>(own.size())), 0);
    close(held);
    EXPECT_TRUE(waited) << "the save went on while another held the file";
    EXPECT_EQ(exitStatusOf(saver), 0);
    EXPECT_EQ(readBytes(target), "second save");
}

// Eight programs saving one file fifty times each, each with a content of its own length: whenever
// one looks (under the lock), and at the end, the file is one of them whole, the same bytes as
// that content saved alone; every save succeeds and nothing is left beside the file.
TEST_P(SavePathTest, EightWritersAtOnceLeaveOneWholeVersion) {
    constexpr int kWriters = 8;
    constexpr int kRounds = 50;
    TestFolder alone;
    std::vector<std::string> contents;
    for (int w = 0; w < kWriters; ++w) {
        contents.emplace_back(static_cast<std::size_t>(1500 + 733 * w), static_cast<char>('A' + w));
        ASSERT_EQ(written(contents.back(), alone / std::to_string(w)), "");
    }
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int round = 0; round < kRounds; ++round) {
                if (!written(contents[static_cast<std::size_t>(w)], target).empty()) {
                    _exit(1);
                }
                // A look as a save of the program would take it: under the lock.
                const int look = open(target.c_str(), O_RDONLY | O_CLOEXEC);
                if (look < 0 || flock(look, LOCK_EX) != 0) {
                    _exit(2);
                }
                std::string seen(20000, '\0');
                const ssize_t got = pread(look, seen.data(), seen.size(), 0);
                close(look);
                seen.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
                if (std::find(contents.begin(), contents.end(), seen) == contents.end()) {
                    _exit(3);
                }
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        EXPECT_EQ(exitStatusOf(pid), 0) << "a save failed (1), or a look found no whole version (3)";
    }
    const std::string final = readBytes(target);
    bool sameAsAlone = false;
    for (int w = 0; w < kWriters; ++w) {
        sameAsAlone = sameAsAlone || final == readBytes(alone / std::to_string(w));
    }
    EXPECT_TRUE(sameAsAlone) << "the final file is no writer's whole version (" << final.size() << " bytes)";
    std::vector<std::string> expected{"shared.txt"};
    if (GetParam().inPlace) {
        expected.insert(expected.begin(), "second-name");
        EXPECT_EQ(readBytes(folder / "second-name"), final);
    }
    EXPECT_EQ(namesIn(folder.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, SavePathTest,
                         ::testing::Values(PathCase{"Rename", false}, PathCase{"InPlace", true}),
                         [](const ::testing::TestParamInfo<PathCase>& row) { return row.param.name; });

// The cause of a failure names what is really wrong.
TEST(FailureCauses, NameTheFolderThatWasMeant) {
    FileFailure why;
    EXPECT_EQ(saveFileAtomically("/proc/doc.pls", std::string_view("x"), why), FileResult::CannotCreate);
    EXPECT_EQ(why.cause, FileCause::NoNewFiles);
    EXPECT_EQ(fileCauseText(why), "The folder takes no new files.");

    // A rewrite in place with TMPDIR naming a folder that does not exist says which.
    TestFolder folder;
    const fs::path target = folder / "machine.pls";
    writeBytes(target, "old");
    if (isRoot()) {
        chown(target.c_str(), kNobody, kNobody);
    }
    chmod(folder.path().c_str(), 0555);
    const int status = inChild([&] {
        if (isRoot() && !becomeNobody()) {
            return 99;
        }
        setenv("TMPDIR", "/nonexistent-axiora-folder", 1);
        FileFailure inPlace;
        const FileResult result = saveFileAtomically(target, std::string_view("new"), inPlace);
        return result == FileResult::CannotCreate && inPlace.cause == FileCause::NoCopyElsewhere &&
                       fileCauseText(inPlace).find("kept in /nonexistent-axiora-folder first") !=
                           std::string::npos
                   ? 0
                   : 1;
    });
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readBytes(target), "old");
}

}  // namespace
}  // namespace axiora::test
