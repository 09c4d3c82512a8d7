// scan [--json]: Find Module from the shell. Every serial port of the system, and each --device
// given (a pseudo-terminal, a port the system does not list), is tried on both paths; the ports are
// printed with what the system knows of them and what answered, as lines or one JSON object. The
// exit status is 0 when a module answered somewhere.
#include <QList>
#include <QString>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/json_text.h"
#include "json_version.h"
#include "module/module_search.h"
#include "platform/qt/port_search_source.h"
#include "platform/qt/qt_device_ports.h"
#include "platform/qt/system_ports.h"
#include "session.h"
#include "subcommands.h"

namespace axiora::cli {
namespace {

// "Trying /dev/ttyS0 on the direct path..." on the progress line of a terminal.
class ConsoleSearch final : public SearchProgress {
  public:
    explicit ConsoleSearch(Console& console) : console_(console) {}
    // Ends the progress line once the search is over, so that the next text starts on a line of
    // its own; nothing happens when no line was drawn.
    ~ConsoleSearch() override { console_.endProgress(); }
    ConsoleSearch(const ConsoleSearch&) = delete;
    ConsoleSearch& operator=(const ConsoleSearch&) = delete;

    void trying(std::size_t, std::size_t, const std::string& device, AccessPath path) override {
        // An empty device name draws nothing and leaves the last progress line standing.
        if (!device.empty()) {
            console_.drawProgress(fillTexts(TextId::SearchTrying, {device, searchPathText(path)}));
        }
    }
    bool cancelled() override { return false; }

  private:
    Console& console_;
};

std::string utf8(const QString& text) {
    return text.toStdString();
}

std::string_view outcomeName(ProbeOutcome outcome) {
    switch (outcome) {
        case ProbeOutcome::Found:
            return "found";
        case ProbeOutcome::NoModule:
            return "no-module";
        case ProbeOutcome::InUse:
            return "in-use";
        case ProbeOutcome::PermissionDenied:
            return "permission-denied";
        case ProbeOutcome::NotOpened:
            return "not-opened";
    }
    // Reached only by a value outside the cases above. There is no default label, so a compiler
    // can warn when an outcome is added without a name here.
    return "";
}

// The tries of a port are the probes that carry its device name, so a port without probes keeps an
// empty array. The facts of a port pass through jsonQuoted because their text is free; path and
// outcome are fixed words with nothing to escape.
std::string jsonText(const QList<SystemPort>& ports, const SearchResult& result) {
    std::string out = "{\"version\":" + std::to_string(kJsonVersion) + ",\"ports\":[";
    for (int i = 0; i < ports.size(); ++i) {
        const SystemPort& port = ports[i];
        out += i > 0 ? "," : "";
        out += "{\"device\":" + jsonQuoted(utf8(port.device)) +
               ",\"description\":" + jsonQuoted(utf8(port.description)) +
               ",\"manufacturer\":" + jsonQuoted(utf8(port.manufacturer)) +
               ",\"serial_number\":" + jsonQuoted(utf8(port.serialNumber)) +
               ",\"usb_ids\":" + jsonQuoted(utf8(port.usbIds)) + ",\"tries\":[";
        // The comma depends on the tries written, not on the index of the probe: with probes for
        // A, A and B, the first try of B is the third probe and still takes no comma.
        bool first = true;
        for (const ProbeResult& probe : result.probes) {
            if (probe.device != utf8(port.device)) {
                continue;
            }
            out += first ? "" : ",";
            first = false;
            out += std::string("{\"path\":\"") + (probe.path == AccessPath::ViaCpu ? "cpu" : "direct") +
                   "\",\"result\":\"" + std::string(outcomeName(probe.outcome)) + "\"";
            if (probe.outcome == ProbeOutcome::Found) {
                out += ",\"found\":" + jsonQuoted(probe.found);
            }
            // Slots are written only for a module found through the CPU; slots 2 and 5 give
            // "slots":[2,5]. Other tries leave the member out.
            if (probe.path == AccessPath::ViaCpu && probe.outcome == ProbeOutcome::Found) {
                out += ",\"slots\":[";
                for (std::size_t k = 0; k < probe.moduleSlots.size(); ++k) {
                    out += (k > 0 ? "," : "") + std::to_string(probe.moduleSlots[k]);
                }
                out += "]";
            }
            out += "}";
        }
        out += "]}";
    }
    return out + "]}\n";
}

// One line a port, with its outcomes joined by "; ", then an indented line of what is known of it.
std::string lineText(const QList<SystemPort>& ports, const SearchResult& result) {
    std::string out;
    for (const SystemPort& port : ports) {
        std::string outcomes;
        for (const ProbeResult& probe : result.probes) {
            if (probe.device == utf8(port.device)) {
                outcomes += (outcomes.empty() ? "" : "; ") + probeText(probe);
            }
        }
        out += utf8(port.device) + ": " + outcomes + "\n";
        std::string known;
        // Empty facts are skipped, so no stray commas appear, and a port with no facts at all gets
        // no second line.
        for (const QString& fact : {port.description, port.manufacturer, port.serialNumber, port.usbIds}) {
            if (!fact.isEmpty()) {
                known += (known.empty() ? "" : ", ") + utf8(fact);
            }
        }
        if (!known.empty()) {
            out += "    " + known + "\n";
        }
    }
    return out;
}

}  // namespace

// Gathers the ports, searches them, prints the report and derives the exit status from it. The
// session is not connected here; it lends its ports, clock and line observer.
int runScan(const Invocation& invocation, Console& console) {
    Session session(invocation.connection, console);
    QList<SystemPort> ports;
    // Only one of these two is filled, and devicePorts borrows from it. Both are declared after
    // the session whose parts they use, so they are destroyed before it.
    std::unique_ptr<PortSearchSource> simulated;
    std::unique_ptr<QtDevicePorts> real;
    DevicePorts* devicePorts = nullptr;
    if (invocation.connection.simulate) {
        // The simulated PLC answers on any port: one stands for them all.
        simulated = std::make_unique<SingleLineSearch>(session.ports(), QString());
        ports.append(SystemPort{QStringLiteral("simulated"),
                                QString::fromStdString(std::string(text(TextId::SearchSimulatedLine))),
                                {},
                                {},
                                {}});
        devicePorts = &simulated->devicePorts();
    } else {
        QList<QString> given;
        for (const std::string& device : invocation.connection.devices) {
            given.append(QString::fromStdString(device));
        }
        ports = systemPorts(given);
        real = std::make_unique<QtDevicePorts>(session.ports().lineObserver());
        devicePorts = real.get();
    }
    // Only a real scan can end here, since the simulated branch always adds one port.
    if (ports.isEmpty()) {
        console.printLine(text(TextId::SearchNoPorts));
        return kExitFailed;
    }
    // The names are converted by the same utf8() that the reports use, because a probe is matched
    // to its port by comparing this text.
    std::vector<std::string> devices;
    for (const SystemPort& port : ports) {
        devices.push_back(utf8(port.device));
    }
    // Declared outside the block below, whose end destroys the progress object and so closes its
    // line before the report is printed.
    SearchResult result;
    {
        ConsoleSearch progress(console);
        result = findModule(devices, *devicePorts, session.clock(), progress);
    }
    const std::string out = invocation.json ? jsonText(ports, result) : lineText(ports, result);
    // The report is printed even when nothing answered, so JSON output stays complete; the message
    // that follows goes through the console instead of standard output.
    std::fputs(out.c_str(), stdout);
    if (result.answered().empty()) {
        console.printLine(text(TextId::SearchNothingFound));
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace axiora::cli
