#!/usr/bin/env bash
# Regenerates docs/performance.md from the benchmarks: builds the release preset, runs the line-rate
# benchmark (items, whole commands, the command-line monitor), the start-up script, the monitoring
# and grid benchmarks and the real-adapter soak, and writes every table of the page from what they
# measured. Nothing in the page is typed in by hand.
#   bench/report.sh                 the whole page (about 10 minutes), into docs/performance.md
#   bench/report.sh OUT.md          into another file
#   REPEAT=3 bench/report.sh        runs of each item row (default 5) and of each command (default 3)
#   WINDOW_REPEAT=3 bench/report.sh runs of each batch window item (default 2) in each processor mode
#   JOBS=4 bench/report.sh          parallel jobs of the build (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/performance.md}"
repeat="${REPEAT:-5}"
command_repeat="${COMMAND_REPEAT:-3}"
window_repeat="${WINDOW_REPEAT:-2}"
window_seconds="${WINDOW_SECONDS:-15}"
B=build/release

bash scripts/install-deps.sh
cmake --preset release >/dev/null
# What the page measures, not the test programs (the release flags judge those more strictly).
cmake --build --preset release -j"${JOBS:-4}" --target axiora axiora-cli axiora-cli-qt axiora-cli-print \
  axiora-sim axiora_uart_shim line_rate_qtbench window_line_qtbench monitor_tick_bench grid_bench \
  transfer_bench grid_qtbench cli_fixed_cost first_window unplug_test >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
started="$(date -u '+%Y-%m-%d %H:%M UTC')"

echo "report: line-rate items, the program's adapter ($repeat runs each)" >&2
"$B/bench/line_rate_qtbench" --benchmark_filter='^Item/System/' --benchmark_repetitions="$repeat" \
  --benchmark_format=csv >"$work/items.csv" 2>/dev/null
echo "report: line-rate items, QSerialPort" >&2
"$B/bench/line_rate_qtbench" --benchmark_filter='^Item/QSerialPort/' --benchmark_format=csv \
  >"$work/qserialport.csv" 2>/dev/null
echo "report: whole commands ($command_repeat runs each)" >&2
"$B/bench/line_rate_qtbench" --benchmark_filter='^Command/' --benchmark_repetitions="$command_repeat" \
  --benchmark_format=csv >"$work/commands.csv" 2>/dev/null
echo "report: whole commands, the processors let sleep ($command_repeat runs each)" >&2
"$B/bench/line_rate_qtbench" --benchmark_filter='^Command/' --benchmark_repetitions="$command_repeat" \
  --processors-may-sleep --benchmark_format=csv >"$work/commands-asleep.csv" 2>/dev/null
echo "report: the command-line monitor" >&2
"$B/bench/line_rate_qtbench" --benchmark_filter='^Monitor/' --monitor-ticks=150 --benchmark_format=csv \
  >"$work/monitor.csv" 2>/dev/null
for mode in asleep awake; do
  flag=""
  [ "$mode" = asleep ] && flag="--processors-may-sleep"
  echo "report: the batch window's items, processors $mode ($window_repeat runs each)" >&2
  "$B/bench/window_line_qtbench" --benchmark_filter='^WindowItem/' --benchmark_repetitions="$window_repeat" \
    $flag --benchmark_format=csv >"$work/window-items-$mode.csv" 2>/dev/null
  echo "report: the main window's monitoring with and without the trend window, processors $mode" >&2
  "$B/bench/window_line_qtbench" --benchmark_filter='^WindowMonitor/' --monitor-seconds="$window_seconds" \
    $flag --benchmark_format=csv >"$work/window-monitor-$mode.csv" 2>/dev/null
done

# The command-line tool's own start and end, with nothing on the line: 20 runs of "new".
start_ns=$(date +%s%N)
for _ in $(seq 20); do "$B/bin/axiora-cli" new -o "$work/new.pls"; done
cli_start_ms=$(awk -v d=$(( $(date +%s%N) - start_ns )) 'BEGIN { printf "%.1f", d / 20 / 1e6 }')
echo "report: the command-line tool's fixed cost per run" >&2
bash bench/cli_cost.sh "$B" 20 >"$work/cli_cost.txt"
flush_cost_ms="$("$B/bench/cli_fixed_cost" --flush-cost "$work" 20)"
cli_cost_rows="$(cat "$work/cli_cost.txt")"
cli_cost_verdict="$(awk -F'|' '$2 ~ /`axiora-cli`/ { rows++; if ($7 + 0 < 2.5) under++; else { c = $3; m = $4; gsub(/^ +| +$/, "", c); gsub(/^ +| +$/, "", m); missed = missed sep c " (" m ", " $7 + 0 " ms)"; sep = ", " } }
  END { printf "Rows of `axiora-cli` under 2.5 ms: %d of %d", under, rows; if (missed != "") printf "; over: %s", missed; printf "." }' "$work/cli_cost.txt")"

