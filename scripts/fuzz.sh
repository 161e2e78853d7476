#!/usr/bin/env bash
# Fuzzes every reader of a data file with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer: all targets at once, each for the given
# seconds (default 600). Each target starts from its seed corpus in
# fuzz/<reader>/corpus and keeps what it learns in build-fuzz/corpus/<reader>.
# A crash is left in build-fuzz/findings/<reader>/; copy it into the seed
# corpus with the fix, so the test suite replays it from then on.
# VERDANO_FUZZ_JOBS=n runs n fuzzing processes per target (libFuzzer's fork
# mode) on a machine with cores to spare.
#   scripts/fuzz.sh [seconds] [reader...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
bash "$root/scripts/deps.sh"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DVERDANO_FUZZ=ON \
  -DVERDANO_BUILD_TESTS=OFF -DVERDANO_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-O1 -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" \
  >/dev/null
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for dir in "$root"/fuzz/*/corpus; do readers+=("$(basename "$(dirname "$dir")")"); done
fi
cmake --build "$build" --target "${readers[@]/#/fuzz_}"

jobs=${VERDANO_FUZZ_JOBS:-1}
fork=()
[ "$jobs" -gt 1 ] && fork=(-fork="$jobs" -ignore_crashes=1)
pids=()
for reader in "${readers[@]}"; do
  mkdir -p "$build/corpus/$reader" "$build/findings/$reader"
  (cd "$build/findings/$reader" &&
   exec "$build/fuzz/fuzz_$reader" "${fork[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$reader/" \
        "$build/corpus/$reader" "$root/fuzz/$reader/corpus" >"$build/findings/$reader/log" 2>&1) &
  pids+=($!)
  echo "fuzzing $reader for $seconds s (log: build-fuzz/findings/$reader/log)"
done
status=0
for i in "${!pids[@]}"; do
  reader=${readers[$i]}
  if wait "${pids[$i]}"; then result="no findings"; else result="FOUND A FAULT"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/findings/$reader/log" | tail -1 | awk '{print $2}' || true)
  # Fork mode reports its total on the last status line instead.
  [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$build/findings/$reader/log" | tail -1 | tr -d '#' || true)
  if ls "$build/findings/$reader" | grep -q -E '^(crash|leak|timeout|oom)-'; then result="FOUND A FAULT"; status=1; fi
  echo "$reader: ${runs:-?} executions, $result"
done
ls "$build"/findings/*/crash-* "$build"/findings/*/leak-* "$build"/findings/*/timeout-* 2>/dev/null || true
exit $status
