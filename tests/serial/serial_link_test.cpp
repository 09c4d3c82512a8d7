// The link over a scripted line on the virtual clock: opening, writing, and the four readers' start
// rule, waits, overall limits, collection and ends, each limit bracketed to the millisecond.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;
using test::MessageRecorder;
using test::ScriptedPort;
using test::ScriptedPortFactory;
using test::VirtualClock;
using CallKind = ScriptedPort::CallKind;

// Names the four readers, so that one loop or one table can put them all through the same
// situation.
enum class Reader { ToEot, Ack, Block, Count };

const char* readerName(Reader reader) {
    switch (reader) {
        case Reader::ToEot:
            return "ReadToEot";
        case Reader::Ack:
            return "ReadAck";
        case Reader::Block:
            return "ReadBlock";
        case Reader::Count:
            return "ReadCount";
    }
    // Reached only for a value outside the enum. The names also become parts of test names, where
    // GoogleTest allows letters, digits and underscores.
    return "?";
}

// What one reader call gave: success, the bytes it reported as stored, and the way it ended. Bytes
// can be stored even when ok is false.
struct ReadOutcome {
    bool ok = false;
    Bytes stored;
    ReadEnd end = ReadEnd::NoReply;
};

// The left side is taken by value, so a temporary such as Bytes{ACK} is extended in place and
// returned.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeated(std::size_t n, std::uint8_t byte) {
    // Parentheses are needed: with braces the two values would be taken as a list of two elements.
    return Bytes(n, byte);
}

// The link sends these bytes as they are. The literal is split after \x11 so that the hex escape
// does not swallow the zeros.
const Bytes kRequest = bytesOf(
    "\x05\x11"
    "0000"
    "20"
    "A5");

// One link on a scripted line; the clock can start anywhere, to put a limit across the tick's wrap.
class LinkFixture {
  public:
    explicit LinkFixture(std::uint32_t startTick = 0)
        : clock(startTick), ports(clock), link(settings, LinkEnvironment{ports, clock, messages}) {}

    // Opens the link and writes the request: the reader that follows starts at this moment.
    void startExchange() {
        // A failed ASSERT leaves only this function and not the test that called it, so the reader
        // would go on and fail too.
        ASSERT_TRUE(link.Open());
        ASSERT_TRUE(link.Write(kRequest));
        // Taken after the write has finished, because the readers' limits are measured from here.
        exchangeStartMs = clock.nowMs();
    }

    // Runs one reader into a buffer of exactly `bufferSize` bytes (the address sanitizer sees any
    // store past it) and returns what it stored.
    ReadOutcome read(Reader reader, std::size_t bufferSize = kReplyBufferSize, std::size_t total = 5) {
        std::vector<std::uint8_t> buffer(bufferSize);
        // An impossible count to begin with: a reader that returned without setting it, even on
        // failure, would be caught by the comparison with the buffer size below.
        std::size_t count = 12345;
        ReadResult result;
        switch (reader) {
            case Reader::ToEot:
                // `total` is handed only to ReadCount; the other three find the end of the reply
                // by themselves.
                result = link.ReadToEot(buffer, count);
                break;
            case Reader::Ack:
                result = link.ReadAck(buffer, count);
                break;
            case Reader::Block:
                result = link.ReadBlock(buffer, count);
                break;
            case Reader::Count:
                result = link.ReadCount(buffer, count, total);
                break;
        }
        EXPECT_LE(count, bufferSize);
        // Keeps the copy below inside the buffer when the expectation above has failed.
        count = std::min(count, bufferSize);
        return {result.stored(), Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
                result.end};
    }

    std::uint64_t elapsedMs() const { return clock.nowMs() - exchangeStartMs; }
    ScriptedPort& line() { return ports.line(); }

    // The order of the members matters: the link is given the port factory, the clock, the
    // messages and the settings, so these are declared before it and destroyed after it.
    VirtualClock clock;
    ScriptedPortFactory ports;
    MessageRecorder messages;
    // The link sees changes made here after it was constructed; tests set the indexes first and
    // then call Open.
    CommSettings settings;
    CSerialLink link;
    std::uint64_t exchangeStartMs = 0;
};

// GoogleTest makes a new object per test, so each one starts with a closed link, an unscripted
// line and default settings.
class SerialLinkTest : public ::testing::Test, public LinkFixture {};

// ---- Settings and Open ----------------------------------------------------------------------------

TEST(CommSettingsTest, DeviceNameIsComAndPortIndexPlusOne) {
    CommSettings settings;
    // Index 0 is COM1 and index 3 is COM4.
    for (int index = 0; index < 4; ++index) {
        settings.portIndex = index;
        EXPECT_EQ(deviceNameFor(settings), "COM" + std::to_string(index + 1));
    }
}

