// The connection of a connected command: where its ports come from (a serial device, a COM port of
// the profile, or the simulated module inside this process), the records the windows would share,
// and the detection that every connected command runs first, as "Read Information" and "OK" of the
// Online Model Set do (what "OK" would show on the window's panel and status bar is let go).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "module/module_identification.h"
#include "records/shared_records.h"
#include "serial/serial_link.h"
#include "serial/traffic_recorder.h"
#include "transfer/transfer_items.h"

namespace axiora::cli {

class Session {
  public:
    Session(const ConnectionOptions& options, Console& console);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // "Read Information" on the chosen path; its messages are shown.
    ModuleIdentification detect();
    // The slot of --slot, or the one slot found (none on the direct path). False (with a message)
    // when --slot names a slot without a module, or several slots were found and none was chosen.
    bool chooseSlot(const ModuleIdentification& identification, std::optional<int>& slot);
    // detect, chooseSlot and "OK": true when the online selection is in force.
    bool connect();

    SharedRecords& records() { return records_; }
    ConsoleMessages& messages() { return messages_; }
    Console& console() { return console_; }
    Clock& clock() { return clock_; }
    // The ports every link of the command is made on (watched by the trace when there is one).
    SerialPortFactory& ports() { return *linkPorts_; }
    LinkEnvironment linkEnvironment() { return LinkEnvironment{ports(), clock_, messages_}; }
    TransferEnvironment transferEnvironment() {
        return TransferEnvironment{records_, ports(), clock_, messages_};
    }

  private:
    // The device as the user named it: --device, or the COM port.
    std::string deviceShown() const;

    ConnectionOptions options_;
    Console& console_;
    ConsoleMessages messages_;
    SystemClock clock_;
    std::unique_ptr<SerialPortFactory> ports_;
    TrafficRecorder recorder_;
    ConsoleTrace trace_;
    std::unique_ptr<ObservedPortFactory> observedPorts_;
    SerialPortFactory* linkPorts_ = nullptr;
    SharedRecords records_;
};

// A Y item on a one-axis module cannot be moved (the batch dialog does not offer it): true, with its
// message, when one of the items is such an item.
bool refuseUnavailable(const ItemChoice& items, Session& session);

// Why the device did not open, in a line of its own.
std::string openFailureText(OpenFailure failure, const std::string& device);

// "2, 7"
std::string slotList(const std::vector<int>& moduleSlots);

}  // namespace axiora::cli
