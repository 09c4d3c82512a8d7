// The words of every request shape of both paths and of their replies, against golden frames (the
// block checks in them were summed independently of the codec), malformed frames included: each is
// described as such, and no frame is read past its end.
#include "serial/frame_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/scripted_port.h"

namespace axiora {
namespace {

using test::Bytes;
using test::bytesOf;

// Control bytes are strings of their own, joined at run time with +. Written inside one literal, a
// hex escape would swallow the hex digits after it, as in "\x11" followed by "FDAA".
const std::string kStx = "\x02";
const std::string kEtx = "\x03";
const std::string kEnq = "\x05";
const std::string kAck = "\x06";
const std::string kNak = "\x15";
const std::string kEot = "\x04";
// The three class bytes follow ENQ on the direct path and tell a read, a write header and a
// command header apart.
const std::string kRead = "\x11";
const std::string kWrite = "\x12";
const std::string kCommand = "\x13";

// The bytes 0x00 to 0x1F as 64 digits: one 32-byte block via the CPU, or half of a 64-byte direct
// block.
const std::string kCountingDigits = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F";

// The words are compared as a whole, so a changed separator fails a case too. Well-formed cases
// leave the last field out.
struct RequestCase {
    const char* name;
    std::string frame;
    FramePath path;
    TrafficKind kind;
    std::string words;
    bool malformed = false;
};

// Pass the meaning of the request sent just before as previous when the frame is a data phase;
// null stands for no request before it. The bytes die with this call, so the meaning returned must
// not refer to them.
RequestMeaning describe(const std::string& frame, const RequestMeaning* previous = nullptr) {
    const Bytes bytes = bytesOf(frame);
    return describeRequest(bytes, previous);
}

// Each frame is described on its own, with no request before it, so the cases do not depend on
// their order.
void expectRequests(const std::vector<RequestCase>& cases) {
    for (const RequestCase& c : cases) {
        const RequestMeaning meaning = describe(c.frame);
        EXPECT_EQ(meaning.text, c.words) << c.name;
        EXPECT_EQ(meaning.path, c.path) << c.name;
        EXPECT_EQ(meaning.kind, c.kind) << c.name;
        EXPECT_EQ(meaning.malformed, c.malformed) << c.name;
    }
}

TEST(RequestWords, ViaCpuShapes) {
    using enum TrafficKind;
    const FramePath cpu = FramePath::ViaCpu;
    // After "%R" or "%W" come the slot in four digits, and just before the data or the block check
    // a two-digit length: 11 is 17 status bytes, 18 the 24 bytes of the last position block. The
    // two parameter writes have addresses 8200 and 8220, 0x20 = 32 bytes apart, hence blocks 1 and
    // 2; the digit before the address, 3 instead of 0, marks the commit.
    expectRequests({
        {"CPU identification", kStx + "j6A" + kEtx, cpu, Detection, "CPU identification"},
        {"slot scan", kStx + "rR000000184D" + kEtx, cpu, Detection, "slot scan"},
        {"X status", kStx + "%R00000BE04011E4" + kEtx, cpu, Status, "status X, slot 0"},
        {"Y status", kStx + "%R00050CE0A411FB" + kEtx, cpu, Status, "status Y, slot 5"},
        {"speed read block 3", kStx + "%R0002088C4020E2" + kEtx, cpu, Transfer,
         "speed data, read block 3 of 8, 32 bytes, slot 2"},
        {"last Y position read", kStx + "%R00000AB0A018F4" + kEtx, cpu, Transfer,
         "position data Y, read block 94 of 94, 24 bytes, slot 0"},
        {"X parameters write block 1", kStx + "%W00030100820020" + kCountingDigits + "80" + kEtx, cpu,
         Transfer, "parameters X, write block 1 of 2, 32 bytes, slot 3"},
        {"X parameters write block 2", kStx + "%W00030103822020" + kCountingDigits + "85" + kEtx, cpu,
         Transfer, "parameters X, write block 2 of 2, 32 bytes, commit, slot 3"},
        {"AST Y", kStx + "%C00030DYB4" + std::string(14, '0') + "0E" + kEtx, cpu, Command,
         "operation command B4, axis Y, parameters 00000000000000, slot 3"},
        {"TEA", kStx + "%C00000DXB800001388000C0035" + kEtx, cpu, Command,
         "operation command B8, axis X, parameters 00001388000C00, slot 0"},
    });
}

TEST(RequestWords, DirectShapes) {
    using enum TrafficKind;
    const FramePath direct = FramePath::Direct;
    // These frames name no slot, and so neither do the words. A write or a command ends in
    // "header" because its data follow in a frame of their own, while a read is complete in one
    // frame. Blocks are larger here, so an X position area is 47 blocks, where the Y area via the
    // CPU above has 94.
    expectRequests({
        {"identification", kEnq + kRead + "FDAA027F", direct, Detection, "module identification"},
        {"X status", kEnq + kRead + "FE002260", direct, Status, "status X"},
        {"Y status", kEnq + kRead + "FF002261", direct, Status, "status Y"},
        {"Y parameters read", kEnq + kRead + "81008042", direct, Transfer, "parameters Y, read block 1 of 1"},
        {"X position header 47", kEnq + kWrite + "8F808060", direct, Transfer,
         "position data X, write block 47 of 47, header"},
        {"AST Y header", kEnq + kCommand + "YB400072", direct, Command,
         "operation command B4, axis Y, header 000"},
        {"OR 12 header", kEnq + kCommand + "XA4C0386", direct, Command,
         "operation command A4, axis X, header C03"},
    });
}

TEST(RequestWords, DataPhasesBelongToTheHeaderBeforeThem) {
    const RequestMeaning header = describe(kEnq + kWrite + "82008044");  // speeds, block 1
    EXPECT_EQ(header.text, "speed data, write block 1 of 4, header");
    // Four digits make the two bytes 0x4E20, and DB is their block check: 0x34 + 0x45 + 0x32 +
    // 0x30 = 0xDB. Area and block number are not in this frame; they come from the header passed
    // along.
    const RequestMeaning data = describe("4E20DB", &header);
    EXPECT_EQ(data.shape, RequestShape::DirectWriteData);
    EXPECT_EQ(data.path, FramePath::Direct);
    EXPECT_EQ(data.kind, TrafficKind::Transfer);
    EXPECT_EQ(data.text, "speed data, write block 1 of 4, data, 2 bytes");
    EXPECT_FALSE(data.malformed);

    const RequestMeaning command = describe(kEnq + kCommand + "XB700377", nullptr);
    EXPECT_FALSE(command.malformed);
    // Unlike write data, the characters of a command's data phase are shown as they stand, with
    // none split off as a block check.
    const RequestMeaning phase = describe("107", &command);
    EXPECT_EQ(phase.kind, TrafficKind::Command);
    EXPECT_EQ(phase.text, "operation command B7, axis X, data 107");

    // Without a header before it, characters without a control byte are no request of the program.
    const RequestMeaning stray = describe("107");
    // The same three characters as above: what they mean hangs on the request before them alone.
    EXPECT_EQ(stray.shape, RequestShape::Unknown);
    EXPECT_EQ(stray.text, "unknown request");
}

TEST(RequestWords, OperationCommandsAreNamedByTheProgramsNames) {
    // An empty name means the code is unknown, and the words then leave out the brackets.
    const CommandNamer names = [](std::string_view code) {
        return code == "B7" ? std::string("INC- INC+") : "";
    };
    const Bytes cpu = bytesOf(kStx + "%C000B0DXB70000000000070127" + kEtx);
    // The slot digits 000B are read as hex, so the words say slot 11.
    EXPECT_EQ(describeRequest(cpu, nullptr, names).text,
              "operation command B7 (INC- INC+), axis X, parameters 00000000000701, slot 11");
    const Bytes header = bytesOf(kEnq + kCommand + "XB700377");
    const RequestMeaning direct = describeRequest(header, nullptr, names);
    EXPECT_EQ(direct.text, "operation command B7 (INC- INC+), axis X, header 003");
    // No namer is passed here. The name reaches the data phase through the header's meaning, so a
    // header described without names leaves its data phase nameless as well.
    EXPECT_EQ(describe("107", &direct).text, "operation command B7 (INC- INC+), axis X, data 107");
    // A code the program does not know keeps its code alone.
    EXPECT_EQ(describeRequest(bytesOf(kEnq + kCommand + "YB400072"), nullptr, names).text,
              "operation command B4, axis Y, header 000");
}

TEST(RequestWords, MalformedRequestsSayWhatIsWrong) {
    using enum TrafficKind;
    const FramePath cpu = FramePath::ViaCpu;
    const FramePath direct = FramePath::Direct;
    // A faulty frame is still described as far as it can be read, with its path and kind, and the
    // faults found are joined after "malformed:". With length 0x21 the frame should have 1 + 2 +
    // 14 + 66 + 2 + 1 = 86 bytes but has 84. A frame of the wrong size gets no verdict on its
    // block check, since the check's place is then uncertain. An unknown class is not malformed,
    // as there is no shape to hold it against; a lone ENQ is, being too short for a direct header.
    expectRequests({
        {"wrong block check", kStx + "%R00000BE04011E5" + kEtx, cpu, Status,
         "status X, slot 0 - malformed: wrong block check", true},
        {"cut short", kStx + "%R00000BE040", cpu, Status,
         "status X, slot 0 - malformed: 13 bytes where 18 belong, address or length is no hex number, no ETX "
         "at the end",
         true},
        {"write length says more than it carries", kStx + "%W00030100820021" + kCountingDigits + "80" + kEtx,
         cpu, Transfer,
         "parameters X, write block 1 of 2, 33 bytes, slot 3 - malformed: 84 bytes where 86 belong", true},
        {"data that are no hex digits",
         kStx +
             "%W0003010082000"
             "1"
             "G0"
             "B4" +
             kEtx,
         cpu, Transfer,
         "parameters X, write block 1 of 2, 1 bytes, slot 3 - malformed: data that are no hex digits, wrong "
         "block "
         "check",
         true},
        {"unknown %-request", kStx + "%X00" + kEtx, cpu, Other, "unknown request %X", false},
        {"direct header of 9 bytes", kEnq + kRead + "FE00226", direct, Status,
         "status X - malformed: 9 bytes where 10 belong", true},
        {"unknown direct class",
         kEnq + "\x19"
                "FE002268",
         direct, Other, "unknown request 0x19", false},
        {"lone ENQ", kEnq, direct, Other, "unknown request - malformed: 1 bytes where 10 belong", true},
    });
    // An empty request has no first byte to look at and must be caught before any is read.
    EXPECT_TRUE(describeRequest({}, nullptr).malformed);
}

// The defaults describe a reply that arrived whole, so cases about its content give no outcome,
// wait or skipped count. Failure covers NAKs, malformed replies and readers that gave up.
struct ReplyCase {
    const char* name;
    std::string request;
    std::string reply;
    ReaderKind reader;
    std::string words;
    bool failure = false;
    ReplyOutcome outcome = ReplyOutcome::Complete;
    std::uint32_t waitedMs = 0;
    std::size_t skipped = 0;
};

// The request is described first, because a reply does not say what it answers: the same digits
// can be status, data or an identification.
void expectReplies(const std::vector<ReplyCase>& cases) {
    for (const ReplyCase& c : cases) {
        const RequestMeaning request = describe(c.request);
        const Bytes reply = bytesOf(c.reply);
        // An exact-size copy, so that any read past the stored reply shows under the sanitizer.
        const std::vector<std::uint8_t> stored(reply.begin(), reply.end());
        ReplyReport report;
        report.reader = c.reader;
        report.outcome = c.outcome;
        report.bytes = stored;
        report.waitedMs = c.waitedMs;
        report.skipped = c.skipped;
        const ReplyMeaning meaning = describeReply(report, request);
        EXPECT_EQ(meaning.text, c.words) << c.name;
        EXPECT_EQ(meaning.failure, c.failure) << c.name;
    }
}

const std::string kCpuXStatus = kStx + "%R00000BE04011E4" + kEtx;
const std::string kDirectXStatus = kEnq + kRead + "FE002260";
// 34 digits for the 17 status bytes, the length 0x11 that the request via the CPU asks for.
const std::string kStatusDigits = "0000000000000000000000000000000000";

TEST(ReplyWords, DetectionReplies) {
    using R = ReaderKind;
    const std::string cpuId = kStx + "j6A" + kEtx;
    const std::string scan = kStx + "rR000000184D" + kEtx;
    const std::string directId = kEnq + kRead + "FDAA027F";
    std::string slots;
    // Twelve entries of four digits each; an entry other than 0000 is a module. Positions count
    // from 0, so the entries set here are reported as slots 2 and 7.
    for (int k = 0; k < 12; ++k) {
        slots += k == 2 || k == 7 ? "B900" : "0000";
    }
    // Replies via the CPU repeat the request's letter as a tag and end with EOT; direct ones have
    // neither. In "3A10" the first two characters are the code and the last two the version, 1.0.
    // The counted NAK is followed by "xyz", which must not get into the error code.
    expectReplies({
        {"CPU identified", cpuId, kAck + "j3A10" + kEot, R::ToEot, "ACK, CPU code 3A, version 1.0"},
        {"CPU reply with a wrong tag", cpuId, kAck + "?3A10" + kEot, R::ToEot,
         "ACK, malformed: the tag is '?' where 'j' belongs", true},
        {"CPU reply cut short", cpuId, kAck + "j3" + kEot, R::ToEot,
         "ACK, malformed: 1 of 4 identification characters", true},
        {"slots 2 and 7", scan, kAck + "r" + slots + kEot, R::ToEot, "ACK, module in slots 2, 7"},
        {"no slot", scan, kAck + "r" + std::string(48, '0') + kEot, R::ToEot, "ACK, no module in any slot"},
        {"slot scan short", scan, kAck + "r" + "B900" + kEot, R::ToEot,
         "ACK, malformed: 1 of 12 slot entries", true},
        {"direct identification", directId, kAck + "4125", R::Count, "ACK, module code 41, version 2.5"},
        {"identification NAK", directId, kNak + "3" + "xyz", R::Count, "NAK, error code 33", true},
    });
}

TEST(ReplyWords, StatusAndBlockReplies) {
    using R = ReaderKind;
    const std::string cpuRead = kStx + "%R0002088C4020E2" + kEtx;
    const std::string directRead = kEnq + kRead + "81008042";
    // Via the CPU a "0" stands between the ACK and the digits; direct replies start their digits
    // at once. The "00" after the direct status digits is not counted, so both report 17 bytes.
    // Faults are located from the ACK as byte 0, which puts the 'G' of "00G0" at byte 3. Digits
    // are measured against what the request asked for: 128 for a direct block of 64 bytes. Without
    // a known request just the size can be told, the ACK included.
    expectReplies({
        {"via-CPU status", kCpuXStatus, kAck + "0" + kStatusDigits + kEot, R::ToEot, "ACK, 17 status bytes"},
        {"direct status", kDirectXStatus, kAck + kStatusDigits + "00", R::Count, "ACK, 17 status bytes"},
        {"via-CPU status short", kCpuXStatus, kAck + "0" + kStatusDigits.substr(0, 20) + kEot, R::ToEot,
         "ACK, malformed: 20 of 34 data digits", true},
        {"status with noise", kDirectXStatus, kAck + "00G0" + kStatusDigits.substr(4) + "00", R::Count,
         "ACK, malformed: byte 3 ('G') is no hex digit", true},
        {"via-CPU block", cpuRead, kAck + "0" + kCountingDigits + kEot, R::ToEot, "ACK, 32 data bytes"},
        {"direct block", directRead, kAck + kCountingDigits + kCountingDigits, R::Block,
         "ACK, 64 data bytes"},
        {"direct block short", directRead, kAck + kCountingDigits, R::Block,
         "ACK, malformed: 64 of 128 data digits", true},
        {"reply to nothing known", "??", kAck + "12", R::Block, "ACK, 3 bytes"},
    });
}

TEST(ReplyWords, AcknowledgementsAndNaks) {
    using R = ReaderKind;
    const std::string write = kStx + "%W00030100820020" + kCountingDigits + "80" + kEtx;
    const std::string header = kEnq + kWrite + "8F808060";
    // The error code is the character's own code in hex, so '3' is 33. One with the top bit set is
    // widened with its sign: 0x85 becomes FF85. When the NAK is stored alone, there is no code to
    // show. Stray bytes are mentioned but do not turn an ACK into a failure.
    expectReplies({
        {"write accepted", write, kAck + kEot, R::ToEot, "ACK"},
        {"write refused", write, kNak + "3" + kEot, R::ToEot, "NAK, error code 33", true},
        {"high error code", write, kNak + "\x85" + kEot, R::ToEot, "NAK, error code FF85", true},
        {"header acknowledged", header, kAck, R::Ack, "ACK"},
        {"header refused: the NAK alone is stored", header, kNak, R::Ack, "NAK", true},
        {"stray bytes before the ACK", header, kAck, R::Ack, "ACK (3 stray bytes before it dropped)", false,
         ReplyOutcome::Complete, 0, 3},
    });
}

TEST(ReplyWords, ReadersThatGaveUp) {
    using R = ReaderKind;
    using O = ReplyOutcome;
    // Here the outcome picks the words, and the bytes are just counted: ACK and four digits make
    // "5 bytes", ACK and twenty make 21. The milliseconds come from the report and not from a
    // constant, hence 1000, 100 and 4000. A time-out with nothing stored is worded apart from
    // silence, and dropped noise is added even when no reply came.
    expectReplies({
        {"silent CPU", kCpuXStatus, "", R::ToEot, "no reply within 1000 ms", true, O::Silent, 1000},
        {"silent module", kEnq + kWrite + "8F808060", "", R::Ack, "no reply within 100 ms", true, O::Silent,
         100},
        {"cut off", kCpuXStatus, kAck + "0000", R::ToEot,
         "reply cut off after 5 bytes: nothing more within 1000 ms", true, O::CutOff, 1000},
        {"time-out with nothing", kDirectXStatus, "", R::Count, "no reply within 4000 ms (time-out)", true,
         O::TimedOut, 4000},
        {"time-out mid-reply", kDirectXStatus, kAck + "00", R::Count,
         "no complete reply within 4000 ms, 3 bytes", true, O::TimedOut, 4000},
        {"too long", kCpuXStatus, kAck + std::string(20, '0'), R::ToEot,
         "reply runs past 21 bytes without its end", true, O::TooLong},
        {"port gone", kCpuXStatus, "", R::ToEot, "the port failed while reading", true, O::PortFailed},
        {"noise, then silence", kCpuXStatus, "", R::ToEot,
         "no reply within 1000 ms (4 stray bytes before it dropped)", true, O::Silent, 1000, 4},
    });
}

// Every prefix of every golden frame, and random bytes, as requests and as replies to each shape:
// described without a crash or a read past the end (the sanitizer build watches).
TEST(FrameWords, NoInputIsReadPastItsEnd) {
    // One frame or more for each of the main shapes, among them a direct write header and a
    // command header, after which any input may be taken for a data phase.
    const std::vector<std::string> frames{
        kStx + "j6A" + kEtx,
        kStx + "rR000000184D" + kEtx,
        kCpuXStatus,
        kStx + "%W00030100820020" + kCountingDigits + "80" + kEtx,
        kStx + "%C00030DYB4" + std::string(14, '0') + "0E" + kEtx,
        kEnq + kRead + "FDAA027F",
        kDirectXStatus,
        kEnq + kWrite + "8F808060",
        kEnq + kCommand + "YB400072",
    };
    // The fixed seed makes each run see the same noise, so a failure can be repeated.
    std::mt19937 random(19);
    std::vector<Bytes> inputs;
    for (const std::string& frame : frames) {
        // From the empty prefix up to and including the whole frame, so a cut falls at each
        // field's edge and inside each field.
        for (std::size_t n = 0; n <= frame.size(); ++n) {
            inputs.push_back(bytesOf(frame.substr(0, n)));
        }
    }
    for (int i = 0; i < 200; ++i) {
        Bytes noise(random() % 40);
        for (auto& byte : noise) {
            // One byte in four is drawn from 0 to 7, a range that holds STX, ETX, EOT, ENQ and
            // ACK. Evenly spread bytes would seldom start like a frame, and the noise would be
            // turned away at its first byte.
            byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() % 8 : random());
        }
        inputs.push_back(noise);
    }
    std::vector<RequestMeaning> requests;
    for (const std::string& frame : frames) {
        requests.push_back(describe(frame));
    }
    for (const Bytes& input : inputs) {
        // Copied to its exact length so that the sanitizer sees a read even one byte past the end.
        const std::vector<std::uint8_t> exact(input.begin(), input.end());
        // Each input meets each earlier request, first as the next request, then as its reply
        // under all four readers, including pairs that a real line would not produce.
        for (const RequestMeaning& previous : requests) {
            const RequestMeaning meaning = describeRequest(exact, &previous);
            EXPECT_FALSE(meaning.text.empty());
            for (const ReaderKind reader :
                 {ReaderKind::ToEot, ReaderKind::Ack, ReaderKind::Block, ReaderKind::Count}) {
                ReplyReport report;
                report.reader = reader;
                report.bytes = exact;
                // Whatever the bytes, some words must come out; a log line with no text would hide
                // the traffic it stands for.
                EXPECT_FALSE(describeReply(report, previous).text.empty());
            }
        }
    }
}

}  // namespace
}  // namespace axiora
