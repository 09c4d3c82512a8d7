#!/usr/bin/env bash
# Start-up of the program to its first shown window, and its memory then. The script starts an X
# server of its own (Xvfb, no window manager, on a display number the server picks as free), and for
# each run bench/first_window starts the built program on the in-process simulated module with a
# fresh profile and takes the moment the server reports the first top-level window mapped (its
# MapNotify event: the main window, as the program shows no other first), then the program's resident
# memory one second later, and ends it.
#   bench/startup.sh                                   5 runs of build/release/bin/axiora
#   bench/startup.sh build/debug/bin/axiora 10         10 runs of another build
#   bench/startup.sh --smoke                           1 run (CI)
# Prints one line per run and the mean; the helper is build/<preset>/bench/first_window beside the
# program's build.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
if [ "${1:-}" = "--smoke" ]; then
  runs=1
  shift
fi
program="${1:-build/release/bin/axiora}"
runs="${2:-$runs}"
helper="$(dirname "$program")/../bench/first_window"
for needed in "$program" "$helper"; do
  if [ ! -x "$needed" ]; then
    echo "startup: $needed is not built" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server writes its display number to the descriptor it is given once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 500); do
  if [ -s "$work/display" ]; then break; fi
  if ! kill -0 "$xvfb" 2>/dev/null; then break; fi
  sleep 0.01
done
if [ ! -s "$work/display" ]; then
  echo "startup: the X server did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
display=":$(head -1 "$work/display")"

total=0
for run in $(seq "$runs"); do
  home="$work/home$run"
  mkdir -p "$home"
  if ! result=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    "$helper" "$program" --simulate 2>"$work/run$run.log"); then
    echo "startup: run $run:" >&2
    cat "$work/run$run.log" >&2
    exit 1
  fi
  read -r shown rss title <<<"$result"
  total=$(awk -v t="$total" -v s="$shown" 'BEGIN { print t + s }')
  echo "run $run: first window (\"$title\") mapped after $shown ms; resident memory 1 s later $rss KiB"
done
echo "mean: $(awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.1f", t / n }') ms to the first mapped window over $runs runs"
