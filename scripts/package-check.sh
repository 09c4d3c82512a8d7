#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (release preset), installs it with dpkg, runs the
# installed programs, checks the desktop's view of the ".pls" type, the man pages and the bash
# completion, and removes the package again, leaving none of its files behind.
# Runs as root (CI); the package must not be installed by other means on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin man-db bash-completion
cmake --preset release >/dev/null
cmake --build --preset release --target package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
deb="$PWD/build/release/axiora_${version}_amd64.deb"
[ -f "$deb" ] || { echo "package-check: $deb was not built" >&2; exit 1; }

fail() {
  echo "package-check: $*" >&2
  exit 1
}

# A package left by an interrupted run goes first, so that the install below starts clean.
if dpkg-query -W -f='${Status}' axiora 2>/dev/null | grep -q 'install ok installed'; then
  dpkg --purge axiora >/dev/null
fi

echo "== install"
dpkg -i "$deb" || DEBIAN_FRONTEND=noninteractive apt-get install -f -y -q --no-install-recommends
dpkg-query -W -f='${Status}' axiora | grep -q 'install ok installed' || fail "the package did not install"

# Everything below runs the installed files: from a folder of its own, with a fresh home.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

echo "== the programs"
for program in axiora axiora-cli axiora-sim; do
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$program is not installed in /usr/bin"
  [ "$("$program" --version)" = "$program $version" ] || fail "$program --version says: $("$program" --version)"
done
detected=$(axiora-cli --simulate detect) || fail "axiora-cli --simulate detect failed"
echo "axiora-cli --simulate detect: $detected"
axiora-cli new -o machine.pls && axiora-cli show machine.pls xparam >/dev/null || fail "axiora-cli new/show failed"
# A COM port of the profile and the scan are handed over to axiora-cli-qt beside the tool.
[ -x /usr/bin/axiora-cli-qt ] || fail "axiora-cli-qt is not installed in /usr/bin"
# Printing is handed over to axiora-cli-print beside the tool.
[ -x /usr/bin/axiora-cli-print ] || fail "axiora-cli-print is not installed in /usr/bin"
axiora-cli print machine.pls -o machine.pdf xparam && [ "$(head -c 5 machine.pdf)" = "%PDF-" ] ||
  fail "axiora-cli print wrote no PDF"
timeout 120 xvfb-run -a axiora --simulate --smoke || fail "axiora --simulate --smoke failed"

echo "== the .pls type"
mime=application/x-motara.document
default=$(xdg-mime query default "$mime")
[ "$default" = "axiora.desktop" ] || fail "xdg-mime query default $mime names '$default'"
# A file manager's view (GIO): a document is one, and a playlist of the same extension stays a playlist.
printf '[playlist]\nFile1=a.mp3\n' >playlist.pls
for pair in "machine.pls $mime" "playlist.pls audio/x-scpls"; do
  set -- $pair
  type=$(gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "$2" ] || fail "$1 is taken for $type, not $2"
done
[ -f /usr/share/mime/$mime.xml ] || fail "the MIME database does not hold $mime"
echo "$mime: opened by $default"

echo "== man pages and completion"
for program in axiora axiora-cli axiora-sim; do
  MANPAGER=cat MANWIDTH=80 man "$program" 2>/dev/null | grep -q "^NAME" || fail "man $program shows no page"
done
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader axiora-cli
  COMP_WORDS=(axiora-cli read x); COMP_CWORD=2; _axiora_cli; echo "${COMPREPLY[*]}"')
[ "$completion" = "xparam xpos" ] || fail "completing 'axiora-cli read x' offers '$completion'"
echo "axiora-cli read x<TAB>: $completion"

echo "== remove"
cd /
dpkg --purge axiora
left=$(dpkg-deb -c "$deb" 2>/dev/null | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' |
       while read -r file; do [ -e "$file" ] && echo "$file"; done || true)
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/share/mime/$mime.xml ] || fail "the MIME database still holds $mime"
echo "package-check: the package installs, runs and is removed cleanly"
