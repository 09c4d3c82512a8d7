// The log's ring (bound, numbering, pause, clear), its filter, the line format, and the recorder
// that turns a link's reports into lines: each reply read against its request, over a scripted line.
#include "serial/comm_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "serial/comm_settings.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"
#include "serial/trace_writer.h"
#include "serial/traffic_recorder.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora {
namespace {

using test::bytesOf;

// Checks the log in two stages: first a CommLog filled by hand with lines that differ only in
// kind, failure and words, then one filled by a recorder while a serial link talks over a scripted
// port. In the second stage the link opens its port through the observed factory, which reports to
// the recorder, and the recorder hands its lines to both the log and a text trace. Replies are
// scripted before the exchange that needs them. Time comes from a virtual clock, so the expected
// times are exact.
LogLine lineSaying(std::string meaning, TrafficKind kind = TrafficKind::Status, bool failure = false) {
    LogLine line;
    line.kind = kind;
    line.failure = failure;
    line.meaning = std::move(meaning);
    return line;
}

// Index 0 is the oldest line still held, so the texts come out in the order they were added.
std::vector<std::string> meanings(const CommLog& log) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < log.size(); ++i) {
        texts.push_back(log.at(i).meaning);
    }
    return texts;
}

TEST(CommLog, KeepsTheNewestLinesUpToItsBound) {
    CommLog log(3);
    for (int i = 1; i <= 5; ++i) {
        log.addLine(lineSaying(std::to_string(i)));
    }
    EXPECT_EQ(meanings(log), (std::vector<std::string>{"3", "4", "5"}));
    // Numbers count from 0 over all lines ever added. Five lines in a log of three push out
    // numbers 0 and 1, so the oldest left is 2, and the end number 5 is one past the newest.
    EXPECT_EQ(log.firstNumber(), 2U);
    EXPECT_EQ(log.endNumber(), 5U);
}

TEST(CommLog, PauseKeepsNothingAndCountsWhatItMissed) {
    CommLog log(10);
    log.addLine(lineSaying("before"));
    log.setPaused(true);
    log.addLine(lineSaying("during"));
    log.addLine(lineSaying("during"));
    log.setPaused(false);
    log.addLine(lineSaying("after"));
    EXPECT_EQ(meanings(log), (std::vector<std::string>{"before", "after"}));
    // The count of missed lines survives the resume, so a reader can still be told of the gap.
    EXPECT_EQ(log.missedWhilePaused(), 2U);
}

TEST(CommLog, ClearDropsEveryLineAndNumbersGoOn) {
    CommLog log(4);
    log.addLine(lineSaying("a"));
    log.addLine(lineSaying("b"));
    log.clear();
    EXPECT_EQ(log.size(), 0U);
    // Numbers are not used again after a clear: a and b had 0 and 1, so the empty log already
    // gives 2 as its first number, and c then takes it.
    EXPECT_EQ(log.firstNumber(), 2U);
    log.addLine(lineSaying("c"));
    EXPECT_EQ(meanings(log), std::vector<std::string>{"c"});
    EXPECT_EQ(log.firstNumber(), 2U);
}

TEST(LogFilter, ShowsAKindOrItsFailures) {
    struct Case {
        const char* name;
        LogFilter filter;
        LogLine line;
        bool shown;
    };
    // The first flag is for status lines and the last for failures. A line passes if its kind is
    // on, or if it failed and failures are on. Kind Other has no flag: a good line passes with
    // every kind off, a failed one depends on the failures flag alone.
    LogFilter onlyFailures{false, false, false, false, true};
    LogFilter noFailures{true, true, true, true, false};
    LogFilter noStatus{false, true, true, true, true};
    const std::vector<Case> cases{
        {"status line, status hidden", noStatus, lineSaying("s"), false},
        {"failed status line, status hidden but failures shown", noStatus,
         lineSaying("s", TrafficKind::Status, true), true},
        {"failed transfer, only failures", onlyFailures, lineSaying("t", TrafficKind::Transfer, true), true},
        {"good transfer, only failures", onlyFailures, lineSaying("t", TrafficKind::Transfer), false},
        {"failed detection, failures hidden, detection shown", noFailures,
         lineSaying("d", TrafficKind::Detection, true), true},
        {"port opened: no kind, always shown", onlyFailures, lineSaying("COM2 opened", TrafficKind::Other),
         true},
        {"port refused: a failure", noFailures, lineSaying("COM2 refused", TrafficKind::Other, true), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.shows(c.line), c.shown) << c.name;
    }
}

