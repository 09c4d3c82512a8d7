#include "platform/qt/windows_serial_port.h"

#if defined(_WIN32)

#include <windows.h>

#include <utility>

namespace axiora {

struct WindowsSerialPort::Handles {
    HANDLE device = INVALID_HANDLE_VALUE;
    OVERLAPPED read{};
    OVERLAPPED write{};
    std::uint8_t byte = 0;  // the read's target: it lives as long as the request may
    bool readPending = false;
};

namespace {

BYTE parityOf(Parity parity) {
    switch (parity) {
        case Parity::Even:
            return EVENPARITY;
        case Parity::Odd:
            return ODDPARITY;
        case Parity::None:
            break;
    }
    return NOPARITY;
}

// "COM12" and any other device name in the system's device namespace, where every COM port is
// reached (the plain name works for COM1..COM9 only).
std::wstring devicePath(const QString& device) {
    const QString path =
        device.startsWith(QStringLiteral("\\\\.\\")) ? device : QStringLiteral("\\\\.\\") + device;
    return path.toStdWString();
}

}  // namespace

WindowsSerialPort::WindowsSerialPort(DeviceMap devices) : devices_(std::move(devices)) {}

WindowsSerialPort::~WindowsSerialPort() {
    close();
}

bool WindowsSerialPort::isOpen() const {
    return handles_ != nullptr;
}

bool WindowsSerialPort::open(const std::string& deviceName, const LineSettings& settings) {
    failure_ = OpenFailure::Other;
    if (handles_) {
        return false;
    }
    const QString device = devices_.resolve(deviceName);
    if (device.isEmpty()) {
        failure_ = OpenFailure::NotFound;
        return false;
    }
    const HANDLE h = ::CreateFileW(devicePath(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        failure_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND     ? OpenFailure::NotFound
                   : error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? OpenFailure::InUse
                                                                                      : OpenFailure::Other;
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(h, &dcb)) {
        ::CloseHandle(h);  // no serial device
        return false;
    }
    // The line settings, raw bytes and the parity check; flow control, handshake lines and special
    // characters keep what the driver reported. Whether it takes them is not judged: the port
    // counts as open once the device is.
    dcb.BaudRate = static_cast<DWORD>(settings.baudRate);
    dcb.ByteSize = static_cast<BYTE>(settings.dataBits == 7 ? 7 : 8);
    dcb.Parity = parityOf(settings.parity);
    dcb.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = TRUE;
    ::SetCommState(h, &dcb);
    ::SetCommMask(h, 0);

    auto handles = std::make_unique<Handles>();
    handles->device = h;
    handles->read.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handles->write.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (handles->read.hEvent == nullptr || handles->write.hEvent == nullptr) {
        handles_ = std::move(handles);
        close();
        return false;
    }
    handles_ = std::move(handles);
    failure_ = OpenFailure::None;
    opened_ = device;
    kept_.reset();
    return true;
}

void WindowsSerialPort::close() {
    if (!handles_) {
        return;
    }
    Handles& h = *handles_;
    if (h.readPending) {
        // The request writes into `h.byte`: it has to be over before that memory goes.
        DWORD n = 0;
        ::CancelIoEx(h.device, &h.read);
        ::GetOverlappedResult(h.device, &h.read, &n, TRUE);
    }
    ::CloseHandle(h.device);
    for (HANDLE event : {h.read.hEvent, h.write.hEvent}) {
        if (event != nullptr) {
            ::CloseHandle(event);
        }
    }
    handles_.reset();
    kept_.reset();
}

void WindowsSerialPort::discardTransmit() {
    if (handles_) {
        ::PurgeComm(handles_->device, PURGE_TXCLEAR);
    }
}

bool WindowsSerialPort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    if (!handles_) {
        return false;
    }
    Handles& h = *handles_;
    const auto size = static_cast<DWORD>(bytes.size());
    ::ResetEvent(h.write.hEvent);
    h.write.Offset = h.write.OffsetHigh = 0;
    DWORD n = 0;
    if (::WriteFile(h.device, bytes.data(), size, &n, &h.write)) {
        return n == size;  // done at once
    }
    if (::GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    if (::WaitForSingleObject(h.write.hEvent, waitMs) != WAIT_OBJECT_0) {
        // Not done in time: the request is taken back before its buffer is given up.
        ::CancelIoEx(h.device, &h.write);
        ::GetOverlappedResult(h.device, &h.write, &n, TRUE);
        return false;
    }
    return ::GetOverlappedResult(h.device, &h.write, &n, FALSE) && n == size;
}

ByteResult WindowsSerialPort::readByte(std::uint32_t waitMs) {
    if (!handles_) {
        return {ByteStatus::Failed, 0};
    }
    if (kept_) {
        const std::uint8_t byte = *kept_;
        kept_.reset();
        return {ByteStatus::Byte, byte};
    }
    Handles& h = *handles_;
    DWORD n = 0;
    if (!h.readPending) {
        ::ResetEvent(h.read.hEvent);
        h.read.Offset = h.read.OffsetHigh = 0;
        if (::ReadFile(h.device, &h.byte, 1, &n, &h.read)) {
            return n == 1 ? ByteResult{ByteStatus::Byte, h.byte} : ByteResult{ByteStatus::Empty, 0};
        }
        if (::GetLastError() != ERROR_IO_PENDING) {
            return {ByteStatus::Failed, 0};  // the device went away or failed
        }
        h.readPending = true;
    }
    const DWORD waited = ::WaitForSingleObject(h.read.hEvent, waitMs);
    if (waited == WAIT_TIMEOUT) {
        // Nothing may be delivered after this call: the request is cancelled, and a byte it brought
        // in the meantime is kept for the next call.
        ::CancelIoEx(h.device, &h.read);
        const BOOL done = ::GetOverlappedResult(h.device, &h.read, &n, TRUE);
        h.readPending = false;
        if (done && n == 1) {
            kept_ = h.byte;
        }
        return {ByteStatus::Expired, 0};
    }
    h.readPending = false;
    if (waited != WAIT_OBJECT_0 || !::GetOverlappedResult(h.device, &h.read, &n, FALSE)) {
        return {ByteStatus::Failed, 0};
    }
    return n == 1 ? ByteResult{ByteStatus::Byte, h.byte} : ByteResult{ByteStatus::Empty, 0};
}

}  // namespace axiora

#endif
