/*
 * Puts serial frames into words for the log and sorts them by path, shape, kind and area.
 * describeRequest picks a describer by the first byte; a frame that starts with neither STX nor
 * ENQ can be read only with the meaning of the direct header sent before it. Describers collect
 * problems in a Findings and carry on, so a bad frame is still described as far as it can be read.
 * describeReply needs the request's meaning, because the layout of a reply follows from what was
 * asked.
 */
#include "serial/frame_description.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "serial/frame_codec.h"
#include "serial/serial_link.h"

namespace axiora {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The byte after ENQ in a direct request; it decides how the remaining bytes divide into fields.
constexpr std::uint8_t kDirectRead = 0x11;
constexpr std::uint8_t kDirectWrite = 0x12;
constexpr std::uint8_t kDirectCommand = 0x13;

// Digits of a direct status read and of every status reply.
constexpr std::size_t kStatusDigits = 34;

// Uppercase only, like the digits HexEncode writes; a lowercase digit is reported as a problem.
bool isHexDigit(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The value of `n` hex digits at `at`, when they are all there and all hex digits.
std::optional<std::uint32_t> hexField(Bytes bytes, std::size_t at, std::size_t n) {
    if (at + n > bytes.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!isHexDigit(bytes[i])) {
            return std::nullopt;
        }
        // "1F" gives 1, then 1 * 16 + 15 = 31. Beyond eight digits the value wraps; the checks of
        // write data pass such lengths and use only whether a value came back.
        value =
            value * 16 + static_cast<std::uint32_t>(bytes[i] >= 'A' ? bytes[i] - 'A' + 10 : bytes[i] - '0');
    }
    return value;
}

// Stops at the end of the frame, so a field that is cut off gives a shorter or empty text and
// callers need not test the length first.
std::string characters(Bytes bytes, std::size_t at, std::size_t n) {
    std::string text;
    for (std::size_t i = at; i < at + n && i < bytes.size(); ++i) {
        const std::uint8_t c = bytes[i];
        text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    }
    return text;
}

std::string hexByteText(std::uint8_t value) {
    // Room for two digits and the terminating zero.
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// A character as the log shows it: itself when printable, else its hex value.
std::string shownCharacter(std::uint8_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return std::string("'") + static_cast<char>(c) + "'";
    }
    return "0x" + hexByteText(c);
}

// Whether the two hex digits at `at` are the block check of the bytes from `first` up to `at`.
bool blockCheckMatches(Bytes bytes, std::size_t first, std::size_t at) {
    // Both conditions guard the reads below: the two check digits must be there, and first beyond
    // at would make the subspan length wrap.
    if (at + 2 > bytes.size() || first > at) {
        return false;
    }
    std::array<std::uint8_t, 2> expected{};
    BlockCheck(expected, bytes.subspan(first, at - first));
    // Compares characters, not values, so a check sent in lowercase digits does not match.
    return bytes[at] == expected[0] && bytes[at + 1] == expected[1];
}

std::string_view areaName(DataArea area) {
    switch (area) {
        case DataArea::XParameters:
            return "parameters X";
        case DataArea::YParameters:
            return "parameters Y";
        case DataArea::XPositions:
            return "position data X";
        case DataArea::YPositions:
            return "position data Y";
        case DataArea::Speeds:
            return "speed data";
        case DataArea::XStatus:
            return "status X";
        case DataArea::YStatus:
            return "status Y";
        case DataArea::Identification:
            return "module identification";
    }
    // Reached only by a value that is none of the enumerators.
    return "data";
}

bool isStatus(DataArea area) {
    return area == DataArea::XStatus || area == DataArea::YStatus;
}

// "position data X, write block 12 of 47": blocks of `blockBytes` from the area's first byte.
std::string blockText(const AreaLocation& location, std::size_t blockBytes, bool write) {
    std::string text(areaName(location.area));
    // These areas fit in a single block, so a block number would tell nothing.
    if (isStatus(location.area) || location.area == DataArea::Identification) {
        return text;
    }
    const std::size_t extent = areaAddress(location.area).extent;
    text += write ? ", write " : ", read ";
    // The zero test comes first because the remainder would divide by zero. An offset inside a
    // block has no block number and is shown as it is.
    if (blockBytes == 0 || location.offset % blockBytes != 0) {
        return text + "at offset " + std::to_string(location.offset);
    }
    // Rounded up so that a part block at the end counts. Position data of 3008 bytes in blocks of
    // 64 give 47 blocks, and offset 704 gives 704 / 64 + 1 = 12: "block 12 of 47".
    const std::size_t blocks = (extent + blockBytes - 1) / blockBytes;
    return text + "block " + std::to_string(location.offset / blockBytes + 1) + " of " +
           std::to_string(blocks);
}

TrafficKind kindOf(DataArea area) {
    if (isStatus(area)) {
        return TrafficKind::Status;
    }
    return area == DataArea::Identification ? TrafficKind::Detection : TrafficKind::Transfer;
}

// Collects what is wrong with a frame while its fields are read; the words say it at the end.
class Findings {
  public:
    void add(const std::string& problem) {
        problems_ += problems_.empty() ? "" : ", ";
        problems_ += problem;
    }
    bool any() const { return !problems_.empty(); }
    // Call it after the describer has set the text: the lead-in depends on whether there is a text
    // to append to, and a later assignment would wipe the problems out. Without problems the
    // meaning stays as it was.
    void finish(RequestMeaning& meaning) const {
        if (any()) {
            meaning.malformed = true;
            meaning.text += (meaning.text.empty() ? "malformed request: " : " - malformed: ") + problems_;
        }
    }