TEST(CommSettingsTest, LineSettingsFollowTheIndexes) {
    struct Row {
        CommSettings comm;
        LineSettings line;
    };
    // The second number picks the speed: 0 is 300, 2 is 1200, 6 is 19200 and 7 is 38400. The third
    // gives 7 data bits for 0 and otherwise 8, the fourth is none, even or odd parity for 0, 1 and
    // 2, and the fifth gives one stop bit for 0 and otherwise two.
    const Row rows[] = {
        {CommSettings{}, {9600, 8, Parity::None, 1}},  // the defaults
        {{0, 0, 1, 0, 0, 1}, {300, 8, Parity::None, 1}},
        {{0, 7, 1, 0, 0, 1}, {38400, 8, Parity::None, 1}},
        {{0, 6, 0, 1, 1, 1}, {19200, 7, Parity::Even, 2}},
        {{0, 2, 5, 2, -1, 0}, {1200, 8, Parity::Odd, 2}},  // any non-zero means 8 bits, two stop bits
    };
    for (const Row& row : rows) {
        EXPECT_EQ(lineSettingsFor(row.comm), row.line) << "baud index " << row.comm.baudIndex;
    }
}

// The fixture built the link before these indexes were set, so the test also shows that the
// settings are read when Open is called.
TEST_F(SerialLinkTest, OpenUsesTheSettingsAndShowsNothing) {
    settings.portIndex = 3;
    settings.baudIndex = 7;
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(line().openedName(), "COM4");
    EXPECT_EQ(line().openedSettings(), (LineSettings{38400, 8, Parity::None, 1}));
    EXPECT_TRUE(messages.shown.empty());
}

// A failed Open leaves the link closed, and a Write after it fails as well. The link reports this
// by its return values alone, with no message.
TEST_F(SerialLinkTest, OpenFailsQuietlyWhenTheDeviceCannotBeOpened) {
    line().setOpenFails(true);
    EXPECT_FALSE(link.Open());
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Write(kRequest));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SerialLinkTest, OpenFailsWhileAnotherLinkHoldsThePort) {
    ASSERT_TRUE(link.Open());
    // Both links use the same factory and settings and so compete for one port.
    CSerialLink other(settings, LinkEnvironment{ports, clock, messages});
    EXPECT_FALSE(other.Open());
    link.Close();
    EXPECT_TRUE(other.Open());
}

// Open on an open link closes the old port first. Otherwise the link could stand in its own way,
// since a port that is held cannot be opened again.
TEST_F(SerialLinkTest, OpenOnAnOpenLinkReleasesThePortAndOpensItWithTheNewSettings) {
    ASSERT_TRUE(link.Open());
    settings.portIndex = 1;
    ASSERT_TRUE(link.Open());
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(line().openedName(), "COM2");
    // Two opens and one close: the second open is still in force when the test looks.
    EXPECT_EQ(line().count(CallKind::Open), 2);
    EXPECT_EQ(line().count(CallKind::Close), 1);
    EXPECT_TRUE(link.Write(kRequest));
}

