#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
#  1. all tests (unit, gui, gl) of the normal build, under Xvfb;
#  2. the unit tests again, built with AddressSanitizer and UBSan;
#  3. a short smoke run of every libFuzzer target.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash tools/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${MIRVO_FUZZ_SECONDS:-10}
export CCACHE_DIR=${CCACHE_DIR:-${HOME:-/tmp}/.cache/mirvo-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

count_ctest() { # file -> "passed failed"
  local line total failed
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$1" | tail -n 1 || true)
  if [ -z "$line" ]; then echo "0 0"; return; fi
  failed=$(sed -E 's/.*passed, ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.*passed, ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
  echo "$((total - failed)) $failed"
}

status=0
phase() { echo "== $1 (at ${SECONDS}s) =="; }

phase "Build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

phase "Tests (unit, gui, gl)"
log1=$(mktemp)
( cd build && "${xvfb[@]}" ctest --output-on-failure -j"$jobs" ) 2>&1 | tee "$log1" || status=1
read -r p1 f1 < <(count_ctest "$log1")

phase "Sanitizer build and unit tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMIRVO_SANITIZE=ON -DMIRVO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" --target mirvo_unit_tests
log2=$(mktemp)
( cd build-asan && \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$root/tools/ubsan.supp \
  ctest -L unit --output-on-failure -j"$jobs" ) 2>&1 | tee "$log2" || status=1
read -r p2 f2 < <(count_ctest "$log2")

source tools/fuzz-common.sh

phase "Fuzz smoke (${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target mirvo_fuzzers
pf=0; ff=0
if [ -d build-fuzz/fuzz ]; then
  for target in build-fuzz/fuzz/*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    # Start from the shipped files that a target reads, where there are some,
    # and from the committed seeds (new finds go to the scratch folder only).
    fuzz_add_shipped_seeds "$name" "$corpus"
    # A fixed seed keeps the smoke repeatable: a slower machine runs a prefix
    # of the same inputs. Long exploration is tools/fuzz-measure.sh's job.
    if "$target" -seed=1 -max_total_time="$fuzz_seconds" -max_len="$(fuzz_max_len "$name")" -rss_limit_mb=2048 -timeout=10 \
         "$corpus" $(fuzz_seed_dir "$name") >"$corpus.log" 2>&1; then
      echo "fuzz $name: ok ($(grep -Eo '#[0-9]+' "$corpus.log" | tail -n 1 | tr -d '#') runs)"
      pf=$((pf + 1))
    else
      echo "fuzz $name: FAILED"; tail -n 40 "$corpus.log"; ff=$((ff + 1)); status=1
    fi
    rm -rf "$corpus" "$corpus.log"
  done
fi

rm -f "$log1" "$log2"
echo
echo "ctest: $p1 passed, $f1 failed (normal build); $p2 passed, $f2 failed (sanitizers); fuzz: $pf passed, $ff failed"
echo "time: ${SECONDS}s"
echo "total: $((p1 + p2 + pf)) passed, $((f1 + f2 + ff)) failed"
exit $status
