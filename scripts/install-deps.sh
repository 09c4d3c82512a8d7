#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test Axiora.
# Runs as root, or through sudo for a user; installs only the packages that are missing.
#   scripts/install-deps.sh                 what the presets and the package need
#   scripts/install-deps.sh PACKAGE...      those, and the packages named (the Windows and the
#                                           package checks name theirs)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-14 libclang-rt-14-dev x11-utils libxcb1-dev
  fonts-dejavu-core fonts-nanum-coding
  help2man dpkg-dev
  poppler-utils
  ser2net
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
