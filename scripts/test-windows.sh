#!/usr/bin/env bash
# Axiora as a Windows program: the windows preset cross-compiles the core, the program, its command
# line and the tests with MinGW-w64 against the Qt of scripts/build-qt-windows.sh (built once, then
# found in the cache), runs the tests under Wine, makes the zip and the installer and checks them
# under Wine against the simulator (scripts/windows-check.sh). Installs what is missing.
#   scripts/test-windows.sh                 all of it
#   scripts/test-windows.sh -R document     extra arguments go to ctest (the package checks run too)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 googletest nsis librsvg2-bin icoutils binutils \
  unzip xvfb xauth xdotool x11-apps imagemagick

AXIORA_WINDOWS_QT=$(bash scripts/build-qt-windows.sh | tail -n1)
export AXIORA_WINDOWS_QT

# Wine keeps its Windows folder in a prefix of this build's own; its server is ended when the run
# ends, so that nothing of it stays behind.
export WINEPREFIX="$PWD/build/windows/wine"
export WINEDEBUG=-all
mkdir -p build/windows
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# The first start lays out the prefix (some seconds); once, before the tests run in parallel, and
# its set-up processes are awaited.
"$wine" cmd /c exit >/dev/null 2>&1 || true
"$wineserver" -w

# Builds share the machine: AXIORA_JOBS parallel jobs (default 4).
jobs=${AXIORA_JOBS:-4}
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$jobs"
ctest --preset windows --parallel "$jobs" "$@"

# The packages, checked against the Linux simulator and command line.
cmake --build --preset windows --parallel "$jobs" --target package
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$jobs" --target axiora-sim axiora-cli
bash scripts/windows-check.sh build/windows build/release/bin
