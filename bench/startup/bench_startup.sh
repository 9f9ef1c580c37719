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
# rounds (goal: at most 1.5) and the shared libraries each program has loaded
# when its window is mapped.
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

# One start from the private working folder; prints its milliseconds (and,
# with --libs first, the number of shared libraries loaded at that moment).
start_ms() {
    (cd "$WORK/run" && "$BIN/bench_mapwatch" --timeout-ms 60000 "$@")
}

# A first start of each warms the file cache and fills the warm data folder.
MIRVO_HOME="$WORK/warm" start_ms "$BIN/MirvoRobot" >/dev/null
start_ms "$BIN/bench_trivial_window" >/dev/null

first=()
later=()
trivial=()
for ((i = 0; i < ROUNDS; i++)); do
    home="$WORK/fresh$i"
    first+=("$(MIRVO_HOME="$home" start_ms "$BIN/MirvoRobot")")
    rm -rf "$home"
    trivial+=("$(start_ms "$BIN/bench_trivial_window")")
    later+=("$(MIRVO_HOME="$WORK/warm" start_ms "$BIN/MirvoRobot")")
done
program_libs=$(MIRVO_HOME="$WORK/warm" start_ms --libs "$BIN/MirvoRobot" | awk '{ print $2 }')
trivial_libs=$(start_ms --libs "$BIN/bench_trivial_window" | awk '{ print $2 }')

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
f=$(median "${first[@]}")
l=$(median "${later[@]}")
t=$(median "${trivial[@]}")
echo "start-up to the first mapped window, median of $ROUNDS rounds (first start, trivial window, later start)"
echo "  MirvoRobot, first start:  $f ms   (all: ${first[*]})"
echo "  MirvoRobot, later start:  $l ms   (all: ${later[*]})"
echo "  trivial GL window:        $t ms   (all: ${trivial[*]})"
awk -v p="$f" -v t="$t" 'BEGIN { printf "  ratio first start/trivial: %.2f (goal <= 1.5)\n", p / t }'
awk -v p="$l" -v t="$t" 'BEGIN { printf "  ratio later start/trivial: %.2f (goal <= 1.5)\n", p / t }'
echo "  shared libraries loaded:  MirvoRobot $program_libs, trivial window $trivial_libs"
size=$(stat -c %s "$BIN/MirvoRobot")
echo "  program file size:        $((size / 1024 / 1024)) MiB"
