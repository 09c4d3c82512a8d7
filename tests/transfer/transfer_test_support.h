// The common set-up of the transfer tests on the scripted line.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "records/shared_records.h"
#include "scripted_module.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/virtual_clock.h"
#include "transfer/transfer_items.h"

namespace axiora::test {

// The common set-up of a transfer test: shared records, a scripted line with its module, messages
// and a progress owner.
class TransferTest : public ::testing::Test {
  protected:
    void usePath(AccessPath path, int slot = 0) {
        records.model.accessPath = path;
        records.model.slot = slot;
    }
    ScriptedPort& line() { return ports.line(); }
    std::vector<Bytes> written() { return ports.line().writes(); }

    VirtualClock clock;
    ScriptedPortFactory ports{clock};
    ScriptedModule module{ports.line()};
    MessageRecorder messages;
    SharedRecords records;
    ProgressRecorder progress;
    TransferEnvironment environment{records, ports, clock, messages};
};

}  // namespace axiora::test
