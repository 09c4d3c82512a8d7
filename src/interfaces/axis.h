// The two axes of a positioning module, and the letter that names an axis wherever the program
// writes or reads one: in frames, in its texts, in files and on the command line.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace axiora {

enum class Axis { X = 0, Y = 1 };

// Both axes, X first.
inline constexpr std::array<Axis, 2> kAxes{Axis::X, Axis::Y};

inline constexpr char axisLetter(Axis axis) {
    return axis == Axis::X ? 'X' : 'Y';
}

// The axis a letter names; none for any letter but 'X' and 'Y' (a garbled frame, a mistyped
// argument).
inline constexpr std::optional<Axis> axisOfLetter(char letter) {
    if (letter == 'X') {
        return Axis::X;
    }
    if (letter == 'Y') {
        return Axis::Y;
    }
    return std::nullopt;
}

inline constexpr std::size_t axisIndex(Axis axis) {
    return static_cast<std::size_t>(axis);
}

inline constexpr Axis otherAxis(Axis axis) {
    return axis == Axis::X ? Axis::Y : Axis::X;
}

}  // namespace axiora