TEST_F(SerialLinkTest, CloseReleasesThePortAndLaterCallsFail) {
    link.Close();  // closing a closed link does nothing
    EXPECT_EQ(line().count(CallKind::Close), 0);
    startExchange();
    // Closed twice on purpose: the port must be released once, as the count below checks.
    link.Close();
    link.Close();
    EXPECT_FALSE(link.IsOpen());
    EXPECT_EQ(line().count(CallKind::Close), 1);

    // A complete reply is waiting, so the readers fail because the link is closed and not for lack
    // of bytes.
    line().at(0, bytesOf("\x06\x04"));
    EXPECT_FALSE(link.Write(kRequest));
    for (Reader reader : {Reader::ToEot, Reader::Ack, Reader::Block, Reader::Count}) {
        const ReadOutcome outcome = read(reader);
        EXPECT_FALSE(outcome.ok) << readerName(reader);
        EXPECT_TRUE(outcome.stored.empty()) << readerName(reader);
    }
    // The one write is that of startExchange; the refused one never got to the line.
    EXPECT_EQ(line().writes().size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SerialLinkTest, DestroyingAnOpenLinkReleasesThePort) {
    {
        // The inner block ends the life of this link while it is open. Its destructor has to give
        // the port back, or the fixture's link could not open it.
        CSerialLink temporary(settings, LinkEnvironment{ports, clock, messages});
        ASSERT_TRUE(temporary.Open());
    }
    EXPECT_TRUE(link.Open());
}

// ---- Write ----------------------------------------------------------------------------------------

TEST_F(SerialLinkTest, WriteDiscardsTheTransmitQueueThenWritesTheWholeRequest) {
    ASSERT_TRUE(link.Open());
    ASSERT_TRUE(link.Write(kRequest));
    const auto& calls = line().calls();
    // Call 0 is the open itself. The transmit queue must be emptied before the write, as emptying
    // it afterwards would discard the new request, and the request goes out in one call.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].kind, CallKind::DiscardTransmit);
    EXPECT_EQ(calls[2].kind, CallKind::Write);
    EXPECT_EQ(calls[2].bytes, kRequest);
}

// A write that takes exactly 3000 ms succeeds. One that needs 3001 ms is given up after 3000 ms,
// not when it would have finished.
TEST_F(SerialLinkTest, WriteWaitsUpTo3000MsForCompletion) {
    ASSERT_TRUE(link.Open());
    line().setWriteDurationMs(3000);
    EXPECT_TRUE(link.Write(kRequest));
    line().setWriteDurationMs(3001);
    const std::uint64_t before = clock.nowMs();
    EXPECT_FALSE(link.Write(kRequest));
    EXPECT_EQ(clock.nowMs() - before, 3000u);
    // The duration goes back to zero so that the next failure comes from the write itself and not
    // from the limit.
    line().setWriteDurationMs(0);
    line().setWriteFails(true);
    EXPECT_FALSE(link.Write(kRequest));
    EXPECT_TRUE(link.IsOpen());  // no failure closes the port
    EXPECT_TRUE(messages.shown.empty());
}

// ---- Start rule, and frames however they arrive -------------------------------------------------

enum class Delivery { Whole, Split, ByteByByte, AfterGarbage };

// One reader combined with one way for the frame to arrive.
struct DeliveryCase {
    Reader reader;
    Delivery delivery;
};

std::string deliveryCaseName(const ::testing::TestParamInfo<DeliveryCase>& info) {
    // Indexed with the value of Delivery, so the order must follow that enum. The pieces join to
    // names such as "ReadAckSplit".
    static const char* const names[] = {"Whole", "Split", "ByteByByte", "AfterGarbage"};
    return std::string(readerName(info.param.reader)) + names[static_cast<int>(info.param.delivery)];
}

class ReplyDeliveryTest : public ::testing::TestWithParam<DeliveryCase>, public LinkFixture {};

// A via-CPU style reply: ACK, data, EOT. Every reader must store the same bytes however the line
// hands them over (ReadAck only the ACK, ReadCount the five bytes asked for).
TEST_P(ReplyDeliveryTest, GivesTheSameReplyHoweverItArrives) {
    const Bytes frame = bytesOf(
        "\x06"
        "0A1B\x04");
    // The stray bytes include EOT, which must not end a reply that has not begun. They contain
    // neither ACK nor NAK, because either one would start a reply.
    const Bytes garbage = bytesOf(
        "12\x04\x03\x02"
        "F");
    startExchange();
    switch (GetParam().delivery) {
        case Delivery::Whole:
            line().at(5, frame);
            break;
        case Delivery::Split:
            // The pieces are 40 ms apart, less than the 50 ms of silence that end a reply for
            // ReadBlock.
            line().at(5, Bytes(frame.begin(), frame.begin() + 3));
            line().at(45, Bytes(frame.begin() + 3, frame.end()));
            break;
        case Delivery::ByteByByte:
            // Six bytes from 3 ms to 203 ms, again 40 ms apart to stay under ReadBlock's 50 ms.
            line().trickle(3, 40, frame);
            break;
        case Delivery::AfterGarbage:
            // The last stray byte comes at 151 ms and the frame at 200 ms. For ReadAck and
            // ReadBlock this works only because stray bytes restart their wait for the first byte,
            // which is 100 ms in total.
            line().trickle(1, 30, garbage);
            line().at(200, frame);
            break;
    }
    // The total is the size of the frame, so ReadCount finishes exactly with the EOT.
    const ReadOutcome outcome = read(GetParam().reader, kReplyBufferSize, frame.size());
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, GetParam().reader == Reader::Ack ? Bytes{ACK} : frame);
    EXPECT_TRUE(messages.shown.empty());
}

