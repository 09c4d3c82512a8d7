/*
 * Tries the module detection on a list of devices and collects one result per try. findModule
 * walks the devices and paths, reports progress and stops on a cancel; tryPath runs identifyModule
 * on a link of its own and turns the outcome into a ProbeResult. Small adapters stand between: one
 * keeps messages instead of showing them, one passes the cancel question on, and two put the
 * device's name into the line reports. probeText later words a result for display.
 */
#include "module/module_search.h"

#include <optional>
#include <utility>

#include "interfaces/link_observer.h"
#include "module/module_identification.h"
#include "resources/strings.h"
#include "serial/serial_link.h"

namespace axiora {
namespace {

// Keeps what the detection would have shown.
class KeptMessages final : public UserMessages {
  public:
    void showMessage(const std::string& text) override { texts.push_back(text); }
    // Errors join the same list as plain messages, in order of arrival; the first argument is
    // dropped.
    void showError(const std::string&, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// One slot gives "slot 3", two give "slots 0, 3". An empty list would give "slots " with nothing
// after it; tryPath calls this only when a module was found.
std::string slotText(const std::vector<int>& slots) {
    std::string text = slots.size() == 1 ? "slot " : "slots ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(slots[i]);
    }
    return text;
}

// The search's Cancel, asked between the exchanges of a try too.
class SearchCancel final : public CancelRequest {
  public:
    explicit SearchCancel(SearchProgress& progress) : progress_(progress) {}
    bool requested() override { return progress_.cancelled(); }

  private:
    // Held by reference, so the progress object must outlive the search's cancel object.
    SearchProgress& progress_;
};

// The line of one try, told to the watcher under the device's own name: the try's link opens the
// device under a COM port's name, which says nothing of the device tried.
class DeviceNamedObserver final : public LinkObserver {
  public:
    DeviceNamedObserver(LinkObserver& observer, std::string device)
        : observer_(observer), device_(std::move(device)) {}
    // The port name passed in is ignored and device_ is reported in its place; the failure and the
    // time go through unchanged.
    void portOpened(std::string_view, OpenFailure failure, std::uint32_t atMs) override {
        observer_.portOpened(device_, failure, atMs);
    }
    void portClosed(std::string_view, std::uint32_t atMs) override { observer_.portClosed(device_, atMs); }
    void requestWritten(std::span<const std::uint8_t> bytes, bool written, std::uint32_t atMs) override {
        observer_.requestWritten(bytes, written, atMs);
    }
    void replyRead(const ReplyReport& report) override { observer_.replyRead(report); }

  private:
    LinkObserver& observer_;
    std::string device_;
};

// Wraps a device's port factory and changes only the observer: ports still come from the wrapped
// factory. If that factory has no observer, the optional stays empty and lineObserver() returns
// null, so nothing is reported.
class DeviceNamedPorts final : public SerialPortFactory {
  public:
    DeviceNamedPorts(SerialPortFactory& ports, const std::string& device) : ports_(ports) {
        if (LinkObserver* observer = ports.lineObserver()) {
            observer_.emplace(*observer, device);
        }
    }
    std::unique_ptr<SerialPort> createPort() override { return ports_.createPort(); }
    // The pointer leads into this object, so the object must outlive the links that use it.
    // findModule keeps it for both tries of a device.
    LinkObserver* lineObserver() override { return observer_ ? &*observer_ : nullptr; }

