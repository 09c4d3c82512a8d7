#!/usr/bin/env bash
# Proves the layer rule on a copy of the tree: includes that point upward in the core, upward on the
# Qt side, from the core into the Qt side, out of their folder with "../" or from an area's core file
# into the Qt folder beside it must fail to build, and
# includes that point downward must build (so that a failure is the rule's and not the probe's).
# Each probe is one source file put into a real folder of the copy and built on its own (its object
# file only), so the run costs a configure and a few compiles, not a build.
#   scripts/layer-probe.sh [work folder, default build/layer-probe]
set -euo pipefail
cd "$(dirname "$0")/.."

work=${1:-build/layer-probe}
tree="$work/tree"
build="$work/build"
rm -rf "$work"
mkdir -p "$tree"
# The tree as it stands (committed or not), without the build folders.
git ls-files -z --cached --others --exclude-standard -- CMakeLists.txt cmake src cli sim packaging docs LICENSE |
  xargs -0 cp --parents -t "$tree" 2>/dev/null || true

failures=0
fail() {
  echo "layer probe: $*" >&2
  failures=$((failures + 1))
}

# probe FILE INCLUDE...: a source in the copy that includes each INCLUDE.
probe() {
  local file=$1
  shift
  printf '#include "%s"\n' "$@" >"$tree/$file"
}

probe src/data/layer_probe_down.cpp resources/strings.h platform/file_replace.h
probe src/data/layer_probe_up.cpp records/model_selection.h
probe src/app/layer_probe_qt.cpp app/qt/main_frame.h
probe src/editors/qt/layer_probe_down.cpp transfer/qt/comm_item_dialog.h line/qt/dialog_line.h \
  widgets/qt/dialog_units.h editors/param_editor_logic.h
probe src/editors/qt/layer_probe_up.cpp app/qt/main_frame.h

configure() {
  cmake -S "$tree" -B "$build" -G Ninja -DAXIORA_WERROR=ON -DAXIORA_BUILD_TESTS=OFF -DAXIORA_BUILD_BENCH=OFF \
    >"$work/configure.log" 2>&1
}
if ! configure; then
  cat "$work/configure.log" >&2
  echo "layer probe: the copy does not configure" >&2
  exit 1
fi

# object LIBRARY FILE: the probe's object file in its library.
object() {
  echo "src/CMakeFiles/$1.dir/${2#src/}.o"
}

# builds LIBRARY FILE: the probe must compile.
builds() {
  if ! ninja -C "$build" "$(object "$1" "$2")" >"$work/out.log" 2>&1; then
    cat "$work/out.log" >&2
    fail "$2 includes downward and should build, but does not"
  else
    echo "builds, as it should: $2"
  fi
}

# refused LIBRARY FILE INCLUDE: the probe must fail, because INCLUDE is out of its sight.
refused() {
  if ninja -C "$build" "$(object "$1" "$2")" >"$work/out.log" 2>&1; then
    fail "$2 includes $3 and should not build, but does"
  elif ! grep -qE "$3.*(No such file|not found)" "$work/out.log"; then
    cat "$work/out.log" >&2
    fail "$2 failed to build, but not because $3 is out of its sight"
  else
    echo "refused, as it should be: $2 including $3"
  fi
}

builds axiora_data src/data/layer_probe_down.cpp
refused axiora_data src/data/layer_probe_up.cpp records/model_selection.h
refused axiora_app src/app/layer_probe_qt.cpp app/qt/main_frame.h
builds axiora_qt_editors src/editors/qt/layer_probe_down.cpp
refused axiora_qt_editors src/editors/qt/layer_probe_up.cpp app/qt/main_frame.h

# "../": refused by the build's own check once a source has one ...
printf '#include "../records/model_selection.h"\n' >>"$tree/src/data/layer_probe_down.cpp"
if ninja -C "$build" axiora_relative_include_check >"$work/out.log" 2>&1; then
  fail "a \"../\" include passed the build's check"
elif ! grep -q "layer_probe_down.cpp" "$work/out.log"; then
  cat "$work/out.log" >&2
  fail "the build's check failed without naming the source with the \"../\" include"
else
  echo "refused by the build, as it should be: src/data/layer_probe_down.cpp including ../records/model_selection.h"
fi
# ... and by the configure step for a new source with one.
probe src/data/layer_probe_down.cpp resources/strings.h platform/file_replace.h
printf '#include "../../widgets/qt/dialog_units.h"\n' >"$tree/src/editors/qt/layer_probe_relative.cpp"
# A core file reaching into the Qt folder beside it: the compiler would find it there.
probe src/app/layer_probe_beside.cpp qt/item_view_keys.h
if configure; then
  fail "a \"../\" include and a \"qt/\" include passed the configure step"
else
  for file in src/editors/qt/layer_probe_relative.cpp src/app/layer_probe_beside.cpp; do
    if ! grep -q "$file" "$work/configure.log"; then
      cat "$work/configure.log" >&2
      fail "the configure step did not name $file"
    else
      echo "refused by the configure step, as it should be: $file"
    fi
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "layer probe: $failures check(s) failed" >&2
  exit 1
fi
rm -rf "$work"
echo "layer probe: the layer rule holds"
