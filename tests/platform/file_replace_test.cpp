// The last step of a save on each system: the target replaced whole in one step, or, where the
// system refuses (Windows: a file another program holds open), both files left as they were so that
// the save can report the failure and lose nothing.
#include "platform/file_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace axiora {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

class FileReplaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ = fs::temp_directory_path() / ("axiora-replace-" + std::to_string(random()));
        fs::create_directories(folder_);
        target_ = folder_ / "machine.pls";
        replacement_ = folder_ / "machine.tmp";
        writeFile(replacement_, "new");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
    fs::path target_;
    fs::path replacement_;
};

TEST_F(FileReplaceTest, ALongerTargetIsReplacedWholeAndTheReplacementNameIsGone) {
    writeFile(target_, "the older and longer content");
    EXPECT_FALSE(replaceFile(replacement_, target_));
    EXPECT_EQ(readFile(target_), "new");
    EXPECT_FALSE(fs::exists(replacement_));
}

TEST_F(FileReplaceTest, AMissingTargetIsCreated) {
    EXPECT_FALSE(replaceFile(replacement_, target_));
    EXPECT_EQ(readFile(target_), "new");
    EXPECT_FALSE(fs::exists(replacement_));
}

TEST_F(FileReplaceTest, AMissingReplacementFailsAndLeavesTheTarget) {
    writeFile(target_, "old");
    fs::remove(replacement_);
    EXPECT_TRUE(replaceFile(replacement_, target_));
    EXPECT_EQ(readFile(target_), "old");
}

// POSIX systems replace the file at once; Windows refuses while another program holds it open. Either
// way nothing is lost: the target is new and the replacement name gone, or both are as they were.
TEST_F(FileReplaceTest, ATargetAnotherReaderHoldsOpen) {
    writeFile(target_, "old");
    std::ifstream reader(target_, std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    const std::error_code error = replaceFile(replacement_, target_);
#ifdef _WIN32
    EXPECT_TRUE(error);
    EXPECT_EQ(readFile(target_), "old");
    EXPECT_EQ(readFile(replacement_), "new");
#else
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(readFile(target_), "new");
    EXPECT_FALSE(fs::exists(replacement_));
#endif
    // The reader goes on with the content it opened.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()), "old");
}

}  // namespace
}  // namespace axiora
