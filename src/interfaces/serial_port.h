// The serial port as the link sees it: open a device exclusively, write a request, take one byte
// with a bounded wait. The real adapter (QSerialPort), the simulated module and the test doubles
// all implement this; nothing above it knows which one it talks to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "interfaces/link_observer.h"

namespace axiora {

enum class Parity { None, Even, Odd };

struct LineSettings {
    int baudRate = 9600;
    int dataBits = 8;  // 7 or 8
    Parity parity = Parity::None;
    int stopBits = 1;  // 1 or 2
    bool operator==(const LineSettings&) const = default;
};

enum class ByteStatus {
    Byte,     // a byte arrived within the wait
    Expired,  // the wait ran out with the request still pending
    Empty,    // the request completed without delivering a byte
    Failed,   // the request failed outright (closed port, device gone)
};

struct ByteResult {
    ByteStatus status = ByteStatus::Failed;
    std::uint8_t byte = 0;
};

// Why a port did not open.
enum class OpenFailure : std::uint8_t {
    None,              // it opened
    InUse,             // another program holds the device
    NotFound,          // there is no such device
    PermissionDenied,  // the user may not open it
    Other,
};

class SerialPort {
  public:
    virtual ~SerialPort() = default;
    // Opens the named device ("COM1".."COM4", or a device path) for exclusive use; false if it does
    // not exist or another program holds it.
    virtual bool open(const std::string& deviceName, const LineSettings& settings) = 0;
    // Why the last open failed.
    virtual OpenFailure openFailure() const { return OpenFailure::Other; }
    // The device the name opens, as the user gave it, for the trace: a device given in place of
    // the COM ports, or the name itself.
    virtual std::string shownName(const std::string& deviceName) const { return deviceName; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops whatever still waits in the transmit queue; the receive queue is left alone.
    virtual void discardTransmit() = 0;
    // Writes all bytes; true when they were handed over within waitMs.
    virtual bool write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) = 0;
    // Takes one received byte, waiting at most waitMs. Returns at once when a byte is queued; with a
    // wait of 0 it takes a byte already received or reports Expired. Nothing is delivered after it
    // returns: a byte that comes later stays queued for the next call.
    virtual ByteResult readByte(std::uint32_t waitMs) = 0;
    // The reply the next readByte serves cannot end before `count` more bytes have come (a reply of
    // fixed length). A port on a real line may let them gather before it looks, as they cannot come
    // faster than the line carries them: fewer wake-ups, and the last byte is taken as soon as it is
    // there. Ports that need no such hint ignore it.
    virtual void expectAtLeast(std::size_t count) { static_cast<void>(count); }
    // The cause of the last failure in the user's words, naming the device ("rfc2217://10.0.0.7:4001:
    // the connection was refused"); empty where the port has nothing to add to its caller's message
    // (a local port: the system names no more than the failure itself).
    virtual std::string faultText() const { return {}; }
};

// Makes a fresh port object for each link, so that two links contend for a device the way two
// programs would. Whoever watches the line (the communication log, the trace) is reached here too,
// so that every link made on these ports reports to it.
class SerialPortFactory {
  public:
    virtual ~SerialPortFactory() = default;
    virtual std::unique_ptr<SerialPort> createPort() = 0;
    // Null when nobody watches.
    virtual LinkObserver* lineObserver() { return nullptr; }
    // These ports as they would be made now, with what each open would look up first (the device
    // map of the profile) taken once, here: a run asked for on the window's thread uses them, so that
    // its line opens its ports without that look-up. Null where nothing is looked up at an open.
    virtual std::shared_ptr<SerialPortFactory> settledNow() { return nullptr; }
};

// Ports of another factory, watched by an observer.
class ObservedPortFactory final : public SerialPortFactory {
  public:
    ObservedPortFactory(SerialPortFactory& ports, LinkObserver& observer)
        : ports_(ports), observer_(observer) {}
    // The same on ports it keeps (settled ones).
    ObservedPortFactory(std::shared_ptr<SerialPortFactory> ports, LinkObserver& observer)
        : kept_(std::move(ports)), ports_(*kept_), observer_(observer) {}
    std::unique_ptr<SerialPort> createPort() override { return ports_.createPort(); }
    LinkObserver* lineObserver() override { return &observer_; }
    std::shared_ptr<SerialPortFactory> settledNow() override {
        std::shared_ptr<SerialPortFactory> settled = ports_.settledNow();
        return settled != nullptr ? std::make_shared<ObservedPortFactory>(std::move(settled), observer_)
                                  : nullptr;
    }

  private:
    std::shared_ptr<SerialPortFactory> kept_;  // null when the ports are another's
    SerialPortFactory& ports_;
    LinkObserver& observer_;
};

}  // namespace axiora