echo "report: start-up, monitoring, grids, soak" >&2
bash bench/startup.sh "$B/bin/axiora" 5 >"$work/startup.txt"
"$B/bench/monitor_tick_bench" --benchmark_filter=monitorTick --benchmark_format=csv >"$work/tick.csv" 2>/dev/null
"$B/bench/monitor_tick_bench" --benchmark_filter=hourOfTicks --benchmark_format=csv >"$work/hour.csv" 2>/dev/null
"$B/bench/grid_bench" --benchmark_format=csv >"$work/grid.csv" 2>/dev/null
"$B/bench/transfer_bench" --benchmark_format=csv >"$work/transfer.csv" 2>/dev/null
QT_QPA_PLATFORM=offscreen "$B/bench/grid_qtbench" --benchmark_format=csv >"$work/gridqt.csv" 2>/dev/null
bash scripts/pty_soak.sh 30 >"$work/soak.txt" 2>&1
load_after="$(cut -d' ' -f1-3 /proc/loadavg)"

# ---- the tables ----------------------------------------------------------------------------------

# Reads benchmark CSV: the runs of each row by its name (without the iterations and time suffixes),
# the counters by their column names. Aggregate rows (mean, median, ...) are left out.
read -r -d '' CSV_AWK <<'EOF' || true
function median(list, n,    i, j, v, a) {
    split(list, a, " ")
    for (i = 2; i <= n; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
function largest(list, n,    i, m, a) {
    split(list, a, " "); m = a[1]
    for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]
    return m
}
function label(part) {
    if (part == "XParameters") return "X parameters"
    if (part == "YParameters") return "Y parameters"
    if (part == "XPositions") return "X position data"
    if (part == "YPositions") return "Y position data"
    if (part == "Speeds") return "speed data"
    if (part == "Direct") return "direct (9600)"
    if (part == "ViaCpu") return "via-CPU (38400)"
    if (part == "Write") return "write"
    if (part == "Read") return "read"
    return part
}
BEGIN { FS = "," }
NR == 1 { for (i = 1; i <= NF; i++) { c = $i; gsub(/"/, "", c); column[c] = i }; next }
{
    name = $1; gsub(/"/, "", name)
    if (name ~ /_(mean|median|stddev|cv)$/) next
    if ($column["error_occurred"] == "true") { failed[name] = $column["error_message"] }
    sub(/\/iterations:1\/manual_time$/, "", name)
    if (!(name in runs)) order[++rows] = name
    runs[name]++
    for (c in column) if (c != "name") values[name, c] = values[name, c] " " $column[c]
}
function runsOf(name, c) { return substr(values[name, c], 2) }
function med(name, c) { return median(runsOf(name, c), runs[name]) }
function worst(name, c) { return largest(runsOf(name, c), runs[name]) }
function over(name, c, goal,    a, i, n) {
    split(runsOf(name, c), a, " "); n = 0
    for (i = 1; i <= runs[name]; i++) if (a[i] > goal) n++
    return n
}
EOF

items_table() {
  awk "$CSV_AWK"'
  END {
    print "| Item | Path (baud) | Direction | Exchanges | Limit (ms) | Measured, median (ms) | Measured / limit, median | Worst of the runs | Runs over 1.02 | Open + close (ms) | Reaction (ms) | Simulator late, at most (ms) |"
    print "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      if (n in failed) { printf "| %s | %s | %s | did not complete: %s |\n", label(p[3]), label(p[4]), label(p[5]), failed[n]; continue }
      printf "| %s | %s | %s | %d | %.1f | %.1f | %.4f | %.4f | %d of %d | %.3f | %.3f | %.2f |\n", label(p[3]), label(p[4]), label(p[5]), med(n, "exchanges"), med(n, "limit_ms"), med(n, "measured_ms"), med(n, "ratio"), worst(n, "ratio"), over(n, "ratio", 1.02), runs[n], med(n, "open_close_ms"), med(n, "reaction_ms"), worst(n, "sim_late_ms")
      medians_over += med(n, "ratio") > 1.02; count++
    }
    printf "\nRows whose median is within 1.02: %d of %d.\n", count - medians_over, count
  }' "$1"
}

qserialport_table() {
  awk "$CSV_AWK"'
  END {
    print "| Item | Path (baud) | Direction | Limit (ms) | Measured (ms) | Measured / limit | Open + close (ms) |"
    print "|---|---|---|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      if (n in failed) { printf "| %s | %s | %s | did not complete: %s |\n", label(p[3]), label(p[4]), label(p[5]), failed[n]; continue }
      printf "| %s | %s | %s | %.1f | %.1f | %.4f | %.3f |\n", label(p[3]), label(p[4]), label(p[5]), med(n, "limit_ms"), med(n, "measured_ms"), med(n, "ratio"), med(n, "open_close_ms")
    }
  }' "$1"
}

commands_table() {
  awk "$CSV_AWK"'
  END {
    print "| Command | Path (baud) | Exchanges | Limit (ms) | Measured, median (ms) | Measured / limit, median | Worst of the runs | Runs over 1.01 | Simulator late, at most (ms) |"
    print "|---|---|---:|---:|---:|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      what = p[2] == "WriteAll" ? "`write FILE all`" : "`read all -o FILE`"
      if (n in failed) { printf "| %s | %s | did not complete: %s |\n", what, label(p[3]), failed[n]; continue }
      printf "| %s | %s | %d | %.1f | %.1f | %.4f | %.4f | %d of %d | %.2f |\n", what, label(p[3]), med(n, "exchanges"), med(n, "limit_ms"), med(n, "measured_ms"), med(n, "ratio"), worst(n, "ratio"), over(n, "ratio", 1.01), runs[n], worst(n, "sim_late_ms")
    }
  }' "$1"
}

monitor_table() {
  awk "$CSV_AWK"'
  END {
    print "| Path (baud) | Ticks | Tick period, mean (ms) | Largest deviation of one period (ms) | CPU a tick (us) | Share of one core |"
    print "|---|---:|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      if (n in failed) { printf "| %s | did not complete: %s |\n", label(p[3]), failed[n]; continue }
      printf "| %s | %d | %.2f | %.1f | %.0f | %.3f %% |\n", label(p[3]), med(n, "ticks"), med(n, "period_ms"), med(n, "period_spread_ms"), med(n, "cpu_per_tick_us"), med(n, "cpu_share_percent")
    }
  }' "$1"
}

window_items_table() {
  awk "$CSV_AWK"'
  END {
    print "| Item | Path (baud) | Direction | Exchanges | Limit (ms) | Measured, median (ms) | Measured / limit, median | Worst of the runs | Runs over 1.01 | Controls repainted, median (ms) | Simulator late, at most (ms) |"
    print "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      if (n in failed) { printf "| %s | %s | %s | did not complete: %s |\n", label(p[2]), label(p[3]), label(p[4]), failed[n]; continue }
      printf "| %s | %s | %s | %d | %.1f | %.1f | %.4f | %.4f | %d of %d | %.1f | %.2f |\n", label(p[2]), label(p[3]), label(p[4]), med(n, "exchanges"), med(n, "limit_ms"), med(n, "measured_ms"), med(n, "ratio"), worst(n, "ratio"), over(n, "ratio", 1.01), runs[n], med(n, "painted_ms"), worst(n, "sim_late_ms")
      medians_over += med(n, "ratio") > 1.01; count++
    }
    printf "\nRows whose median is within 1.01: %d of %d.\n", count - medians_over, count
  }' "$1"
}

