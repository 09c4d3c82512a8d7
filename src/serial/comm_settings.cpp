/*
 * Maps the setting indices to a device name and to the port's line settings.
 */
#include "serial/comm_settings.h"

namespace axiora {

std::string deviceNameFor(const CommSettings& settings) {
    return "COM" + std::to_string(settings.portIndex + 1);
}

LineSettings lineSettingsFor(const CommSettings& settings) {
    LineSettings line;
    // Each index step doubles the rate: 300 << 5 is 300 * 32 = 9600.
    line.baudRate = 300 << settings.baudIndex;
    line.dataBits = settings.dataBits == 0 ? 7 : 8;
    switch (settings.parityIndex) {
        case 1:
            line.parity = Parity::Even;
            break;
        case 2:
            line.parity = Parity::Odd;
            break;
        // Any index other than 1 and 2 means no parity.
        default:
            line.parity = Parity::None;
            break;
    }
    line.stopBits = settings.stopBits == 0 ? 1 : 2;
    return line;
}

}  // namespace axiora
