// The recent-file list: newest first, no file twice, four at the most, and a profile's list cleaned
// of what a hand or an older program may have left in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/recent_files.h"

namespace axiora {
namespace {

using Files = std::vector<std::string>;

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The expected list is compared whole, order included.
struct NoteCase {
    const char* name;
    Files before;
    std::string file;
    Files after;
};

class NoteRecentFileTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteRecentFileTest, PutsTheFileFirst) {
    const NoteCase& c = GetParam();
    EXPECT_EQ(withRecentFile(c.before, c.file), c.after);
}

// In the fifth-file row, /e.pls goes in front of four entries and /d.pls, the last, drops out. A
// listed file leaves its old place, so three entries stay three.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteRecentFileTest,
    ::testing::Values(
        NoteCase{"IntoAnEmptyList", {}, "/a.pls", {"/a.pls"}},
        NoteCase{"BeforeTheOthers", {"/a.pls", "/b.pls"}, "/c.pls", {"/c.pls", "/a.pls", "/b.pls"}},
        NoteCase{
            "AListedFileMovesUp", {"/a.pls", "/b.pls", "/c.pls"}, "/c.pls", {"/c.pls", "/a.pls", "/b.pls"}},
        NoteCase{"TheFifthPushesTheOldestOut",
                 {"/a.pls", "/b.pls", "/c.pls", "/d.pls"},
                 "/e.pls",
                 {"/e.pls", "/a.pls", "/b.pls", "/c.pls"}},
        NoteCase{"TheFirstAgainChangesNothing", {"/a.pls", "/b.pls"}, "/a.pls", {"/a.pls", "/b.pls"}},
        NoteCase{"NamesDifferingInCaseAreTwoFiles", {"/a.pls"}, "/A.pls", {"/A.pls", "/a.pls"}},
        NoteCase{"AnEmptyNameIsNoFile", {"/a.pls"}, "", {"/a.pls"}}),
    [](const ::testing::TestParamInfo<NoteCase>& row) { return std::string(row.param.name); });

// A name that is not in the list leaves it as it was.
TEST(RecentFilesTest, AFileThatWentIsForgotten) {
    EXPECT_EQ(withoutRecentFile({"/a.pls", "/b.pls", "/c.pls"}, "/b.pls"), (Files{"/a.pls", "/c.pls"}));
    EXPECT_EQ(withoutRecentFile({"/a.pls"}, "/x.pls"), (Files{"/a.pls"}));
}

TEST(RecentFilesTest, AStoredListIsCleaned) {
    // Blanks and repeats must go before the limit counts: seven entries shrink to five, then
    // /e.pls is cut. Cutting to four first would leave only /a.pls and /b.pls.
    EXPECT_EQ(recentFilesFrom({"/a.pls", "", "/a.pls", "/b.pls", "/c.pls", "/d.pls", "/e.pls"}),
              (Files{"/a.pls", "/b.pls", "/c.pls", "/d.pls"}));
    EXPECT_TRUE(recentFilesFrom({"", ""}).empty());
}

}  // namespace
}  // namespace axiora
