// The words of the communication log on any request and any reply.
//
// Input: a selector byte, a split byte, then bytes: the first `split` of them are a request, the rest
// the reply a reader stored for it (each held in a buffer of exactly its size, so reading past the
// stored bytes is caught). The selector picks the request sent before this one (a data phase is read
// against it), the reader and how it ended.
//
// What must hold: every frame gets words; a malformed request says so; a reply is a failure exactly
// when it starts with NAK, the reader gave up, or its words call it malformed; the formatted line
// carries the hex of every byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_support.h"
#include "serial/comm_log.h"
#include "serial/frame_description.h"
#include "serial/request_frames.h"
#include "serial/serial_link.h"

namespace axiora::fuzz {
namespace {

std::vector<Frame> previousRequests() {
    return {cpuIdentificationRequest(),
            slotScanRequest(),
            cpuStatusRequest(3, Axis::Y),
            cpuAreaReadRequest(0, DataArea::XPositions, 93 * 32, 24),
            cpuAreaWriteRequest(0, DataArea::Speeds, '3', 0, std::vector<std::uint8_t>(32)),
            cpuOperationCommand(0, Axis::X, "B4", ""),
            directIdentificationRequest(),
            directStatusRequest(Axis::X),
            directAreaReadRequest(DataArea::YParameters, 0),
            directAreaWriteHeader(DataArea::XPositions, 64),
            directOperationHeader(Axis::Y, "B7", "003")};
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void run(std::span<const std::uint8_t> input) {
    static const std::vector<Frame> kPrevious = previousRequests();
    if (input.size() < 2) {
        return;
    }
    const std::uint8_t selector = input[0];
    const std::size_t split = std::min<std::size_t>(input[1], input.size() - 2);
    const std::vector<std::uint8_t> requestBytes(input.begin() + 2,
                                                 input.begin() + 2 + static_cast<std::ptrdiff_t>(split));
    const std::vector<std::uint8_t> replyBytes(input.begin() + 2 + static_cast<std::ptrdiff_t>(split),
                                               input.end());

    const RequestMeaning previous = describeRequest(kPrevious[selector % kPrevious.size()], nullptr);
    const RequestMeaning request = describeRequest(requestBytes, &previous);
    AXIORA_FUZZ_CHECK(!request.text.empty());
    AXIORA_FUZZ_CHECK(!request.malformed || contains(request.text, "malformed") ||
                      contains(request.text, "empty"));

    constexpr std::array<ReaderKind, 4> kReaders{ReaderKind::ToEot, ReaderKind::Ack, ReaderKind::Block,
                                                 ReaderKind::Count};
    ReplyReport report;
    report.reader = kReaders[(selector >> 4) % kReaders.size()];
    report.outcome = static_cast<ReplyOutcome>((selector >> 6) % 6);
    report.bytes = replyBytes;
    for (const RequestMeaning* against : {&request, &previous}) {
        const ReplyMeaning reply = describeReply(report, *against);
        AXIORA_FUZZ_CHECK(!reply.text.empty());
        const bool gaveUp = report.outcome != ReplyOutcome::Complete || replyBytes.empty();
        const bool nak = !replyBytes.empty() && replyBytes[0] == NAK;
        AXIORA_FUZZ_CHECK(reply.failure == (gaveUp || nak || contains(reply.text, "malformed")));
    }

    LogLine line;
    line.bytes = replyBytes;
    line.meaning = request.text;
    AXIORA_FUZZ_CHECK(formatLogLine(line).size() >= 3 * replyBytes.size());
}

}  // namespace
}  // namespace axiora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    axiora::fuzz::run(std::span<const std::uint8_t>(data, size));
    return 0;
}
