#!/usr/bin/env bash
# The Windows packages, checked under Wine as a user would use them (after scripts/test-windows.sh
# has built them): the zip's folder runs as it is, the program shows its main window with the
# Windows platform plugin, axiora-cli.exe reaches axiora-sim (the Linux build, on a pseudo-terminal)
# through Wine's serial mapping (COM5 under HKLM\Software\Wine\Ports) and gets the same answers and
# files as axiora-cli on Linux, and the installer installs and uninstalls silently.
#   scripts/windows-check.sh BUILD_DIR LINUX_BIN_DIR
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/windows}")
linux_bin=$(realpath "${2:-build/release/bin}")
version=$(sed -n 's/^project(Axiora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$build/axiora-$version-win64.zip
installer=$build/axiora-$version-win64.exe

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
work=$build/check
rm -rf "$work"
mkdir -p "$work"
# A prefix of its own, so that nothing of an earlier run (registry, installed files) is seen.
export WINEPREFIX=$work/wine WINEDEBUG=-all
unset WINEPATH
sim_pid=
holder=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
}
trap cleanup EXIT

failures=0
fail() {
  echo "windows-check: FAILED: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "windows-check: ok: $*"; }

# The first start lays the prefix out; its set-up processes run on after it, so they are awaited.
"$wine" cmd /c exit >/dev/null 2>&1 || true
"$wineserver" -w

# --- The zip's folder, unpacked, with nothing else on the path.
(cd "$work" && unzip -q "$zip")
app=$work/axiora-$version-win64
# Wine's console writes CR LF: both streams are taken as lines.
win() { (cd "$work" && "$wine" "$@" 2>&1) | tr -d '\r'; }

# Every DLL of the folder is needed by a program or plugin in it, and every DLL they import is
# in the folder or is the system's.
imports=$(for f in "$app"/*.exe "$app"/*.dll "$app"/*/*.dll; do
  x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\s*DLL Name: //p'
done | sort -u)
for dll in "$app"/*.dll; do
  grep -qixF "$(basename "$dll")" <<<"$imports" || fail "$(basename "$dll") is in the folder but nothing loads it"
done
for name in $imports; do
  [ -e "$app/$name" ] && continue
  [ -e "$WINEPREFIX/drive_c/windows/system32/$(tr '[:upper:]' '[:lower:]' <<<"$name")" ] && continue
  case "$name" in api-ms-win-*) continue ;; esac
  fail "$name is imported but neither in the folder nor the system's"
done
pass "the zip's DLLs are exactly those its programs load"

# The program is a window program, the tools console programs; each carries the icon and a version
# resource with the project's version.
for program in axiora axiora-cli axiora-cli-print; do
  exe=$app/$program.exe
  subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^Subsystem\s*[0-9a-f]*\s*//p')
  want="(Windows CUI)"
  [ "$program" = axiora ] && want="(Windows GUI)"
  [ "$subsystem" = "$want" ] || fail "$program.exe is a $subsystem program, not $want"
  resources=$(wrestool -l "$exe")
  file_version=$(wrestool -x --raw -t 16 "$exe" | strings -el | grep -A1 -x FileVersion | tail -n1)
  if grep -q "type=group_icon" <<<"$resources" && [ "$file_version" = "$version" ]; then
    pass "$program.exe: $want, its icon, version $file_version"
  else
    fail "$program.exe has no icon or its version is '$file_version'"
  fi
done

if out=$(win "$app/axiora-cli.exe" --version) && [ "$out" = "axiora-cli $version" ]; then
  pass "axiora-cli.exe --version: $out"
else
  fail "axiora-cli.exe --version said '$out'"
fi

# --- The window, with the Windows platform plugin, on a virtual X server.
if out=$(cd "$work" && xvfb-run -a "$wine" "$app/axiora.exe" --smoke 2>&1) && grep -q "main window is shown" <<<"$out"; then
  pass "axiora.exe --smoke shows its main window"
else
  fail "axiora.exe --smoke: $out"
fi

# --- The command line on the simulator through Wine's serial mapping.
sim_out=$work/sim.out
mkfifo "$work/sim.in"
sleep 100000 >"$work/sim.in" &
holder=$!
"$linux_bin/axiora-sim" --sample-data --origin-set <"$work/sim.in" >"$sim_out" 2>"$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do
  [ -s "$sim_out" ] && break
  sleep 0.1
done
device=$(head -n1 "$sim_out")
[ -e "$device" ] || {
  fail "axiora-sim gave no device"
  exit 1
}
"$wine" reg add 'HKLM\Software\Wine\Ports' /v COM5 /d "$device" /f >/dev/null 2>&1
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

linux() { (cd "$work" && "$linux_bin/axiora-cli" --device "$device" "$@"); }
windows() { win "$app/axiora-cli.exe" --device COM5 "$@"; }
same() {
  local what=$1 a=$2 b=$3
  if cmp -s "$a" "$b"; then pass "$what"; else
    fail "$what: $a and $b differ"
    diff "$a" "$b" | head -n 20 >&2 || true
  fi
}

for path in direct cpu; do
  linux --path "$path" detect >"$work/detect-$path.linux" 2>&1 || fail "Linux detect on the $path path"
  windows --path "$path" detect >"$work/detect-$path.windows" || fail "Windows detect on the $path path"
  same "detect on the $path path answers as on Linux" "$work/detect-$path.linux" "$work/detect-$path.windows"
done

linux read all -o linux-1.pls 2>/dev/null || fail "Linux read all"
windows read all -o windows-1.pls 2>/dev/null || fail "Windows read all"
same "read all: the same file as on Linux" "$work/linux-1.pls" "$work/windows-1.pls"

win "$app/axiora-cli.exe" new -o defaults.pls || fail "Windows new"
if windows write defaults.pls all --verify >"$work/write.windows"; then
  pass "write all --verify from Windows"
else
  fail "write all --verify from Windows: $(cat "$work/write.windows")"
fi
linux read all -o linux-2.pls 2>/dev/null || fail "Linux read all after the write"
windows read all -o windows-2.pls 2>/dev/null || fail "Windows read all after the write"
same "the module holds what Windows wrote, read alike on both" "$work/linux-2.pls" "$work/windows-2.pls"
if cmp -s "$work/linux-1.pls" "$work/linux-2.pls"; then
  fail "the write from Windows changed nothing in the module"
fi
linux write linux-1.pls all --verify >"$work/write.linux" 2>&1 || fail "Linux write all --verify"
windows read all -o windows-3.pls 2>/dev/null || fail "Windows read all after the Linux write"
same "Windows reads back what Linux wrote" "$work/linux-1.pls" "$work/windows-3.pls"

# --- The program monitoring both axes for 20 s through the same mapping, on COM2 (its default
# port), while X runs its program and Y jogs; its trace file shows every exchange.
"$wine" reg add 'HKLM\Software\Wine\Ports' /v COM2 /d "$device" /f >/dev/null 2>&1
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
linux command AST >/dev/null 2>&1 || fail "Linux command AST"
linux command '<<' --axis Y >/dev/null 2>&1 || fail "Linux command << on Y"
if xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/windows-gui-monitor.sh "$app" "$work/monitor-trace.txt" \
  "$work/monitor.xwd" 20; then
  # Per axis: the status readings, and how many different ones there were.
  read -r x_reads x_kinds y_reads y_kinds < <(awk -F'|' '
    /-> direct.*status X/ { axis = "X" }
    /-> direct.*status Y/ { axis = "Y" }
    /<- direct.*status bytes/ { n[axis]++; if (!seen[axis, $2]++) d[axis]++ }
    END { print n["X"] + 0, d["X"] + 0, n["Y"] + 0, d["Y"] + 0 }' "$work/monitor-trace.txt")
  lost=$(grep -cE 'no reply|NAK' "$work/monitor-trace.txt" || true)
  # One reading every 200 ms, the axes in turn: some 50 of each in 20 s.
  if [ "$x_reads" -ge 40 ] && [ "$y_reads" -ge 40 ] && [ "$x_kinds" -ge 3 ] && [ "$y_kinds" -ge 3 ] && [ "$lost" -eq 0 ]; then
    pass "axiora.exe monitored both axes for 20 s: X $x_reads readings ($x_kinds different), Y $y_reads ($y_kinds)"
  else
    fail "axiora.exe's monitoring: X $x_reads readings ($x_kinds different), Y $y_reads ($y_kinds), $lost lost"
  fi
  [ -x /usr/bin/convert ] && /usr/bin/convert "xwd:$work/monitor.xwd" "$work/monitor.png" 2>/dev/null || true
else
  fail "axiora.exe could not be worked into monitoring (see $work/monitor-trace.txt)"
fi
"$wineserver" -k 2>/dev/null || true
kill "$sim_pid" "$holder" 2>/dev/null || true
sim_pid=
holder=

# --- The installer, silently in and out again.
program_files=$WINEPREFIX/drive_c/Program\ Files/Axiora
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Axiora
reg_value() { "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
"$wine" "$(realpath "$installer")" /S >/dev/null 2>&1
"$wineserver" -w
[ -x "$program_files/axiora.exe" ] && pass "installed into Program Files" || fail "no axiora.exe in $program_files"
[ -e "$start_menu/Axiora.lnk" ] && pass "Start menu entry" || fail "no Start menu entry in $start_menu"
[ -e "$program_files/LICENSE.txt" ] || [ ! -e LICENSE ] || fail "the installed folder has no LICENSE.txt"
[ -e "$program_files/QT-LICENSE.txt" ] || fail "the installed folder has no QT-LICENSE.txt"
[ "$(reg_value 'HKLM\Software\Classes\.pls')" = Motara.Document ] && pass '".pls" registered' ||
  fail '".pls" is not registered as Motara.Document'
command=$(reg_value 'HKLM\Software\Classes\Motara.Document\shell\open\command')
case "$command" in
  *'Program Files\Axiora\axiora.exe" "%1"') pass "Motara.Document opens with the installed axiora.exe" ;;
  *) fail "Motara.Document's open command is '$command'" ;;
esac
out=$(win "C:\\Program Files\\Axiora\\axiora-cli.exe" --simulate detect 2>&1) || fail "installed axiora-cli.exe: $out"

"$wine" "C:\\Program Files\\Axiora\\Uninstall.exe" /S >/dev/null 2>&1
"$wineserver" -w
[ ! -e "$program_files" ] && pass "uninstall removed the program's folder" ||
  fail "left behind: $(find "$program_files" | head -n 5)"
[ ! -e "$start_menu" ] || fail "the Start menu entry is still there"
[ -z "$(reg_value 'HKLM\Software\Classes\.pls')" ] && [ -z "$(reg_value 'HKLM\Software\Classes\Motara.Document')" ] &&
  pass "uninstall removed the document type" || fail "the document type is still registered"

if [ "$failures" -ne 0 ]; then
  echo "windows-check: $failures check(s) failed" >&2
  exit 1
fi
echo "windows-check: every check passed"
