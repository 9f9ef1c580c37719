#!/usr/bin/env bash
# Start-up to the first mapped window: the program against a trivial Qt
# widgets window with a GL child, started alternately in the same X server,
# each from a private working folder.
#
#   first start:  every program start gets a new, empty MIRVO_HOME (a new
#                 user's first start: the data folder is filled).
#   later start:  one MIRVO_HOME, filled by a start before the measured ones.
#
# Prints the median of each, the ratio to the trivial window of the same
# rounds (goal: at most 1.5), the processor time each has used until its
# window is mapped (all threads; on a busy machine the steadier figure) and
# the shared libraries each program has loaded by then. A start that maps
# no window is left out of the medians and listed with its reason (timeout,
# its exit code or signal) after the figures; the figures are always printed.
#
#   bash bench/startup/bench_startup.sh [build dir] [rounds]
#
# Runs under its own Xvfb when DISPLAY is not set.
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-15}
BIN="$BUILD/bin"
for program in MirvoRobot bench_trivial_window bench_mapwatch; do
    [[ -x "$BIN/$program" ]] || { echo "missing $BIN/$program (build first)" >&2; exit 1; }
done

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$BUILD" "$ROUNDS"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/run" "$WORK/warm"
export QT_XCB_GL_INTEGRATION=xcb_glx
export LIBGL_ALWAYS_SOFTWARE=1

# One start from the private working folder; prints its milliseconds and
# the processor milliseconds it used (and, with --libs first, the number of
# shared libraries loaded at that moment), or one line telling why no window
# was mapped. bench_mapwatch waits until the program has exited, so the next
# start never meets it still closing. Never fails: a start that printed
# nothing at all says so.
start_ms() {
    local out
    out=$(cd "$WORK/run" && "$BIN/bench_mapwatch" --timeout-ms 60000 --cpu "$@" 2>&1) || true
    printf '%s\n' "${out:-no output from bench_mapwatch}" | tail -n 1
}

failures=()
# Adds one start's figures to the arrays named $2 (milliseconds) and $3
# (processor milliseconds), or its reason to the failures, with the last
# line the program wrote to its log $5 (if any).
record() {
    local line=$1 what=$4 log=${5:-}
    local -n ms_list=$2 cpu_list=$3
    if [[ $line =~ ^([0-9.]+)\ ([0-9.]+)$ ]]; then
        ms_list+=("${BASH_REMATCH[1]}")
        cpu_list+=("${BASH_REMATCH[2]}")
        return
    fi
    local said=""
    [[ -n $log && -s $log ]] && said=" (its last output: $(tail -n 1 "$log"))"
    failures+=("$what: $line$said")
}

# A first start of each warms the file cache and fills the warm data folder.
MIRVO_HOME="$WORK/warm" start_ms "$BIN/MirvoRobot" >/dev/null
start_ms "$BIN/bench_trivial_window" >/dev/null

first=() later=() trivial=() first_cpu=() later_cpu=() trivial_cpu=()
for ((i = 0; i < ROUNDS; i++)); do
    home="$WORK/fresh$i"
    record "$(MIRVO_HOME="$home" start_ms --log "$WORK/first$i.log" "$BIN/MirvoRobot")" first first_cpu \
        "first start $((i + 1))" "$WORK/first$i.log"
    rm -rf "$home"
    record "$(start_ms "$BIN/bench_trivial_window")" trivial trivial_cpu "trivial window $((i + 1))"
    record "$(MIRVO_HOME="$WORK/warm" start_ms --log "$WORK/later$i.log" "$BIN/MirvoRobot")" later later_cpu \
        "later start $((i + 1))" "$WORK/later$i.log"
done
program_libs=$(MIRVO_HOME="$WORK/warm" start_ms --libs "$BIN/MirvoRobot" | awk '{ print $3 }')
trivial_libs=$(start_ms --libs "$BIN/bench_trivial_window" | awk '{ print $3 }')

# Median of the starts that mapped a window; "-" when none did.
median() {
    (($# > 0)) || { echo -; return; }
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
ratio() { awk -v p="$1" -v t="$2" 'BEGIN { if (p == "-" || t == "-" || t == 0) print "-"; else printf "%.2f", p / t }'; }
verdict() { awk -v r="$1" 'BEGIN { if (r == "-") print "no figure"; else if (r <= 1.5) print "met"; else print "MISSED" }'; }
f=$(median "${first[@]}") l=$(median "${later[@]}") t=$(median "${trivial[@]}")
fc=$(median "${first_cpu[@]}") lc=$(median "${later_cpu[@]}") tc=$(median "${trivial_cpu[@]}")
rf=$(ratio "$f" "$t") rl=$(ratio "$l" "$t") rfc=$(ratio "$fc" "$tc") rlc=$(ratio "$lc" "$tc")
echo "start-up to the first mapped window, median of $ROUNDS rounds (first start, trivial window, later start)"
echo "  MirvoRobot, first start:  $f ms   (${#first[@]} mapped: ${first[*]})"
echo "  MirvoRobot, later start:  $l ms   (${#later[@]} mapped: ${later[*]})"
echo "  trivial GL window:        $t ms   (${#trivial[@]} mapped: ${trivial[*]})"
echo "  ratio first start/trivial: $rf (goal <= 1.5: $(verdict "$rf"))"
echo "  ratio later start/trivial: $rl (goal <= 1.5: $(verdict "$rl"))"
echo "  processor time until mapped: first start $fc ms, later start $lc ms, trivial $tc ms"
echo "  processor time ratios: first start $rfc (goal <= 1.5: $(verdict "$rfc")), later start $rlc" \
    "(goal <= 1.5: $(verdict "$rlc"))"
echo "  shared libraries loaded:  MirvoRobot ${program_libs:--}, trivial window ${trivial_libs:--}"
size=$(stat -L -c %s "$BIN/MirvoRobot")
echo "  program file size:        $((size / 1024 / 1024)) MiB"
echo "  starts without a window:  ${#failures[@]} of $((3 * ROUNDS))"
for failure in "${failures[@]}"; do
    echo "    $failure"
done
