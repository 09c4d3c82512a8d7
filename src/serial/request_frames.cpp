/*
 * Builds the request frames for both access paths as finished byte vectors. Most go through a
 * small writer that appends field after field and computes the block check over what is already
 * there, so the check has to follow the fields it covers and precede the closing ETX. The two
 * operation frames have a fixed layout and are filled by position instead. The area-driven
 * builders look up base address, characters or length in the addressing table and hand over to the
 * plain builders.
 */
#include "serial/request_frames.h"

#include <algorithm>

#include "serial/frame_codec.h"
#include "serial/serial_link.h"

namespace axiora {
namespace {

// Appends to a frame under construction; every field is written at the frame's end.
class FrameWriter {
  public:
    // The capacity only saves reallocations; the frame's length comes from what is appended.
    explicit FrameWriter(std::size_t capacity) { frame_.reserve(capacity); }

    FrameWriter& byte(std::uint8_t value) {
        frame_.push_back(value);
        return *this;
    }
    FrameWriter& text(std::string_view characters) {
        frame_.insert(frame_.end(), characters.begin(), characters.end());
        return *this;
    }
    // Exactly `width` characters of `characters`: cut when longer, filled with '0' when shorter.
    FrameWriter& field(std::string_view characters, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            frame_.push_back(i < characters.size() ? static_cast<std::uint8_t>(characters[i])
                                                   : std::uint8_t{'0'});
        }
        return *this;
    }
    FrameWriter& digits(std::uint32_t value, int k) {
        // The position is noted before the frame grows, and the span is taken after it, because
        // resizing may move the storage.
        const std::size_t at = frame_.size();
        frame_.resize(at + static_cast<std::size_t>(k));
        HexDigits(value, k, std::span(frame_).subspan(at));
        return *this;
    }
    // The mask keeps the value to two digits: a slot of 0x123 goes out as "23".
    FrameWriter& hexByte(std::uint32_t value) { return digits(value & 0xFFU, 2); }
    FrameWriter& address(std::uint16_t value) { return digits(value, 4); }
    FrameWriter& hexText(std::span<const std::uint8_t> data) {
        const std::size_t at = frame_.size();
        frame_.resize(at + 2 * data.size());
        HexEncode(std::span(frame_).subspan(at), data);
        return *this;
    }
    // The block check of the bytes from position `first` to the current end.
    FrameWriter& blockCheckFrom(std::size_t first) {
        // Taken before the two check positions are added, so they stay out of their own sum. In
        // the CPU identification `at` is 2 and only the "j" is covered, which gives "6A".
        const std::size_t at = frame_.size();
        frame_.resize(at + 2);
        BlockCheck(std::span(frame_).subspan(at, 2),
                   std::span<const std::uint8_t>(frame_).subspan(first, at - first));
        return *this;
    }

    // Moves the bytes out, so this is the last call on a writer.
    Frame take() { return std::move(frame_); }

  private:
    Frame frame_;
};

std::uint8_t blockLength(std::size_t n) {
    // The limit is applied before the narrowing; the other way round, 256 bytes would wrap to a
    // length of 0.
    return static_cast<std::uint8_t>(std::min(n, kCpuBlockMax));
}

Frame directRequest(std::uint8_t requestClass, std::uint16_t address, std::uint8_t lengthField) {
    return FrameWriter(10)
        .byte(ENQ)
        .byte(requestClass)
        .address(address)
        .hexByte(lengthField)
        .blockCheckFrom(1)
        .take();
}

}  // namespace

// ---- via-CPU path ----

Frame cpuIdentificationRequest() {
    return FrameWriter(5).byte(STX).text("j").blockCheckFrom(1).byte(ETX).take();
}

Frame slotScanRequest() {
    // The characters between STX and the check add up to 0x24D, and its low byte is the "4D" of
    // the finished frame.
    return FrameWriter(14).byte(STX).text("rR").text("000000").text("18").blockCheckFrom(1).byte(ETX).take();
}

// The length is written as given, with no cut at kCpuBlockMax as in cpuWriteRequest; the caller
// keeps to that limit.
Frame cpuReadRequest(int slot, char areaCharacter, std::uint16_t address, std::uint8_t length) {
    return FrameWriter(18)
        .byte(STX)
        .text("%R00")
        .hexByte(static_cast<std::uint32_t>(slot))
        .text("0")
        .byte(static_cast<std::uint8_t>(areaCharacter))
        .address(address)
        .hexByte(length)
        .blockCheckFrom(1)
        .byte(ETX)
        .take();
}

