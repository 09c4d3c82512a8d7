// The bash completion of axiora-cli, written from the parser's own tables (commands, options and
// which command takes which), the item names and the operation commands' button texts, so that it
// offers exactly what the command line accepts.
#pragma once

#include <string>

namespace axiora::cli {

std::string bashCompletion();

}  // namespace axiora::cli
