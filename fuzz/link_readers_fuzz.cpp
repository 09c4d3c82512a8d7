// The four readers of the link, fed by a port that delivers arbitrary bytes at arbitrary moments.
//
// Input: a set-up byte, a length byte, then the schedule of one reply (fuzz_support.h).
//   set-up bits 0-1   the reader: 0 ReadToEot, 1 ReadAck, 2 ReadBlock, 3 ReadCount
//   set-up bit 2      the clock's tick starts 1.5 s before its 32-bit wrap
//   set-up bits 4-7   the caller's buffer: 0 512 bytes, 1 130, 2 129, 3 the count asked for, 4 one
//                     less than that, n > 4 n x 8 bytes
//   length byte       ReadCount's total: 1 + (byte % 64)
//
// What must hold, whatever arrives: nothing is stored past the buffer (the buffer has exactly its
// size, so the address sanitizer sees any overrun); a success is a reply as the reader promises (it
// starts with ACK or NAK; ReadToEot ends at its first EOT, ReadAck is one byte, ReadCount the total,
// ReadBlock at most 130 bytes); the reader returns within its overall limit and one byte wait; only
// a failure shows a message, and only the time-out message, once. Then the leftovers: once every
// byte of the broken reply has arrived, the next exchange on the link gets its own reply, whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "resources/strings.h"
#include "serial/comm_settings.h"
#include "serial/reply_presenter.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"

namespace axiora::fuzz {
namespace {

enum class Reader { ToEot, Ack, Block, Count };

struct Bound {
    std::uint32_t overallMs;
    std::uint32_t longestWaitMs;  // one byte request at most
};

Bound boundOf(Reader reader) {
    switch (reader) {
        case Reader::ToEot:
            return {3000, 1000};
        case Reader::Ack:
        case Reader::Block:
            return {4000, 100};
        case Reader::Count:
            break;
    }
    return {4000, 1000};
}

std::size_t bufferSize(std::uint8_t selector, std::size_t total) {
    switch (selector) {
        case 0:
            return kReplyBufferSize;
        case 1:
            return 130;
        case 2:
            return 129;
        case 3:
            return total;
        case 4:
            return std::max<std::size_t>(total - 1, 1);
        default:
            return static_cast<std::size_t>(selector) * 8;
    }
}

ReadResult read(CSerialLink& link, Reader reader, std::span<std::uint8_t> buffer, std::size_t& count,
                std::size_t total) {
    switch (reader) {
        case Reader::ToEot:
            return link.ReadToEot(buffer, count);
        case Reader::Ack:
            return link.ReadAck(buffer, count);
        case Reader::Block:
            return link.ReadBlock(buffer, count);
        case Reader::Count:
            break;
    }
    return link.ReadCount(buffer, count, total);
}

// A well-formed reply for the reader, which the exchange after the broken one must get whole.
Bytes soundReply(Reader reader, std::size_t total) {
    switch (reader) {
        case Reader::ToEot:
            return test::bytesOf(
                "\x06"
                "B0123456789ABCDEF00\x04");
        case Reader::Ack:
            return {ACK};
        case Reader::Block:
            return test::bytesOf(
                "\x06"
                "00112233445566778899AABBCCDDEEFF");
        case Reader::Count:
            break;
    }
    Bytes reply(total, '7');
    reply[0] = ACK;
    return reply;
}

void checkReply(Reader reader, std::span<const std::uint8_t> stored, std::size_t total) {
    AXIORA_FUZZ_CHECK(!stored.empty());
    AXIORA_FUZZ_CHECK(stored[0] == ACK || stored[0] == NAK);
    switch (reader) {
        case Reader::ToEot:
            AXIORA_FUZZ_CHECK(stored.back() == EOT);
            AXIORA_FUZZ_CHECK(std::find(stored.begin(), stored.end() - 1, EOT) == stored.end() - 1);
            break;
        case Reader::Ack:
            AXIORA_FUZZ_CHECK(stored.size() == 1);
            break;
        case Reader::Block:
            AXIORA_FUZZ_CHECK(stored.size() <= 130);
            break;
        case Reader::Count:
            AXIORA_FUZZ_CHECK(stored.size() == total);
            break;
    }
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace axiora;
    using namespace axiora::fuzz;
    const std::span<const std::uint8_t> input(data, size);
    if (input.size() < 2) {
        return 0;
    }
    const auto reader = static_cast<Reader>(input[0] & 0x03);
    const bool nearWrap = (input[0] & 0x04) != 0;
    const std::size_t total = 1 + input[1] % 64;
    const std::size_t capacity = bufferSize(static_cast<std::uint8_t>(input[0] >> 4), total);
    const std::vector<ScheduledReply> replies = readSchedule(rest(input, 2), 1);

    test::VirtualClock clock(nearWrap ? 0xFFFFFFFFU - 1500U : 0U);
    test::ScriptedPortFactory ports(clock);
    test::MessageRecorder messages;
    CommSettings settings;
    CSerialLink link(settings, LinkEnvironment{ports, clock, messages});
    test::ScriptedPort& line = ports.line();
    AXIORA_FUZZ_CHECK(link.Open());

    // The broken exchange.
    AXIORA_FUZZ_CHECK(
        link.Write(test::bytesOf("\x05\x11"
                                 "FE0022"
                                 "60")));
    const std::uint64_t start = clock.nowMs();
    scheduleReply(line, replies.front(), start);
    Bytes buffer(capacity);
    std::size_t count = 0;
    const ReadResult result = read(link, reader, buffer, count, total);
    const bool ok = result.stored();
    AXIORA_FUZZ_CHECK(messages.shown.empty());  // the link shows nothing itself
    presentRead(result, messages);
    const std::uint64_t took = clock.nowMs() - start;

    AXIORA_FUZZ_CHECK(count <= capacity);
    const Bound bound = boundOf(reader);
    AXIORA_FUZZ_CHECK(took <= std::uint64_t{bound.overallMs} + bound.longestWaitMs);
    if (ok) {
        checkReply(reader, std::span<const std::uint8_t>(buffer.data(), count), total);
        AXIORA_FUZZ_CHECK(messages.shown.empty());
    } else {
        AXIORA_FUZZ_CHECK(messages.shown.size() <= 1);
        if (!messages.shown.empty()) {
            AXIORA_FUZZ_CHECK(messages.shown[0].text == text(TextId::TimeoutError));
            AXIORA_FUZZ_CHECK(took >= boundOf(reader).overallMs);
        }
    }

    // The next exchange, once every byte of the broken reply is in. A port request that failed or
    // came back empty is an event of the line, not a byte: it may be taken by the next exchange's
    // clean-up, so the leftover rule is checked on replies of bytes alone.
    const Bytes sound = soundReply(reader, total);
    if (replies.front().irregular || sound.size() > capacity) {
        return 0;
    }
    clock.advanceTo(start + replies.front().lastMs + 1);
    AXIORA_FUZZ_CHECK(
        link.Write(test::bytesOf("\x05\x11"
                                 "FF0022"
                                 "61")));
    line.at(clock.nowMs() + 5, sound);
    messages.clear();
    count = 0;
    AXIORA_FUZZ_CHECK(read(link, reader, buffer, count, total).stored());
    AXIORA_FUZZ_CHECK(count == sound.size());
    AXIORA_FUZZ_CHECK(std::equal(sound.begin(), sound.end(), buffer.begin()));
    AXIORA_FUZZ_CHECK(messages.shown.empty());
    return 0;
}
