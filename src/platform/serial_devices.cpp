/*
 * Converts between port indexes and names by character arithmetic alone; whether such a port
 * exists is not asked.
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

std::optional<int> comPortIndex(std::string_view name) {
    // The length is tested first, so the indexing stays inside `name`; "com3" gives 2.
    if (name.size() != 4 || (name[0] != 'C' && name[0] != 'c') || (name[1] != 'O' && name[1] != 'o') ||
        (name[2] != 'M' && name[2] != 'm') || name[3] < '1' || name[3] > '0' + kComPortCount) {
        return std::nullopt;
    }
    return name[3] - '1';
}

}  // namespace axiora