  private:
    std::string problems_;
};

// Only records the problem and does not stop the caller, which must test the size itself before it
// reads at a fixed position.
void checkLength(Bytes bytes, std::size_t expected, Findings& findings) {
    if (bytes.size() != expected) {
        findings.add(std::to_string(bytes.size()) + " bytes where " + std::to_string(expected) + " belong");
    }
}

void checkBlockCheck(Bytes bytes, std::size_t first, std::size_t at, Findings& findings) {
    if (!blockCheckMatches(bytes, first, at)) {
        findings.add("wrong block check");
    }
}

void checkEtx(Bytes bytes, Findings& findings) {
    // back() needs at least one byte; describeRequest has already returned for an empty frame.
    if (bytes.back() != ETX) {
        findings.add("no ETX at the end");
    }
}

std::string slotText(Bytes bytes) {
    // "0C" reads as slot 12. A slot that is no hex number is shown as its raw characters and is
    // not added to the findings.
    const std::optional<std::uint32_t> slot = hexField(bytes, 5, 2);
    return slot ? ", slot " + std::to_string(*slot) : ", slot " + characters(bytes, 5, 2);
}

// STX "%R00" slot "0" area address length BCC ETX
void describeCpuRead(Bytes bytes, RequestMeaning& meaning, Findings& findings) {
    meaning.shape = RequestShape::CpuRead;
    // One STX, four characters of "%R00", two of slot, '0', the area, four of address, two of
    // length, two of check and ETX make 18.
    checkLength(bytes, 18, findings);
    // A frame too short for the field yields 0, which is kNoAreaCharacter and matches no area.
    const std::uint8_t areaCharacter = bytes.size() > 8 ? bytes[8] : 0;
    const std::optional<std::uint32_t> address = hexField(bytes, 9, 4);
    const std::optional<std::uint32_t> length = hexField(bytes, 13, 2);
    if (!address || !length) {
        findings.add("address or length is no hex number");
    }
    const std::optional<AreaLocation> location =
        address
            ? locateCpuAddress(static_cast<char>(areaCharacter), false, static_cast<std::uint16_t>(*address))
            : std::nullopt;
    if (location) {
        meaning.area = location->area;
        meaning.kind = kindOf(location->area);
        // Taken from the request itself; describeAccepted later expects two digits in the reply
        // for each of these bytes.
        meaning.dataBytes = length.value_or(0);
        meaning.text = blockText(*location, areaAddress(location->area).cpuBlockBytes, false);
        if (!isStatus(location->area)) {
            meaning.text += ", " + std::to_string(meaning.dataBytes) + " bytes";
        }
    } else {
        // Without a known area the frame still gets a kind, so that a log filter can place it, and
        // the raw characters stand in for the area name.
        meaning.kind = TrafficKind::Transfer;
        meaning.text = "read of area " + characters(bytes, 8, 1) + " at " + characters(bytes, 9, 4);
    }
    meaning.text += slotText(bytes);
    // A shorter frame already has its length problem, and its check would not be at 15. The sum
    // covers bytes 1 to 14, from '%' to the end of the length.
    if (bytes.size() >= 18) {
        checkBlockCheck(bytes, 1, 15, findings);
    }
}

// STX "%W00" slot "0" area "0" commit address n data BCC ETX
void describeCpuWrite(Bytes bytes, RequestMeaning& meaning, Findings& findings) {
    meaning.shape = RequestShape::CpuWrite;
    // Holds for whatever area is found: the status areas and the identification have no write
    // character, so a write lookup cannot return them.
    meaning.kind = TrafficKind::Transfer;
    const std::uint8_t areaCharacter = bytes.size() > 8 ? bytes[8] : 0;
    const std::uint8_t commit = bytes.size() > 10 ? bytes[10] : 0;
    const std::optional<std::uint32_t> address = hexField(bytes, 11, 4);
    const std::optional<std::uint32_t> length = hexField(bytes, 15, 2);
    if (!address || !length) {
        findings.add("address or length is no hex number");
    }
    const std::size_t n = length.value_or(0);
    meaning.dataBytes = n;
    const std::optional<AreaLocation> location =
        address
            ? locateCpuAddress(static_cast<char>(areaCharacter), true, static_cast<std::uint16_t>(*address))
            : std::nullopt;
    if (location) {
        meaning.area = location->area;
        meaning.text = blockText(*location, areaAddress(location->area).cpuBlockBytes, true);
    } else {
        meaning.text = "write to area " + characters(bytes, 8, 1) + " at " + characters(bytes, 11, 4);
    }
    meaning.text += ", " + std::to_string(n) + " bytes";
    // '3' marks the write as a commit and '0' is the plain form; another character is reported, a
    // missing one as 0x00.
    if (commit == '3') {
        meaning.text += ", commit";
    } else if (commit != '0') {
        findings.add("commit character " + shownCharacter(commit));
    }
    meaning.text += slotText(bytes);
    // Without the length neither the end of the data nor the place of the check is known, and the
    // problem has been recorded above.
    if (!length) {
        return;
    }
    // 17 bytes before the data, two digits for each data byte, two check digits and ETX. A block
    // of 32 bytes makes 84 bytes with the check at 81.
    checkLength(bytes, 2 * n + 20, findings);
    // In a frame of another size the positions below would point at the wrong bytes, so the length
    // problem alone is reported.
    if (bytes.size() == 2 * n + 20) {
        if (!hexField(bytes, 17, 2 * n)) {
            findings.add("data that are no hex digits");
        }
        checkBlockCheck(bytes, 1, 17 + 2 * n, findings);
    }
}

// STX "%C00" slot "0D" axis code P0..P6 BCC ETX
// "operation command B4 (AST)".
std::string commandText(Bytes bytes, std::size_t codeAt, const CommandNamer& commandName) {
    // The code stands at 10 in a via-CPU command and at 3 in a direct header, hence the position
    // from the caller.
    const std::string code = characters(bytes, codeAt, 2);
    std::string text = "operation command " + code;
    // The namer is optional. Without one, or when it returns an empty name, the code stands alone.
    if (commandName) {
        const std::string name = commandName(code);
        if (!name.empty()) {
            text += " (" + name + ")";
        }
    }
    return text;
}

void describeCpuCommand(Bytes bytes, RequestMeaning& meaning, Findings& findings,
                        const CommandNamer& commandName) {
    meaning.shape = RequestShape::CpuCommand;
    meaning.kind = TrafficKind::Command;
    // The 12 bytes that CpuCommandHeader writes, 14 parameter characters, two check digits and
    // ETX; the check therefore stands at 26.
    checkLength(bytes, 29, findings);
    meaning.text = commandText(bytes, 10, commandName) + ", axis " + characters(bytes, 9, 1) +
                   ", parameters " + characters(bytes, 12, 14) + slotText(bytes);
    if (bytes.size() == 29) {
        checkBlockCheck(bytes, 1, 26, findings);
    }
}

void describeCpuRequest(Bytes bytes, RequestMeaning& meaning, Findings& findings,
                        const CommandNamer& commandName) {
    meaning.path = FramePath::ViaCpu;
    // A lone STX gives tag 0, which falls through to the unknown request.
    const std::uint8_t tag = bytes.size() > 1 ? bytes[1] : 0;
    if (tag == 'j') {
        meaning.shape = RequestShape::CpuIdentification;
        meaning.kind = TrafficKind::Detection;
        meaning.text = "CPU identification";
        checkLength(bytes, 5, findings);
        if (bytes.size() == 5) {
            // The check covers the tag alone: 'j' is 0x6A, so the two digits must be "6A".
            checkBlockCheck(bytes, 1, 2, findings);
        }
    } else if (tag == 'r') {
        meaning.shape = RequestShape::SlotScan;
        meaning.kind = TrafficKind::Detection;
        meaning.text = "slot scan";
        checkLength(bytes, 14, findings);
        if (bytes.size() == 14) {
            // Covers bytes 1 to 10; the two check digits and ETX fill 11 to 13.
            checkBlockCheck(bytes, 1, 11, findings);
        }
    } else if (tag == '%' && bytes.size() > 2) {
        switch (bytes[2]) {
            case 'R':
                describeCpuRead(bytes, meaning, findings);
                break;
            case 'W':
                describeCpuWrite(bytes, meaning, findings);
                break;
            case 'C':
                describeCpuCommand(bytes, meaning, findings, commandName);
                break;
            default:
                meaning.text = "unknown request %" + characters(bytes, 2, 1);
                break;
        }
    } else {
        meaning.text = "unknown request";
    }
    // Runs for unknown requests too, so a frame that was cut off is reported whatever its tag.
    checkEtx(bytes, findings);
}

// ENQ class address length BCC, or ENQ 0x13 axis code characters BCC: ten bytes.
void describeDirectRequest(Bytes bytes, RequestMeaning& meaning, Findings& findings,
                           const CommandNamer& commandName) {
    meaning.path = FramePath::Direct;
    const std::uint8_t requestClass = bytes.size() > 1 ? bytes[1] : 0;
    // ENQ, the class, six characters and two check digits make ten for each of the three classes,
    // and there is no ETX.
    checkLength(bytes, 10, findings);
    if (requestClass == kDirectCommand) {
        meaning.shape = RequestShape::DirectCommandHeader;
        meaning.kind = TrafficKind::Command;
        // The subject leaves out the word "header", so that the description of the data phase can
        // start with the same words.
        meaning.subject = commandText(bytes, 3, commandName) + ", axis " + characters(bytes, 2, 1);
        meaning.text = meaning.subject + ", header " + characters(bytes, 5, 3);
    } else if (requestClass == kDirectRead || requestClass == kDirectWrite) {
        const bool write = requestClass == kDirectWrite;
        meaning.shape = write ? RequestShape::DirectWriteHeader : RequestShape::DirectRead;
        meaning.kind = TrafficKind::Transfer;
        const std::optional<std::uint32_t> address = hexField(bytes, 2, 4);
        // Checked for being hex digits, but not used as a size.
        const std::optional<std::uint32_t> lengthField = hexField(bytes, 6, 2);
        if (!address || !lengthField) {
            findings.add("address or length is no hex number");
        }
        const std::optional<AreaLocation> location =
            address ? locateDirectAddress(static_cast<std::uint16_t>(*address)) : std::nullopt;
        if (location) {
            meaning.area = location->area;
            // Replaces the Transfer set above when the address lies in a status area or the
            // identification.
            meaning.kind = kindOf(location->area);
            meaning.text = blockText(*location, areaAddress(location->area).directBlockBytes, write);
            if (location->area == DataArea::Identification && !write) {
                // Its reply holds characters to be shown and not hex data, so it needs a shape of
                // its own for describeAccepted.
                meaning.shape = RequestShape::DirectIdentification;
            }
            // The size comes from the table because the length field does not count bytes: a block
            // of 64 bytes has 0x80 there.
            meaning.dataBytes = areaAddress(location->area).directBlockBytes;
        } else {
            meaning.text = std::string(write ? "write" : "read") + " at " + characters(bytes, 2, 4);
        }
        // Saved before ", header" is added; describeWriteData builds its text on it.
        meaning.subject = meaning.text;
        if (write) {
            meaning.text += ", header";
        }
    } else {
        meaning.text = "unknown request";
        if (bytes.size() > 1) {
            meaning.text += " " + shownCharacter(requestClass);
        }
    }
    // Only at the exact size is the check known to stand at 8. It covers the class byte and the
    // six characters after it.
    if (bytes.size() == 10) {
        checkBlockCheck(bytes, 1, 8, findings);
    }
}

// The second phase of a direct write: 2n hex digits and the block check of those digits.
void describeWriteData(Bytes bytes, const RequestMeaning& header, RequestMeaning& meaning,
                       Findings& findings) {
    meaning.shape = RequestShape::DirectWriteData;
    // The data phase carries no address, so what it writes is known from the header alone.
    meaning.kind = header.kind;
    meaning.area = header.area;
    // The last two characters are the check: 130 characters give (130 - 2) / 2 = 64 data bytes.
    // The size test keeps the subtraction from wrapping.
    const std::size_t n = bytes.size() >= 2 ? (bytes.size() - 2) / 2 : 0;
    meaning.dataBytes = n;
    meaning.subject = header.subject;
    meaning.text = header.subject + ", data, " + std::to_string(n) + " bytes";
    // Data digits and check digits both come in pairs, so a whole frame has an even length of at
    // least 2.
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        findings.add("odd length " + std::to_string(bytes.size()));
        return;
    }
    if (!hexField(bytes, 0, 2 * n)) {
        findings.add("data that are no hex digits");
    }
    // There is no control byte in front, so the sum starts at byte 0 and not at 1 as in the other
    // frames.
    checkBlockCheck(bytes, 0, 2 * n, findings);
}

}  // namespace

