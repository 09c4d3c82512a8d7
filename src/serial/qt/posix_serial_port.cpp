#include "serial/qt/posix_serial_port.h"

#if defined(__unix__) || defined(__APPLE__)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "serial/qt/event_pump.h"
#include "serial/qt/transmit_wait.h"

namespace axiora {
namespace {

using Clock = std::chrono::steady_clock;

speed_t speedOf(int baud) {
    switch (baud) {
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

// Raw bytes with the link's settings, no flow control, no translation. Reads never block in the
// driver (the device is non-blocking: every wait is the port's own); with at least one byte asked
// for, a read with nothing received fails with EAGAIN, and only a device that has gone reads 0.
void applySettings(termios& tio, const LineSettings& settings) {
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
    tio.c_cflag |= settings.dataBits == 7 ? CS7 : CS8;
    if (settings.stopBits == 2) {
        tio.c_cflag |= CSTOPB;
    }
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | IGNPAR | PARMRK | INPCK);
    if (settings.parity == Parity::None) {
        tio.c_iflag |= IGNPAR;
    } else {
        tio.c_cflag |= PARENB;
        if (settings.parity == Parity::Odd) {
            tio.c_cflag |= PARODD;
        }
        tio.c_iflag |= INPCK;
    }
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (const speed_t speed = speedOf(settings.baudRate); speed != B0) {
        ::cfsetispeed(&tio, speed);
        ::cfsetospeed(&tio, speed);
    }
}

// Whether a UUCP lock file ("LCK..ttyS0", "LCK..pts_3") names another process that is alive.
bool lockedByAnotherProgram(const std::string& device) {
    std::string name = device.starts_with("/dev/") ? device.substr(5) : device;
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    for (const char* folder : {"/var/lock/", "/run/lock/"}) {
        const int fd = ::open((folder + ("LCK.." + name)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        char text[32] = {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        // The owner's process id, as text (an old binary one is not told apart from noise).
        const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        if (pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) {
            return true;
        }
    }
    return false;
}

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// One step of a wait: what is left of it, but no longer than the event pump's slice.
int stepMs(Clock::time_point deadline) {
    return std::min(remainingMs(deadline), static_cast<int>(EventPump::kSliceMs));
}

}  // namespace

PosixSerialPort::PosixSerialPort(DeviceMap devices) : devices_(std::move(devices)) {}

PosixSerialPort::~PosixSerialPort() {
    close();
}

std::string PosixSerialPort::shownName(const std::string& deviceName) const {
    return devices_.overridePath().isEmpty() ? deviceName : devices_.overridePath().toStdString();
}

bool PosixSerialPort::open(const std::string& deviceName, const LineSettings& settings) {
    failure_ = OpenFailure::Other;
    if (fd_ >= 0) {
        return false;
    }
    const QString device = devices_.resolve(deviceName);
    if (device.isEmpty()) {
        failure_ = OpenFailure::NotFound;
        return false;
    }
    const std::string path = device.toStdString();
    if (lockedByAnotherProgram(path)) {
        failure_ = OpenFailure::InUse;
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // An exclusive terminal another program holds refuses with EBUSY, a device the user may not
        // open with EACCES: two different remedies, so two different reasons.
        failure_ = errno == ENOENT || errno == ENXIO || errno == ENODEV ? OpenFailure::NotFound
                   : errno == EBUSY                                     ? OpenFailure::InUse
                   : errno == EACCES || errno == EPERM                  ? OpenFailure::PermissionDenied
                                                                        : OpenFailure::Other;
        return false;
    }
    termios tio{};
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (held || ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);  // another program has it, or it is no terminal
        failure_ = held ? OpenFailure::InUse : OpenFailure::Other;
        return false;
    }
    failure_ = OpenFailure::None;
    ::ioctl(fd, TIOCEXCL);
    saved_ = tio;
    applySettings(tio, settings);
    // Whether the driver takes each setting is not judged: the port counts as open once the device is.
    ::tcsetattr(fd, TCSANOW, &tio);
    fd_ = fd;
    opened_ = device;
    character_ = characterTime(settings);
    head_ = tail_ = 0;
    return true;
}

void PosixSerialPort::close() {
    if (fd_ < 0) {
        return;
    }
    ::tcsetattr(fd_, TCSANOW, &saved_);
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);  // releases the flock too
    fd_ = -1;
    head_ = tail_ = 0;
}

void PosixSerialPort::discardTransmit() {
    if (fd_ >= 0) {
        ::tcflush(fd_, TCOFLUSH);
    }
}

bool PosixSerialPort::write(std::span<const std::uint8_t> bytes, std::uint32_t waitMs) {
    if (fd_ < 0) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        // The system's queue is full: wait for room within the write's time.
        pollfd room{fd_, POLLOUT, 0};
        const int ready = ::poll(&room, 1, stepMs(deadline));
        if (ready == 0 && Clock::now() < deadline) {
            EventPump::pump();
            continue;
        }
        if (ready == 0 || (ready > 0 && (room.revents & POLLOUT) == 0)) {
            return false;
        }
    }
    return waitUntilSent(fd_, character_, deadline);
}

bool PosixSerialPort::takeReceived() {
    if (head_ == tail_) {
        head_ = tail_ = 0;
    }
    if (tail_ == received_.size()) {
        return true;  // the queue's head is full; the rest waits in the system
    }
    for (;;) {
        const ssize_t n = ::read(fd_, received_.data() + tail_, received_.size() - tail_);
        if (n > 0) {
            tail_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Nothing yet; or the device is gone (end of file, or an error such as EIO).
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

ByteResult PosixSerialPort::readByte(std::uint32_t waitMs) {
    if (fd_ < 0) {
        return {ByteStatus::Failed, 0};
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    const std::size_t awaited = std::exchange(awaited_, 0);
    if (head_ == tail_ && awaited > 1 && character_.count() > 0) {
        // None of the bytes the reply still needs is here: the last of them cannot be here before all
        // but one more character times have passed, so they are let gather until then.
        if (!takeReceived()) {
            return {ByteStatus::Failed, 0};
        }
        if (head_ == tail_) {
            const auto gathering = character_ * static_cast<std::int64_t>(awaited - 1);
            const Clock::time_point gathered = std::min(Clock::now() + gathering, deadline);
            // In steps, the event loop running between them.
            for (Clock::time_point now = Clock::now(); now < gathered; now = Clock::now()) {
                std::this_thread::sleep_for(std::min<Clock::duration>(
                    gathered - now, std::chrono::milliseconds(EventPump::kSliceMs)));
                EventPump::pump();
            }
        }
    }
    for (;;) {
        if (head_ < tail_) {
            return {ByteStatus::Byte, received_[head_++]};
        }
        // The wait returns at once when bytes are already waiting: no read is tried before it, a
        // reply that comes byte by byte costs one wait and one read a byte.
        pollfd input{fd_, POLLIN, 0};
        const int ready = ::poll(&input, 1, stepMs(deadline));
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {ByteStatus::Failed, 0};
        }
        if (ready == 0) {
            if (Clock::now() >= deadline) {
                return {ByteStatus::Expired, 0};
            }
            EventPump::pump();
            continue;
        }
        if (!takeReceived()) {
            return {ByteStatus::Failed, 0};  // the device went away
        }
        // A reply that keeps coming byte by byte never lets a wait run out: the loop runs here too.
        EventPump::pump();
        if (head_ == tail_ && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return {ByteStatus::Failed, 0};  // it went away, and nothing is left of it
        }
    }
}

}  // namespace axiora

#endif