// Four readers times four deliveries make 16 cases.
std::vector<DeliveryCase> allDeliveryCases() {
    std::vector<DeliveryCase> cases;
    for (Reader reader : {Reader::ToEot, Reader::Ack, Reader::Block, Reader::Count}) {
        for (Delivery delivery :
             {Delivery::Whole, Delivery::Split, Delivery::ByteByByte, Delivery::AfterGarbage}) {
            cases.push_back({reader, delivery});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReplyDeliveryTest, ::testing::ValuesIn(allDeliveryCases()),
                         deliveryCaseName);

TEST_F(SerialLinkTest, StrayBytesBeforeTheFirstAckOrNakAreDroppedByEveryReader) {
    // Three stray bytes (the tail of an earlier reply), then the reply itself.
    for (Reader reader : {Reader::ToEot, Reader::Ack, Reader::Block, Reader::Count}) {
        // Each reader gets its own line, since ReadAck leaves the rest of the reply queued and the
        // next reader would find it.
        LinkFixture f;
        f.startExchange();
        f.line().at(10, bytesOf("7F\x04"
                                "\x15"
                                "31\x04"));
        // The three stray bytes also hold an EOT. The count of 4 covers NAK, '3', '1' and EOT, so
        // it fits only if the stray bytes were not counted.
        const ReadOutcome outcome = f.read(reader, kReplyBufferSize, 4);
        EXPECT_TRUE(outcome.ok) << readerName(reader);
        EXPECT_EQ(outcome.stored, reader == Reader::Ack ? Bytes{NAK}
                                                        : bytesOf("\x15"
                                                                  "31\x04"))
            << readerName(reader);
    }
}

// ---- Limits ---------------------------------------------------------------------------------------

// One bracket of a limit: what the line does after the request, and whether the reader gets its
// reply. Moments count from the write. A reader that gives up by a byte wait ends with NoReply; one
// that gives up at its overall limit with TimedOut, for which its caller shows the time-out message.
// The link itself shows nothing either way.
struct LimitCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    Reader reader;
    std::function<void(ScriptedPort&)> script;
    bool ok;
    // Matters only when ok is false: it separates TimedOut, at the overall limit, from NoReply,
    // after a byte wait.
    bool timeoutMessage;
    std::uint64_t endsAtMs;  // when the reader returns
};

// Keeps a reader busy without ending its reply: stray bytes (ReadAck) or data bytes, `gap` apart,
// from `from` up to and including `until`.
void keepBusy(ScriptedPort& line, std::uint8_t filler, std::uint64_t from, std::uint64_t until,
              std::uint32_t gap) {
    // With from 0, until 3999 and gap 93 the last byte falls on 43 * 93 = 3999 exactly; with other
    // gaps it may come before `until`.
    for (std::uint64_t t = from; t <= until; t += gap) {
        line.at(t, {filler});
    }
}

// The table is a static inside a function so that it is ready when the test registration asks for
// its size during start-up.
const std::vector<LimitCase>& limitCases() {
    static const std::vector<LimitCase> cases = {
        // Byte waits before the first byte: 1000 ms, or 50 ms and another 50 ms.
        {"EotFirstByteAt1000", Reader::ToEot,
         [](ScriptedPort& l) {
             // A byte that comes exactly at the end of the wait is still taken; in the next case
             // it comes 1 ms later, and the reader has already left at 1000.
             l.at(1000, {ACK, EOT});
         },
         true, false, 1000},
        {"EotFirstByteAt1001", Reader::ToEot,
         [](ScriptedPort& l) {
             l.at(1001, {ACK, EOT});
         },
         false, false, 1000},
        {"AckAt50", Reader::Ack, [](ScriptedPort& l) { l.at(50, {ACK}); }, true, false, 50},
        {"AckAt100", Reader::Ack, [](ScriptedPort& l) { l.at(100, {ACK}); }, true, false, 100},
        {"AckAt101", Reader::Ack, [](ScriptedPort& l) { l.at(101, {ACK}); }, false, false, 100},
        {"BlockFirstByteAt100", Reader::Block, [](ScriptedPort& l) { l.at(100, {ACK}); }, true, false, 150},
        {"BlockFirstByteAt101", Reader::Block, [](ScriptedPort& l) { l.at(101, {ACK}); }, false, false, 100},
        {"CountFirstByteAt1000", Reader::Count,
         [](ScriptedPort& l) {
             l.at(1000, bytesOf("\x06"
                                "1234"));
         },
         true, false, 1000},
        {"CountFirstByteAt1001", Reader::Count,
         [](ScriptedPort& l) {
             l.at(1001, bytesOf("\x06"
                                "1234"));
         },
         false, false, 1000},
        // A stray byte restarts the wait for the first byte.
        {"AckAfterStrayEvery100", Reader::Ack,
         [](ScriptedPort& l) {
             // The stray bytes come at 100, 200 and 300 ms and the ACK at 400 ms. Each gap just
             // fits the 100 ms wait, so the reader lasts to 400 only because the wait starts anew.
             l.trickle(100, 100, bytesOf("abc"));
             l.at(400, {ACK});
         },
         true, false, 400},
        // Byte waits after the first byte: 1000 ms that fail, or 50 ms that end a block reply.
        {"EotNextByteAfter1000", Reader::ToEot,
         [](ScriptedPort& l) {
             // Bytes at 0, 1000 and 2000 ms: the wait runs from the previous byte, not from the
             // request.
             l.trickle(0, 1000, {ACK, '1', EOT});
         },
         true, false, 2000},
        {"EotNextByteAfter1001", Reader::ToEot,
         [](ScriptedPort& l) {
             // The second byte would come at 1001 ms, so the reader ends at 1000 with what it has
             // and without an EOT.
             l.trickle(0, 1001, {ACK, '1', EOT});
         },
         false, false, 1000},
        {"CountNextByteAfter1000", Reader::Count,
         [](ScriptedPort& l) {
             // The fifth byte arrives at 4000 ms, which is also the overall limit. It completes
             // the count, and a completed reply goes before the limit.
             l.trickle(0, 1000,
                       bytesOf("\x06"
                               "1234"));
         },
         true, false, 4000},
        {"CountNextByteAfter1001", Reader::Count,
         [](ScriptedPort& l) {
             l.trickle(0, 1001,
                       bytesOf("\x06"
                               "1234"));
         },
         false, false, 1000},
        // Overall limits, reached by completions without a byte...
        {"EotEmptyAt2999", Reader::ToEot,
         [](ScriptedPort& l) {
             // Data at 900, 1800 and 2700 ms keeps the byte wait from running out, so the overall
             // limit of 3000 ms is the one under test. The empty completion at 2999 is too early
             // to end the reading, and the EOT at 3000 is taken.
             l.at(0, {ACK});
             keepBusy(l, '0', 900, 2700, 900);
             l.emptyAt(2999);
             l.at(3000, {EOT});
         },
         true, false, 3000},
        {"EotEmptyAt3000", Reader::ToEot,
         [](ScriptedPort& l) {
             // Here the empty completion falls on the limit, and the reader gives up with TimedOut
             // although its byte wait would have lasted until 3700 ms. The EOT at 3001 is no
             // longer read.
             l.at(0, {ACK});
             keepBusy(l, '0', 900, 2700, 900);
             l.emptyAt(3000);
             l.at(3001, {EOT});
         },
         false, true, 3000},
        {"AckEmptyAt3999", Reader::Ack,
         [](ScriptedPort& l) {
             // Stray bytes every 50 ms keep ReadAck waiting, since each restarts its wait. Its
             // overall limit is 4000 ms.
             keepBusy(l, 'x', 0, 3950, 50);
             l.emptyAt(3999);
             l.at(4000, {ACK});
         },
         true, false, 4000},
        {"AckEmptyAt4000", Reader::Ack,
         [](ScriptedPort& l) {
             // The empty completion is scripted ahead of the ACK for the same moment, so the
             // reader reaches its limit before it sees the ACK.
             keepBusy(l, 'x', 0, 3950, 50);
             l.emptyAt(4000);
             l.at(4000, {ACK});
         },
         false, true, 4000},
        {"BlockEmptyAt3999", Reader::Block,
         [](ScriptedPort& l) {
             // The ACK and 99 data bytes make 100, below the 130 at which ReadBlock stops by
             // itself. The empty completion at 3999 starts another 50 ms wait, and the silence
             // ends the reply at 4049, past the overall limit but with success.
             l.at(0, {ACK});
             keepBusy(l, '0', 40, 3960, 40);
             l.emptyAt(3999);
         },
         true, false, 4049},
        {"BlockEmptyAt4000", Reader::Block,
         [](ScriptedPort& l) {
             // The same line with the empty completion at 4000: now the limit applies, and the
             // collected bytes do not count as a reply.
             l.at(0, {ACK});
             keepBusy(l, '0', 40, 3960, 40);
             l.emptyAt(4000);
         },
         false, true, 4000},
        {"CountEmptyAt3999", Reader::Count,
         [](ScriptedPort& l) {
             // Four bytes up to 3000 ms leave ReadCount one short of its five; the last comes at
             // 4000 ms and completes the count.
             l.trickle(0, 1000,
                       bytesOf("\x06"
                               "123"));
             l.emptyAt(3999);
             l.at(4000, {'4'});
         },
         true, false, 4000},
        {"CountEmptyAt4000", Reader::Count,
         [](ScriptedPort& l) {
             // The empty completion comes before the fifth byte at the same moment, and the reader
             // gives up one byte short.
             l.trickle(0, 1000,
                       bytesOf("\x06"
                               "123"));
             l.emptyAt(4000);
             l.at(4000, {'4'});
         },
         false, true, 4000},
        // ...and by bytes that keep coming without ending the reply.
        {"EotByteAt2999", Reader::ToEot,
         [](ScriptedPort& l) {
             // A data byte at 2999 ms does not stop the reader, and the EOT at 3000 ends the reply
             // in time.
             l.trickle(0, 1000, {ACK, '0', '0'});
             l.at(2999, {'0'});
             l.at(3000, {EOT});
         },
         true, false, 3000},
        {"EotByteAt3000", Reader::ToEot,
         [](ScriptedPort& l) {
             // The fourth byte comes at 3000 ms and is no EOT, so the limit ends the reading
             // there.
             l.trickle(0, 1000, {ACK, '0', '0', '0'});
             l.at(3001, {EOT});
         },
         false, true, 3000},
        {"AckStrayAt3999", Reader::Ack,
         [](ScriptedPort& l) {
             keepBusy(l, 'x', 0, 3999, 93);  // the last one at 3999
             l.at(4000, {ACK});
         },
         true, false, 4000},
        {"AckStrayForever", Reader::Ack, [](ScriptedPort& l) { keepBusy(l, 'x', 0, 5000, 10); }, false, true,
         4000},
        {"BlockByteAt4000", Reader::Block,
         [](ScriptedPort& l) {
             // The data bytes run up to 4000 ms. With the ACK they make 101, so neither the 130
             // bytes nor 50 ms of silence can end the reply before the limit does.
             l.at(0, {ACK});
             keepBusy(l, '0', 40, 4000, 40);
         },
         false, true, 4000},
    };
    return cases;
}

// Each case runs with the tick starting at 0 and just before its 32-bit wrap, so that every limit is
// also measured across the wrap.
class ReaderLimitTest : public ::testing::TestWithParam<std::tuple<std::size_t, std::uint32_t>> {};

TEST_P(ReaderLimitTest, BracketsTheLimit) {
    // The first parameter is the index of the row, the second the tick at which the clock starts.
    const LimitCase& c = limitCases()[std::get<0>(GetParam())];
    LinkFixture f(std::get<1>(GetParam()));
    f.startExchange();
    // The line is scripted after the request has been written, because the moments in the table
    // count from the write.
    c.script(f.line());
    const ReadOutcome outcome = f.read(c.reader, kReplyBufferSize, 5);
    EXPECT_EQ(outcome.ok, c.ok);
    EXPECT_EQ(f.elapsedMs(), c.endsAtMs);
    // Two flags give three ends: success is Reply, otherwise timeoutMessage decides between
    // TimedOut and NoReply.
    const ReadEnd expected = c.ok ? ReadEnd::Reply : c.timeoutMessage ? ReadEnd::TimedOut : ReadEnd::NoReply;
    EXPECT_EQ(outcome.end, expected);
    EXPECT_TRUE(f.messages.shown.empty());
}

std::string limitCaseName(const ::testing::TestParamInfo<ReaderLimitTest::ParamType>& info) {
    return std::string(limitCases()[std::get<0>(info.param)].name) +
           (std::get<1>(info.param) == 0 ? "" : "AcrossWrap");
}

// The index range comes from the table's size, so a new row is run without further changes. The
// second start value lets the 32-bit tick wrap 1501 ms after the clock's start, inside the overall
// limits of 3000 and 4000 ms.
INSTANTIATE_TEST_SUITE_P(Readers, ReaderLimitTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, limitCases().size()),
                                            ::testing::Values(0u, 0xFFFFFFFFu - 1500u)),
                         limitCaseName);

