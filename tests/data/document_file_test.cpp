// The ".pls" document file: byte-for-byte round trips, refused files that change nothing, saves that
// never leave a half-written file, and the Open / Save / Save As commands with a scripted file dialog.
#include "data/document_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#include <csignal>
// Set only where setrlimit and SIGXFSZ exist; elsewhere the test of a write that fails half way is
// compiled out.
#define AXIORA_HAVE_FILE_SIZE_LIMIT 1
#endif

#include "data/module_images.h"

namespace axiora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// An independent copy, so a snapshot taken before a command stays valid for comparison after the
// data set has changed.
Bytes bytesOf(const AxisDataSet& data) {
    const auto span = dataSetBytes(data);
    return {span.begin(), span.end()};
}

// Every byte differs from the defaults and from its neighbours, so a shifted or partial copy shows.
AxisDataSet patternedDataSet(unsigned seed) {
    AxisDataSet data{};
    std::uint8_t value = static_cast<std::uint8_t>(seed);
    for (std::uint8_t& b : dataSetBytes(data)) {
        // Modulo 256 this step runs through all 256 values before it repeats, and it never maps a
        // value to itself. Seed 1 gives 22, 127, 140 and so on. The step is also reversible, so
        // two seeds that differ as bytes give different data at every position, and old and new
        // content cannot be confused.
        value = static_cast<std::uint8_t>(value * 5 + 17);
        b = value;
    }
    return data;
}

// A file that cannot be opened reads as empty instead of raising an error, so a missing file shows
// up as a failed comparison. Binary mode keeps Windows from translating line ends.
Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held; empty bytes leave an empty file. The stream closes on return,
// so the content is on hand for the load that follows.
void writeFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because a directory iterator gives no fixed order, while ElementsAre compares in order.
// Hidden files are listed too, so a leftover temporary file is seen whatever its name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a folder of its own, which lets a test check the complete list of files that a
// save leaves behind.
class DocumentFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random part of the name keeps test processes that run at the same time out of each
        // other's folders.
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("axiora-data-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The error code overloads do not throw, so a failed cleanup does not fail the test. The
        // owner's rights are added first because a folder without them could not be emptied.
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }
    // Only builds the path; nothing is created on disk.
    fs::path file(const std::string& name) const { return folder_ / name; }

    fs::path folder_;
};

TEST_F(DocumentFileTest, DefaultDataSetSavesAsTheKnownBytes) {
    const fs::path target = file("defaults.pls");
    ASSERT_EQ(saveDataSet(target, makeDefaultDataSet()), FileResult::Done);
    const Bytes written = readFile(target);
    // Has to stop the test on a mismatch, since the next check takes iterators up to byte 22.
    ASSERT_EQ(written.size(), kDataSetSize);
    EXPECT_THAT(Bytes(written.begin(), written.begin() + 22),
                ::testing::ElementsAre(0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x7F, 0xFF, 0x00,
                                       0xFF, 0x7F, 0xFF, 0x01, 0x00, 0x02, 0x05, 0x00, 0x20, 0x4E));
    EXPECT_EQ(written, bytesOf(makeDefaultDataSet()));
}

TEST_F(DocumentFileTest, RoundTripRestoresEveryByte) {
    const AxisDataSet original = patternedDataSet(1);
    const fs::path target = file("machine.pls");
    ASSERT_EQ(saveDataSet(target, original), FileResult::Done);
    EXPECT_EQ(readFile(target), bytesOf(original)) << "the file is the data set byte for byte";

    // Starts from the defaults, so a load that reported Done without copying anything would be
    // caught.
    AxisDataSet loaded = makeDefaultDataSet();
    ASSERT_EQ(loadDataSet(target, loaded), FileResult::Done);
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));
}

TEST_F(DocumentFileTest, LongerFileOpensAndTheSurplusIsIgnored) {
    const AxisDataSet original = patternedDataSet(2);
    Bytes content = bytesOf(original);
    // The file becomes 7584 + 1000 = 8584 bytes long. The 0xEE filler would show if the load took
    // its bytes from the end.
    content.insert(content.end(), 1000, 0xEE);
    writeFile(file("long.pls"), content);

    AxisDataSet loaded = makeDefaultDataSet();
    ASSERT_EQ(loadDataSet(file("long.pls"), loaded), FileResult::Done);
    EXPECT_EQ(bytesOf(loaded), bytesOf(original));
}