TEST(LogLineFormat, TimeDirectionPathBytesAndWords) {
    LogLine line;
    line.atMs = 1200;
    line.direction = LogDirection::Request;
    line.path = FramePath::Direct;
    line.bytes = directStatusRequest(Axis::X);
    line.meaning = "status X";
    // The time is right-aligned in eight characters, and bytes that do not print, here 05 and 11,
    // become dots in the text column. The last two characters, 60, are the check digits: the bytes
    // from 11 to the second 32 add up to 0x160, and the low byte is kept.
    EXPECT_EQ(formatLogLine(line),
              "    1200 ms  -> direct  05 11 46 45 30 30 32 32 36 30  |..FE002260|  status X");
    LogLine note;
    note.atMs = 5;
    note.meaning = "COM2 opened";
    // Without a path, blanks stand in its place, so the words start where the bytes start in the
    // line above. Without bytes, the hex and text columns are left out altogether.
    EXPECT_EQ(formatLogLine(note), "       5 ms  --         COM2 opened");
}

// A link whose reports go to a recorder, with the log and a trace attached.
class RecordedLink : public ::testing::Test {
  protected:
    // Both sinks are attached before a test can open the link, so the opening is the first line in
    // each. The recorder is given the starting tick, and line times are counted from it.
    RecordedLink()
        : ports(clock),
          recorder(clock.tickMs()),
          observed(ports, recorder),
          trace(traceText),
          link(settings, LinkEnvironment{observed, clock, messages}) {
        recorder.addSink(log);
        recorder.addSink(trace);
    }

    // Sends one request and reads its reply, either up to the end character or as a bare
    // acknowledgement. The results of the write and the read are not looked at: the tests judge an
    // exchange by its log lines. The buffer is cut to the count received, so a silent line gives
    // an empty vector.
    std::vector<std::uint8_t> exchange(const Frame& request, bool toEot) {
        std::vector<std::uint8_t> buffer(kReplyBufferSize);
        std::size_t count = 0;
        link.Write(request);
        if (toEot) {
            link.ReadToEot(buffer, count);
        } else {
            link.ReadAck(buffer, count);
        }
        buffer.resize(count);
        return buffer;
    }

    // Keep the order of these members: they are built from top to bottom, and the ports, recorder
    // and link each use ones above them. The link is destroyed first, while all it refers to still
    // exists.
    test::VirtualClock clock{0xFFFFFF00};  // times across the tick's wrap still count from the start
    test::ScriptedPortFactory ports;
    test::MessageRecorder messages;
    CommSettings settings;
    TrafficRecorder recorder;
    ObservedPortFactory observed;
    CommLog log;
    std::ostringstream traceText;
    TraceWriter trace;
    CSerialLink link;
};

