#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for a bounded time on its seed corpus.
#   scripts/fuzz.sh            60 seconds per target
#   scripts/fuzz.sh 30         30 seconds per target (what CI runs)
#   scripts/fuzz.sh 300 exchanges_fuzz     one target only
# Inputs grow up to 4096 bytes or the longest seed.
# New inputs the fuzzer finds go to build/fuzz/corpus/<name>/ (the seeds in fuzz/corpus/ stay as they
# are); a crash is written to build/fuzz/artifacts/ and fails the script. The last line of each run,
# "Done N runs in S second(s)", is the figure docs/reliability.md reports.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

mkdir -p build/fuzz/artifacts
status=0
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  work="build/fuzz/corpus/$name"
  mkdir -p "$work"
  log="build/fuzz/$target.log"
  echo "== $target: $seconds s"
  if build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/"$target"- \
      "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    grep -E '^Done [0-9]+ runs' "$log" || true
    grep -E '^stat::peak_rss_mb' "$log" || true
    echo "   corpus now $(find "$work" "fuzz/corpus/$name" -type f | wc -l) inputs"
  else
    echo "   FAILED: see $log and build/fuzz/artifacts/"
    grep -E 'ERROR|broken|SUMMARY' "$log" | head -5 || true
    status=1
  fi
done
exit $status