TEST_F(SerialLinkTest, ReadCountGivesUpAtItsOverallLimitWhileBytesKeepComing) {
    startExchange();
    line().trickle(0, 999, Bytes{ACK} + repeated(4, '0'));  // the last one at 3996
    // Bytes keep coming 999 ms apart, just inside the byte wait, and there are enough for the 37
    // asked for, so nothing but the overall limit can stop the reader.
    line().trickle(4000, 999, repeated(40, '0'));
    const ReadOutcome outcome = read(Reader::Count, kReplyBufferSize, 37);
    EXPECT_FALSE(outcome.ok);
    // Five bytes up to 3996 ms and the one at 4000 ms, which is stored before the limit ends the
    // reading.
    EXPECT_EQ(outcome.stored.size(), 6u);
    EXPECT_EQ(elapsedMs(), 4000u);
    EXPECT_EQ(outcome.end, ReadEnd::TimedOut);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SerialLinkTest, AckAndBlockWaitForTheFirstByteTwiceFiftyMs) {
    for (Reader reader : {Reader::Ack, Reader::Block}) {
        LinkFixture f;
        f.startExchange();
        // Remembers how many waits were logged before the reader started, so that only its own are
        // compared.
        const std::size_t before = f.line().readWaits().size();
        EXPECT_FALSE(f.read(reader).ok);
        const std::vector<std::uint32_t> waits(
            f.line().readWaits().begin() + static_cast<std::ptrdiff_t>(before), f.line().readWaits().end());
        EXPECT_EQ(waits, (std::vector<std::uint32_t>{50, 50})) << readerName(reader);
    }
}

