// The least time of a run of exchanges on a paced line: which bytes of each reply the program's reader
// waits for, and how requests, turnarounds and replies add up when a reply's tail is still on the line.
#include "sim/line_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/request_frames.h"
#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes withData(Bytes head, std::size_t digits, Bytes tail = {}) {
    head.insert(head.end(), digits, '0');
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(LineLimit, EachReaderWaitsForItsOwnBytesOfTheReply) {
    struct Case {
        const char* what;
        Bytes request;
        Bytes reply;
        AwaitedReply awaited;
    };
    const Case cases[] = {
        {"via-CPU: up to the EOT",
         cpuStatusRequest(0, Axis::X),
         withData({ACK, 'B'}, 34, {'7', 'F', EOT}),
         {39, false}},
        {"via-CPU, stray bytes first: through them to the EOT",
         cpuStatusRequest(0, Axis::X),
         withData({'z', 'z', ACK, 'B'}, 4, {EOT}),
         {9, false}},
        {"direct block read: 130 of the 131 bytes",
         directAreaReadRequest(DataArea::Speeds, 0),
         withData({ACK}, 128, {'4', '1'}),
         {130, false}},
        {"direct block read cut short: all of it, then the silence",
         directAreaReadRequest(DataArea::Speeds, 0),
         withData({ACK}, 60),
         {61, true}},
        {"direct status: 37 bytes", directStatusRequest(Axis::Y), withData({ACK}, 36, {'9'}), {37, false}},
        {"direct identification: 5 bytes",
         directIdentificationRequest(),
         Bytes{ACK, '7', '2', '2', '1'},
         {5, false}},
        {"direct write header: the ACK", directAreaWriteHeader(DataArea::Speeds, 0), Bytes{ACK}, {1, false}},
        {"direct data phase: the NAK", directWriteData(Bytes(64, 0)), Bytes{NAK, '3', '3'}, {1, false}},
    };
    for (const Case& c : cases) {
        const AwaitedReply awaited = awaitedBytes(readerFor(c.request), c.reply);
        EXPECT_EQ(awaited.bytes, c.awaited.bytes) << c.what;
        EXPECT_EQ(awaited.endsInSilence, c.awaited.endsInSilence) << c.what;
    }
}

TEST(LineLimit, ARunAddsRequestTurnaroundAndAwaitedBytesAndWaitsForAReplysTail) {
    const LinePace pace{1.0, 3.0, 50.0};  // 1 ms a character
    // A direct block read: 10 bytes out, 3 ms, 130 of the 131 bytes back.
    const LineExchange read{directAreaReadRequest(DataArea::Speeds, 0), withData({ACK}, 128, {'4', '1'})};
    EXPECT_DOUBLE_EQ(lineLimitMs(std::vector{read}, pace), 10 + 3 + 130);
    // The next request goes out at once; its reply waits for the first one's last byte only if that is
    // still coming: here it is through long before (10 + 3 ms later).
    EXPECT_DOUBLE_EQ(lineLimitMs(std::vector{read, read}, pace), 2 * (10 + 3 + 130));
    // A one-byte request right after a reply whose tail is 20 bytes long: its reply queues behind it.
    const LineExchange ack{directAreaWriteHeader(DataArea::Speeds, 0),
                           Bytes{ACK, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x',
                                 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}};
    const LineExchange oneByte{Bytes{'0'}, Bytes{ACK}};
    // ack: 10 out, 3, 1 awaited (t = 14), its 21 bytes through at 13 + 21 = 34; the data byte is taken
    // at 15, its reply could start at 18 but starts at 34, and is in at 35.
    EXPECT_DOUBLE_EQ(lineLimitMs(std::vector{ack, oneByte}, pace), 35);
    const LineExchange shortBlock{directAreaReadRequest(DataArea::Speeds, 0), withData({ACK}, 60)};
    EXPECT_DOUBLE_EQ(lineLimitMs(std::vector{shortBlock}, pace), 10 + 3 + 61 + 50);
}

}  // namespace
}  // namespace axiora::sim
