#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer into build/fuzz and
# runs each for a bounded time (WM_FUZZ_SECONDS, 5 by default) from its seed
# corpus in fuzz/corpus. Inputs it finds go to build/fuzz/corpus, crashes to
# build/fuzz/<target>-crash-*. Without clang it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${WM_FUZZ_SECONDS:-5}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: no clang++ here; the fuzz targets are not built"
  exit 0
fi
cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "${WM_JOBS:-$(nproc)}"

status=0
passed=0
failed=0
for target in build/fuzz/bin/fuzz_*; do
  name="${target##*/fuzz_}"
  found="build/fuzz/corpus/$name"
  mkdir -p "$found"
  log="build/fuzz/$name.log"
  # The first folder takes what is found; the committed seeds are only read.
  # A fixed seed keeps the run in ./test the same from one run to the next
  # (WM_FUZZ_SEED=0 asks for a fresh one); the long per-input limit keeps a
  # loaded machine from reading as a hang.
  if "$target" -seed="${WM_FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="build/fuzz/$name-" "$found" "fuzz/corpus/$name" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} runs in ${seconds} s, nothing found"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (see $log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -5
    status=1
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit "$status"
