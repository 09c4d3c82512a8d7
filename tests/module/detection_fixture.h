// A detection set-up on a scripted line: the shared records, the Online Model Set dialog's controls
// and indexes as recorders, and the replies of the identification exchanges.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shared_records.h"
#include "module/model_detection.h"
#include "serial/serial_link.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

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

class DetectionFixture : public testing::Test {
  protected:
    ScriptedPort& line() { return ports.line(); }

    // Runs DetectModule on a temporary link and closes it, as "Read Information" does.
    void detect(AccessPath path) {
        CSerialLink link(records.comm, LinkEnvironment{ports, clock, messages});
        DetectionSite site{records.model, records.comm, messages, controls, indexes};
        DetectModule(site, link, path);
        link.Close();
    }

    VirtualClock clock;
    ScriptedPortFactory ports{clock};
    MessageRecorder messages;
    SharedRecords records;
    DialogControlsRecorder controls;
    OnlineDialogIndexes indexes;
};

}  // namespace axiora::test
