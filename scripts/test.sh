#!/usr/bin/env bash
# Installs what is missing, builds with the given preset (default: debug) and runs every test.
#   scripts/test.sh            debug build, all tests
#   scripts/test.sh asan       address + undefined-behaviour sanitizers
#   scripts/test.sh debug -R SerialLink    extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
shift || true

bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
