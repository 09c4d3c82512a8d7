// The help of axiora-cli: the whole syntax, or one command's (its lines, the connection options
// where it talks to a module, the items where it takes them, and the exit statuses).
#pragma once

#include <string>

#include "arguments.h"

namespace axiora::cli {

std::string usageText();
std::string commandHelp(Subcommand command);

}  // namespace axiora::cli
