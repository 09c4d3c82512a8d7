#include "sim/simulated_port.h"

#include <cmath>

namespace axiora::sim {
namespace {

// The clock counts whole milliseconds: a moment on the line is reached at the next whole one.
std::uint32_t wholeMsUntil(double momentMs, std::uint64_t nowMs) {
    const double wait = std::ceil(momentMs - static_cast<double>(nowMs) - 1e-9);
    return wait > 0 ? static_cast<std::uint32_t>(wait) : 0;
}

}  // namespace

SimulatedPortFactory::SimulatedPortFactory(const SimConfig& config, Clock& clock)
    : simulator_(config), clock_(clock), lastTick_(clock.tickMs()) {}

std::unique_ptr<SerialPort> SimulatedPortFactory::createPort() {
    return std::make_unique<SimulatedPort>(*this);
}

std::uint64_t SimulatedPortFactory::nowMs() {
    const std::uint32_t tick = clock_.tickMs();
    elapsedMs_ += elapsedMs(lastTick_, tick);
    lastTick_ = tick;
    return elapsedMs_;
}

SimulatedPort::SimulatedPort(SimulatedPortFactory& line) : line_(line) {}

SimulatedPort::~SimulatedPort() {
    close();
}

bool SimulatedPort::open(const std::string& deviceName, const LineSettings& settings) {
    if (open_) {
        return false;
    }
    if (line_.unplugged_ || line_.held_ || (!line_.deviceName_.empty() && deviceName != line_.deviceName_)) {
        failure_ = line_.held_ ? OpenFailure::InUse : OpenFailure::NotFound;
        return false;
    }
    failure_ = OpenFailure::None;
    line_.held_ = true;
    open_ = true;
    settings_ = settings;
    received_.clear();
    return true;
}

void SimulatedPort::close() {
    if (!open_) {
        return;
    }
    // Whatever was still on its way is lost with the port.
    received_.clear();
    open_ = false;
    line_.held_ = false;
}

bool SimulatedPort::write(std::span<const std::uint8_t> bytes, std::uint32_t /*waitMs*/) {
    if (!open_) {
        return false;
    }
    const std::uint64_t now = line_.nowMs();
    const std::vector<TimedByte> reply = line_.simulator_.receive(bytes, static_cast<double>(now), settings_);
    received_.insert(received_.end(), reply.begin(), reply.end());
    // A write is done once its bytes have crossed the line, as a serial port's write completes when
    // they are sent: the reader's wait for the reply starts then, not while the request is still
    // going out (a 64-byte data phase takes 135 ms at 9600 baud, longer than an ACK is waited for).
    const std::uint32_t crossing = wholeMsUntil(line_.simulator_.inboundFreeAtMs(), now);
    if (crossing > 0) {
        line_.clock_.sleepMs(crossing);
    }
    return true;
}

ByteResult SimulatedPort::readByte(std::uint32_t waitMs) {
    if (!open_) {
        return {ByteStatus::Failed, 0};
    }
    const std::uint64_t now = line_.nowMs();
    line_.simulator_.advanceTo(now);
    if (received_.empty() || received_.front().atMs > static_cast<double>(now + waitMs)) {
        if (waitMs > 0) {
            line_.clock_.sleepMs(waitMs);
            line_.simulator_.advanceTo(line_.nowMs());
        }
        return {ByteStatus::Expired, 0};
    }
    const TimedByte next = received_.front();
    if (const std::uint32_t until = wholeMsUntil(next.atMs, now); until > 0) {
        line_.clock_.sleepMs(until);
    }
    received_.pop_front();
    return {ByteStatus::Byte, next.byte};
}

}  // namespace axiora::sim
