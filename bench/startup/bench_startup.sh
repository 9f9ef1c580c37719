#!/usr/bin/env bash
# Start-up to window shown: the program against a trivial Qt widgets window
# with a GL child, started alternately in the same X server, each from a
# private working folder with a private MIRVO_HOME. Prints the median of each
# and their ratio (goal: the program at most 1.5 times the trivial window).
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
mkdir -p "$WORK/home" "$WORK/run"
export MIRVO_HOME="$WORK/home"
export QT_XCB_GL_INTEGRATION=xcb_glx
export LIBGL_ALWAYS_SOFTWARE=1

# One start; prints its milliseconds.
start_ms() {
    (cd "$WORK/run" && "$BIN/bench_mapwatch" --timeout-ms 60000 "$@")
}

# A first start of each fills the data folders and warms the file cache.
start_ms "$BIN/MirvoRobot" >/dev/null
start_ms "$BIN/bench_trivial_window" >/dev/null

program=()
trivial=()
for ((i = 0; i < ROUNDS; i++)); do
    program+=("$(start_ms "$BIN/MirvoRobot")")
    trivial+=("$(start_ms "$BIN/bench_trivial_window")")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
p=$(median "${program[@]}")
t=$(median "${trivial[@]}")
echo "start-up to window shown, median of $ROUNDS alternate starts"
echo "  MirvoRobot:              $p ms   (all: ${program[*]})"
echo "  trivial GL window:       $t ms   (all: ${trivial[*]})"
awk -v p="$p" -v t="$t" 'BEGIN { printf "  ratio program/trivial:   %.2f (goal <= 1.5)\n", p / t }'
size=$(stat -c %s "$BIN/MirvoRobot")
echo "  program file size:       $((size / 1024 / 1024)) MiB"