window_monitor_table() {
  awk "$CSV_AWK"'
  END {
    print "| Path (baud) | Trend window | Seconds | Drawings of the chart | CPU time (ms) | Share of one core |"
    print "|---|---|---:|---:|---:|---:|"
    for (r = 1; r <= rows; r++) {
      n = order[r]; split(n, p, "/")
      trend = p[3] == "NoTrend" ? "closed" : "open, last " (p[3] == "Trend600s" ? "600 s" : "60 s") " shown"
      if (n in failed) { printf "| %s | %s | did not complete: %s |\n", label(p[2]), trend, failed[n]; continue }
      printf "| %s | %s | %.0f | %d | %.1f | %.3f %% |\n", label(p[2]), trend, med(n, "real_time") / 1000, med(n, "drawings"), med(n, "cpu_ms"), med(n, "cpu_share_percent")
      if (p[3] != "NoTrend") { open++; under += med(n, "cpu_share_percent") < 0.5; if (med(n, "cpu_share_percent") > most) most = med(n, "cpu_share_percent") }
    }
    printf "\nRows with the trend window open under 0.5 %%: %d of %d", under, open
    if (under < open) printf " (the highest %.3f %%, %.3f points over)", most, most - 0.5
    printf ".\n"
  }' "$1"
}

# The time of one benchmark row of a CSV, with its unit.
time_of() {
  awk -F, -v want="\"$2\"" '$1 == want { unit = $5; t = $3; if (unit == "ns" && t >= 1000) { t /= 1000; unit = "us" }
    printf (t < 10 ? "%.2f %s" : "%.1f %s"), t, unit }' "$1"
}
counter_of() {
  awk -F, -v want="\"$2\"" -v counter="\"$3\"" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == counter) c = i; next }
    $1 == want { printf "%.0f", $c }' "$1"
}
soak_line() {
  grep "pty soak $1" "$work/soak.txt" | sed 's/^.*pty soak [^:]*: //'
}

