#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz for a while and prints its executions
# and coverage, to compare corpora and harnesses:
#   bash tools/fuzz-measure.sh [seconds per target] [targets at once]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/fuzz-common.sh
seconds=${1:-300}
parallel=${2:-4}
[ -d build-fuzz/fuzz ] || { echo "build the fuzz targets first (see tools/run-tests.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # target path
  local name corpus log
  name=$(basename "$1")
  corpus="$work/$name"
  log="$work/$name.log"
  mkdir -p "$corpus"
  fuzz_add_shipped_seeds "$name" "$corpus"
  "$1" -max_total_time="$seconds" -max_len="$(fuzz_max_len "$name")" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 "$corpus" $(fuzz_seed_dir "$name") >"$log" 2>&1 || true
  local last runs cov
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || echo "?")
  cov=$(grep -Eo 'cov: [0-9]+' <<<"$last" | grep -Eo '[0-9]+' || echo "?")
  local crash=""
  grep -q -E '==ERROR|deadly signal|Test unit written' "$log" && crash=" FOUND A FAULT (see $log)" && cp "$log" "/tmp/$name.fault.log"
  printf '%-26s %8ss  executions %10s  cov %6s%s\n' "$name" "$seconds" "$runs" "$cov" "$crash"
}

running=0
for target in build-fuzz/fuzz/*; do
  [ -x "$target" ] || continue
  measure "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
