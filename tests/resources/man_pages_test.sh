#!/bin/sh
# The man pages the build wrote from the programs' --help, as man shows them: groff and man have
# nothing to complain of (a line that starts with a dot is a request groff drops with what follows
# it), and what each page must say is there. Exit status 77: man is not installed (the test skips).
#   man_pages_test.sh FOLDER     FOLDER holds axiora.1.gz, axiora-cli.1.gz and axiora-sim.1.gz
set -u
folder=$1
command -v man >/dev/null 2>&1 || exit 77
status=0
# Each page, and a line it must show (the last words of a section groff would cut short).
for pair in "axiora|and the window placements." "axiora-cli|monitor X|Y|XY [--count N] [--json|--csv]" \
            "axiora-sim|2      a usage error"; do
  program=${pair%%|*}
  wanted=${pair#*|}
  page="$folder/$program.1.gz"
  [ -f "$page" ] || { echo "no page $page"; status=1; continue; }
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "man $program warns: $warnings"
    status=1
  fi
  shown=$(LC_ALL=C.UTF-8 MANWIDTH=200 MANPAGER=cat man -l "$page" 2>/dev/null | sed 's/^ *//')
  if ! printf '%s\n' "$shown" | grep -qF -- "$wanted"; then
    echo "man $program does not show: $wanted"
    status=1
  fi
  # An option's bracket is no option of its own.
  if printf '%s\n' "$shown" | grep -qx -- '\[--[a-z-]*\]'; then
    echo "man $program shows a bracketed option as an option of its own"
    status=1
  fi
done
exit $status
