#!/usr/bin/env bash
# Start-up of the program to its first shown window, and its memory then: the built program is started
# on the in-process simulated module under a virtual X server (Xvfb, no window manager), the time
# from its start until its main window is viewable is taken, then its resident memory once it has
# settled; the program is then ended. Each run uses a fresh profile.
#   bench/startup.sh                                   5 runs of build/release/bin/axiora
#   bench/startup.sh build/debug/bin/axiora 10         10 runs of another build
#   bench/startup.sh --smoke                           1 run (CI)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=5
if [ "${1:-}" = "--smoke" ]; then
  runs=1
  shift
fi
program="${1:-build/release/bin/axiora}"
runs="${2:-$runs}"
if [ ! -x "$program" ]; then
  echo "startup: $program is not built" >&2
  exit 1
fi

work="$(mktemp -d)"
display=":$((100 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 200); do
  if xwininfo -display "$display" -root >/dev/null 2>&1; then break; fi
  sleep 0.01
done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The first viewable top-level window of the program's title ("... - Motara").
window_shown() {
  local id
  for id in $(xwininfo -display "$display" -root -tree 2>/dev/null | awk '/Motara"/ {print $1}'); do
    if xwininfo -display "$display" -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
      return 0
    fi
  done
  return 1
}

total=0
for run in $(seq "$runs"); do
  mkdir -p "$work/home$run"
  start=$(now_ms)
  HOME="$work/home$run" XDG_CONFIG_HOME="$work/home$run/.config" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    "$program" --simulate >"$work/program$run.log" 2>&1 &
  pid=$!
  shown=""
  while [ $(( $(now_ms) - start )) -lt 20000 ]; do
    if window_shown; then shown=$(( $(now_ms) - start )); break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
  done
  if [ -z "$shown" ]; then
    echo "startup: run $run: no window within 20 s" >&2
    cat "$work/program$run.log" >&2
    exit 1
  fi
  sleep 1
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  total=$(( total + shown ))
  echo "run $run: first window shown after $shown ms; resident memory 1 s later $rss KiB"
done
echo "mean: $(( total / runs )) ms to the first shown window over $runs runs"
