// A detection set-up on a scripted line: the shared records and the Online Model Set dialog's
// controls and indexes as recorders (the replies of the identification exchanges are in
// support/identification_replies.h).
#pragma once

#include <gtest/gtest.h>

#include "module/model_detection.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "support/identification_replies.h"
#include "support/message_recorder.h"
#include "support/scripted_port.h"
#include "support/ui_recorders.h"
#include "support/virtual_clock.h"

namespace axiora::test {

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
