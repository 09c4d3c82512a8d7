// A save that the disk cuts off at any byte of the 7584: the file that was there before is still
// there, whole, and nothing half-written is left beside it. The process's file-size limit makes the
// write fail after exactly n bytes, for any user (root too), as a full disk would. Its signal is
// left at its default, which would end this test: the save must keep it from doing so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/axis_data_set.h"
#include "data/document_file.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>

#include <csignal>

namespace axiora {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

AxisDataSet patterned(std::uint8_t seed) {
    AxisDataSet data{};
    std::uint8_t value = seed;
    for (std::uint8_t& b : dataSetBytes(data)) {
        value = static_cast<std::uint8_t>(value * 5 + 17);
        b = value;
    }
    return data;
}

Bytes bytesOf(const AxisDataSet& data) {
    const auto span = dataSetBytes(data);
    return {span.begin(), span.end()};
}

Bytes readFile(const fs::path& file) {
    std::error_code ec;
    Bytes content(static_cast<std::size_t>(fs::file_size(file, ec)));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return content;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// While it lives, no file of this process grows past `bytes`, and SIGXFSZ has its default action
// (ending the process), as a shell's `ulimit -f` leaves a program.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_DFL);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

  private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
    bool active_ = false;
};

class InterruptedSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("axiora-interrupted-" + std::to_string(random()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
};

TEST_F(InterruptedSaveTest, ACutAtAnyByteLeavesThePreviousFileWhole) {
    const fs::path target = folder_ / "machine.pls";
    const AxisDataSet previous = patterned(0x21);
    ASSERT_EQ(saveDataSet(target, previous), FileResult::Done);
    const Bytes before = readFile(target);
    const AxisDataSet next = patterned(0x63);

    int checked = 0;
    for (rlim_t cut = 0; cut < kDataSetSize; ++cut) {
        FileResult result;
        {
            FileSizeLimit limit(cut);
            ASSERT_TRUE(limit.active());
            result = saveDataSet(target, next);
        }
        ASSERT_EQ(result, FileResult::WriteFailed) << "cut after " << cut << " bytes";
        ASSERT_EQ(readFile(target), before) << "cut after " << cut << " bytes";
        ASSERT_THAT(namesIn(folder_), ::testing::ElementsAre("machine.pls"))
            << "cut after " << cut << " bytes";
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(kDataSetSize));

    // The disk has room again: the same save goes through whole.
    ASSERT_EQ(saveDataSet(target, next), FileResult::Done);
    EXPECT_EQ(readFile(target), bytesOf(next));
}

TEST_F(InterruptedSaveTest, ACutSaveOfANewFileLeavesNoFileAtAll) {
    const fs::path target = folder_ / "new.pls";
    for (const rlim_t cut : {rlim_t{0}, rlim_t{1}, rlim_t{kDataSetSize / 2}, rlim_t{kDataSetSize - 1}}) {
        FileResult result;
        {
            FileSizeLimit limit(cut);
            ASSERT_TRUE(limit.active());
            result = saveDataSet(target, patterned(0x05));
        }
        EXPECT_EQ(result, FileResult::WriteFailed) << "cut after " << cut << " bytes";
        EXPECT_THAT(namesIn(folder_), ::testing::IsEmpty()) << "cut after " << cut << " bytes";
    }
}

}  // namespace
}  // namespace axiora

#endif
