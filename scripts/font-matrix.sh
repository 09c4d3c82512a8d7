#!/usr/bin/env bash
# Runs the Qt tests (the widget and printing tests: the ones that measure texts; the core's tests see
# no font) under several sets of installed fonts, so that no result rests on which fonts a machine
# happens to have. Each set
# is a fontconfig configuration that sees only some font folders: the fonts scripts/install-deps.sh
# installs, alone and with the faces that other packages commonly bring (Noto Mono, DejaVu), and
# machines without the Hangul print face.
#   scripts/font-matrix.sh            the debug build's tests
#   scripts/font-matrix.sh asan       another preset's
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
bash scripts/install-deps.sh
# The extra faces of the check itself; the program does not need them.
if ! dpkg-query -W -f='${Status}' fonts-noto-mono 2>/dev/null | grep -q 'install ok installed'; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends fonts-noto-mono
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

fonts=/usr/share/fonts/truetype
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

sets=(
  "nanum"
  "nanum dejavu"
  "nanum noto"
  "nanum dejavu noto"
  "dejavu"
  "noto"
  "dejavu noto"
)
status=0
for set in "${sets[@]}"; do
  name="${set// /+}"
  conf="$work/$name.conf"
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    for folder in $set; do echo "  <dir>$fonts/$folder</dir>"; done
    echo "  <cachedir>$work/cache-$name</cachedir>"
    echo '</fontconfig>'
  } >"$conf"
  echo "== fonts: $set"
  if ! FONTCONFIG_FILE="$conf" ctest --preset "$preset" -R qtest --output-on-failure >"$work/$name.log" 2>&1; then
    status=1
    cat "$work/$name.log"
  fi
  grep -E 'tests passed|tests failed' "$work/$name.log" || true
done
exit $status