// The name is used unchanged as the test name, so it may hold only letters and digits. The make
// function puts the candidate at the given path, or leaves the path empty for the missing file.
struct RefusedFile {
    const char* name;
    void (*make)(const fs::path& path);
    FileResult expected;
};

// The fixture with the folder is not itself parameterised, so the parameter comes in through the
// separate interface class.
class RefusedFileTest : public DocumentFileTest, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, LoadsNothingAndSaysWhy) {
    const fs::path path = file("candidate.pls");
    GetParam().make(path);
    // A pattern instead of the defaults or zeros: if part of a short file, filled with 0x5A, were
    // copied in before the refusal, the comparison would show it.
    const AxisDataSet before = patternedDataSet(3);
    AxisDataSet data = before;
    EXPECT_EQ(loadDataSet(path, data), GetParam().expected);
    EXPECT_EQ(bytesOf(data), bytesOf(before)) << "a refused file must not change the data set";
}

// The short files include the exact boundary: 7583 bytes is refused, while the round trip test
// shows that 7584 is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"Missing", [](const fs::path&) {}, FileResult::CannotOpen},
        RefusedFile{"Folder", [](const fs::path& p) { fs::create_directory(p); }, FileResult::CannotOpen},
        RefusedFile{"Empty", [](const fs::path& p) { writeFile(p, {}); }, FileResult::TooShort},
        RefusedFile{"OneByteShort", [](const fs::path& p) { writeFile(p, Bytes(kDataSetSize - 1, 0x5A)); },
                    FileResult::TooShort},
        RefusedFile{"HalfAFile", [](const fs::path& p) { writeFile(p, Bytes(kDataSetSize / 2, 0x5A)); },
                    FileResult::TooShort}),
    [](const ::testing::TestParamInfo<RefusedFile>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DocumentFileTest, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    const fs::path target = file("machine.pls");
    // At 10000 bytes the old file is 2416 longer than a data set, so overwriting it without
    // truncation would leave a tail.
    writeFile(target, Bytes(10000, 0x33));  // an older, longer file
    const AxisDataSet data = patternedDataSet(4);
    ASSERT_EQ(saveDataSet(target, data), FileResult::Done);
    EXPECT_EQ(readFile(target), bytesOf(data)) << "no tail of the older file may remain";
    EXPECT_THAT(namesIn(folder_), ::testing::ElementsAre("machine.pls"));
}

TEST_F(DocumentFileTest, MissingFolderCannotBeCreated) {
    EXPECT_EQ(saveDataSet(file("no-such-folder") / "machine.pls", makeDefaultDataSet()),
              FileResult::CannotCreate);
    // The save must neither create the missing folder nor drop a temporary file in the one above
    // it.
    EXPECT_THAT(namesIn(folder_), ::testing::IsEmpty());
}

TEST_F(DocumentFileTest, ReadOnlyFileIsNotReplaced) {
    const fs::path target = file("machine.pls");
    const AxisDataSet old = patternedDataSet(14);
    ASSERT_EQ(saveDataSet(target, old), FileResult::Done);
    // The folder stays writable, and on POSIX a rename needs only that. A save through a temporary
    // file therefore has to respect the permissions of the target itself.
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    {
        // Append mode tests for write access without truncating the content. The inner scope
        // closes the probe again before the save runs.
        std::ofstream probe(target, std::ios::binary | std::ios::app);
        if (probe.is_open()) {
            GTEST_SKIP() << "file permissions are not enforced for this user (running as root?)";
        }
    }
    EXPECT_EQ(saveDataSet(target, patternedDataSet(15)), FileResult::CannotCreate);
    EXPECT_EQ(readFile(target), bytesOf(old));
    EXPECT_THAT(namesIn(folder_), ::testing::ElementsAre("machine.pls"));
}

#ifdef AXIORA_HAVE_FILE_SIZE_LIMIT
// A write that fails half way (disk full): the file-size limit makes it fail for any user, root too.
// Its signal keeps its default action: the save must not let it end the program.
TEST_F(DocumentFileTest, WriteFailingHalfWayLeavesTheOldFileIntact) {
    const fs::path target = file("machine.pls");
    const AxisDataSet old = patternedDataSet(7);
    ASSERT_EQ(saveDataSet(target, old), FileResult::Done);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The limit is below the 7584 bytes of a data set, so the write fails part way. Only the soft
    // limit is lowered: the hard one stays, which lets the test raise the soft limit again without
    // privileges.
    limited.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const FileResult result = saveDataSet(target, patternedDataSet(8));
    // The limit and the signal action belong to the whole process, so both are put back before the
    // checks, which may themselves read or write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, FileResult::WriteFailed);
    EXPECT_EQ(readFile(target), bytesOf(old));
    EXPECT_THAT(namesIn(folder_), ::testing::ElementsAre("machine.pls")) << "the temporary file is removed";
}
#endif

