// The request frames of the operation commands, worked out here on their own (not with the
// program's frame codec), for tests to compare what was written byte for byte.
#pragma once

#include <string>

#include "interfaces/axis.h"
#include "support/scripted_port.h"

namespace axiora::test {

// The 8-bit sum of the characters as two uppercase hex digits.
inline std::string sumDigits(const std::string& covered) {
    unsigned sum = 0;
    for (char c : covered) {
        sum += static_cast<unsigned char>(c);
    }
    const char* digits = "0123456789ABCDEF";
    return {digits[(sum >> 4) & 0xF], digits[sum & 0xF]};
}

// STX "%C00" slot "0D" axis code P0..P6 BCC ETX.
inline Bytes cpuCommandFrame(const std::string& slot, Axis axis, const std::string& code,
                             const std::string& parameters) {
    const std::string body = "%C00" + slot + "0D" + axisLetter(axis) + code + parameters;
    return bytesOf("\x02" + body + sumDigits(body) + "\x03");
}

// ENQ 0x13 axis code and the header characters, BCC.
inline Bytes directCommandHeader(Axis axis, const std::string& code, const std::string& characters) {
    const std::string body = "\x13" + std::string(1, axisLetter(axis)) + code + characters;
    return bytesOf("\x05" + body + sumDigits(body));
}

}  // namespace axiora::test
