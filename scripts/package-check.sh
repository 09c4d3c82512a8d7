#!/usr/bin/env bash
# The Debian package as a user gets it: builds it (release preset), checks it with lintian (no error,
# no warning, no note that src/resources/debian/lintian-overrides does not explain), installs it with
# dpkg, runs the installed programs, checks their hardening, the desktop's view of the ".pls" type and
# the icons, the AppStream data, the man pages and the bash completions, and removes the package
# again, leaving none of its files behind.
# Runs as root (CI); the package must not be installed by other means on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin man-db bash-completion \
  lintian appstream binutils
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

echo "== lintian"
# Every tag lintian knows, down to the pedantic ones; an overridden one is explained where it is.
lintian --fail-on error,warning,info,pedantic --display-info --pedantic "$deb" ||
  fail "lintian finds fault with the package"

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
# Printing runs in the tool's helper, which is no command of its own.
helper=/usr/libexec/axiora/axiora-cli-print
[ -x "$helper" ] || fail "axiora-cli-print is not installed in /usr/libexec/axiora"
[ ! -e /usr/bin/axiora-cli-print ] || fail "axiora-cli-print is installed in /usr/bin as a command"
[ "$("$helper" --version)" = "axiora-cli-print $version" ] || fail "$helper --version says: $("$helper" --version)"
"$helper" print machine.pls -o helper.pdf xparam && [ "$(head -c 5 helper.pdf)" = "%PDF-" ] ||
  fail "axiora-cli-print wrote no PDF"
# Built with Debian's hardening: bound at start (bindnow) and with the fortified functions.
for program in /usr/bin/axiora /usr/bin/axiora-cli /usr/bin/axiora-sim "$helper"; do
  dynamic=$(readelf -d "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
  grep -q '__[a-z]*printf_chk' <<<"$symbols" || fail "$program uses no fortified function"
done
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
# The name alone no longer claims a playlist: both globs weigh the same, the content decides.
grep -q 'pattern="\*\.pls"' /usr/share/mime/packages/motara-document.xml &&
  ! grep -q 'weight=' /usr/share/mime/packages/motara-document.xml || fail "the .pls glob carries a weight"
icon=$(gio info -a standard::icon machine.pls | sed -n 's/^ *standard::icon: //p')
case "$icon" in
  application-x-motara.document,*) ;;
  *) fail "machine.pls is shown with the icons $icon" ;;
esac
for size in 48 128 256; do
  for png in apps/axiora mimetypes/application-x-motara.document; do
    file="/usr/share/icons/hicolor/${size}x${size}/$png.png"
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$file is no PNG"
  done
done
echo "$mime: opened by $default, shown as $icon"

echo "== the desktop entry and the AppStream data"
desktop-file-validate /usr/share/applications/axiora.desktop || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic /usr/share/metainfo/org.example.axiora.metainfo.xml ||
  fail "appstreamcli does not accept the metainfo file"

echo "== man pages and completion"
for program in axiora axiora-cli axiora-sim; do
  page=$(MANPAGER=cat MANWIDTH=80 man "$program" 2>/dev/null) || true
  grep -q "^NAME" <<<"$page" || fail "man $program shows no page"
  # groff's and man's own complaints: a request it does not know, a line it cannot fill ...
  warnings=$(MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings "$program" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $program warns: $warnings"
done
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion
  _completion_loader axiora-cli
  COMP_WORDS=(axiora-cli read x); COMP_CWORD=2; _axiora_cli; echo "${COMPREPLY[*]}"')
[ "$completion" = "xparam xpos" ] || fail "completing 'axiora-cli read x' offers '$completion'"
echo "axiora-cli read x<TAB>: $completion"
for pair in "axiora _axiora --smo --smoke" "axiora-sim _axiora_sim --line --line-rate"; do
  set -- $pair
  offered=$(bash -c "source /usr/share/bash-completion/bash_completion
    _completion_loader $1
    COMP_WORDS=($1 $3); COMP_CWORD=1; $2; echo \"\${COMPREPLY[*]}\"")
  [ "$offered" = "$4" ] || fail "completing '$1 $3' offers '$offered'"
done

# The tool hands printing over to its helper.
axiora-cli print machine.pls -o machine.pdf xparam && [ "$(head -c 5 machine.pdf)" = "%PDF-" ] ||
  fail "axiora-cli print wrote no PDF"

echo "== remove"
cd /
dpkg --purge axiora
left=$(dpkg-deb -c "$deb" 2>/dev/null | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' |
       while read -r file; do [ -e "$file" ] && echo "$file"; done || true)
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e /usr/share/mime/$mime.xml ] || fail "the MIME database still holds $mime"
echo "package-check: the package installs, runs and is removed cleanly"
