// The memory of one positioning module: its data areas in module image form (big-endian fields,
// signed values sign-magnitude), as both access paths reach them. It starts with the module's
// defaults: every axis's default parameters, empty position tables and an empty speed table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "data/axis_data_set.h"
#include "serial/addressing.h"

namespace axiora::sim {

// One position step as the module keeps it (its 10-byte image), with the values taken apart.
struct StepData {
    std::uint8_t flags = 0;
    std::uint8_t mode = 0;
    std::uint32_t addressField = 0;  // sign-magnitude 24
    std::uint8_t mCode = 0;
    std::uint8_t speedNumber = 0;
    std::uint16_t dwell = 0;  // 10 ms

    bool valid() const { return (flags & kStepValid) != 0; }
    bool incremental() const { return (flags & kStepIncremental) != 0; }
    bool endsRun() const { return (flags & kStepEnd) != 0; }
    bool overrideEnabled() const { return (flags & kStepOverride) != 0; }
};

class ModuleMemory {
  public:
    ModuleMemory();

    // Whether the area is held here (the parameter, position and speed areas); the status areas
    // and the identification are made up when they are read.
    static bool holds(DataArea area);

    // Copies bytes out of or into an area; false (nothing copied) when the range leaves the area.
    bool read(DataArea area, std::size_t offset, std::span<std::uint8_t> out) const;
    bool write(DataArea area, std::size_t offset, std::span<const std::uint8_t> data);
    std::span<const std::uint8_t> bytes(DataArea area) const;

    // The values the module works with.
    AxisParameters parameters(Axis axis) const;  // in the data set's form (native order)
    StepData step(Axis axis, int number) const;
    std::uint16_t speed(int number) const;

    // What the teaching commands store.
    void teachStepAddress(Axis axis, int number, std::uint32_t addressField);
    void teachSpeed(int number, std::uint16_t speed);

    // A small demonstration program: a few valid steps on each axis and the speeds they use.
    void loadSampleProgram();

  private:
    std::vector<std::uint8_t>& store(DataArea area);
    const std::vector<std::uint8_t>& store(DataArea area) const;

    std::array<std::vector<std::uint8_t>, 5> areas_;  // XParameters .. Speeds, in DataArea order
};

}  // namespace axiora::sim