items_rows="$(items_table "$work/items.csv")"
qserialport_rows="$(qserialport_table "$work/qserialport.csv")"
command_rows="$(commands_table "$work/commands.csv")"
asleep_rows="$(commands_table "$work/commands-asleep.csv")"
if [ -w /dev/cpu_dma_latency ]; then
  awake_note="held for every row above (this run had the right to make it)"
else
  awake_note="NOT held in this run (it needs root): the rows above include the processors' wake-ups"
fi
monitor_rows="$(monitor_table "$work/monitor.csv")"
window_items_asleep="$(window_items_table "$work/window-items-asleep.csv")"
window_items_awake="$(window_items_table "$work/window-items-awake.csv")"
window_monitor_asleep="$(window_monitor_table "$work/window-monitor-asleep.csv")"
window_monitor_awake="$(window_monitor_table "$work/window-monitor-awake.csv")"
startup_mean="$(grep '^mean' "$work/startup.txt" | sed 's/^mean: //')"
startup_runs="$(grep '^run' "$work/startup.txt" | sed 's/^/    /')"

# Sections after this mark are measured by benchmarks of their own and kept as they are.
kept_mark='<!-- Sections below are kept by hand; bench/report.sh keeps them as they are. -->'
kept=""
if [ -f "$out" ]; then
  kept="$(awk -v mark="$kept_mark" 'found || $0 == mark { found = 1; print }' "$out")"
fi

cat >"$out" <<EOF
# Performance

