// The version of the programs (axiora, axiora-cli, axiora-sim): the About box shows it and each
// program's --version prints it.
#pragma once

#include <string>
#include <string_view>

namespace axiora {

std::string_view programVersion();

// The line --version prints: the program's name and the version, "axiora-cli 0.1.0".
std::string versionLine(std::string_view program);

}  // namespace axiora
