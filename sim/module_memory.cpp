/*
 * Keeps parameters, positions and speeds as raw byte images, one vector per data area, with two
 * ways into them. Block reads and writes move bytes by area and offset after a bounds check; the
 * other methods pack or unpack a single step, speed or parameter block in the same bytes, so each
 * way sees what the other wrote. The constructor sizes the vectors and nothing later resizes them,
 * which the image helpers rely on.
 */
#include "sim/module_memory.h"

#include <algorithm>

#include "data/module_images.h"
#include "data/sign_magnitude.h"

namespace axiora::sim {
namespace {

// The enumerator's value is the index into areas_, so the areas kept here must be those with the
// lowest values.
std::size_t slotOf(DataArea area) {
    return static_cast<std::size_t>(area);
}

// The image of step `number` (0..299) or speed `number` (0..127) within its area's bytes.
std::span<std::uint8_t, kStepImageSize> stepImage(std::vector<std::uint8_t>& area, int number) {
    // The number must already be in range. Step 2, for instance, starts two image sizes into the
    // area.
    return std::span(area).subspan(kStepImageSize * static_cast<std::size_t>(number)).first<kStepImageSize>();
}
std::span<const std::uint8_t, kStepImageSize> stepImage(const std::vector<std::uint8_t>& area, int number) {
    return std::span(area).subspan(kStepImageSize * static_cast<std::size_t>(number)).first<kStepImageSize>();
}
std::span<std::uint8_t, kSpeedImageSize> speedImage(std::vector<std::uint8_t>& area, int number) {
    return std::span(area)
        .subspan(kSpeedImageSize * static_cast<std::size_t>(number))
        .first<kSpeedImageSize>();
}
std::span<const std::uint8_t, kSpeedImageSize> speedImage(const std::vector<std::uint8_t>& area, int number) {
    return std::span(area)
        .subspan(kSpeedImageSize * static_cast<std::size_t>(number))
        .first<kSpeedImageSize>();
}

// The demonstration program: steps of each axis and the speeds they name.
struct SampleStep {
    Axis axis;
    int number;
    std::uint8_t flags;
    std::uint8_t mode;
    std::int32_t address;
    std::uint8_t speedNumber;
    std::uint16_t dwell;
};

constexpr std::uint8_t kValid = kStepValid;
constexpr std::uint8_t kValidEnd = kStepValid | kStepEnd;

// clang-format off
constexpr std::array<SampleStep, 6> kSampleSteps{{
    // axis     step  flags                            mode  address  speed  dwell
    {Axis::X,   0,    kValid | kStepOverride,          2,     50000,  1,     50},
    {Axis::X,   1,    kValid | kStepOverride,          2,    -30000,  2,     50},
    {Axis::X,   2,    kValidEnd,                       0,         0,  3,      0},
    {Axis::Y,   0,    kValidEnd | kStepIncremental,    0,      5000,  3,      0},
    {Axis::Y,   1,    kValid,                          2,     12000,  1,     20},
    {Axis::Y,   2,    kValidEnd,                       0,         0,  4,      0},
}};
constexpr std::array<std::pair<int, std::uint16_t>, 4> kSampleSpeeds{{{1, 2000}, {2, 3000}, {3, 1000}, {4, 500}}};
// clang-format on

}  // namespace

ModuleMemory::ModuleMemory() {
    for (DataArea area : {DataArea::XParameters, DataArea::YParameters, DataArea::XPositions,
                          DataArea::YPositions, DataArea::Speeds}) {
        store(area).assign(areaAddress(area).extent, 0);
    }
    // Both axes start from the same defaults; bytes beyond the image stay zero, as do positions
    // and speeds.
    const ParameterImage defaults = packParameters(defaultParameters());
    std::copy(defaults.begin(), defaults.end(), store(DataArea::XParameters).begin());
    std::copy(defaults.begin(), defaults.end(), store(DataArea::YParameters).begin());
}

bool ModuleMemory::holds(DataArea area) {
    return slotOf(area) < std::tuple_size_v<decltype(areas_)>;
}

std::vector<std::uint8_t>& ModuleMemory::store(DataArea area) {
    return areas_[slotOf(area)];
}

const std::vector<std::uint8_t>& ModuleMemory::store(DataArea area) const {
    return areas_[slotOf(area)];
}

bool ModuleMemory::read(DataArea area, std::size_t offset, std::span<std::uint8_t> out) const {
    if (!holds(area)) {
        return false;
    }
    const std::vector<std::uint8_t>& bytes = store(area);
    // Subtracting from the size avoids the overflow that offset plus length could have. With 100
    // bytes and offset 98, a length of 2 passes and 3 is refused.
    if (offset > bytes.size() || out.size() > bytes.size() - offset) {
        return false;
    }
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
}

// All or nothing: a block that would run past the end changes no byte.
bool ModuleMemory::write(DataArea area, std::size_t offset, std::span<const std::uint8_t> data) {
    if (!holds(area)) {
        return false;
    }
    std::vector<std::uint8_t>& bytes = store(area);
    if (offset > bytes.size() || data.size() > bytes.size() - offset) {
        return false;
    }
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

// A view of the live bytes, not a copy: later writes show through it, and it must not outlive this
// object. An area not held gives an empty span.
std::span<const std::uint8_t> ModuleMemory::bytes(DataArea area) const {
    if (!holds(area)) {
        return {};
    }
    return store(area);
}

AxisParameters ModuleMemory::parameters(Axis axis) const {
    ParameterImage image{};
    read(parameterArea(axis), 0, image);
    AxisParameters parameters{};
    unpackParameters(image, parameters);
    return parameters;
}

// A number outside the table gives a default StepData. The address is handed out still encoded.
StepData ModuleMemory::step(Axis axis, int number) const {
    StepData step;
    if (number < 0 || number >= kStepCount) {
        return step;
    }
    PositionStep image{};
    unpackStep(stepImage(store(positionArea(axis)), number), image);
    step.flags = image.flags;
    step.mode = image.mode;
    step.addressField = image.address;
    step.mCode = image.mCode;
    step.speedNumber = image.speedNumber;
    step.dwell = image.dwell;
    return step;
}

// An out-of-range number gives 0, the same as a stored speed of 0.
std::uint16_t ModuleMemory::speed(int number) const {
    if (number < 0 || number >= kSpeedCount) {
        return 0;
    }
    return unpackSpeed(speedImage(store(DataArea::Speeds), number));
}

void ModuleMemory::teachStepAddress(Axis axis, int number, std::uint32_t addressField) {
    if (number < 0 || number >= kStepCount) {
        return;
    }
    // The address shares its image with the other fields, so the whole step is unpacked and
    // repacked to keep them.
    const std::span<std::uint8_t, kStepImageSize> image = stepImage(store(positionArea(axis)), number);
    PositionStep step{};
    unpackStep(image, step);
    step.address = addressField;
    packStep(step, image);
}

void ModuleMemory::teachSpeed(int number, std::uint16_t speed) {
    if (number < 0 || number >= kSpeedCount) {
        return;
    }
    packSpeed(speed, speedImage(store(DataArea::Speeds), number));
}

// Overwrites only the steps and speeds in the tables; the rest of memory, parameters included,
// stays as it is.
void ModuleMemory::loadSampleProgram() {
    for (const SampleStep& sample : kSampleSteps) {
        PositionStep step{};
        step.flags = sample.flags;
        step.mode = sample.mode;
        // The table holds signed addresses such as -30000, so they are encoded here;
        // teachStepAddress is handed the encoded field.
        step.address = encodeSignMagnitude24(sample.address);
        step.speedNumber = sample.speedNumber;
        step.dwell = sample.dwell;
        packStep(step, stepImage(store(positionArea(sample.axis)), sample.number));
    }
    for (const auto& [number, value] : kSampleSpeeds) {
        teachSpeed(number, value);
    }
}

}  // namespace axiora::sim