// The first byte decides before previous is looked at, so a frame that starts with STX or ENQ is a
// new request even after a header. previous may be null; then a data phase cannot be recognized
// and is described as unknown.
RequestMeaning describeRequest(std::span<const std::uint8_t> bytes, const RequestMeaning* previous,
                               const CommandNamer& commandName) {
    RequestMeaning meaning;
    Findings findings;
    // Must come first: the code below reads bytes[0], and checkEtx reads the last byte.
    if (bytes.empty()) {
        meaning.text = "empty request";
        meaning.malformed = true;
        return meaning;
    }
    if (bytes[0] == STX) {
        describeCpuRequest(bytes, meaning, findings, commandName);
    } else if (bytes[0] == ENQ) {
        describeDirectRequest(bytes, meaning, findings, commandName);
    } else if (previous != nullptr && previous->shape == RequestShape::DirectWriteHeader) {
        meaning.path = FramePath::Direct;
        describeWriteData(bytes, *previous, meaning, findings);
    } else if (previous != nullptr && previous->shape == RequestShape::DirectCommandHeader) {
        meaning.path = FramePath::Direct;
        meaning.shape = RequestShape::DirectCommandData;
        meaning.kind = TrafficKind::Command;
        meaning.subject = previous->subject;
        // The whole frame is shown character by character; neither its length nor a block check is
        // tested in this phase.
        meaning.text = previous->subject + ", data " + characters(bytes, 0, bytes.size());
    } else {
        meaning.text = "unknown request";
    }
    // Last, when the text is complete, since the problems are appended to it.
    findings.finish(meaning);
    return meaning;
}

