#!/usr/bin/env bash
# Runs axiora.exe under Wine on the X display it is given (xvfb-run) and works it from the keyboard
# as a user would: Online Model Set (Ctrl+M), "Read Information", the message, "OK"; then both
# axes ticked in "Mon Axis" and "Mon On"; the program monitors for SECONDS while its trace file
# records every exchange; a screenshot of the window (X window dump) is taken at the end.
#   scripts/windows-gui-monitor.sh APP_FOLDER TRACE_FILE SCREENSHOT SECONDS
set -euo pipefail

app=$1
trace=$2
screenshot=$3
seconds=$4
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

"$wine" "$app/axiora.exe" --trace-file "$trace" >/dev/null 2>&1 &

# The id of the shown window whose title starts with NAME, once there (within SECONDS).
window() {
  local i id
  for i in $(seq $(($2 * 10))); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "windows-gui-monitor: no window \"$1\" within $2 s" >&2
  return 1
}
# Keys to a window (there is no window manager to give it the focus).
keys() {
  xdotool windowfocus --sync "$1"
  shift
  xdotool key --delay 100 "$@"
}
# Until the window is gone (a dialog that was answered).
gone() {
  local i
  for i in $(seq 100); do
    xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "windows-gui-monitor: \"$1\" is still open" >&2
  return 1
}

main=$(window "Untitled - Axiora" 60)
# The main window's focus starts on "Mon On".
keys "$main" ctrl+m
dialog=$(window "Online Model Set" 20)
# From the path ("TA10, TA20": direct) to "Read Information".
keys "$dialog" Tab space
message=$(window "Motara" 20)
keys "$message" Return
gone "Motara"
# The focus is on "CANCEL"; one back is "OK".
keys "$dialog" shift+Tab space
gone "Online Model Set"
# Back from "Mon On": "Y", then "X"; forward again to "Mon On".
keys "$main" shift+Tab space shift+Tab space Tab Tab space
sleep "$seconds"
xwd -id "$main" -silent -out "$screenshot"
