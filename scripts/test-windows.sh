#!/usr/bin/env bash
# The core on Windows: the windows preset cross-compiles the core, the simulator's core and their
# tests with MinGW-w64 and runs the tests under Wine (the Qt side is not built: Debian has no Qt for
# MinGW). Installs the cross compiler, Wine and GoogleTest's sources when missing.
#   scripts/test-windows.sh                 build and run every core test
#   scripts/test-windows.sh -R document     extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 googletest

# Wine keeps its Windows folder in a prefix of this build's own; its server is ended when the run
# ends, so that nothing of it stays behind.
export WINEPREFIX="$PWD/build/windows/wine"
export WINEDEBUG=-all
mkdir -p build/windows
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The first start lays out the prefix (some seconds); once, before the tests run in parallel.
"$wine" cmd /c exit >/dev/null 2>&1 || true

cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows "$@"
