#!/usr/bin/env bash
# Installs what is missing, builds the program and its simulator (release preset, nothing of the test
# tree) and starts the program on its built-in simulated module.
#   scripts/run.sh                 the window, until it is closed
#   scripts/run.sh --smoke         quits with status 0 once the main window is shown (CI runs this)
#   scripts/run.sh file.pls        further arguments go to the program
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target axiora axiora-sim axiora-cli

exec build/release/bin/axiora --simulate "$@"
