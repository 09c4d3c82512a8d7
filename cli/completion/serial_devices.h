// The piece of bash every completion of the package shares: the serial devices there are, offered
// for a device argument. USB adapters and ACM modems are listed as they come and go; of the 32 ttyS
// nodes the kernel makes, only the UARTs it found (a type other than 0); pseudo-terminals only when
// asked for by their folder, as a simulator's is given; anything else typed completes as a path.
#pragma once

#include <string>

namespace axiora::cli {

// Defines _axiora_serial_devices, which fills COMPREPLY for the word in $cur. The folders it looks
// in are $_axiora_dev and $_axiora_sys (/dev and /sys unless set).
std::string serialDevicesFunction();

}  // namespace axiora::cli