  private:
    SerialPortFactory& ports_;
    std::optional<DeviceNamedObserver> observer_;
};

// What one try found; none when the search was cancelled before one of its exchanges.
std::optional<ProbeResult> tryPath(const std::string& device, AccessPath path, SerialPortFactory& ports,
                                   Clock& clock, CancelRequest& cancel) {
    ProbeResult result;
    result.device = device;
    result.path = path;

    // The settings of the try: the baud of the path, as "Read Information" forces it.
    CommSettings comm;
    comm.baudIndex = baudIndexOf(path);
    KeptMessages messages;
    // Declared after comm and messages, so the link is destroyed before them.
    CSerialLink link(comm, LinkEnvironment{ports, clock, messages});
    const ModuleIdentification found = identifyModule(link, path, messages, &cancel);
    // Taken before Close(), while the link is still as the detection left it.
    const OpenFailure failure = link.openFailure();
    // identifyModule leaves the link open. It is closed before the cancel test, so that a
    // cancelled try releases the device as well, and the next path can open it again.
    link.Close();
    if (found.outcome == DetectionOutcome::Cancelled) {
        return std::nullopt;
    }
    // The outcome's own message goes behind those the lower layers gave during the exchanges.
    if (const std::optional<TextId> message = identificationMessage(found)) {
        messages.texts.emplace_back(text(*message));
    }
    result.messages = std::move(messages.texts);

    // The open failure is tested first because NoCommunication stands both for a port that did not
    // open and for a missing reply; the outcome alone cannot tell them apart.
    if (failure == OpenFailure::InUse) {
        result.outcome = ProbeOutcome::InUse;
    } else if (failure == OpenFailure::PermissionDenied) {
        result.outcome = ProbeOutcome::PermissionDenied;
    } else if (failure != OpenFailure::None) {
        result.outcome = ProbeOutcome::NotOpened;
    } else if (!found.moduleFound()) {
        // Covers an unknown pair or CPU, a refusal, a failed write or read, and a slot scan that
        // found nothing; the kept messages tell which.
        result.outcome = ProbeOutcome::NoModule;
    } else if (path == AccessPath::ViaCpu) {
        result.outcome = ProbeOutcome::Found;
        result.moduleSlots = found.moduleSlots;
        // A via-CPU detection that found a module has recognised its CPU, so anything but Tc100 is
        // a TA60 here.
        const TextId cpu = found.cpu == CpuKind::Tc100 ? TextId::StatusCpuTc100 : TextId::StatusCpuTa60;
        std::string cpuName(text(cpu));
        // Removes leading blanks from the status text, so that the result starts with the name, as
        // in "TA60, slots 0, 3".
        cpuName.erase(0, cpuName.find_first_not_of(' '));
        result.found = cpuName + ", " + slotText(result.moduleSlots);
    } else {
        result.outcome = ProbeOutcome::Found;
        // moduleFound() on the direct path means Identified, so the row is not null.
        result.found = std::string(text(found.row->message));
    }
    return result;
}

}  // namespace

std::string_view searchPathText(AccessPath path) {
    return text(path == AccessPath::ViaCpu ? TextId::SearchPathCpu : TextId::SearchPathDirect);
}

// The path is named only for a port that opened. The other outcomes concern the device as a whole,
// and the second path is not tried for them.
std::string probeText(const ProbeResult& probe) {
    const std::string path = std::string(searchPathText(probe.path)) + ": ";
    switch (probe.outcome) {
        case ProbeOutcome::Found:
            return path + probe.found;
        case ProbeOutcome::NoModule:
            return path + std::string(text(TextId::SearchNoModule));
        case ProbeOutcome::InUse:
            return std::string(text(TextId::SearchInUse));
        case ProbeOutcome::PermissionDenied:
            return std::string(text(TextId::SearchPermissionDenied));
        case ProbeOutcome::NotOpened:
            return std::string(text(TextId::SearchNotOpened));
    }
    return {};
}

// Returns copies in the order tried. A device that answered on both paths appears twice.
std::vector<ProbeResult> SearchResult::answered() const {
    std::vector<ProbeResult> found;
    for (const ProbeResult& probe : probes) {
        if (probe.outcome == ProbeOutcome::Found) {
            found.push_back(probe);
        }
    }
    return found;
}

// Steps are counted at two per device, even if a device uses one. With two devices of which the
// first does not open, the calls report steps 0, 2 and 3 of 4, then 4 of 4. On a cancel the
// results gathered so far are returned with cancelled set.
SearchResult findModule(const std::vector<std::string>& devices, DevicePorts& ports, Clock& clock,
                        SearchProgress& progress) {
    SearchResult search;
    SearchCancel cancel(progress);
    const std::size_t steps = devices.size() * 2;
    std::size_t step = 0;
    for (const std::string& device : devices) {
        const std::unique_ptr<SerialPortFactory> onDevice = ports.portsOn(device);
        // Refers to the factory held by onDevice, which therefore has to be declared first and
        // live as long.
        DeviceNamedPorts devicePorts(*onDevice, device);
        for (const AccessPath path : {AccessPath::Direct, AccessPath::ViaCpu}) {
            // Announced before the cancel question, so a cancel made in answer to the announcement
            // stops this try before its port is opened.
            progress.trying(step, steps, device, path);
            if (progress.cancelled()) {
                search.cancelled = true;
                return search;
            }
            ++step;
            std::optional<ProbeResult> tried = tryPath(device, path, devicePorts, clock, cancel);
            if (!tried) {
                search.cancelled = true;
                return search;
            }
            ProbeResult result = std::move(*tried);
            // Worked out before the result is moved into the list, since it must not be read
            // afterwards.
            const bool opened =
                result.outcome == ProbeOutcome::Found || result.outcome == ProbeOutcome::NoModule;
            search.probes.push_back(std::move(result));
            if (!opened) {
                ++step;  // a port that did not open is not asked again on the other path
                break;
            }
        }
    }
    // The closing call has no device and step equal to steps, which marks the end; a cancelled
    // search does not make it.
    progress.trying(steps, steps, {}, AccessPath::Direct);
    return search;
}

}  // namespace axiora
