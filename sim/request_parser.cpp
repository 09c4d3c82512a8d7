/*
 * Collects incoming bytes into complete frames or data phases and breaks each one into a Request.
 * push() only queues bytes; next() moves them from pending_ to frame_ and keeps a partial frame
 * there between calls. A finished frame goes through parseFrame() to the parser for its path, a
 * data phase to parseDataPhase(). After a header that has a data phase, expectDataPhase() must be
 * called before next(), or the phase's characters are skipped as noise. Malformed requests are
 * still returned, so a caller has to look at wellFormed and blockCheckOk before using the fields.
 */
#include "sim/request_parser.h"

#include <string_view>

#include "serial/addressing.h"
#include "serial/frame_codec.h"
#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

// A via-CPU request longer than this cannot be one: it is dropped as noise.
constexpr std::size_t kLongestCpuFrame = 200;
// ENQ, the tag byte, six characters and two BCC characters.
constexpr std::size_t kDirectFrameBytes = 10;

constexpr std::uint8_t kDirectRead = 0x11;
constexpr std::uint8_t kDirectWrite = 0x12;
constexpr std::uint8_t kDirectCommand = 0x13;

bool startsFrame(std::uint8_t byte) {
    return byte == STX || byte == ENQ;
}

// Lower-case digits are not accepted.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool allHexDigits(std::string_view text) {
    for (char c : text) {
        if (!isHexDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string textOf(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Whether the two BCC characters are those of the covered bytes.
bool blockCheckMatches(std::span<const std::uint8_t> covered, std::uint8_t first, std::uint8_t second) {
    std::uint8_t expected[2];
    BlockCheck(expected, covered);
    return expected[0] == first && expected[1] == second;
}

bool isStatusArea(DataArea area) {
    return area == DataArea::XStatus || area == DataArea::YStatus;
}

bool isStatusCharacter(char areaCharacter) {
    return areaCharacter == areaAddress(DataArea::XStatus).cpuReadCharacter ||
           areaCharacter == areaAddress(DataArea::YStatus).cpuReadCharacter;
}

// Reads a hex field into `out`; a field that is not hex leaves the request not well formed.
template <typename T>
bool field(std::string_view text, std::size_t at, std::size_t width, T& out) {
    if (at + width > text.size()) {
        return false;
    }
    const auto value = hexValue(text.substr(at, width));
    if (!value) {
        return false;
    }
    out = static_cast<T>(*value);
    return true;
}

void parseCpuFrame(std::span<const std::uint8_t> frame, Request& request) {
    request.path = Path::ViaCpu;
    if (frame.size() < 4) {
        return;  // STX ETX with nothing between: no request at all
    }
    // Four bytes lie outside the check: STX, the two BCC characters and ETX. A "j" request is 5
    // bytes long and so covers 1. A mismatch is only recorded, and parsing goes on.
    const std::span<const std::uint8_t> covered = frame.subspan(1, frame.size() - 4);
    request.blockCheckOk = blockCheckMatches(covered, frame[frame.size() - 3], frame[frame.size() - 2]);
    const std::string text = textOf(covered);

    if (text == "j") {
        request.kind = RequestKind::CpuIdentification;
        request.wellFormed = true;
        return;
    }
    if (text.starts_with("rR")) {
        request.kind = RequestKind::SlotScan;
        // Only the length is checked; the characters after "rR" are not taken into the request.
        request.wellFormed = text.size() == 10;
        return;
    }
    // The 14 characters are "%R00", two slot digits, a "0", the area character, four address
    // digits and two length digits.
    if (text.starts_with("%R00") && text.size() == 14) {
        request.areaCharacter = text[7];
        request.kind =
            isStatusCharacter(request.areaCharacter) ? RequestKind::Status : RequestKind::BlockRead;
        request.wellFormed = field(text, 4, 2, request.slot) && text[6] == '0' &&
                             field(text, 8, 4, request.address) && field(text, 12, 2, request.length);
        return;
    }
    if (text.starts_with("%W00") && text.size() >= 16) {
        request.kind = RequestKind::BlockWrite;
        request.areaCharacter = text[7];
        request.commit = text[9];
        // The length counts bytes, each sent as two digits after 16 characters of header: a length
        // of 2 needs 20 characters in all.
        request.wellFormed = field(text, 4, 2, request.slot) && text[6] == '0' && text[8] == '0' &&
                             field(text, 10, 4, request.address) && field(text, 14, 2, request.length) &&
                             text.size() == 16 + 2 * static_cast<std::size_t>(request.length);
        // Decoding waits until the length is known to match the text, so the buffer and the digits
        // agree in size.
        if (request.wellFormed) {
            request.wellFormed = allHexDigits(std::string_view(text).substr(16));
            request.data.resize(static_cast<std::size_t>(request.length));
            HexDecode(request.data, covered.subspan(16));
        }
        return;
    }
    // "%C00", two slot digits, "0D", the axis letter, two code characters and 14 parameter digits
    // make 25.
    if (text.starts_with("%C00") && text.size() == 25) {
        request.kind = RequestKind::Command;
        request.axis = axisOfLetter(text[8]);
        request.code = text.substr(9, 2);
        request.parameters = text.substr(11, 14);
        request.wellFormed =
            field(text, 4, 2, request.slot) && text.substr(6, 2) == "0D" && allHexDigits(request.parameters);
        return;
    }
}

void parseDirectFrame(std::span<const std::uint8_t> frame, Request& request) {
    request.path = Path::Direct;
    if (frame.size() != kDirectFrameBytes) {
        return;
    }
    // The check covers the tag byte as well as the six characters after it.
    request.blockCheckOk = blockCheckMatches(frame.subspan(1, 7), frame[8], frame[9]);
    const std::string text = textOf(frame.subspan(2, 6));
    switch (frame[1]) {
        case kDirectRead:
        case kDirectWrite: {
            // "FE0010" gives address 0xFE00 and length 16.
            request.wellFormed = field(text, 0, 4, request.address) && field(text, 4, 2, request.length);
            // The tag alone decides a write; only reads are sorted further by their address.
            if (frame[1] == kDirectWrite) {
                request.kind = RequestKind::BlockWrite;
            } else if (request.address == areaAddress(DataArea::Identification).directBase) {
                request.kind = RequestKind::Identification;
            } else {
                const auto location = locateDirectAddress(request.address);
                request.kind =
                    location && isStatusArea(location->area) ? RequestKind::Status : RequestKind::BlockRead;
            }
            return;
        }
        case kDirectCommand:
            request.kind = RequestKind::Command;
            request.axis = axisOfLetter(static_cast<char>(frame[2]));
            request.code = textOf(frame.subspan(3, 2));
            request.parameters = textOf(frame.subspan(5, 3));
            // Nothing is checked here: an unknown axis letter shows only as an empty axis.
            request.wellFormed = true;
            return;
        default:
            return;
    }
}

}  // namespace

std::optional<std::uint32_t> hexValue(std::string_view digits) {
    // Eight digits are the most that fit into 32 bits, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) {
            return std::nullopt;
        }
        // "1F" becomes 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(c >= 'A' ? c - 'A' + 10 : c - '0');
    }
    return value;
}

