// The line settings the user and the model detection choose, and how they map to a port.
#pragma once

#include <cstdint>
#include <string>

#include "interfaces/serial_port.h"

namespace axiora {

struct CommSettings {
    std::int32_t portIndex = 0;    // 0..3: "COM1".."COM4"
    std::int32_t baudIndex = 5;    // baud = 300 << index; 5 = 9600, 7 = 38400
    std::int32_t dataBits = 1;     // 0 = 7 data bits, anything else = 8
    std::int32_t parityIndex = 0;  // 0 none, 1 even, 2 odd
    std::int32_t stopBits = 0;     // 0 = one stop bit, anything else = two
    std::int32_t blockCheck = 1;   // shown in the Comm Port dialog only; every frame carries its check
};

inline constexpr std::int32_t kDirectBaudIndex = 5;  // 9600 baud
inline constexpr std::int32_t kCpuBaudIndex = 7;     // 38400 baud

// "COM" + (port index + 1).
std::string deviceNameFor(const CommSettings& settings);
LineSettings lineSettingsFor(const CommSettings& settings);

}  // namespace axiora
