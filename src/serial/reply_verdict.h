// What a reply check found, as a value: accepted, a NAK (with the error code it carried), or a reply
// of the wrong form. The check that judged it is part of the verdict, because each check has its own
// box for a refusal (reply_presenter.h turns a verdict into it).
#pragma once

#include <cstdint>
#include <optional>

namespace axiora {

// Which check judged the reply.
enum class ReplyCheckKind {
    Silent,    // ReplyAccepted: a NAK ends the exchange without a box
    NakCode,   // CheckNakCode: a NAK shows its error code
    ReplyTag,  // CheckReplyTag: a NAK as CheckNakCode, a wrong tag shows the format error
    NakMode,   // CheckNakMode: a NAK shows the mode message
};

enum class ReplyJudgement {
    Accepted,
    Nak,          // byte 0 is NAK
    WrongFormat,  // nothing stored, or the tag in byte 1 is wrong
};

struct ReplyVerdict {
    ReplyCheckKind check = ReplyCheckKind::Silent;
    ReplyJudgement judgement = ReplyJudgement::Accepted;
    // The byte after the NAK, when the reply stored one.
    std::optional<std::uint8_t> nakCode;
    // CheckNakMode: whether an axis was busy when the NAK came (it chooses the mode message).
    bool anAxisBusy = false;

    bool accepted() const { return judgement == ReplyJudgement::Accepted; }
    bool nak() const { return judgement == ReplyJudgement::Nak; }
    explicit operator bool() const { return accepted(); }
    bool operator==(const ReplyVerdict&) const = default;
};

}  // namespace axiora
