#include "platform/qt/qt_serial_port.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <utility>

#include "platform/posix_serial_port.h"
#include "platform/qt/device_port.h"
#include "platform/qt/windows_serial_port.h"
#include "platform/transmit_wait.h"

namespace axiora {
namespace {

QSerialPort::Parity qtParity(Parity parity) {
    switch (parity) {
        case Parity::Even:
            return QSerialPort::EvenParity;
        case Parity::Odd:
            return QSerialPort::OddParity;
        case Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

int remainingMs(const QDeadlineTimer& deadline) {
    const qint64 left = deadline.remainingTime();
    return left < 0 ? 0 : static_cast<int>(left);
}

// A wait blocks the line's own thread for all that is left of it: the window does not wait here.
int stepMs(const QDeadlineTimer& deadline) {
    return remainingMs(deadline);
}

}  // namespace

QtSerialPort::QtSerialPort(DeviceMap devices) : devices_(std::move(devices)) {}

QtSerialPort::~QtSerialPort() {
    close();
}

std::string QtSerialPort::shownName(const std::string& deviceName) const {
    return devices_.overridePath().isEmpty() ? deviceName : devices_.overridePath().toStdString();
}

bool QtSerialPort::open(const std::string& deviceName, const LineSettings& settings) {
    failure_ = OpenFailure::Other;
    if (port_.isOpen()) {
        return false;
    }
    const QString device = devices_.resolve(deviceName);
    if (device.isEmpty()) {
        failure_ = OpenFailure::NotFound;
        return false;
    }
    port_.setPortName(device);
    // QSerialPort takes the device for itself alone (a lock file and exclusive mode), sets raw byte
    // mode, and applies these settings as it opens. Whether the driver accepts each of them is not
    // judged: the port counts as open once the device is.
    port_.setBaudRate(settings.baudRate);
    port_.setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_.setParity(qtParity(settings.parity));
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        // Qt reports a device held by another program (its lock, or exclusive mode) as a permission
        // error, the same as one the user may not open.
        switch (port_.error()) {
            case QSerialPort::PermissionError:
                failure_ = OpenFailure::InUse;
                break;
            case QSerialPort::DeviceNotFoundError:
                failure_ = OpenFailure::NotFound;
                break;
            default:
                break;
        }
        port_.clearError();
        return false;
    }
    failure_ = OpenFailure::None;
    opened_ = device;
    character_ = characterTime(settings);
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) {
        port_.close();
    }
    port_.clearError();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

void QtSerialPort::discardTransmit() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Output);
    }
}

bool QtSerialPort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    if (!port_.isOpen()) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    // QIODevice takes its data as char; the bytes are passed through unchanged.
    if (size > 0 && port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        port_.clearError();
        return false;
    }
    const QDeadlineTimer deadline(static_cast<qint64>(waitMs));
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(stepMs(deadline))) {
            const QSerialPort::SerialPortError error = port_.error();
            port_.clearError();
            if ((error != QSerialPort::NoError && error != QSerialPort::TimeoutError) ||
                deadline.hasExpired()) {
                return false;
            }
        }
    }
#if defined(Q_OS_UNIX)
    // The write is done once the bytes have left for the line (transmit_wait.h).
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(remainingMs(deadline));
    if (!waitUntilSent(static_cast<int>(port_.handle()), character_, until)) {
        return false;
    }
#endif
    return true;
}

ByteResult QtSerialPort::readByte(std::uint32_t waitMs) {
    if (!port_.isOpen()) {
        return {ByteStatus::Failed, 0};
    }
    const QDeadlineTimer deadline(static_cast<qint64>(waitMs));
    for (;;) {
        if (port_.bytesAvailable() > 0) {
            char c = 0;
            if (port_.read(&c, 1) != 1) {
                port_.clearError();
                return {ByteStatus::Failed, 0};
            }
            return {ByteStatus::Byte, static_cast<std::uint8_t>(c)};
        }
        // With a zero wait this still takes in what the system has received so far.
        if (!port_.waitForReadyRead(stepMs(deadline))) {
            const QSerialPort::SerialPortError error = port_.error();
            port_.clearError();
            if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
                return {ByteStatus::Failed, 0};  // the device went away or failed
            }
            if (deadline.hasExpired()) {
                return {ByteStatus::Expired, 0};
            }
            continue;
        }
        if (port_.bytesAvailable() == 0 && deadline.hasExpired()) {
            return {ByteStatus::Expired, 0};
        }
    }
}

QtSerialPortFactory::QtSerialPortFactory(DeviceMap fixedMap) : fixed_(true), map_(std::move(fixedMap)) {}

std::shared_ptr<SerialPortFactory> QtSerialPortFactory::settledNow() {
    auto settled = std::make_shared<QtSerialPortFactory>(fixed_ ? map_ : DeviceMap::fromProfile());
    settled->override_ = override_;
    settled->adapter_ = adapter_;
    return settled;
}

std::unique_ptr<SerialPort> QtSerialPortFactory::createPort() {
    DeviceMap map = fixed_ ? map_ : DeviceMap::fromProfile();
    if (!override_.isEmpty()) {
        map.setOverride(override_);
    }
    const PortAdapter adapter = adapter_;
    auto makeLocal = [map, adapter]() -> std::unique_ptr<SerialPort> {
#if defined(Q_OS_UNIX)
        if (adapter == PortAdapter::System) {
            return std::make_unique<PosixSerialPort>(
                [map](const std::string& deviceName) { return map.resolve(deviceName).toStdString(); });
        }
#elif defined(Q_OS_WIN)
        if (adapter == PortAdapter::System) {
            return std::make_unique<WindowsSerialPort>(map);
        }
#endif
        return std::make_unique<QtSerialPort>(map);
    };
    return std::make_unique<DevicePort>(map, std::move(makeLocal));
}

}  // namespace axiora