// Renaming a temporary file over the link would turn the link into an ordinary file and leave the
// real one stale. The save has to reach the link's target and keep its permissions.
TEST_F(DocumentFileTest, SavingKeepsAFileModeAndASymbolicLink) {
    const fs::path real = file("real.pls");
    const fs::path link = file("link.pls");
    ASSERT_EQ(saveDataSet(real, makeDefaultDataSet()), FileResult::Done);
    // Owner read and write plus group read, 0640: a mode that a newly created file would not
    // normally get, so losing it shows.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(real, mode, fs::perm_options::replace);
    std::error_code ec;
    fs::create_symlink(real, link, ec);
    if (ec) {
        GTEST_SKIP() << "symbolic links are not available here";
    }
    const AxisDataSet data = patternedDataSet(9);
    ASSERT_EQ(saveDataSet(link, data), FileResult::Done);
    // symlink_status looks at the link itself, whereas status below follows links.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(readFile(real), bytesOf(data));
    EXPECT_EQ(fs::status(real).permissions(), mode);
}

// Windows cannot replace a file another program holds open: the save fails and loses nothing.
TEST_F(DocumentFileTest, SavingOverAFileHeldOpenElsewhere) {
    const fs::path target = file("machine.pls");
    const AxisDataSet old = patternedDataSet(10);
    ASSERT_EQ(saveDataSet(target, old), FileResult::Done);
    // The reader stays open until the end of the test, so it spans the save and the checks.
    std::ifstream reader(target, std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    const AxisDataSet data = patternedDataSet(11);
#ifdef _WIN32
    EXPECT_EQ(saveDataSet(target, data), FileResult::WriteFailed);
    EXPECT_EQ(readFile(target), bytesOf(old));
#else
    EXPECT_EQ(saveDataSet(target, data), FileResult::Done);
    EXPECT_EQ(readFile(target), bytesOf(data));
#endif
    EXPECT_THAT(namesIn(folder_), ::testing::ElementsAre("machine.pls"));
}

// Done and Cancelled give no text because neither needs a message. The 7584 in the text is the
// full layout: 128 bytes of parameters, 2 × 3600 of steps and 256 of speeds.
TEST(FileResultText, FailuresNameTheirMessage) {
    EXPECT_EQ(fileResultText(FileResult::Done), std::nullopt);
    EXPECT_EQ(fileResultText(FileResult::Cancelled), std::nullopt);
    EXPECT_EQ(text(*fileResultText(FileResult::CannotOpen)), "Can not open file");
    EXPECT_EQ(text(*fileResultText(FileResult::ReadFailed)), "Can not open file");
    EXPECT_EQ(text(*fileResultText(FileResult::TooShort)),
              "Can not open file\nThe file is shorter than 7584 bytes.");
    EXPECT_EQ(text(*fileResultText(FileResult::CannotCreate)), "Cannot make file");
    EXPECT_EQ(text(*fileResultText(FileResult::WriteFailed)), "Cannot make file");
}

// The file dialogs, answering from a script and counting how often they were shown.
class ScriptedChooser final : public FileChooser {
  public:
    // Answers are used up in order. A nullopt in the queue plays a cancelled dialog, while an
    // empty queue means that the dialog should not have appeared at all.
    std::optional<fs::path> chooseFileToOpen() override { return next(openAnswers, openShown); }
    std::optional<fs::path> chooseFileToSave() override { return next(saveAnswers, saveShown); }

    std::deque<std::optional<fs::path>> openAnswers;
    std::deque<std::optional<fs::path>> saveAnswers;
    int openShown = 0;
    int saveShown = 0;

  private:
    static std::optional<fs::path> next(std::deque<std::optional<fs::path>>& answers, int& shown) {
        // Counted before the queue is checked, so an unexpected dialog is counted as well.
        ++shown;
        if (answers.empty()) {
            // Marks the test as failed but does not stop it; the command then sees a cancelled
            // dialog and can return normally.
            ADD_FAILURE() << "a file dialog was shown that the test did not expect";
            return std::nullopt;
        }
        // Copied out first, because pop_front destroys the element that front refers to.
        std::optional<fs::path> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Holds the three things the commands work on, new for each test. The chooser starts without
// answers, so a test has to script each dialog it expects.
class DocumentCommandsTest : public DocumentFileTest {
  protected:
    DocumentState state;
    AxisDataSet data = makeDefaultDataSet();
    ScriptedChooser chooser;
};

TEST_F(DocumentCommandsTest, StartsWithoutAFile) {
    EXPECT_FALSE(state.hasDocumentFile);
    EXPECT_TRUE(state.documentFile.empty());
    EXPECT_TRUE(state.title.empty());
    EXPECT_EQ(printFileNameText(state), "No title");
}

TEST_F(DocumentCommandsTest, OpenAdoptsTheFileAndSaveRewritesItWithoutADialog) {
    const fs::path a = file("a.pls");
    const AxisDataSet stored = patternedDataSet(10);
    ASSERT_EQ(saveDataSet(a, stored), FileResult::Done);

    chooser.openAnswers = {a};
    ASSERT_EQ(openDocument(state, data, chooser), FileResult::Done);
    EXPECT_EQ(bytesOf(data), bytesOf(stored));
    // The title holds the full path, while the name for printing is the file name alone.
    EXPECT_EQ(state.title, a);
    EXPECT_EQ(printFileNameText(state), "a.pls");
    EXPECT_TRUE(state.hasDocumentFile);

    // Makes memory differ from the file, so a Save that wrote nothing would fail the comparison
    // below.
    data.speeds[0] = 1234;
    EXPECT_EQ(saveDocument(state, data, chooser), FileResult::Done);
    EXPECT_EQ(chooser.saveShown, 0);
    EXPECT_EQ(readFile(a), bytesOf(data));
}

// Without a document file, Save changes the title but leaves hasDocumentFile false. That is why
// the second Save asks again and the name for printing stays "No title". Save As, tested next,
// does adopt its file.
TEST_F(DocumentCommandsTest, SaveWithoutAFileAsksEachTimeAndAdoptsNothing) {
    chooser.saveAnswers = {file("one.pls"), file("two.pls")};
    ASSERT_EQ(saveDocument(state, data, chooser), FileResult::Done);
    EXPECT_EQ(state.title, file("one.pls"));
    ASSERT_EQ(saveDocument(state, data, chooser), FileResult::Done);
    EXPECT_EQ(chooser.saveShown, 2);
    EXPECT_EQ(state.title, file("two.pls"));
    EXPECT_FALSE(state.hasDocumentFile);
    EXPECT_EQ(printFileNameText(state), "No title");
    EXPECT_EQ(readFile(file("one.pls")), bytesOf(data));
    EXPECT_EQ(readFile(file("two.pls")), bytesOf(data));
}

TEST_F(DocumentCommandsTest, SaveAsThenSaveWritesTheSaveAsFile) {
    chooser.saveAnswers = {file("b.pls")};
    ASSERT_EQ(saveDocumentAs(state, data, chooser), FileResult::Done);
    EXPECT_EQ(printFileNameText(state), "b.pls");
    EXPECT_EQ(state.title, file("b.pls"));

    data.params(Axis::X).biasSpeed = 77;
    ASSERT_EQ(saveDocument(state, data, chooser), FileResult::Done);
    // Still 1: the second write went to the adopted file. A further dialog would also have found
    // the queue empty and failed the test.
    EXPECT_EQ(chooser.saveShown, 1);
    EXPECT_EQ(readFile(file("b.pls")), bytesOf(data));
}

TEST_F(DocumentCommandsTest, OpenASaveAsBChangeSaveLeavesAUntouched) {
    const fs::path a = file("a.pls");
    const fs::path b = file("b.pls");
    ASSERT_EQ(saveDataSet(a, patternedDataSet(11)), FileResult::Done);
    // Read from disk before any command runs, so the last check shows whether a later save touched
    // the file that was opened first.
    const Bytes aBefore = readFile(a);

    chooser.openAnswers = {a};
    chooser.saveAnswers = {b};
    ASSERT_EQ(openDocument(state, data, chooser), FileResult::Done);
    ASSERT_EQ(saveDocumentAs(state, data, chooser), FileResult::Done);
    // Changed after Save As, so the file only matches if the final Save wrote to it again.
    data.steps(Axis::Y)[299].dwell = 999;
    ASSERT_EQ(saveDocument(state, data, chooser), FileResult::Done);

    EXPECT_EQ(readFile(b), bytesOf(data));
    EXPECT_EQ(readFile(a), aBefore);
}

TEST_F(DocumentCommandsTest, CancelledDialogsChangeNothing) {
    chooser.openAnswers = {std::nullopt};
    // Two cancelled answers are needed: with no document file, Save shows the dialog just as Save
    // As does.
    chooser.saveAnswers = {std::nullopt, std::nullopt};
    const Bytes before = bytesOf(data);
    EXPECT_EQ(openDocument(state, data, chooser), FileResult::Cancelled);
    EXPECT_EQ(saveDocument(state, data, chooser), FileResult::Cancelled);
    EXPECT_EQ(saveDocumentAs(state, data, chooser), FileResult::Cancelled);
    EXPECT_EQ(bytesOf(data), before);
    EXPECT_FALSE(state.hasDocumentFile);
    EXPECT_TRUE(state.title.empty());
    EXPECT_EQ(printFileNameText(state), "No title");
    EXPECT_THAT(namesIn(folder_), ::testing::IsEmpty());
}

TEST_F(DocumentCommandsTest, FailedOpenKeepsTheDocumentAndTheData) {
    const fs::path a = file("a.pls");
    ASSERT_EQ(saveDataSet(a, patternedDataSet(12)), FileResult::Done);
    ASSERT_EQ(openDocumentFile(state, data, a), FileResult::Done);
    // A copy of the whole state, so the document file and title can be compared after the failed
    // open.
    const DocumentState adopted = state;
    const Bytes loaded = bytesOf(data);

    // 100 bytes is far below the 7584 needed, so the open fails after the dialog has already
    // returned a path.
    writeFile(file("short.pls"), Bytes(100, 0x01));
    chooser.openAnswers = {file("short.pls")};
    EXPECT_EQ(openDocument(state, data, chooser), FileResult::TooShort);
    EXPECT_EQ(bytesOf(data), loaded);
    EXPECT_EQ(state.documentFile, adopted.documentFile);
    EXPECT_EQ(state.title, adopted.title);
    EXPECT_EQ(printFileNameText(state), "a.pls");
}

TEST_F(DocumentCommandsTest, FailedSaveAsAdoptsNothing) {
    // The dialog gives a path, but its folder does not exist. The state may only change once the
    // write has succeeded.
    chooser.saveAnswers = {file("missing-folder") / "c.pls"};
    EXPECT_EQ(saveDocumentAs(state, data, chooser), FileResult::CannotCreate);
    EXPECT_FALSE(state.hasDocumentFile);
    EXPECT_TRUE(state.title.empty());
    EXPECT_EQ(printFileNameText(state), "No title");
}

TEST_F(DocumentCommandsTest, FileNamedWithoutADialogLoadsAsOpenDoes) {
    const fs::path a = file("a.pls");
    const AxisDataSet stored = patternedDataSet(13);
    ASSERT_EQ(saveDataSet(a, stored), FileResult::Done);
    // As a command line may give it: relative to the working folder (on Windows the temporary
    // folder may be on another drive than the working one, so the test works from the file's own).
    const fs::path working = fs::current_path();
    fs::current_path(folder_);
    const FileResult result = openDocumentFile(state, data, "a.pls");
    // The working folder is shared by the whole process, so it is restored before the ASSERT,
    // which would leave the test early on failure. TearDown would otherwise try to remove the
    // folder the process is still in.
    fs::current_path(working);
    ASSERT_EQ(result, FileResult::Done);
    EXPECT_EQ(bytesOf(data), bytesOf(stored));
    // A stored relative path would point elsewhere now that the working folder is back, and a
    // later Save would miss the file.
    EXPECT_TRUE(state.documentFile.is_absolute());
    // Compares the files, not the spelling of the paths: the temporary folder may be reached
    // through a symbolic link, so the two paths can differ as text.
    EXPECT_TRUE(fs::equivalent(state.documentFile, a));
    EXPECT_EQ(printFileNameText(state), "a.pls");
    EXPECT_EQ(chooser.openShown, 0);
}

}  // namespace
}  // namespace axiora
