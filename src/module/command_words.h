// The operation commands by the code they send, for the communication log: "AST" for "B4", and the
// names of every button that sends a code shared by several ("INC+ INC-" for "B7", the four jogs with
// "start" or "stop").
#pragma once

#include <string>
#include <string_view>

namespace axiora {

// Empty for a code no command sends.
std::string commandNamesOfCode(std::string_view code);

}  // namespace axiora
