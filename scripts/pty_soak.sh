#!/usr/bin/env bash
# The real-time soak, which CI does not run: monitoring of both axes over a pseudo-terminal served by
# the simulated module, a tick every 200 ms, on each path; prints ticks, CPU time and resident memory.
#   scripts/pty_soak.sh          30 s a path
#   scripts/pty_soak.sh 3600     an hour a path
set -euo pipefail
cd "$(dirname "$0")/.."

export AXIORA_SOAK_SECONDS="${1:-30}"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target unplug_test
QT_QPA_PLATFORM=offscreen build/release/tests/unplug_test --gtest_also_run_disabled_tests \
  --gtest_filter='*RealTimeSoak*' | grep -E 'pty soak|OK|FAILED'
