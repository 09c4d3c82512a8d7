// Recording the trend to a CSV file: the file always holds a whole CSV, at most a few seconds of
// readings behind them; it is written when the readings pause and when the recording stops; a file
// that cannot be written is refused at the start, and a write that fails later stops the recording
// and leaves the file as the last write made it. The writes while the recording runs go on beside
// the caller: a test waits for them (finishWrites) before it looks at the file.
#include "monitor/trend_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "monitor/trend_csv.h"

namespace axiora {
namespace {

namespace fs = std::filesystem;

class TrendRecordingTest : public ::testing::Test {
  protected:
    TrendRecordingTest() {
        std::random_device random;
        folder = fs::temp_directory_path() / ("axiora-recording-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    ~TrendRecordingTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::string contentOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // One reading of an axis every 200 ms from `fromMs` until before `toMs`, alternating X and Y;
    // the CSV lines of the samples are appended to `expected`.
    void feed(TrendRecording& recording, std::uint32_t fromMs, std::uint32_t toMs) {
        for (std::uint32_t t = fromMs; t < toMs; t += 200) {
            TrendSample sample;
            sample.timeMs = t;
            sample.clockMs = 1799007302000 + t;
            sample.axis = (t / 200) % 2 == 0 ? Axis::X : Axis::Y;
            sample.position = static_cast<std::int32_t>(t) - 16744447;
            sample.speed = static_cast<std::uint16_t>(t % 20001);
            recording.take(sample);
            expected += trendCsvLine(sample);
        }
    }

    fs::path folder;
    std::string expected = trendCsvHeader();
};

TEST_F(TrendRecordingTest, TheFileFollowsTheReadingsAndIsWholeAtEveryStep) {
    const fs::path file = folder / "trend.csv";
    TrendRecording recording;
    FileFailure why;
    ASSERT_EQ(recording.start(file, why), FileResult::Done);
    EXPECT_TRUE(recording.running());
    EXPECT_EQ(contentOf(file), trendCsvHeader()) << "the header is written at once";

    // Under five seconds of readings: the file is not written yet.
    feed(recording, 0, 4800);
    EXPECT_EQ(contentOf(file), trendCsvHeader());
    // The reading at 5 s writes everything so far.
    feed(recording, 4800, 5200);
    recording.finishWrites();
    EXPECT_EQ(contentOf(file), expected);
    EXPECT_EQ(recording.linesSaved(), recording.lines());

    // Readings that pause are written when asked, and only when there is something new.
    feed(recording, 5200, 6000);
    recording.finishWrites();
    EXPECT_NE(contentOf(file), expected);
    EXPECT_EQ(recording.linesSaved() + 4, recording.lines());
    recording.savePending();
    recording.finishWrites();
    EXPECT_EQ(contentOf(file), expected);
    EXPECT_EQ(recording.linesSaved(), recording.lines());

    // A trend that begins again at 0 (monitoring off and on) goes on in the same file.
    feed(recording, 0, 1000);
    EXPECT_EQ(recording.stop(why), FileResult::Done);
    EXPECT_FALSE(recording.running());
    EXPECT_EQ(contentOf(file), expected);
    EXPECT_EQ(recording.lines(), 35U);
    EXPECT_FALSE(recording.failure().has_value());
    // Only the file itself is left: no temporary file of a write.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(TrendRecordingTest, ARecordingLeftRunningIsWrittenWhenItEnds) {
    const fs::path file = folder / "trend.csv";
    {
        TrendRecording recording;
        FileFailure why;
        ASSERT_EQ(recording.start(file, why), FileResult::Done);
        feed(recording, 0, 1000);
    }
    EXPECT_EQ(contentOf(file), expected);
}

TEST_F(TrendRecordingTest, AFileThatCannotBeWrittenIsRefusedAtTheStart) {
    fs::create_directory(folder / "a folder");
    struct Case {
        fs::path file;
        FileCause cause;
    };
    const Case cases[] = {
        {folder / "a folder", FileCause::Folder},
        {folder / "missing" / "trend.csv", FileCause::NoSuchFolder},
    };
    for (const Case& c : cases) {
        TrendRecording recording;
        FileFailure why;
        EXPECT_EQ(recording.start(c.file, why), FileResult::CannotCreate) << c.file;
        EXPECT_EQ(why.cause, c.cause) << c.file;
        EXPECT_FALSE(recording.running());
        feed(recording, 0, 6000);  // taken by nobody
        EXPECT_EQ(recording.lines(), 0U);
    }
    EXPECT_TRUE(fs::is_empty(folder / "a folder"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(TrendRecordingTest, AWriteThatFailsStopsTheRecordingAndSaysWhy) {
    const fs::path file = folder / "trend.csv";
    TrendRecording recording;
    FileFailure why;
    ASSERT_EQ(recording.start(file, why), FileResult::Done);
    feed(recording, 0, 5200);
    recording.finishWrites();
    const std::string written = contentOf(file);
    ASSERT_EQ(written, expected);

    // Another program puts a folder where the file was.
    fs::remove(file);
    fs::create_directory(file);
    feed(recording, 5200, 10400);
    recording.finishWrites();
    EXPECT_FALSE(recording.running());
    ASSERT_TRUE(recording.failure().has_value());
    EXPECT_EQ(recording.failure()->first, FileResult::CannotCreate);
    EXPECT_EQ(recording.failure()->second.cause, FileCause::Folder);
    EXPECT_TRUE(fs::is_empty(file)) << "what is in the file's place is left alone";
    const std::size_t lines = recording.lines();
    feed(recording, 10400, 20000);
    EXPECT_EQ(recording.lines(), lines) << "nothing more is taken";

    // A new start clears the failure.
    ASSERT_EQ(recording.start(folder / "again.csv", why), FileResult::Done);
    EXPECT_FALSE(recording.failure().has_value());
}

}  // namespace
}  // namespace axiora
