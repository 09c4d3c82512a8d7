#include "sim/simulator.h"

#include <algorithm>
#include <string>

#include "serial/serial_link.h"

namespace axiora::sim {
namespace {

// The time one character takes on the line: start bit, data bits, parity, stop bits.
double characterTimeMs(const LineSettings& line, int baud) {
    const int bits = 1 + line.dataBits + (line.parity == Parity::None ? 0 : 1) + line.stopBits;
    return baud > 0 ? bits * 1000.0 / baud : 0.0;
}

// The axes move in whole milliseconds: a moment within one counts as its start.
std::uint64_t wholeMs(double ms) {
    return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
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

double Simulator::characterMs(const LineSettings& line) const {
    if (!config_.lineRate) {
        return 0.0;
    }
    return characterTimeMs(line, config_.baud > 0 ? config_.baud : line.baudRate);
}

void Simulator::traceLine(const std::string& line) {
    if (trace_) {
        trace_(line);
    }
}

std::vector<TimedByte> Simulator::receive(std::span<const std::uint8_t> bytes, double nowMs,
                                          const LineSettings& line) {
    advanceTo(wholeMs(nowMs));
    const double charMs = characterMs(line);
    std::vector<TimedByte> out;
    // Byte by byte, so that each request is taken at the moment its own last byte has crossed.
    for (const std::uint8_t& byte : bytes) {
        inboundFreeAtMs_ = std::max(inboundFreeAtMs_, nowMs) + charMs;
        parser_.push(std::span(&byte, 1));
        while (auto request = parser_.next()) {
            respondTo(*request, inboundFreeAtMs_, line, out);
        }
    }
    if (const std::size_t skipped = parser_.takeSkipped(); skipped > 0) {
        traceLine(formatTraceNote(inboundFreeAtMs_, requestCount_,
                                  "ignored " + std::to_string(skipped) + " stray bytes"));
    }
    return out;
}

void Simulator::respondTo(const Request& request, double arrivedMs, const LineSettings& line,
                          std::vector<TimedByte>& out) {
    advanceTo(wholeMs(arrivedMs));
    const std::uint64_t number = ++requestCount_;
    traceLine(formatTraceLine(arrivedMs, number, requestKindName(request.kind), TraceDirection::Request,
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
        traceLine(formatTraceNote(arrivedMs, number, "fault " + describeFault(fault)));
    }
    if (!reply.note.empty()) {
        traceLine(formatTraceNote(arrivedMs, number, reply.note));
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

    const double charMs = characterMs(line);
    double at = arrivedMs + (config_.lineRate ? config_.turnaroundMs : 0);
    // One reply at a time on the line back: this one starts once the one before is through.
    at = std::max(at, outboundFreeAtMs_);
    bool first = true;
    for (std::uint8_t byte : delivery.bytes) {
        at += delivery.perByteDelayMs + charMs;
        if (first) {
            traceLine(formatTraceLine(at, number, "", TraceDirection::Reply, delivery.bytes));
            first = false;
        }
        out.push_back({at, byte});
    }
    outboundFreeAtMs_ = at;
}

}  // namespace axiora::sim