namespace {

// The error code of a NAK as the program's NAK message shows it: the byte read as a signed 8-bit
// value widened to 16 bits (0x33 "33", 0x85 "FF85").
std::string nakCode(std::uint8_t code) {
    return (code >= 0x80 ? "FF" : "") + hexByteText(code);
}

std::string failureText(const ReplyReport& report) {
    const std::string stored = std::to_string(report.bytes.size());
    const std::string waited = std::to_string(report.waitedMs);
    switch (report.outcome) {
        // describeReply does not call this for a complete reply; the case ends in the empty text.
        case ReplyOutcome::Complete:
            break;
        case ReplyOutcome::Silent:
            return "no reply within " + waited + " ms";
        case ReplyOutcome::CutOff:
            return "reply cut off after " + stored + " bytes: nothing more within " + waited + " ms";
        case ReplyOutcome::TimedOut:
            // A time-out can leave a partial reply, and the two wordings keep silence apart from
            // an unfinished answer.
            return report.bytes.empty() ? "no reply within " + waited + " ms (time-out)"
                                        : "no complete reply within " + waited + " ms, " + stored + " bytes";
        case ReplyOutcome::TooLong:
            return "reply runs past " + stored + " bytes without its end";
        case ReplyOutcome::PortFailed:
            return "the port failed while reading";
    }
    return {};
}

// Checks that `digits` hex digits start at `at` and end before `end`; the problem when not.
std::optional<std::string> digitProblem(Bytes bytes, std::size_t at, std::size_t digits, std::size_t end) {
    for (std::size_t i = at; i < at + digits; ++i) {
        // Tested before the byte is read, and end is at most the frame size. With 34 digits
        // expected from position 2 and end at 20, the answer is "18 of 34 data digits".
        if (i >= end) {
            return std::to_string(i - at) + " of " + std::to_string(digits) + " data digits";
        }
        if (!isHexDigit(bytes[i])) {
            return "byte " + std::to_string(i) + " (" + shownCharacter(bytes[i]) + ") is no hex digit";
        }
    }
    return std::nullopt;
}

// The words of an accepted reply, read against its request.
ReplyMeaning describeAccepted(Bytes bytes, const RequestMeaning& request, ReaderKind reader) {
    ReplyMeaning meaning{false, "ACK"};
    // This reader takes in an acknowledgement only, so there are no data to describe, whatever the
    // request was.
    if (reader == ReaderKind::Ack) {
        return meaning;
    }
    // Via-CPU replies end with EOT; their data start after the ACK and one further byte.
    const bool viaCpu = request.path == FramePath::ViaCpu;
    // Leaves the closing EOT out of the count, so that it is not taken for a data character. A
    // via-CPU reply without EOT is measured to its last byte.
    const std::size_t end = viaCpu && !bytes.empty() && bytes.back() == EOT ? bytes.size() - 1 : bytes.size();
    // Builds a new meaning that counts as a failure, so details already added to the text are
    // dropped.
    const auto malformed = [&](const std::string& problem) {
        return ReplyMeaning{true, "ACK, malformed: " + problem};
    };
    // Returns a meaning only when the tag is wrong; an empty result tells the caller to go on.
    const auto tagged = [&](char tag) -> std::optional<ReplyMeaning> {
        if (bytes.size() < 2 || bytes[1] != tag) {
            return malformed("the tag is " +
                             (bytes.size() < 2 ? std::string("missing") : shownCharacter(bytes[1])) +
                             " where '" + tag + "' belongs");
        }
        return std::nullopt;
    };

    switch (request.shape) {
        case RequestShape::CpuIdentification: {
            if (auto wrong = tagged('j')) {
                return *wrong;
            }
            // ACK, the tag, two characters of code and two of version need end to be 6. A reply
            // that ends after the first version character reads "3 of 4".
            if (end < 6) {
                return malformed(std::to_string(end > 2 ? end - 2 : 0) + " of 4 identification characters");
            }
            meaning.text += ", CPU code " + characters(bytes, 2, 2) + ", version " + characters(bytes, 4, 1) +
                            "." + characters(bytes, 5, 1);
            return meaning;
        }
        case RequestShape::SlotScan: {
            if (auto wrong = tagged('r')) {
                return *wrong;
            }
            constexpr std::size_t kSlots = 12;
            // Twelve entries of four characters after the ACK and the tag need end to be 50.
            if (end < 2 + 4 * kSlots) {
                return malformed(std::to_string(end > 2 ? (end - 2) / 4 : 0) + " of 12 slot entries");
            }
            std::string slots;
            for (std::size_t k = 0; k < kSlots; ++k) {
                // An entry that begins with "B9" counts as a module; its other two characters are
                // not looked at. Slots count from 0, so the entry of slot 3 starts at 2 + 4 * 3 =
                // 14.
                if (bytes[2 + 4 * k] == 'B' && bytes[3 + 4 * k] == '9') {
                    slots += (slots.empty() ? "" : ", ") + std::to_string(k);
                }
            }
            // A comma in the list means more than one slot and selects the plural.
            meaning.text += slots.empty() ? ", no module in any slot"
                                          : (slots.find(',') == std::string::npos ? ", module in slot "
                                                                                  : ", module in slots ") +
                                                slots;
            return meaning;
        }
        case RequestShape::DirectIdentification:
            // There is no tag on this path, so the characters start right after the ACK. end is at
            // least 1, because describeReply has turned empty replies away, and end - 1 cannot
            // wrap.
            if (end < 5) {
                return malformed(std::to_string(end - 1) + " of 4 identification characters");
            }
            meaning.text += ", module code " + characters(bytes, 1, 2) + ", version " +
                            characters(bytes, 3, 1) + "." + characters(bytes, 4, 1);
            return meaning;
        case RequestShape::CpuRead:
        case RequestShape::DirectRead: {
            const bool status = request.area && isStatus(*request.area);
            // A status reply has its fixed number of digits whatever length the request named;
            // other areas have two for each byte asked for, so 64 bytes make 128.
            const std::size_t digits = status ? kStatusDigits : 2 * request.dataBytes;
            // Whatever follows the expected digits is not examined here.
            if (auto problem = digitProblem(bytes, viaCpu ? 2 : 1, digits, end)) {
                return malformed(*problem);
            }
            meaning.text += ", " + std::to_string(digits / 2) + (status ? " status bytes" : " data bytes");
            return meaning;
        }
        case RequestShape::Unknown:
            meaning.text += ", " + std::to_string(bytes.size()) + " bytes";
            return meaning;
        // The shapes left over, such as writes and commands, ask for no data, so the bare "ACK" is
        // the whole answer.
        default:
            return meaning;
    }
}

}  // namespace

