// The boxes of the exchanges, made from the readers' and the checks' values: which value gets a box,
// and its exact text. The checks' own tables (reply_checks_test) go from replies to verdicts; this
// goes from verdicts to words.
#include "serial/reply_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/message_recorder.h"

namespace axiora {
namespace {

// Builds a verdict by hand, so the texts can be tested without a reply or a check. Without the
// last two arguments it is a verdict with no code and no busy axis.
ReplyVerdict verdictOf(ReplyCheckKind check, ReplyJudgement judgement, std::optional<std::uint8_t> code = {},
                       bool busy = false) {
    ReplyVerdict verdict;
    verdict.check = check;
    verdict.judgement = judgement;
    verdict.nakCode = code;
    verdict.anAxisBusy = busy;
    return verdict;
}

// A result without a box is nullopt from readMessage, and presentRead then shows nothing: of the
// two calls below, the one with NoReply leaves no trace in the recorder.
TEST(ReplyPresenter, OnlyAReaderThatReachedItsLimitGetsTheTimeOutBox) {
    EXPECT_EQ(readMessage(ReadResult{ReadEnd::TimedOut}),
              std::optional<std::string>("A time-out error occurred"));
    EXPECT_EQ(readMessage(ReadResult{ReadEnd::NoReply}), std::nullopt);
    EXPECT_EQ(readMessage(ReadResult{ReadEnd::Reply}), std::nullopt);

    test::MessageRecorder shown;
    presentRead(ReadResult{ReadEnd::TimedOut}, shown);
    presentRead(ReadResult{ReadEnd::NoReply}, shown);
    // This has to be an ASSERT, because the next line indexes the first box and must not run on an
    // empty list.
    ASSERT_EQ(shown.shown.size(), 1U);
    EXPECT_FALSE(shown.shown[0].errorBox) << "a plain box, as every message of the exchanges";
}

// The same judgement leads to different words depending on which check made it, so the rows pair
// checks with judgements.
TEST(ReplyPresenter, EachCheckHasItsOwnBoxForARefusal) {
    using enum ReplyCheckKind;
    using enum ReplyJudgement;
    const std::string stopMode =
        "The PLC is not in the STOP mode. \nCountermeasure : Try again aafter switch the PLC to the STOP "
        "mode.";
    const std::string runMode =
        "The positioning module is in RUN mode. \nPlease try again after switching the positioning module to "
        "the STOP mode";
    const std::string formatWrong = "The format of received frame is wrong";
    // A nullopt message means that no box is shown, which is different from a box with an empty
    // text.
    struct Case {
        const char* name;
        ReplyVerdict verdict;
        std::optional<std::string> message;
    };
    // The silent check shows nothing even with a code. The code check prints the byte as signed,
    // so 0x85 becomes FF85. The mode check leaves out its code 0x31 and picks the text by the busy
    // flag, but an empty reply gets the format text there too.
    const std::vector<Case> cases{
        {"accepted", verdictOf(NakCode, ReplyJudgement::Accepted), std::nullopt},
        {"silent check, NAK", verdictOf(Silent, Nak, 0x33), std::nullopt},
        {"code check, NAK 33", verdictOf(NakCode, Nak, 0x33), "Received NAK from PLC.\n\tError Code : 33"},
        {"code check, NAK 85", verdictOf(NakCode, Nak, 0x85), "Received NAK from PLC.\n\tError Code : FF85"},
        {"code check, NAK without code", verdictOf(NakCode, Nak), "Received NAK from PLC.\n\tError Code : "},
        {"tag check, NAK", verdictOf(ReplyTag, Nak, 0x90), "Received NAK from PLC.\n\tError Code : FF90"},
        {"tag check, wrong tag", verdictOf(ReplyTag, WrongFormat), formatWrong},
        {"code check, nothing stored", verdictOf(NakCode, WrongFormat), formatWrong},
        {"mode check, idle axes", verdictOf(NakMode, Nak, 0x31), stopMode},
        {"mode check, busy axis", verdictOf(NakMode, Nak, 0x31, true), runMode},
        {"mode check, nothing stored", verdictOf(NakMode, WrongFormat), formatWrong},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verdictMessage(c.verdict), c.message) << c.name;
    }
}

}  // namespace
}  // namespace axiora