TEST_F(RecordedLink, EachRequestAndReplyBecomesALineReadAgainstItsRequest) {
    // The 34 digits are two per byte, hence the 17 status bytes in the log. The literals are split
    // because a hex escape takes in every hex digit that follows it, so the 0 may not stand
    // directly after \x06.
    ports.line().answer(bytesOf("\x06"
                                "0" +
                                std::string(34, '0') + "\x04"),
                        5);
    ports.line().answer(bytesOf("\x15"
                                "3"
                                "\x04"),
                        5);
    // The tick starts 256 ms before its 32-bit wrap, so 300 ms carries it past zero to 44. The
    // opening must still be logged at 300.
    clock.advance(300);
    ASSERT_TRUE(link.Open());
    exchange(cpuStatusRequest(0, Axis::Y), true);
    // Offset 7 * 32 = 224 is the start of the eighth block of 32 bytes; the log counts blocks from
    // 1.
    exchange(cpuAreaWriteRequest(0, DataArea::Speeds, '3', 7 * 32, std::vector<std::uint8_t>(32)), true);
    exchange(cpuStatusRequest(0, Axis::X), true);  // no answer scripted
    link.Close();

    // One line for the opening, two for each of the three exchanges and one for the closing. A
    // reply that never comes still gets its line.
    ASSERT_EQ(log.size(), 8U);
    EXPECT_EQ(log.at(0).meaning, "COM1 opened");
    EXPECT_EQ(log.at(0).atMs, 300U);
    EXPECT_EQ(log.at(1).meaning, "status Y, slot 0");
    EXPECT_EQ(log.at(1).direction, LogDirection::Request);
    EXPECT_EQ(log.at(1).path, FramePath::ViaCpu);
    EXPECT_EQ(log.at(2).meaning, "ACK, 17 status bytes");
    EXPECT_EQ(log.at(2).direction, LogDirection::Reply);
    EXPECT_EQ(log.at(2).kind, TrafficKind::Status);
    EXPECT_EQ(log.at(2).atMs, 305U);
    EXPECT_EQ(log.at(3).meaning, "speed data, write block 8 of 8, 32 bytes, commit, slot 0");
    EXPECT_EQ(log.at(4).meaning, "NAK, error code 33");
    // A NAK does not say what it refuses, so its kind comes from the request before it.
    EXPECT_EQ(log.at(4).kind, TrafficKind::Transfer);
    EXPECT_TRUE(log.at(4).failure);
    EXPECT_EQ(log.at(6).meaning, "no reply within 1000 ms");
    EXPECT_TRUE(log.at(6).failure);
    EXPECT_TRUE(log.at(6).bytes.empty());
    EXPECT_EQ(log.at(7).meaning, "COM1 closed");

    // The trace carries the same lines, formatted, one a line.
    EXPECT_EQ(traceText.str(), log.text());
}

TEST_F(RecordedLink, ADirectDataPhaseIsNamedAfterItsHeader) {
    ports.line().answer(bytesOf("\x06"));
    ports.line().answer(bytesOf("\x06"));
    ASSERT_TRUE(link.Open());
    // The header and the data go out as two exchanges, each with its own ACK. Only the header is
    // given the area and the offset (11 * 64 is block 12), so the recorder has to remember them to
    // name the data frame that follows.
    exchange(directAreaWriteHeader(DataArea::XPositions, 11 * 64), false);
    exchange(directWriteData(std::vector<std::uint8_t>(64)), false);
    ASSERT_EQ(log.size(), 5U);
    EXPECT_EQ(log.at(1).meaning, "position data X, write block 12 of 47, header");
    EXPECT_EQ(log.at(2).meaning, "ACK");
    EXPECT_EQ(log.at(3).meaning, "position data X, write block 12 of 47, data, 64 bytes");
    EXPECT_EQ(log.at(3).path, FramePath::Direct);
}

TEST_F(RecordedLink, APortThatDoesNotOpenAndAWriteOnAClosedLinkAreFailures) {
    ports.line().setOpenFails(true);
    EXPECT_FALSE(link.Open());
    // The link is still closed here, so the write fails, but the attempt is logged with the
    // request's meaning.
    EXPECT_FALSE(link.Write(directStatusRequest(Axis::X)));
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log.at(0).meaning, "COM1 could not be opened");
    EXPECT_TRUE(log.at(0).failure);
    EXPECT_EQ(log.at(1).meaning, "status X - not written");
    EXPECT_TRUE(log.at(1).failure);
}

TEST_F(RecordedLink, AReplyCutOffIsShownWithWhatCame) {
    // Three bytes come at once and the end character never does, so the read gives up after its
    // 1000 ms of silence. The log keeps the fragment, whereas a reply that never started has no
    // bytes.
    ports.line().answer({{0, bytesOf("\x06"
                                     "00")}});
    ASSERT_TRUE(link.Open());
    exchange(cpuStatusRequest(0, Axis::X), true);
    ASSERT_EQ(log.size(), 3U);
    EXPECT_EQ(log.at(2).meaning, "reply cut off after 3 bytes: nothing more within 1000 ms");
    EXPECT_EQ(log.at(2).bytes, bytesOf("\x06"
                                       "00"));
}

}  // namespace
}  // namespace axiora
