// The system device a port number names until the profile maps it elsewhere: on Windows "COM1" ..
// "COM4" are device names themselves; other systems name the first serial ports /dev/ttyS0 ..
// /dev/ttyS3.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace axiora {

inline constexpr int kComPortCount = 4;

// The default device of port index 0..3; empty for an index outside it.
std::string defaultSerialDevice(int portIndex);

// The port index 0..3 a name "COM1".."COM4" (in any letters) stands for; nothing for any other name.
std::optional<int> comPortIndex(std::string_view name);

}  // namespace axiora
