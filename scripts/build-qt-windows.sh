#!/usr/bin/env bash
# Qt 6 for the windows preset: cross-builds, with Debian's MinGW-w64 (posix threads) and the host's
# Qt tools, the Qt modules the program uses (Core, Gui, Widgets, PrintSupport, SerialPort, Svg,
# Charts; release, shared) from Debian's own source packages of the host's Qt version, and installs
# them into a cache outside the clone. The cache is keyed by the Qt version and this script's hash,
# so a second run only finds it (seconds); a change of this script builds a new one.
#   scripts/build-qt-windows.sh            build when missing, then print the prefix
#   scripts/build-qt-windows.sh --print    print the prefix only if it is complete (status 1 if not)
#   AXIORA_QT_JOBS=N                       parallel jobs of the Qt build (default: the cores, at most 12)
set -euo pipefail
cd "$(dirname "$0")/.."

qt_version=6.4.2
script_hash=$(sha256sum "$0" | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/axiora
prefix=$cache_root/qt-windows-$qt_version-$script_hash
stamp=$prefix/.axiora-complete

if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi
if [ "${1:-}" = --print ]; then
  exit 1
fi

cores=$(nproc)
jobs=${AXIORA_QT_JOBS:-$((cores < 12 ? cores : 12))}

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools \
  ninja-build cmake dpkg-dev perl

# Debian's sources of the same suite the binaries come from: a deb-src twin of every Debian entry,
# added (as root, or through sudo) only when no deb-src entry is configured at all.
ensure_source_entries() {
  if grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local as_root=() f twins
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  mkdir -p "$cache_root"
  twins=$(mktemp "$cache_root/deb-src.XXXXXX")
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Only the Debian archive's entries (those signed with Debian's keyring).
    grep -q 'debian-archive-keyring' "$f" || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$twins"
    echo >>"$twins"
  done
  if [ -s "$twins" ]; then
    "${as_root[@]}" install -m 644 "$twins" /etc/apt/sources.list.d/axiora-deb-src.sources
  fi
  : >"$twins"
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$twins"
  fi
  if [ -s "$twins" ]; then
    "${as_root[@]}" install -m 644 "$twins" /etc/apt/sources.list.d/axiora-deb-src.list
  fi
  rm -f "$twins"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

# Unpacked sources are kept (keyed by version only): a change of this script rebuilds, not refetches.
src_root=$cache_root/qt-src-$qt_version
package_of() {
  if [ "$1" = qtbase ]; then echo qt6-base; else echo "qt6-${1#qt}"; fi
}
# Fetches one module's sources; status 1 (with apt's words on standard error) when the mirror
# does not serve them.
fetch_source() {
  local pkg
  pkg=$(package_of "$1")
  mkdir -p "$src_root"
  if compgen -G "$src_root/$pkg-$qt_version*/CMakeLists.txt" >/dev/null; then
    return 0
  fi
  ensure_source_entries
  if ! (cd "$src_root" && apt-get source -q "$pkg" >"$src_root/$pkg.fetch.log" 2>&1); then
    grep -E '^(E|W):' "$src_root/$pkg.fetch.log" >&2 || true
    return 1
  fi
  if ! compgen -G "$src_root/$pkg-$qt_version*/CMakeLists.txt" >/dev/null; then
    echo "build-qt-windows: $pkg's sources are not Qt $qt_version (see $src_root)" >&2
    exit 1
  fi
}
source_dir() {
  local pkg
  pkg=$(package_of "$1")
  dirname "$(compgen -G "$src_root/$pkg-$qt_version*/CMakeLists.txt" | head -n1)"
}

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case "$host_version" in
  "$qt_version"*) ;;
  *)
    echo "build-qt-windows: the host's Qt tools are $host_version, not $qt_version" >&2
    exit 1
    ;;
esac

# Qt Svg is optional: where the mirror does not serve its sources, the program's Windows build
# draws its icons from PNG renderings of the same SVG files instead.
fetch_source qtbase || exit 1
fetch_source qtserialport || exit 1
fetch_source qtcharts || exit 1
with_svg=yes
if ! fetch_source qtsvg; then
  with_svg=no
  echo "build-qt-windows: Qt Svg's sources are not available here; building without Qt Svg" >&2
fi

# An interrupted build goes on where it stopped (the build folder is kept until the end).
build_root=$cache_root/qt-windows-build-$script_hash
mkdir -p "$build_root" "$prefix/share/axiora"

# The toolchain lives in the prefix, so the Qt toolchain file that the program's build uses does
# not point back into a clone that may be gone.
toolchain=$prefix/share/axiora/mingw-w64-x86_64.cmake
cat >"$toolchain" <<'EOF'
# MinGW-w64 (posix threads) cross compiler for 64-bit Windows, as Debian ships it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

# Everything the program does not load is left out (Network stays: the device servers): no SQL,
# D-Bus, OpenGL or Vulkan, no
# JPEG, GIF or ICO plugins, no examples or tests of Qt's own; no tablet input (Debian's sources
# leave out the Wintab header it needs). The bundled third-party libraries
# (zlib, libpng, FreeType, HarfBuzz, PCRE2) are built in, so the DLLs need nothing else.
log=$build_root/build.log
echo "build-qt-windows: building Qt $qt_version for Windows into $prefix (log: $log)"
{
  cmake -G Ninja -S "$(source_dir qtbase)" -B "$build_root/qtbase" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_printsupport=ON -DFEATURE_testlib=ON \
    -DFEATURE_network=ON -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_zstd=OFF
  cmake --build "$build_root/qtbase" --parallel "$jobs"
  cmake --install "$build_root/qtbase"

  extra=(qtserialport qtcharts)
  [ "$with_svg" = yes ] && extra+=(qtsvg)
  for m in "${extra[@]}"; do
    cmake -G Ninja -S "$(source_dir $m)" -B "$build_root/$m" \
      -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    cmake --build "$build_root/$m" --parallel "$jobs"
    cmake --install "$build_root/$m"
  done
} >"$log" 2>&1 || {
  tail -n 60 "$log" >&2
  echo "build-qt-windows: the Qt build failed (whole log: $log)" >&2
  exit 1
}

# The licence texts of the Qt sources, for the packages that carry the DLLs.
mkdir -p "$prefix/share/axiora/licenses"
for text in LGPL-3.0-only GPL-2.0-only GPL-3.0-only; do
  cp "$(source_dir qtbase)/LICENSES/$text.txt" "$prefix/share/axiora/licenses/"
done
echo "$with_svg" >"$prefix/share/axiora/with-svg"

rm -rf "$build_root"
touch "$stamp"
echo "$prefix"
