// The least time a run of exchanges can take on a line paced as the simulator's line-rate mode paces
// it, with a program that reacts at once: each request crosses the line byte by byte, its reply
// starts a turnaround after its last byte (and not before the previous reply is through), and the
// exchange ends when the program's reader has what it waits for:
//
//   end-mark reader     every byte up to the EOT
//   acknowledgement     the ACK or NAK
//   block reader        the ACK or NAK and what follows up to 130 bytes in all; a shorter reply then
//                       also the 50 ms of silence that ends it
//   fixed-length        the ACK or NAK and the rest of its N bytes
//
// Bytes before the ACK or NAK are waited through as well. Benchmarks hold what a transfer took
// against this, and tests that the paced line never beats it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace axiora::sim {

enum class ReplyReader { EndMark, Acknowledgement, Block, FixedLength };

struct ReaderChoice {
    ReplyReader reader = ReplyReader::EndMark;
    std::size_t length = 0;  // the fixed-length reader's N
};

// The reader the program takes the reply of a request with, by the request's shape: every via-CPU
// reply to EOT; on the direct path a block read's reply with the block reader, a status (37) or
// identification (5) with the fixed-length reader, and the headers and data phases of writes and
// commands with the acknowledgement reader.
ReaderChoice readerFor(std::span<const std::uint8_t> request);

struct AwaitedReply {
    std::size_t bytes = 0;       // from the reply's first byte on
    bool endsInSilence = false;  // the block reader's silence follows them
};
AwaitedReply awaitedBytes(const ReaderChoice& choice, std::span<const std::uint8_t> reply);

struct LineExchange {
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> reply;
};

struct LinePace {
    double characterMs = 0;  // one character on the line (10 bits at 8N1)
    double turnaroundMs = 0;
    double silenceMs = 50;  // what ends a short block reply
};

double lineLimitMs(std::span<const LineExchange> exchanges, const LinePace& pace);

}  // namespace axiora::sim