// The order of the tests matters: a failed read is described by its outcome even if some bytes
// arrived, and the emptiness test must come before bytes[0] is read.
ReplyMeaning describeReply(const ReplyReport& report, const RequestMeaning& request) {
    ReplyMeaning meaning;
    if (report.outcome != ReplyOutcome::Complete || report.bytes.empty()) {
        meaning.failure = true;
        meaning.text = report.bytes.empty() && report.outcome == ReplyOutcome::Complete ? "nothing stored"
                                                                                        : failureText(report);
    } else if (report.bytes[0] == NAK) {
        // A NAK arrives as a complete reply but still counts as a failure, so the log's failure
        // filter shows it.
        meaning.failure = true;
        meaning.text = "NAK";
        // The acknowledgement reader stores the NAK alone; the other readers keep its error code.
        if (report.reader != ReaderKind::Ack && report.bytes.size() >= 2) {
            meaning.text += ", error code " + nakCode(report.bytes[1]);
        }
    } else {
        meaning = describeAccepted(report.bytes, request, report.reader);
    }
    // Added to successes and failures alike; stray bytes alone do not make a reply a failure.
    if (report.skipped > 0) {
        meaning.text += " (" + std::to_string(report.skipped) + " stray bytes before it dropped)";
    }
    return meaning;
}

// The names are literals, so the returned view stays valid. formatLogLine pads them to 6
// characters, the length of "direct"; a longer name would shift its columns.
std::string_view pathName(FramePath path) {
    switch (path) {
        case FramePath::Direct:
            return "direct";
        case FramePath::ViaCpu:
            return "cpu";
        case FramePath::None:
            break;
    }
    return "";
}

}  // namespace axiora
