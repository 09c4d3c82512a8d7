/*
 * Turns a zero-based port index into a device name: index 0 gives COM1 or /dev/ttyS0.
 */
#include "platform/serial_devices.h"

namespace axiora {

std::string defaultSerialDevice(int portIndex) {
    if (portIndex < 0 || portIndex > 3) {
        return {};
    }
#ifdef _WIN32
    return "COM" + std::to_string(portIndex + 1);
#else
    return "/dev/ttyS" + std::to_string(portIndex);
#endif
}

}  // namespace axiora