The serial line should be the only thing a user waits for. Every figure on this page was measured by
\`bench/report.sh\`, which builds the \`release\` preset (RelWithDebInfo), runs the benchmarks named
below and writes this page; run it again to renew it. This run: $started, $(nproc) cores
($(lscpu | awk -F: '/Model name/ { gsub(/^ +/, "", $2); print $2; exit }')), load average $load_before at
the start and $load_after at the end (the machine is shared with other work, whose load shows in the
real-time rows as the simulator's lateness and in the worst runs).

## How the line is measured

- **The line.** 8 data bits, no parity, 1 stop bit: 10 bits a character. The direct path runs at 9600
  baud (1.042 ms a character), the via-CPU path at 38400 (0.260 ms), as the model detection sets them.
- **What is paced.** \`axiora-sim --line-rate --turnaround 3\` on a pseudo-terminal paces both
  directions byte by byte in continuous time: each byte the program writes takes one character time
  after the one before it; a request is taken once its last byte has crossed; the reply starts 3 ms
  later (and not before the previous reply is through) and each of its bytes arrives one character
  time after the one before, written to the terminal at that moment. The program's write lasts its
  bytes' line time as a UART's does: the pseudo-terminal has no transmit queue, so a stand-in
  (\`bench/uart/uart_shim.cpp\`, preloaded into the program, not into the simulator) answers the
  adapter's TIOCOUTQ with the bytes a UART would still be sending.
- **What the limit counts.** The least time the same exchanges take on that line with a program that
  reacts at once (\`sim/line_limit.h\`), from the requests and replies the simulator traced: each
  request's bytes, the turnaround, and of each reply the bytes the program's reader waits for: up to
  the EOT on the via-CPU path; the ACK of a direct write header or data phase; 130 bytes of a direct
  block read (the reader stops there, the module's reply has 131); the 5 or 37 bytes of a direct
  identification or status. A direct block reply shorter than 130 bytes would add the 50 ms silence
  that ends it; the simulator sends none.
- **What is measured.** An item: in the benchmark's own process, from before its port is opened to
  after it is closed, on the program's real serial adapter over the pseudo-terminal
  (\`build/release/bench/line_rate_qtbench --benchmark_filter='^Item/System/'\`). A whole command: from
  starting \`axiora-cli\` to its exit, detection and process start included
  (\`--benchmark_filter='^Command/'\`). Goals: measured / limit at most 1.02 for an item, at most 1.01 for
  a whole command.
- **Processors kept awake.** While it runs, the benchmark keeps the processors out of their deep idle
  states, as latency benchmarks do (a PM QoS request of 0 us held open on \`/dev/cpu_dma_latency\`,
  \`bench/line/processors_awake.h\`; $awake_note). This machine is a virtual machine that halts an
  idle processor: waking a process that sleeps on the terminal then takes some 70 us, twice an
  exchange (the program for the reply, the simulator for the request), about 0.15 ms an exchange that
  is neither the program's nor the line's. The whole commands are also measured without the request,
  below, to show that share.
- **Where the rest goes.** *Open + close*: what the item's port open and close took. *Reaction*: the
  program's time from taking each reply's last byte to handing over the next request, summed.
  *Simulator late*: how late the simulator wrote a reply byte at most, on this machine (it spins the
  last 0.15 ms before each byte is due instead of sleeping through it); it is inside the measured time
  but none of the program's doing. What remains is the pseudo-terminal's own hand-over of the bytes in
  both directions and the waits of two processes for a processor.

## Transfers item by item

Each row ran $repeat times, each run a fresh simulator (\`build/release/bench/line_rate_qtbench
--benchmark_filter='^Item/System/' --benchmark_repetitions=$repeat\`, about $(( repeat * 45 / 60 + 1 )) minutes).

$items_rows

### The same items through QSerialPort

On Unix the program's adapter opens the terminal itself (\`src/platform/posix_serial_port.h\`):
flock and TIOCEXCL keep the port to it alone, a live lock file of another program is respected, the
settings go in one step. QSerialPort, which Windows builds use, writes, syncs and removes a lock file in
the lock folder on every open and close; where that folder is on a disk, as here, this alone costs
milliseconds an item. One run each (\`--benchmark_filter='^Item/QSerialPort/'\`):

$qserialport_rows

## Whole commands

\`axiora-cli --device PTY [--path cpu] write FILE all\` and \`read all -o FILE\` against a fresh
simulator, $command_repeat runs each, timed from the start of the process to its exit; the limit takes in
the detection's exchanges too (\`--benchmark_filter='^Command/' --benchmark_repetitions=$command_repeat\`).

$command_rows

Of the measured time, the tool's own start and end with nothing on the line (\`axiora-cli new\`, mean
of 20 runs) take $cli_start_ms ms. On Linux \`axiora-cli\` loads no Qt library: a device named with
\`--device\`, the simulated module and the file commands run in it, a COM port of the profile and
\`scan\` are handed to \`axiora-cli-qt\` beside it (Qt Core and Serial Port, whose dynamic loading
with ICU and GLib behind them cost the tool about 1.5 ms a run), and \`print\` to \`axiora-cli-print\`
(Qt Gui too: about 17 ms to start).

### The fixed cost of a run

From the tool's start to its first request, and from the last reply byte it is given to its exit,
against the simulator pacing the line (\`bench/cli_cost.sh $B 20\`: \`bench/cli_fixed_cost\` puts a
pseudo-terminal of its own between the tool and the simulator and notes both moments there, the
start taken just before \`posix_spawn\`, the exit from a process descriptor in the same poll; the
median of 20 runs a row). Goal: under 2.5 ms. \`axiora-cli\` carries the C++ runtime in itself
(\`-static-libstdc++ -static-libgcc\`; the system's C library stays shared): the loader then binds the
symbols of two libraries fewer at every start, and the GCC runtime's processor probe, a trap to the
hypervisor on a virtual machine, is gone; that took 0.3 ms off each run when it was made
(\`perf stat -r 200 axiora-cli --version\`, the machine quiet: 1.33 ms before, 1.02 ms after). A COM
port of the profile is opened by \`axiora-cli\` itself where the profile's file names it plainly, as
the program writes it (\`src/platform/plain_profile.h\`: the port number and the four devices read
straight from the INI file Qt keeps, and only where Qt's reading gives the same for certain; any other
profile, a device server and the scan go to \`axiora-cli-qt\`, whose start loads Qt Core, Serial Port
and Network); the rows "COM1 of the profile" run on such a profile. A read's end includes saving the
document: the file is synced, renamed over the old one, and its folder synced before the tool exits,
so that a saved file is never half written and is on the disk once the tool says so. The disk's part
of such a save alone, done as the tool does it with no program around it (the old document held and
locked, the new one written and synced, renamed over it, the folder synced, the old one let go and its
blocks freed; one save every 300 ms), takes $flush_cost_ms ms on this machine
(\`bench/cli_fixed_cost --flush-cost\`, the median of 20; its file system is mounted with \`discard\`,
so freeing the old document's blocks waits for the disk too). With the processors let sleep a read's
end grows more than a detection's (compare the rows held awake): the tool sleeps through each of the
save's waits for the disk, and a halted processor is slow to wake. Syncing only
the file's data
(\`fdatasync\`) costs the same on this file system for a new file, whose size and blocks must go to
the disk anyway, so the save keeps \`fsync\`.

$cli_cost_rows

$cli_cost_verdict

The same commands with the processors let sleep (\`--processors-may-sleep\`): each exchange then
waits twice for a halted processor to wake.

$asleep_rows

## Monitoring

\`axiora-cli --device PTY [--path cpu] monitor XY --count N --json\` on the paced line: the tool sleeps
until each tick is due or a stop signal comes (no polling between ticks), and a direct status reply,
whose length is fixed, is let gather on the line before the adapter looks (a few wake-ups a reply
instead of one a byte; the last byte is still taken as it comes). The tick period is taken
from the moments its lines arrive, the CPU time from the scheduler's count for the tool's threads
between its first tick's line and its last (\`--benchmark_filter='^Monitor/' --monitor-ticks=150\`). Goal:
under 0.5 % of one core at a tick every 200 ms.

$monitor_rows

The windows' monitoring, the same exchanges driven by the monitor timer over the real adapter against
the simulator served on a pseudo-terminal without line pacing (\`scripts/pty_soak.sh 30\`): direct:
$(soak_line direct); via-CPU: $(soak_line via-CPU).

| Figure | Value | Command |
|---|---:|---|
| CPU time of one tick (status exchange with the in-process module, decode, six fields into a view, lamps, jog captions), direct | $(time_of "$work/tick.csv" monitorTick/Direct) | \`build/release/bench/monitor_tick_bench --benchmark_filter=monitorTick\` |
| the same, via-CPU | $(time_of "$work/tick.csv" monitorTick/ViaCpu) | same |
| program heap after 1 000 ticks, after half an hour and after an hour of ticks (18 000), direct (of it, some 320 kB are the communication log's ring of 5 000 lines, allocated once) | $(counter_of "$work/hour.csv" hourOfTicks/Direct/iterations:1 heap_B_after_warm_up) B, $(counter_of "$work/hour.csv" hourOfTicks/Direct/iterations:1 heap_B_at_half_hour) B, $(counter_of "$work/hour.csv" hourOfTicks/Direct/iterations:1 heap_B_at_end) B | \`build/release/bench/monitor_tick_bench --benchmark_filter=hourOfTicks\` |
| the same, via-CPU | $(counter_of "$work/hour.csv" hourOfTicks/ViaCpu/iterations:1 heap_B_after_warm_up) B, $(counter_of "$work/hour.csv" hourOfTicks/ViaCpu/iterations:1 heap_B_at_half_hour) B, $(counter_of "$work/hour.csv" hourOfTicks/ViaCpu/iterations:1 heap_B_at_end) B | same |

## The windows on the line

\`build/release/bench/window_line_qtbench\`: the windows drawn offscreen, the exchanges on the line's own
thread as in the program, through the program's serial adapter on the paced line above.

**The batch window.** One item checked in the "Communication item" window, "Transmit" or "Read"
clicked; timed from the click to the end of the run (the window's controls enabled again), the port's
open and close included, against the line limit of the exchanges the simulator traced. The window's
repaint of the controls enabled again follows in the same turn of its loop; the moment it is done is
given beside (*Controls repainted*: from the click, about 0.3 to 0.4 ms after the end here, none of
it on the line). While a run goes, its progress waits for the window's next frame instead of waking
the window: the line's thread hands it over without a system call and goes on to the next request,
and the window takes what waits once a frame of the screen, in the order handed, the last value of
a burst included; the end of the run wakes it at once. A call handed while an earlier wake-up is
still on its way adds none. The progress bar and status line take every value at once but are
painted at most once a frame, and only by the window's event loop, never while it takes the run's
calls: the run's end enables the controls first and the last progress is painted with them (a
progress bar painted on the spot cost the end some 0.1 to 0.4 ms here, the Fusion style's bar
handing its stripes to a pool of threads). Goal: measured / limit at most 1.01. With the processors let sleep
(\`--benchmark_filter='^WindowItem/' --processors-may-sleep --benchmark_repetitions=$window_repeat\`):

$window_items_asleep

The same, the processors kept awake (\`--benchmark_filter='^WindowItem/'\`):

$window_items_awake

**Monitoring in the main window.** Both axes monitored in real time, the monitor timer ticking every
200 ms, Y jogging, the trend window open on a span filled with samples before the run (so that the chart
draws a full span) or closed; the CPU time of the whole process (every thread, \`getrusage\`) over
the run (\`--benchmark_filter='^WindowMonitor/' --monitor-seconds=$window_seconds\`). The chart is
drawn once a second when new samples came, its curves thinned to the plot's pixel columns and each
straight stretch (a steady speed, a steady climb) drawn as its two ends, every reading left out within
half a pixel of the line drawn, a scale set only when its range changes, in one painting; its
background is one plain fill (the theme's white-to-white gradient was blended line by line on a pool
of threads at every painting). Goal with the trend window open: under 0.5 % of one core.
With the processors let sleep:

$window_monitor_asleep

The processors kept awake:

$window_monitor_awake

## Start-up and memory

\`bench/startup.sh build/release/bin/axiora 5\`: an X server of the script's own (Xvfb, no window
manager), the program started on its in-process simulated module with a fresh profile, the time from
its start to the server's MapNotify of its first window (the main window), taken by
\`build/release/bench/first_window\` from the server's events; then its resident memory one second later.

    $startup_mean
$startup_runs

## Transfers without the line

The CPU time of a whole X position data write against the in-process module on a virtual clock
(\`build/release/bench/transfer_bench\`; \`line_ms\` is what the line would take).

| Figure | Value | Command |
|---|---:|---|
| via-CPU (47 blocks) | $(time_of "$work/transfer.csv" BM_PositionTableWriteViaCpu) | \`build/release/bench/transfer_bench\` |
| direct (94 exchanges) | $(time_of "$work/transfer.csv" BM_PositionTableWriteDirect) | same |

## Grid editors

| Figure | Value | Command |
|---|---:|---|
| fill of the 300 position rows' texts from a \`PositionTable\` (core) | $(time_of "$work/grid.csv" BM_PositionFill300Rows) | \`build/release/bench/grid_bench\` |
| O K over 300 position rows (core checks and store) | $(time_of "$work/grid.csv" BM_PositionOk300Rows) | same |
| O K over the 128 speeds (core) | $(time_of "$work/grid.csv" BM_SpeedOk130Cells) | same |
| the position editor window's set-up (300 x 9 grid) | $(time_of "$work/gridqt.csv" BM_PositionEditorSetUp) | \`QT_QPA_PLATFORM=offscreen build/release/bench/grid_qtbench\` |
| fill of the position grid with repaint | $(time_of "$work/gridqt.csv" BM_PositionEditorFill300Rows) | same |
| O K over the 300 rows read back from the grid | $(time_of "$work/gridqt.csv" BM_PositionEditorOk300Rows) | same |

## In CI

\`.ci/run\` runs every \`*_bench\` and \`*_qtbench\` in smoke mode after the two test suites (the
line-rate benchmark as \`--smoke\`: the X parameter rows via the CPU, their direct write and a few monitor
ticks, in real time)
and \`bench/startup.sh --smoke\` once, then \`scripts/fuzz.sh 30\`. Nothing there judges a time.
EOF
if [ -n "$kept" ]; then
  printf '\n%s\n' "$kept" >>"$out"
fi
echo "report: written to $out" >&2
