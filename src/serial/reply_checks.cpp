/*
 * Sorts a stored reply into accepted, NAK or wrong form by its first two bytes at most. The checks
 * that return a verdict share one helper, which settles the empty and the NAK case; each names its
 * own kind, and the tag and mode checks then refine the result.
 */
#include "serial/reply_checks.h"

#include "serial/serial_link.h"

namespace axiora {
namespace {

ReplyVerdict judge(std::span<const std::uint8_t> reply, ReplyCheckKind check) {
    ReplyVerdict verdict;
    verdict.check = check;
    if (reply.empty()) {
        verdict.judgement = ReplyJudgement::WrongFormat;
    } else if (reply[0] == NAK) {
        verdict.judgement = ReplyJudgement::Nak;
        if (reply.size() >= 2) {
            verdict.nakCode = reply[1];
        }
    }
    return verdict;
}

}  // namespace

bool ReplyAccepted(std::span<const std::uint8_t> reply) {
    return !reply.empty() && reply[0] != NAK;
}

ReplyVerdict AcceptedVerdict(std::span<const std::uint8_t> reply) {
    return judge(reply, ReplyCheckKind::Silent);
}

ReplyVerdict CheckNakCode(std::span<const std::uint8_t> reply) {
    return judge(reply, ReplyCheckKind::NakCode);
}

ReplyVerdict CheckReplyTag(std::span<const std::uint8_t> reply, char tag) {
    ReplyVerdict verdict = judge(reply, ReplyCheckKind::ReplyTag);
    // Only an accepted reply is tested for its tag, so a NAK keeps its judgement and code. The
    // size test comes first because a one-byte reply has no byte 1.
    if (verdict.accepted() && (reply.size() < 2 || reply[1] != static_cast<std::uint8_t>(tag))) {
        verdict.judgement = ReplyJudgement::WrongFormat;
    }
    return verdict;
}

ReplyVerdict CheckNakMode(std::span<const std::uint8_t> reply, bool anAxisBusy) {
    ReplyVerdict verdict = judge(reply, ReplyCheckKind::NakMode);
    verdict.anAxisBusy = verdict.nak() && anAxisBusy;
    return verdict;
}

}  // namespace axiora
