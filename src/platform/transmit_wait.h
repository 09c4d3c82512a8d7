// Waiting for a request to leave for the line, on Unix: a serial write completes, on the system the
// program was made for, once its bytes are sent, and the reader's wait for the reply must not start
// while the request is still going out (a 64-byte data phase takes 135 ms at 9600 baud, longer than
// an ACK is waited for). The system's transmit queue of the terminal is waited out, a sleep at a time
// as long as the queued bytes take on the line; a pseudo-terminal has none.
#pragma once

#include <chrono>
#include <cstdint>

#include "interfaces/serial_port.h"

namespace axiora {

// One character on the line: start bit, data bits, parity bit, stop bits.
std::chrono::nanoseconds characterTime(const LineSettings& settings);

#if defined(__unix__) || defined(__APPLE__)
// True once the transmit queue of terminal `fd` is empty; false if it is not by the deadline.
bool waitUntilSent(int fd, std::chrono::nanoseconds character,
                   std::chrono::steady_clock::time_point deadline);
#endif

}  // namespace axiora
