// The group that owns a device file, for telling a user who may not open a serial device which
// group would let them: on Debian and its kind the serial devices belong to "dialout".
#pragma once

#include <optional>
#include <string>

namespace axiora {

// The name of the group owning `path`; none where the system has no such groups (Windows) or
// the file or its group cannot be found.
std::optional<std::string> deviceGroupName(const std::string& path);

}  // namespace axiora