// The bytes are kept even when nothing can be made of them; a frame that starts with neither STX
// nor ENQ stays Unknown and not well formed.
Request parseFrame(std::span<const std::uint8_t> frame) {
    Request request;
    request.bytes.assign(frame.begin(), frame.end());
    if (frame.empty()) {
        return request;
    }
    if (frame[0] == STX) {
        parseCpuFrame(frame, request);
    } else if (frame[0] == ENQ) {
        parseDirectFrame(frame, request);
    }
    return request;
}

Request parseDataPhase(RequestKind kind, std::span<const std::uint8_t> characters) {
    Request request;
    request.kind = kind;
    request.path = Path::Direct;
    request.bytes.assign(characters.begin(), characters.end());
    if (kind == RequestKind::CommandData) {
        request.phaseText = textOf(characters);
        request.wellFormed = true;
        request.blockCheckOk = true;  // a command's data phase carries no check
        return request;
    }
    // Too short to hold the two BCC characters, so both flags stay false.
    if (characters.size() < 2) {
        return request;
    }
    const std::span<const std::uint8_t> digits = characters.first(characters.size() - 2);
    request.blockCheckOk =
        blockCheckMatches(digits, characters[characters.size() - 2], characters[characters.size() - 1]);
    // Two digits make one byte: "0A1B" followed by its BCC gives 0x0A and 0x1B.
    request.wellFormed = digits.size() % 2 == 0 && allHexDigits(textOf(digits));
    request.data.resize(digits.size() / 2);
    HexDecode(request.data, digits);
    return request;
}

void RequestParser::push(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

// Drops any partial frame, so the phase starts with the next pending byte. A count of 0 means that
// no phase is expected.
void RequestParser::expectDataPhase(RequestKind kind, std::size_t characters) {
    phaseKind_ = kind;
    phaseCharacters_ = characters;
    frame_.clear();
}

std::size_t RequestParser::takeSkipped() {
    const std::size_t skipped = skipped_;
    skipped_ = 0;
    return skipped;
}

// Hands out one request per call, so the caller can announce a data phase whose characters may
// already be queued. Call it until it returns nothing.
std::optional<Request> RequestParser::next() {
    if (phaseCharacters_ > 0) {
        while (!pending_.empty() && frame_.size() < phaseCharacters_) {
            const std::uint8_t byte = pending_.front();
            // The byte stays in pending_, so the loop below takes it as the start of the new
            // frame.
            if (startsFrame(byte)) {
                // A new request instead of the data phase: the program gave the phase up.
                skipped_ += frame_.size();
                frame_.clear();
                phaseCharacters_ = 0;
                break;
            }
            frame_.push_back(byte);
            pending_.pop_front();
        }
        if (phaseCharacters_ > 0) {
            if (frame_.size() < phaseCharacters_) {
                // The characters so far stay in frame_ until more arrive.
                return std::nullopt;
            }
            Request request = parseDataPhase(phaseKind_, frame_);
            frame_.clear();
            phaseCharacters_ = 0;
            return request;
        }
    }

    while (!pending_.empty()) {
        const std::uint8_t byte = pending_.front();
        pending_.pop_front();
        if (startsFrame(byte)) {
            skipped_ += frame_.size();  // an unfinished frame is given up for the new one
            frame_.assign(1, byte);
            continue;
        }
        if (frame_.empty()) {
            ++skipped_;
            continue;
        }
        frame_.push_back(byte);
        // ETX ends only a via-CPU frame; in a direct frame it is an ordinary byte and the count
        // decides.
        const bool complete = frame_[0] == STX ? byte == ETX : frame_.size() == kDirectFrameBytes;
        if (complete) {
            Request request = parseFrame(frame_);
            frame_.clear();
            return request;
        }
        // After this the rest of the overlong frame counts as noise until the next STX or ENQ,
        // since frame_ is empty again.
        if (frame_[0] == STX && frame_.size() > kLongestCpuFrame) {
            skipped_ += frame_.size();
            frame_.clear();
        }
    }
    return std::nullopt;
}

}  // namespace axiora::sim
