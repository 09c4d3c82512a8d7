#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ -x build/release/bin/axiora ]; then
  exec build/release/bin/axiora --simulate "$@"
fi
# The windows are not built yet: show that the core answers by running its smoke test.
ctest --preset release -R Smoke
