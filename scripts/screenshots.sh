#!/usr/bin/env bash
# The screenshots of docs/ as the code draws them: the test of the whole program on its simulated
# module (tests/app/qt/simulated_program_qtest.cpp) grabs the main window while both axes move, the
# trend window and Compare with Module, each into the file its variable names.
#   scripts/screenshots.sh           draws them and puts them in docs/
#   scripts/screenshots.sh --check   draws them afresh and fails when a committed one differs
# The windows are drawn on Qt's offscreen platform at a scale of 1 and 96 dpi, with the fonts that
# scripts/install-deps.sh installs, and run on the virtual clock: the same code draws the same pixels
# on every run on one machine. They are compared by their pixels (tests/support/image_compare), not
# by the PNG files' bytes, so that another zlib packing the same picture is no difference.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: scripts/screenshots.sh [--check]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j4 --target simulated_program_qtest image_compare

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots=(screenshot trend compare)
env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI -u DISPLAY \
  TZ=UTC QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=96 \
  AXIORA_SCREENSHOT="$work/screenshot.png" AXIORA_TREND_SCREENSHOT="$work/trend.png" \
  AXIORA_COMPARE_SCREENSHOT="$work/compare.png" \
  build/debug/tests/simulated_program_qtest >"$work/test.log" 2>&1 || {
    cat "$work/test.log" >&2
    echo "screenshots: the program's test failed, so nothing was drawn" >&2
    exit 1
  }

status=0
for shot in "${shots[@]}"; do
  drawn="$work/$shot.png"
  [ -s "$drawn" ] || { echo "screenshots: docs/$shot.png was not drawn" >&2; exit 1; }
  if [ "$check" -eq 1 ]; then
    if ! difference=$(build/debug/tests/support/image_compare "docs/$shot.png" "$drawn"); then
      echo "screenshots: docs/$shot.png is not what the code draws (${difference:-unreadable});" \
           "run scripts/screenshots.sh and commit it" >&2
      status=1
    fi
  else
    cp "$drawn" "docs/$shot.png"
    echo "docs/$shot.png"
  fi
done
exit "$status"
