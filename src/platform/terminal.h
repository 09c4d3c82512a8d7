// Whether a stream is an interactive terminal that a progress line may be redrawn on (carriage
// return and the erase-to-end-of-line sequence). A file, a pipe or the null device is not; on
// Windows only a console is, once it is switched to take those sequences.
#pragma once

#include <cstdio>

namespace axiora {

bool isTerminal(std::FILE* stream);

}  // namespace axiora
