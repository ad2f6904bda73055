#!/usr/bin/env bash
# Runs one fuzz target for SECONDS (default 300) on its seed corpus
# (fuzz/corpus/NAME, only read) and a scratch folder of the inputs it finds
# (build-fuzz/found/NAME). Builds the fuzz tree with clang first. A crash
# leaves its input in build-fuzz/ as crash-*: fix the bug and add the input to
# fuzz/corpus/NAME as a regression case. Prints the executions per second and
# the total run.
#   bash scripts/fuzz.sh NAME [SECONDS]     NAME: particles settings scenario png mp3 json
set -euo pipefail
cd "$(dirname "$0")/.."

name=${1:?usage: scripts/fuzz.sh NAME [SECONDS]}
seconds=${2:-300}
[ -d "fuzz/corpus/$name" ] || { echo "fuzz: no target $name (see fuzz/corpus/)" >&2; exit 2; }

if ! command -v clang++ > /dev/null; then bash scripts/setup.sh; fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build build-fuzz --target "fuzz_$name"

mkdir -p "build-fuzz/found/$name"
log=$(mktemp /tmp/tidy-fuzz-XXXXXX.log)
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 "build-fuzz/fuzz_$name" -max_total_time="$seconds" \
  -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
  "build-fuzz/found/$name" "fuzz/corpus/$name" > "$log" 2>&1 || status=$?
runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log")
rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log")
echo "fuzz $name: ${runs:-?} runs in $seconds s, ${rate:-?} executions per second, exit $status (log: $log)"
exit "$status"
