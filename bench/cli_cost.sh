#!/usr/bin/env bash
# The command-line tool's fixed cost per run: from its start to its first request on the line, and
# from the last reply byte it is given to its exit, against axiora-sim pacing the line at its baud
# rate. bench/cli_fixed_cost puts a pseudo-terminal of its own between the tool and the simulator and
# notes both moments there; each row is the median of its runs, with the processors let sleep and
# held awake (a PM QoS request on /dev/cpu_dma_latency, root only); the device is named with --device,
# or is COM1 of a profile of the run's own, written as the program writes it. axiora-cli-qt, the same
# tool on Qt Core and Serial Port (what axiora-cli hands a profile it cannot read plainly, a device
# server and the scan to), is measured beside it.
#   bench/cli_cost.sh                    20 runs a row of build/release
#   bench/cli_cost.sh build/debug 5      5 runs a row of another build
#   bench/cli_cost.sh --smoke            2 runs a row (CI)
# Prints the rows of a Markdown table (the header first).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
if [ "${1:-}" = "--smoke" ]; then
  runs=2
  shift
fi
build="${1:-build/release}"
runs="${2:-$runs}"
helper="$build/bench/cli_fixed_cost"
for needed in "$helper" "$build/bin/axiora-sim" "$build/bin/axiora-cli"; do
  if [ ! -x "$needed" ]; then
    echo "cli_cost: $needed is not built" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/axiora-cli" new -o "$work/in.pls"

echo "| Tool | Command | Processors | Start to first request (ms) | Last reply byte to exit (ms) | Fixed cost (ms) |"
echo "|---|---|---|---:|---:|---:|"
for tool in axiora-cli axiora-cli-qt; do
  [ -x "$build/bin/$tool" ] || continue
  for awake in "" --awake; do
    processors=$([ -n "$awake" ] && echo "held awake" || echo "let sleep")
    # A device named with --device, then COM1 of a profile that names it (as the program writes it).
    for row in "device:detect" "device:--path cpu detect" "device:--path cpu read xparam -o $work/out.pls" \
      "profile:detect" "profile:--path cpu read xparam -o $work/out.pls"; do
      port=${row%%:*}
      command=${row#*:}
      profile=""
      [ "$port" = profile ] && profile=--profile
      # shellcheck disable=SC2086 # the command's words are meant to be split
      line=$("$helper" "$build/bin/axiora-sim" "$build/bin/$tool" "$runs" $awake $profile -- $command 2>"$work/err" | tail -1) || {
        echo "cli_cost: $tool $command:" >&2
        cat "$work/err" >&2
        exit 1
      }
      read -r first exit total < <(sed -E 's/.*request ([0-9.]+) ms.*exit ([0-9.]+) ms.*cost ([0-9.]+) ms/\1 \2 \3/' <<<"$line")
      shown="\`--device D ${command//$work\//}\`"
      [ "$port" = profile ] && shown="\`${command//$work\//}\`, COM1 of the profile"
      echo "| \`$tool\` | $shown | $processors | $first | $exit | $total |"
    done
  done
done
