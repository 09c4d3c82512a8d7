// A stand-in for a UART's transmit queue, for benchmarks on a pseudo-terminal. A pseudo-terminal
// takes the bytes a program writes at once, where a UART sends them one character time after the
// other, and a program that waits for its request to be sent (as a serial write completes on the
// line) would not wait at all. Preloaded into a program (LD_PRELOAD), this keeps, for each terminal
// written to, the moment its last byte would have left at the terminal's speed and character size,
// answers TIOCOUTQ with the bytes still to go, empties that queue on a flush of the output and makes
// tcdrain wait for it. Every other call goes to the system unchanged.
#include <dlfcn.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <mutex>

namespace {

constexpr int kTrackedDescriptors = 4096;

struct Queue {
    std::int64_t doneNs = 0;       // when the last byte written so far has left
    std::int64_t characterNs = 0;  // 0: not a terminal written to
};

Queue queues[kTrackedDescriptors];
std::mutex queuesLock;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int baudOf(speed_t speed) {
    switch (speed) {
        case B300:
            return 300;
        case B600:
            return 600;
        case B1200:
            return 1200;
        case B2400:
            return 2400;
        case B4800:
            return 4800;
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        default:
            return 0;
    }
}

// Start bit, data bits, parity bit, stop bits.
std::int64_t characterNsOf(const termios& tio) {
    const int baud = baudOf(cfgetospeed(&tio));
    if (baud == 0) {
        return 0;
    }
    int dataBits = 8;
    switch (tio.c_cflag & CSIZE) {
        case CS5:
            dataBits = 5;
            break;
        case CS6:
            dataBits = 6;
            break;
        case CS7:
            dataBits = 7;
            break;
        default:
            break;
    }
    const int bits =
        1 + dataBits + ((tio.c_cflag & PARENB) != 0 ? 1 : 0) + ((tio.c_cflag & CSTOPB) != 0 ? 2 : 1);
    return static_cast<std::int64_t>(std::llround(bits * 1e9 / baud));
}

bool tracked(int fd) {
    return fd >= 0 && fd < kTrackedDescriptors;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto system = next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t written = system(fd, buffer, count);
    const int writeError = errno;  // what the caller may look at; the look at the terminal keeps it
    termios tio{};
    if (written > 0 && tracked(fd) && tcgetattr(fd, &tio) == 0) {
        const std::int64_t characterNs = characterNsOf(tio);
        const std::int64_t now = nowNs();
        const std::lock_guard<std::mutex> hold(queuesLock);
        Queue& queue = queues[fd];
        queue.characterNs = characterNs;
        queue.doneNs = std::max(queue.doneNs, now) + written * characterNs;
    }
    errno = writeError;
    return written;
}

int ioctl(int fd, unsigned long request, ...) {
    static const auto system = next<int (*)(int, unsigned long, ...)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (request == TIOCOUTQ && tracked(fd) && argument != nullptr) {
        const std::lock_guard<std::mutex> hold(queuesLock);
        const Queue& queue = queues[fd];
        if (queue.characterNs > 0) {
            const std::int64_t left = queue.doneNs - nowNs();
            *static_cast<int*>(argument) =
                left > 0 ? static_cast<int>((left + queue.characterNs - 1) / queue.characterNs) : 0;
            return 0;
        }
    }
    return system(fd, request, argument);
}

int tcflush(int fd, int queueSelector) {
    static const auto system = next<int (*)(int, int)>("tcflush");
    if ((queueSelector == TCOFLUSH || queueSelector == TCIOFLUSH) && tracked(fd)) {
        const std::lock_guard<std::mutex> hold(queuesLock);
        queues[fd].doneNs = 0;
    }
    return system(fd, queueSelector);
}

int tcdrain(int fd) {
    static const auto system = next<int (*)(int)>("tcdrain");
    if (tracked(fd)) {
        std::int64_t done = 0;
        {
            const std::lock_guard<std::mutex> hold(queuesLock);
            done = queues[fd].doneNs;
        }
        if (done > nowNs()) {
            const timespec until{static_cast<time_t>(done / 1000000000),
                                 static_cast<long>(done % 1000000000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        }
    }
    return system(fd);
}

// Lets a program see that the stand-in is in place.
int axiora_uart_shim_loaded() {
    return 1;
}
}
