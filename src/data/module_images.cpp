/*
 * Converts the parameter, position and speed records to byte images and back, with wider values
 * stored high byte first whatever the machine's own order. Parameters go through three tables of
 * offsets and members that packing and unpacking share, so both directions agree on the layout;
 * steps and speeds are converted one by one, and the table functions cut the image into slices for
 * them. The remaining functions fill the records with their starting values and split a step's
 * flag byte.
 */
#include "data/module_images.h"

#include <cstddef>
#include <span>
#include <utility>

#include "data/sign_magnitude.h"

namespace axiora {
namespace {

// The parameter record's fields by width, at their offsets in both the record and the image. The
// offsets are the ones the header's static_asserts pin to the record.
using Field8 = std::pair<std::size_t, std::uint8_t AxisParameters::*>;
using Field16 = std::pair<std::size_t, std::uint16_t AxisParameters::*>;
using Field32 = std::pair<std::size_t, std::uint32_t AxisParameters::*>;

// The arrays take their length from their entries, so a field added here is packed, unpacked and
// counted in the size check below with no other change.
constexpr std::array kFields8{
    Field8{16, &AxisParameters::outputFlags},
    Field8{17, &AxisParameters::mCodeMode},
    Field8{26, &AxisParameters::originMethod},
    Field8{27, &AxisParameters::originDirection},
};

constexpr std::array kFields16{
    Field16{0, &AxisParameters::accelerationTime},     Field16{2, &AxisParameters::decelerationTime},
    Field16{4, &AxisParameters::backlashCompensation}, Field16{6, &AxisParameters::biasSpeed},
    Field16{18, &AxisParameters::positionPassingTime}, Field16{20, &AxisParameters::speedLimit},
    Field16{22, &AxisParameters::highSpeedJog},        Field16{24, &AxisParameters::lowSpeedJog},
    Field16{28, &AxisParameters::originCompensation},  Field16{30, &AxisParameters::originDwellTime},
    Field16{32, &AxisParameters::originHighSpeed},     Field16{34, &AxisParameters::originLowSpeed},
};

constexpr std::array kFields32{
    Field32{8, &AxisParameters::upperLimit},     Field32{12, &AxisParameters::lowerLimit},
    Field32{36, &AxisParameters::originAddress}, Field32{40, &AxisParameters::zone1Start},
    Field32{44, &AxisParameters::zone1End},      Field32{48, &AxisParameters::zone2Start},
    Field32{52, &AxisParameters::zone2End},      Field32{56, &AxisParameters::zone3Start},
    Field32{60, &AxisParameters::zone3End},
};

// The widths add up to 4 * 1 + 12 * 2 + 9 * 4 = 64 bytes. A field added, dropped or moved to a
// table of another width breaks the build until the image size agrees.
static_assert(kFields8.size() * 1 + kFields16.size() * 2 + kFields32.size() * 4 == sizeof(ParameterImage),
              "every byte of the parameter record belongs to exactly one field");

// The table functions place entry n at n times the entry size; these checks make the last slice
// end exactly where the image does.
static_assert(kStepImageSize * kStepCount == sizeof(PositionImage));
static_assert(kSpeedImageSize * kSpeedCount == sizeof(SpeedImage));

// 20000 is 0x4E20 and becomes the bytes 0x4E, 0x20. The casts keep the low eight bits of each
// shifted value.
void putBigEndian16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 8);
    out[1] = static_cast<std::uint8_t>(value);
}

void putBigEndian32(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

std::uint16_t getBigEndian16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>((in[0] << 8) | in[1]);
}

// Each byte is widened before the shift: as a plain int, a first byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t getBigEndian32(const std::uint8_t* in) {
    return (std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) | (std::uint32_t{in[2]} << 8) |
           std::uint32_t{in[3]};
}

}  // namespace

// The tables are walked by width, not by offset, which is harmless because each field writes only
// its own bytes: upperLimit at offset 8 fills bytes 8 to 11.
ParameterImage packParameters(const AxisParameters& source) {
    ParameterImage image{};
    for (const auto& [offset, member] : kFields8) {
        image[offset] = source.*member;
    }
    for (const auto& [offset, member] : kFields16) {
        putBigEndian16(&image[offset], source.*member);
    }
    for (const auto& [offset, member] : kFields32) {
        putBigEndian32(&image[offset], source.*member);
    }
    return image;
}

// Takes the bits as they are, with no range check, so the caller gets whatever values the image
// holds.
void unpackParameters(const ParameterImage& image, AxisParameters& destination) {
    for (const auto& [offset, member] : kFields8) {
        destination.*member = image[offset];
    }
    for (const auto& [offset, member] : kFields16) {
        destination.*member = getBigEndian16(&image[offset]);
    }
    for (const auto& [offset, member] : kFields32) {
        destination.*member = getBigEndian32(&image[offset]);
    }
}

