#include "sim/simulator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

// The time one character takes on the line: start bit, data bits, parity, stop bits.
double characterMs(const LineSettings& line, int baud) {
    const int bits = 1 + line.dataBits + (line.parity == Parity::None ? 0 : 1) + line.stopBits;
    return baud > 0 ? bits * 1000.0 / baud : 0.0;
}

}  // namespace

Simulator::Simulator(const SimConfig& config) : config_(config), plc_(config) {
    for (const FaultRule& rule : config.faults) {
        faults_.add(rule);
    }
}

void Simulator::advanceTo(std::uint64_t nowMs) {
    while (nowMs > nowMs_) {
        // Large gaps are stepped in slices, so that no 32-bit step is ever asked for.
        const std::uint64_t slice = std::min<std::uint64_t>(nowMs - nowMs_, 60000);
        plc_.step(static_cast<std::uint32_t>(slice));
        nowMs_ += slice;
    }
}

double Simulator::crossingMs(std::size_t bytes, const LineSettings& line) const {
    if (!config_.lineRate) {
        return 0.0;
    }
    return static_cast<double>(bytes) * characterMs(line, config_.baud > 0 ? config_.baud : line.baudRate);
}

void Simulator::traceLine(const std::string& line) {
    if (trace_) {
        trace_(line);
    }
}

std::vector<TimedByte> Simulator::receive(std::span<const std::uint8_t> bytes, std::uint64_t nowMs,
                                          const LineSettings& line) {
    advanceTo(nowMs);
    std::vector<TimedByte> out;
    parser_.push(bytes);
    while (auto request = parser_.next()) {
        respondTo(*request, line, out);
    }
    if (const std::size_t skipped = parser_.takeSkipped(); skipped > 0) {
        traceLine(
            formatTraceNote(nowMs_, requestCount_, "ignored " + std::to_string(skipped) + " stray bytes"));
    }
    return out;
}

void Simulator::respondTo(const Request& request, const LineSettings& line, std::vector<TimedByte>& out) {
    const std::uint64_t number = ++requestCount_;
    traceLine(formatTraceLine(nowMs_, number, requestKindName(request.kind), TraceDirection::Request,
                              request.bytes));

    const std::vector<Fault> struck = faults_.strike(number, request.kind);
    const auto nak = std::find_if(struck.begin(), struck.end(),
                                  [](const Fault& fault) { return fault.kind == FaultKind::Nak; });
    Reply reply;
    if (nak != struck.end() && plc_.answers(request.path)) {
        // The module refuses: the request is not carried out.
        reply.bytes = plc_.nakReply(request, static_cast<std::uint8_t>(nak->value));
    } else {
        reply = plc_.respond(request);
    }
    for (const Fault& fault : struck) {
        traceLine(formatTraceNote(nowMs_, number, "fault " + describeFault(fault)));
    }
    if (!reply.note.empty()) {
        traceLine(formatTraceNote(nowMs_, number, reply.note));
    }
    // The module waits for a data phase once it has acknowledged a header, whatever the line then
    // does to its ACK (noise before it, or the ACK lost).
    const bool acknowledged = !reply.bytes.empty() && reply.bytes.front() == ACK;
    Delivery delivery = reply.bytes.empty() ? Delivery{} : applyLineFaults(std::move(reply.bytes), struck);

    // The program sends a data phase only after an acknowledged header.
    if (reply.dataPhaseCharacters > 0 && acknowledged) {
        parser_.expectDataPhase(reply.dataPhaseKind, reply.dataPhaseCharacters);
    } else {
        parser_.cancelDataPhase();
    }
    if (delivery.bytes.empty()) {
        return;
    }

    double charMs = 0.0;
    double at = static_cast<double>(nowMs_);
    if (config_.lineRate) {
        charMs = characterMs(line, config_.baud > 0 ? config_.baud : line.baudRate);
        at += (requestsArriveSent_ ? 0.0 : static_cast<double>(request.bytes.size()) * charMs) +
              config_.turnaroundMs;
    }
    at = std::max(at, lineFreeAtMs_);
    bool first = true;
    for (std::uint8_t byte : delivery.bytes) {
        at += delivery.perByteDelayMs + charMs;
        const auto moment = static_cast<std::uint64_t>(std::ceil(at - 1e-9));
        if (first) {
            traceLine(formatTraceLine(moment, number, "", TraceDirection::Reply, delivery.bytes));
            first = false;
        }
        out.push_back({moment, byte});
    }
    lineFreeAtMs_ = at;
}

}  // namespace axiora::sim
