#!/usr/bin/env bash
# Music load benchmark. Makes a 10-minute and a 60-minute 128 kbps MP3 (sox and
# lame; kept in $MIRVO_BENCH_DIR, default /tmp/mirvo-music-bench), then prints:
#  - the 10-minute load through the program's worker against `mpg123 -w` on the
#    same file, side by side in one run (best of three each), and their ratio;
#  - the longest GUI event-loop stall during the load and the tempo estimate's time;
#  - the whole-process peak memory of a 60-minute load (/usr/bin/time -v).
# Wall times are of whole processes (start-up included) and vary with the
# machine's load, which is printed with them.
# Usage: bench/music/run-music-bench.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bench=$build/bin/bench_musicload
work=${MIRVO_BENCH_DIR:-/tmp/mirvo-music-bench}
mkdir -p "$work"

missing=()
for tool in sox lame mpg123 /usr/bin/time; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (tools/install-deps.sh installs them)"; exit 1
fi
[ -x "$bench" ] || { echo "build $bench first (cmake --build $build --target bench_musicload)"; exit 1; }

make_mp3() { # minutes file
  [ -s "$2" ] && return
  echo "making $2 ..."
  # Noise under a 2 Hz level swing at 120 BPM: something to decode and a beat to find.
  sox -n -r 44100 -c 2 -b 16 "$work/source.wav" synth "$(( $1 * 60 ))" pinknoise tremolo 2 80
  lame --quiet -b 128 "$work/source.wav" "$2"
  rm -f "$work/source.wav"
}
make_mp3 10 "$work/ten.mp3"
make_mp3 60 "$work/sixty.mp3"

measure() { # command... -> "wall cpu" seconds
  /usr/bin/time -f "%e %U %S" -o "$work/t.txt" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/t.txt"
}

echo "== 10-minute 128 kbps file, side by side (best of 3; wall and CPU seconds) =="
best_mpg=999; best_load=999; cpu_mpg=999; cpu_load=999
for i in 1 2 3; do
  read -r mw mc < <(measure mpg123 -q -w "$work/mpg123.wav" "$work/ten.mp3")
  read -r lw lc < <(measure "$bench" --load-only "$work/ten.mp3")
  best_mpg=$(echo "if ($mw < $best_mpg) $mw else $best_mpg" | bc -l)
  best_load=$(echo "if ($lw < $best_load) $lw else $best_load" | bc -l)
  cpu_mpg=$(echo "if ($mc < $cpu_mpg) $mc else $cpu_mpg" | bc -l)
  cpu_load=$(echo "if ($lc < $cpu_load) $lc else $cpu_load" | bc -l)
  printf "run %d: mpg123 -w %.3f s (CPU %.3f s), program load %.3f s (CPU %.3f s)\n" "$i" "$mw" "$mc" "$lw" "$lc"
done
rm -f "$work/mpg123.wav"
printf "best wall: mpg123 -w %.3f s, program load %.3f s, ratio %.2f (goal: at most 1.5)\n" \
  "$best_mpg" "$best_load" "$(echo "$best_load / $best_mpg" | bc -l)"
printf "best CPU:  mpg123 -w %.3f s, program load %.3f s, ratio %.2f (the tempo runs on a second thread)\n" \
  "$cpu_mpg" "$cpu_load" "$(echo "$cpu_load / $cpu_mpg" | bc -l)"
echo "machine load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors"
"$bench" "$work/ten.mp3"

echo "== 60-minute 128 kbps file: whole-process peak memory =="
/usr/bin/time -v "$bench" --direct "$work/sixty.mp3" 2>"$work/time.txt"
grep -E "Maximum resident set size|Elapsed" "$work/time.txt"
kb=$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+)/\1/p' "$work/time.txt")
printf "peak: %.0f MB (goal: under 1024 MB)\n" "$(echo "$kb / 1024" | bc -l)"
