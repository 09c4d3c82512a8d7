// The version of the JSON the tool prints (docs/cli-json.md): every object it prints at the top level
// carries it as "version", and it grows only when a field changes its meaning or goes away.
#pragma once

namespace axiora::cli {

inline constexpr int kJsonVersion = 1;

}  // namespace axiora::cli