TEST_F(SerialLinkTest, AFailedByteRequestFailsTheReaderWithoutAMessage) {
    for (Reader reader : {Reader::ToEot, Reader::Ack, Reader::Block, Reader::Count}) {
        LinkFixture f;
        f.startExchange();
        f.line().at(0, {ACK});
        f.line().failReadAt(10);
        // ReadAck would be done with the ACK at 0 ms and never meet the failure at 10 ms, so its
        // reads fail from the start.
        if (reader == Reader::Ack) {
            f.line().setReadFails(true);
        }
        EXPECT_FALSE(f.read(reader).ok) << readerName(reader);
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_TRUE(f.link.IsOpen());
    }
}

// ---- End rules --------------------------------------------------------------------------------------

TEST_F(SerialLinkTest, ReadToEotCollectsANakReplyUpToItsEot) {
    // A NAK starts a reply just as an ACK does, and the reading succeeds. What the NAK means is
    // not the reader's business.
    startExchange();
    line().at(3, bytesOf("\x15"
                         "7F\x04"));
    const ReadOutcome outcome = read(Reader::ToEot);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, bytesOf("\x15"
                                      "7F\x04"));
}

TEST_F(SerialLinkTest, ReadToEotStaysWithinItsBuffer) {
    const Bytes reply = bytesOf(
        "\x06"
        "0102030405\x04");
    {
        LinkFixture f;
        f.startExchange();
        f.line().at(1, reply);
        // The reply has 12 bytes and so has the buffer: the EOT takes the last place.
        const ReadOutcome outcome = f.read(Reader::ToEot, reply.size());  // EOT is the last byte that fits
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.stored, reply);
    }
    {
        LinkFixture f;
        f.startExchange();
        f.line().at(1, Bytes(reply.begin(), reply.end() - 1));
        f.line().at(500, {EOT});
        // With 11 bytes the buffer is full before the EOT. The reader fails but keeps what it
        // stored.
        const ReadOutcome outcome = f.read(Reader::ToEot, reply.size() - 1);  // full before the EOT
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.stored, Bytes(reply.begin(), reply.end() - 1));
        EXPECT_EQ(f.elapsedMs(), 1u);  // gives up at once, without taking more
        // The one byte left is the EOT scripted for 500 ms, so the reader did not wait for it.
        EXPECT_EQ(f.line().scriptedBytes(), 1u);
        EXPECT_TRUE(f.messages.shown.empty());
    }
}

