/*
 * Replays exchanges on a clock in milliseconds to find the earliest moment the last one can end.
 * For each exchange lineLimitMs has readerFor judge the request, passes that choice to
 * awaitedBytes with the reply, and moves the clock by the byte count it gets back. The clock and
 * the time the reply line falls free carry over to the next exchange.
 */
#include "sim/line_limit.h"

#include <algorithm>
#include <string_view>

#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

constexpr std::uint8_t kDirectBlockRead = 0x11;
constexpr std::size_t kBlockReplyLimit = 130;
constexpr std::size_t kStatusReplyLength = 37;
constexpr std::size_t kIdentificationReplyLength = 5;

bool startsReply(std::uint8_t byte) {
    return byte == ACK || byte == NAK;
}

}  // namespace

ReaderChoice readerFor(std::span<const std::uint8_t> request) {
    if (request.empty() || request[0] == STX) {
        return {ReplyReader::EndMark, 0};
    }
    // The size test also guards the four address characters read below at indexes 2 to 5.
    if (request[0] != ENQ || request.size() < 6 || request[1] != kDirectBlockRead) {
        return {ReplyReader::Acknowledgement, 0};  // a header or a data phase
    }
    const std::string_view address(reinterpret_cast<const char*>(request.data()) + 2, 4);
    if (address == "FDAA") {
        return {ReplyReader::FixedLength, kIdentificationReplyLength};
    }
    if (address == "FE00" || address == "FF00") {
        return {ReplyReader::FixedLength, kStatusReplyLength};
    }
    return {ReplyReader::Block, 0};
}

AwaitedReply awaitedBytes(const ReaderChoice& choice, std::span<const std::uint8_t> reply) {
    const auto start = std::find_if(reply.begin(), reply.end(), startsReply);
    if (start == reply.end()) {
        return {};
    }
    const auto first = static_cast<std::size_t>(start - reply.begin());
    const std::size_t rest = reply.size() - first;
    switch (choice.reader) {
        case ReplyReader::EndMark: {
            // Searched from the ACK or NAK on, so a stray EOT before it does not end the wait.
            const auto eot = std::find(start, reply.end(), EOT);
            return {eot == reply.end() ? reply.size() : static_cast<std::size_t>(eot - reply.begin()) + 1,
                    false};
        }
        case ReplyReader::Acknowledgement:
            return {first + 1, false};
        case ReplyReader::Block:
            // With 2 strays and a 41-byte reply this gives 43 bytes plus the silence; at 130 bytes
            // or more there is no silence.
            return {first + std::min(rest, kBlockReplyLimit), rest < kBlockReplyLimit};
        case ReplyReader::FixedLength:
            break;
    }
    return {first + std::min(rest, choice.length), false};
}

double lineLimitMs(std::span<const LineExchange> exchanges, const LinePace& pace) {
    double now = 0;
    double outboundFree = 0;
    for (const LineExchange& exchange : exchanges) {
        const double arrived = now + static_cast<double>(exchange.request.size()) * pace.characterMs;
        const double replyStart = std::max(arrived + pace.turnaroundMs, outboundFree);
        const AwaitedReply awaited = awaitedBytes(readerFor(exchange.request), exchange.reply);
        now = replyStart + static_cast<double>(awaited.bytes) * pace.characterMs +
              (awaited.endsInSilence ? pace.silenceMs : 0.0);
        // Counts the whole reply, even bytes the reader did not wait for, so a long tail holds
        // back the next reply's start.
        outboundFree = replyStart + static_cast<double>(exchange.reply.size()) * pace.characterMs;
    }
    return now;
}

}  // namespace axiora::sim
