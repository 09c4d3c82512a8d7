// The replies of the identification exchanges, as a PLC or a positioning module sends them.
#pragma once

#include <cstdint>
#include <vector>

#include "serial/serial_link.h"
#include "support/scripted_port.h"

namespace axiora::test {

// ACK, the module characters, the version characters.
inline Bytes directIdentificationReply(char first, char second, char v1 = '2', char v2 = '5') {
    return Bytes{ACK, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                 static_cast<std::uint8_t>(v1), static_cast<std::uint8_t>(v2)};
}

// ACK "j", the CPU characters, the version characters, something the program does not read, EOT.
inline Bytes cpuIdentificationReply(const char* cpu, char v1 = '1', char v2 = '0') {
    return Bytes{ACK,
                 'j',
                 static_cast<std::uint8_t>(cpu[0]),
                 static_cast<std::uint8_t>(cpu[1]),
                 static_cast<std::uint8_t>(v1),
                 static_cast<std::uint8_t>(v2),
                 '0',
                 '0',
                 EOT};
}

// ACK "r", twelve 4-character slot entries ("B900" where a positioning module sits), EOT.
inline Bytes slotScanReply(const std::vector<int>& moduleSlots) {
    Bytes reply{ACK, 'r'};
    for (int slot = 0; slot < 12; ++slot) {
        bool module = false;
        for (int s : moduleSlots) {
            module = module || s == slot;
        }
        const Bytes entry = bytesOf(module ? "B900" : "0000");
        reply.insert(reply.end(), entry.begin(), entry.end());
    }
    reply.push_back(EOT);
    return reply;
}

}  // namespace axiora::test