TEST_F(SerialLinkTest, ReadAckTakesOnlyTheAckAndTheNextReaderDropsTheRest) {
    startExchange();
    line().at(2, bytesOf("\x06"
                         "ab") +
                     bytesOf("\x15"
                             "12\x04"));
    // One byte of buffer is enough, because ReadAck stores nothing but the ACK or NAK.
    ReadOutcome outcome = read(Reader::Ack, 1);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, Bytes{ACK});
    // Left on the line are 'a', 'b', NAK, '1', '2' and EOT. The next reader drops the first two as
    // stray bytes and starts at the NAK.
    EXPECT_EQ(line().scriptedBytes(), 6u);  // the rest is still queued
    outcome = read(Reader::ToEot);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, bytesOf("\x15"
                                      "12\x04"));
}

TEST_F(SerialLinkTest, ReadBlockEndsAfter50MsOfSilence) {
    startExchange();
    // Five bytes from 0 to 200 ms, with gaps of exactly 50 ms that still belong to the reply. The
    // silence is complete at 250 ms, 1 ms before the next bytes.
    line().trickle(0, 50,
                   bytesOf("\x06"
                           "0123"));
    line().at(251, bytesOf("45"));  // 51 ms after the last byte: no longer part of the reply
    const ReadOutcome outcome = read(Reader::Block);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, bytesOf("\x06"
                                      "0123"));
    EXPECT_EQ(elapsedMs(), 250u);
}

TEST_F(SerialLinkTest, ReadBlockEndsAt130BytesEvenIfMoreFollow) {
    startExchange();
    // The ACK and 199 data bytes make 200, of which 130 are taken and 70 stay on the line.
    const Bytes reply = Bytes{ACK} + repeated(199, '5');
    line().at(1, reply);
    const ReadOutcome outcome = read(Reader::Block);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, Bytes(reply.begin(), reply.begin() + 130));
    EXPECT_EQ(line().scriptedBytes(), 70u);
}