Frame cpuWriteRequest(int slot, char areaCharacter, char commit, std::uint16_t address,
                      std::span<const std::uint8_t> data) {
    // Length field, hex text and reserved size all come from this cut block, so they agree: 40
    // bytes given are sent as length "20" with 64 digits, in a frame of 84 bytes.
    const std::span<const std::uint8_t> block = data.first(blockLength(data.size()));
    return FrameWriter(2 * block.size() + 20)
        .byte(STX)
        .text("%W00")
        .hexByte(static_cast<std::uint32_t>(slot))
        .text("0")
        .byte(static_cast<std::uint8_t>(areaCharacter))
        .text("0")
        .byte(static_cast<std::uint8_t>(commit))
        .address(address)
        .hexByte(static_cast<std::uint32_t>(block.size()))
        .hexText(block)
        .blockCheckFrom(1)
        .byte(ETX)
        .take();
}

Frame cpuOperationCommand(int slot, Axis axis, std::string_view code, std::string_view parameterDigits) {
    // Positions 0 to 11 hold the header, 12 to 25 the parameters, 26 and 27 the check and 28 the
    // ETX. The check covers 1 to 25, so header and parameters must be in place before it is
    // computed.
    Frame frame(29, 0);
    CpuCommandHeader(std::span(frame).first(12), slot, axis, code);
    for (std::size_t i = 0; i < kCpuParameterDigits; ++i) {
        frame[12 + i] =
            i < parameterDigits.size() ? static_cast<std::uint8_t>(parameterDigits[i]) : std::uint8_t{'0'};
    }
    BlockCheck(std::span(frame).subspan(26, 2), std::span<const std::uint8_t>(frame).subspan(1, 25));
    frame[28] = ETX;
    return frame;
}

Frame cpuAreaReadRequest(int slot, DataArea area, std::uint16_t offset, std::uint8_t length) {
    const AreaAddress& entry = areaAddress(area);
    // The sum is cut to 16 bits and not checked against the end of the area; the offset must stay
    // inside it.
    return cpuReadRequest(slot, entry.cpuReadCharacter, static_cast<std::uint16_t>(entry.cpuBase + offset),
                          length);
}

Frame cpuAreaWriteRequest(int slot, DataArea area, char commit, std::uint16_t offset,
                          std::span<const std::uint8_t> data) {
    const AreaAddress& entry = areaAddress(area);
    return cpuWriteRequest(slot, entry.cpuWriteCharacter, commit,
                           static_cast<std::uint16_t>(entry.cpuBase + offset), data);
}

Frame cpuStatusRequest(int slot, Axis axis) {
    const DataArea area = statusArea(axis);
    return cpuAreaReadRequest(slot, area, 0, areaAddress(area).cpuBlockBytes);
}

// ---- direct path ----

Frame directReadRequest(std::uint16_t address, std::uint8_t lengthField) {
    return directRequest(0x11, address, lengthField);
}

Frame directWriteHeader(std::uint16_t address, std::uint8_t lengthField) {
    return directRequest(0x12, address, lengthField);
}

Frame directWriteData(std::span<const std::uint8_t> data) {
    // No control byte leads this frame, so the check starts at position 0. The data is not cut
    // here and has to match the length the header announced.
    return FrameWriter(2 * data.size() + 2).hexText(data).blockCheckFrom(0).take();
}

Frame directOperationHeader(Axis axis, std::string_view code, std::string_view headerCharacters) {
    // Positions 0 to 4 hold the header, 5 to 7 the three characters and 8 and 9 the check over 1
    // to 7, which leaves out the ENQ.
    Frame frame(10, 0);
    DirectCommandHeader(std::span(frame).first(5), axis, code);
    for (std::size_t i = 0; i < 3; ++i) {
        frame[5 + i] =
            i < headerCharacters.size() ? static_cast<std::uint8_t>(headerCharacters[i]) : std::uint8_t{'0'};
    }
    BlockCheck(std::span(frame).subspan(8, 2), std::span<const std::uint8_t>(frame).subspan(1, 7));
    return frame;
}

Frame directOperationData(std::string_view characters) {
    return FrameWriter(characters.size()).text(characters).take();
}

Frame directAreaReadRequest(DataArea area, std::uint16_t offset) {
    const AreaAddress& entry = areaAddress(area);
    // The offset moves the start address only; the length field stays that of the area's table
    // entry.
    return directReadRequest(static_cast<std::uint16_t>(entry.directBase + offset), entry.directLengthField);
}

Frame directAreaWriteHeader(DataArea area, std::uint16_t offset) {
    const AreaAddress& entry = areaAddress(area);
    return directWriteHeader(static_cast<std::uint16_t>(entry.directBase + offset), entry.directLengthField);
}

Frame directIdentificationRequest() {
    return directAreaReadRequest(DataArea::Identification, 0);
}

Frame directStatusRequest(Axis axis) {
    return directAreaReadRequest(statusArea(axis), 0);
}

}  // namespace axiora
