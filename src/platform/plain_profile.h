// The serial port of the user's profile read by a program that loads no Qt: on Linux and the other
// Unix systems Qt keeps the profile in an INI file ($XDG_CONFIG_HOME, else ~/.config, then
// "<organisation>/<application>.conf"), and the COM port number and the four ports' devices are read
// from it straight. It answers only where Qt's own reading would give the same for certain: every key
// needed is in that file, once, on a line of its own, plainly (the number in digits, a device path
// of letters, digits and "/._:+-"). Anything else (no file, a key left to the system's files, quotes,
// escapes, a value of other characters, a continued line, a key written twice or in other letters)
// gives nothing, and the caller lets Qt read the profile.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/serial_devices.h"

namespace axiora {

struct PlainProfilePort {
    int portIndex = 0;  // 0..3, the profile's or the one given
    std::array<std::string, kComPortCount>
        devices;  // "COM1".."COM4", the default where the profile leaves one empty
    bool operator==(const PlainProfilePort&) const = default;
};

// From the profile file's text; `givenPortIndex` in place of the profile's number when the command
// names its port.
std::optional<PlainProfilePort> plainProfilePort(std::string_view fileText,
                                                 std::optional<int> givenPortIndex);

// The profile file of this user, from the environment; nothing where it cannot be told for certain.
std::optional<std::string> plainProfileFile();

// The two together: the file read and its text judged.
std::optional<PlainProfilePort> readPlainProfilePort(std::optional<int> givenPortIndex);

}  // namespace axiora
