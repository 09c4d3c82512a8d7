// Asking before work is dropped: no question without work at risk; Keep goes on only when keeping
// worked; Discard goes on; Stay, Escape and any answer the question did not offer stay.
#include "app/keep_work.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

struct SettleCase {
    const char* name;
    // Each number is a position in the offered answers: 0 Save, 1 Discard, 2 Cancel.
    std::vector<std::size_t> answers;  // empty: Escape
    bool keepSucceeds;
    bool mayGoOn;
    int keeps;  // how often the work was kept
};

class SettleWorkTest : public testing::TestWithParam<SettleCase> {};

TEST_P(SettleWorkTest, TheAnswerDecidesWhetherTheCallerGoesOn) {
    const SettleCase& c = GetParam();
    test::MessageRecorder messages;
    // The answers are scripted beforehand because settleWork asks and acts within one call.
    messages.answers.assign(c.answers.begin(), c.answers.end());
    int keeps = 0;
    const bool mayGoOn = settleWork(true, kUnsavedDataSet, messages, [&] {
        ++keeps;
        return c.keepSucceeds;
    });
    EXPECT_EQ(mayGoOn, c.mayGoOn);
    // The count shows both that Save ran the callback just once and that the other answers left it
    // alone.
    EXPECT_EQ(keeps, c.keeps);
    // Asserted, not merely expected, because the lines below index the first question.
    ASSERT_EQ(messages.asked.size(), 1U);
    EXPECT_EQ(messages.asked[0].answers, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    EXPECT_EQ(messages.asked[0].safeAnswer, 2U);
    EXPECT_TRUE(messages.shown.empty());
}

// In KeepThatFailed the callback runs once and returns false, so the caller must not go on. Answer
// 7 lies past the three offered and counts as staying.
INSTANTIATE_TEST_SUITE_P(Answers, SettleWorkTest,
                         testing::Values(SettleCase{"KeepThatWorked", {0}, true, true, 1},
                                         SettleCase{"KeepThatFailed", {0}, false, false, 1},
                                         SettleCase{"Discard", {1}, true, true, 0},
                                         SettleCase{"Stay", {2}, true, false, 0},
                                         SettleCase{"Escape", {}, true, false, 0},
                                         SettleCase{"AnAnswerNotOffered", {7}, true, false, 0}),
                         [](const testing::TestParamInfo<SettleCase>& p) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and free of spaces and punctuation.
                             return std::string(p.param.name);
                         });

TEST(SettleWork, NothingAtRiskAsksNothing) {
    test::MessageRecorder messages;
    bool kept = false;
    // The callback sets the flag as it returns, so even a single call would show in the check
    // below.
    EXPECT_TRUE(settleWork(false, kUnstoredGridEdits, messages, [&] { return kept = true; }));
    EXPECT_FALSE(kept);
    EXPECT_TRUE(messages.asked.empty());
}

TEST(SettleWork, TheGridQuestionOffersStoreDiscardAndGoOnEditing) {
    test::MessageRecorder messages;
    // No answer is scripted, which stands for Escape.
    EXPECT_EQ(askKeepWork(kUnstoredGridEdits, messages), KeepWorkAnswer::Stay);
    ASSERT_EQ(messages.asked.size(), 1U);
    EXPECT_EQ(messages.asked[0].text, "The grid holds changes that are not stored with O K.\nStore them?");
    EXPECT_EQ(messages.asked[0].answers, (std::vector<std::string>{"Store", "Discard", "Go on editing"}));
}

}  // namespace
}  // namespace axiora