TEST_F(SerialLinkTest, ReadBlockStaysWithinABufferSmallerThan130Bytes) {
    const Bytes reply = Bytes{ACK} + repeated(19, 'C');
    {
        LinkFixture f;
        f.startExchange();
        f.line().at(1, reply);
        // The 20 bytes fill the buffer exactly and silence follows, so the reply is complete.
        const ReadOutcome outcome = f.read(Reader::Block, reply.size());
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.stored, reply);
    }
    {
        LinkFixture f;
        f.startExchange();
        // One byte more than the buffer holds turns the result into a failure; the 20 bytes that
        // fitted are still reported.
        f.line().at(1, reply + Bytes{'D'});
        const ReadOutcome outcome = f.read(Reader::Block, reply.size());
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.stored, reply);
    }
}

TEST_F(SerialLinkTest, ReadCountStoresExactlyTheLengthAskedFor) {
    const Bytes status = Bytes{ACK} + repeated(36, '7');
    startExchange();
    // Three bytes follow the 37 of the status. They must stay on the line, and the buffer has no
    // room for them either.
    line().at(1, status + bytesOf("89\x04"));
    const ReadOutcome outcome = read(Reader::Count, status.size(), 37);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, status);
    EXPECT_EQ(line().scriptedBytes(), 3u);
}

TEST_F(SerialLinkTest, ReadCountRefusesALengthItsBufferCannotHold) {
    startExchange();
    line().at(1, bytesOf("\x06"
                         "12345"));
    // A length of 6 does not fit into 5 bytes, and a length of 0 is refused as well. Both are
    // turned down before the line is touched, so the six bytes are still there.
    EXPECT_FALSE(read(Reader::Count, 5, 6).ok);
    EXPECT_FALSE(read(Reader::Count, 5, 0).ok);
    EXPECT_EQ(line().scriptedBytes(), 6u);  // nothing was read
}

TEST_F(SerialLinkTest, AnEmptyBufferFailsEveryReaderAtOnce) {
    startExchange();
    line().at(0, bytesOf("\x06\x04"));
    // ReadCount is not in this list; its lengths that do not fit are covered by the test above.
    for (Reader reader : {Reader::ToEot, Reader::Ack, Reader::Block}) {
        EXPECT_FALSE(read(reader, 0).ok) << readerName(reader);
    }
    EXPECT_EQ(line().scriptedBytes(), 2u);
}

// ---- Late replies ---------------------------------------------------------------------------------

// A reply that comes after its reader gave up never lands in that reader's buffer, and is not taken
// as the reply to the next request, not even when it starts with ACK.
TEST_F(SerialLinkTest, ALateReplyIsNotTakenAsTheNextReply) {
    startExchange();
    // ReadAck gives up at 100 ms, after its two waits of 50 ms.
    line().at(150, bytesOf("\x06"
                           "ab\x04"));  // 50 ms too late for ReadAck

    // Filled with 0xEE so that a byte stored late would be seen.
    std::vector<std::uint8_t> buffer(8, 0xEE);
    std::size_t count = 0;
    EXPECT_FALSE(link.ReadAck(buffer, count));
    EXPECT_EQ(count, 0u);
    // Moves the time to 200 ms, past the moment of the late reply, while no reader is running.
    clock.advance(100);  // the late reply arrives in the meantime
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(8, 0xEE));

    ASSERT_TRUE(link.Write(kRequest));
    line().after(20, bytesOf("\x15"
                             "31\x04"));
    // The late bytes start with ACK and end with EOT, so ReadToEot would accept them as a whole
    // reply. Skipping stray bytes is not enough here; the NAK reply must be the one that is
    // returned.
    const ReadOutcome outcome = read(Reader::ToEot);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.stored, bytesOf("\x15"
                                      "31\x04"));
}

TEST_F(SerialLinkTest, AnsweredExchangesFollowEachOtherOnOneLink) {
    ASSERT_TRUE(link.Open());
    // Answers are set up ahead and used one per write: the first is an ACK after 10 ms, the second
    // has two stray bytes at once and its ACK after 20 ms.
    line().answer(Bytes{ACK}, 10);
    line().answer({{0, bytesOf("xx")}, {20, Bytes{ACK}}});
    for (int exchange = 0; exchange < 2; ++exchange) {
        ASSERT_TRUE(link.Write(kRequest));
        const ReadOutcome outcome = read(Reader::Ack);
        EXPECT_TRUE(outcome.ok) << exchange;
        EXPECT_EQ(outcome.stored, Bytes{ACK});
    }
    // Both requests went out on the same open link, unchanged and in order.
    EXPECT_EQ(line().writes(), (std::vector<Bytes>{kRequest, kRequest}));
}

}  // namespace
}  // namespace axiora
