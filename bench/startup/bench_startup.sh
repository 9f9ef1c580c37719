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
# the shared libraries each program has loaded by then.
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
# shared libraries loaded at that moment).
start_ms() {
    (cd "$WORK/run" && "$BIN/bench_mapwatch" --timeout-ms 60000 --cpu "$@")
}

# A first start of each warms the file cache and fills the warm data folder.
MIRVO_HOME="$WORK/warm" start_ms "$BIN/MirvoRobot" >/dev/null || true
start_ms "$BIN/bench_trivial_window" >/dev/null || true

first=() later=() trivial=() first_cpu=() later_cpu=() trivial_cpu=()
for ((i = 0; i < ROUNDS; i++)); do
    home="$WORK/fresh$i"
    read -r ms cpu < <(MIRVO_HOME="$home" start_ms "$BIN/MirvoRobot")
    first+=("$ms") first_cpu+=("$cpu")
    rm -rf "$home"
    read -r ms cpu < <(start_ms "$BIN/bench_trivial_window")
    trivial+=("$ms") trivial_cpu+=("$cpu")
    read -r ms cpu < <(MIRVO_HOME="$WORK/warm" start_ms "$BIN/MirvoRobot")
    later+=("$ms") later_cpu+=("$cpu")
done
program_libs=$(MIRVO_HOME="$WORK/warm" start_ms --libs "$BIN/MirvoRobot" | awk '{ print $3 }')
trivial_libs=$(start_ms --libs "$BIN/bench_trivial_window" | awk '{ print $3 }')

# Median of the starts that mapped a window ("exited" and "timeout" left out).
median() { printf '%s\n' "$@" | grep -E '^[0-9.]+$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v p="$1" -v t="$2" 'BEGIN { printf "%.2f", p / t }'; }
f=$(median "${first[@]}") l=$(median "${later[@]}") t=$(median "${trivial[@]}")
fc=$(median "${first_cpu[@]}") lc=$(median "${later_cpu[@]}") tc=$(median "${trivial_cpu[@]}")
echo "start-up to the first mapped window, median of $ROUNDS rounds (first start, trivial window, later start)"
echo "  MirvoRobot, first start:  $f ms   (all: ${first[*]})"
echo "  MirvoRobot, later start:  $l ms   (all: ${later[*]})"
echo "  trivial GL window:        $t ms   (all: ${trivial[*]})"
echo "  ratio first start/trivial: $(ratio "$f" "$t") (goal <= 1.5)"
echo "  ratio later start/trivial: $(ratio "$l" "$t") (goal <= 1.5)"
echo "  processor time until mapped: first start $fc ms, later start $lc ms, trivial $tc ms" \
    "(ratios $(ratio "$fc" "$tc"), $(ratio "$lc" "$tc"))"
echo "  shared libraries loaded:  MirvoRobot $program_libs, trivial window $trivial_libs"
size=$(stat -c %s "$BIN/MirvoRobot")
echo "  program file size:        $((size / 1024 / 1024)) MiB"
