// Finding the module: the detection of the Online Model Set tried on every port the system offers,
// on both access paths, one after the other, until the user cancels. A port that does not open is
// tried once (another program holding it is told apart from one that is not there); one that opens
// is asked on the direct path, then via the CPU. Nothing of the program's selection changes: each
// try works on a model selection and settings of its own, and the detection's messages are kept
// with its result instead of being shown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/clock.h"
#include "interfaces/serial_port.h"
#include "records/model_selection.h"

namespace axiora {

enum class ProbeOutcome {
    Found,             // a module answered (direct: the decision table names it; via-CPU: a slot holds one)
    NoModule,          // the port opened but no module answered on this path
    InUse,             // another program holds the port
    PermissionDenied,  // the user may not open the port
    NotOpened,         // the port is not there or would not open
};

struct ProbeResult {
    std::string device;
    AccessPath path = AccessPath::Direct;
    ProbeOutcome outcome = ProbeOutcome::NoModule;
    std::string found;             // Found: what answered ("A M50-PX2 module is found", "TA60, slots 0, 3")
    std::vector<int> moduleSlots;  // via-CPU: the slots holding a module
    std::vector<std::string> messages;  // what the detection would have shown
};

struct SearchResult {
    std::vector<ProbeResult> probes;  // in the order tried
    bool cancelled = false;
    // The probes that found a module.
    std::vector<ProbeResult> answered() const;
};

// Ports onto one system device, for the links of one try.
class DevicePorts {
  public:
    virtual ~DevicePorts() = default;
    virtual std::unique_ptr<SerialPortFactory> portsOn(const std::string& device) = 0;
};

// Told before each try; asked before each try and before each exchange within one whether the user
// cancelled (a try cancelled midway is not kept).
class SearchProgress {
  public:
    virtual ~SearchProgress() = default;
    virtual void trying(std::size_t step, std::size_t steps, const std::string& device, AccessPath path) = 0;
    virtual bool cancelled() = 0;
};

// What one try found, in the words of the port lists: "direct: A M50-PX2 module is found",
// "via-CPU: no module", "in use by another program", "does not open".
std::string probeText(const ProbeResult& probe);
// "direct" or "via-CPU".
std::string_view searchPathText(AccessPath path);

// Two tries per device: the direct path, then the via-CPU path (skipped when the port did not open).
SearchResult findModule(const std::vector<std::string>& devices, DevicePorts& ports, Clock& clock,
                        SearchProgress& progress);

}  // namespace axiora