// The address takes bytes 2 to 5 and the dwell bytes 8 and 9. The step's `reserved` member has no
// place in the image and is not written.
void packStep(const PositionStep& step, std::span<std::uint8_t, kStepImageSize> out) {
    out[0] = step.flags;
    out[1] = step.mode;
    putBigEndian32(&out[2], step.address);
    out[6] = step.mCode;
    out[7] = step.speedNumber;
    putBigEndian16(&out[8], step.dwell);
}

// Must mirror packStep byte for byte. `reserved` keeps the value it had in `step`, since the image
// carries none.
void unpackStep(std::span<const std::uint8_t, kStepImageSize> in, PositionStep& step) {
    step.flags = in[0];
    step.mode = in[1];
    step.address = getBigEndian32(&in[2]);
    step.mCode = in[6];
    step.speedNumber = in[7];
    step.dwell = getBigEndian16(&in[8]);
}

void packSpeed(std::uint16_t speed, std::span<std::uint8_t, kSpeedImageSize> out) {
    putBigEndian16(out.data(), speed);
}

std::uint16_t unpackSpeed(std::span<const std::uint8_t, kSpeedImageSize> in) {
    return getBigEndian16(in.data());
}

PositionImage packPositionTable(const PositionTable& source) {
    PositionImage image{};
    for (std::size_t n = 0; n < source.size(); ++n) {
        // subspan with a run-time offset gives a span of dynamic length; first<> gives it back the
        // fixed length that packStep's parameter demands.
        packStep(source[n], std::span(image).subspan(n * kStepImageSize).first<kStepImageSize>());
    }
    return image;
}

void unpackPositionTable(const PositionImage& image, PositionTable& destination) {
    for (std::size_t n = 0; n < destination.size(); ++n) {
        unpackStep(std::span(image).subspan(n * kStepImageSize).first<kStepImageSize>(), destination[n]);
    }
}

SpeedImage packSpeedTable(const SpeedTable& source) {
    SpeedImage image{};
    for (std::size_t n = 0; n < source.size(); ++n) {
        packSpeed(source[n], std::span(image).subspan(n * kSpeedImageSize).first<kSpeedImageSize>());
    }
    return image;
}

void unpackSpeedTable(const SpeedImage& image, SpeedTable& destination) {
    for (std::size_t n = 0; n < destination.size(); ++n) {
        destination[n] = unpackSpeed(std::span(image).subspan(n * kSpeedImageSize).first<kSpeedImageSize>());
    }
}

// The record starts zeroed, so a field not named below is 0.
AxisParameters defaultParameters() {
    AxisParameters p{};
    p.accelerationTime = 100;
    p.decelerationTime = 100;
    p.backlashCompensation = 0;
    p.biasSpeed = 0;
    // The limits are held as sign and magnitude in 24 bits, not as two's complement, so a negative
    // address has to go through the encoder before it is stored.
    p.upperLimit = encodeSignMagnitude24(kMaxAddress);
    p.lowerLimit = encodeSignMagnitude24(-kMaxAddress);
    p.outputFlags = 0;  // B type, forward
    p.mCodeMode = 2;    // None
    p.positionPassingTime = 5;
    p.speedLimit = 20000;
    p.highSpeedJog = 500;
    p.lowSpeedJog = 50;
    p.originMethod = 0;
    p.originDirection = 1;  // backward
    p.originCompensation = 0;
    p.originDwellTime = 10;
    p.originHighSpeed = 5000;
    p.originLowSpeed = 50;
    // Origin address and the three zones stay 0.
    return p;
}

// Both axes get the same values; the position and speed tables are left alone.
void resetParameters(AxisDataSet& data) {
    data.params(Axis::X) = defaultParameters();
    data.params(Axis::Y) = defaultParameters();
}

void clearPositionTables(AxisDataSet& data) {
    for (PositionTable& table : data.positions) {
        for (PositionStep& step : table) {
            // Assigning a fresh step would wipe `reserved` too, so it is saved before and put back
            // after; all other members return to their defaults.
            const auto reserved = step.reserved;
            step = PositionStep{};
            step.reserved = reserved;
        }
    }
}

void clearSpeedTable(AxisDataSet& data) {
    data.speeds.fill(0);
}

// The values are given by position, so their order must follow the members of StepFlags. Each
// becomes 1 or 0 wherever its bit lies: a mask of 0x80 gives 1, not 128.
StepFlags splitStepFlags(std::uint8_t flags) {
    const auto bit = [flags](std::uint8_t mask) { return (flags & mask) != 0 ? 1 : 0; };
    return StepFlags{bit(kStepOverride), bit(kStepIncremental), bit(kStepEnd), bit(kStepValid)};
}

}  // namespace axiora
