// The system device a port number names until the profile maps it elsewhere: on Windows "COM1" ..
// "COM4" are device names themselves; other systems name the first serial ports /dev/ttyS0 ..
// /dev/ttyS3.
#pragma once

#include <string>

namespace axiora {

// The default device of port index 0..3; empty for an index outside it.
std::string defaultSerialDevice(int portIndex);

}  // namespace axiora
