// The bash completions of the program (axiora) and of the simulator (axiora-sim), written from the
// simulator's option table, which both take: its options and the values of those with a few.
#pragma once

#include <string>

namespace axiora::cli {

std::string simCompletion();
std::string programCompletion();

}  // namespace axiora::cli
