#!/usr/bin/env bash
# The long monkey soak: EVENTS pseudo-random events (default 1,000,000) over
# every scene the game registers, in runs of 20,000 events that each start in
# one scene (--start) with their own seed, drawing as they play. Runs in the
# sanitizer build (build-asan, configured and built when missing; BUILD=dir
# picks another), JOBS runs at a time (default 4). Prints one line per run and
# a summary: events, virtual hours played, crashes, sanitizer reports, hangs,
# and the highest peak resident memory of a run (each run's peak on its line).
# Exit status 0 only when all three counts are 0.
#   bash scripts/soak.sh [EVENTS]
set -euo pipefail
cd "$(dirname "$0")/.."

events=${1:-1000000}
per_run=20000
jobs=${JOBS:-4}
build=${BUILD:-build-asan}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

if [ ! -x "$build/tidyhome" ]; then
  bash scripts/setup.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDY_SANITIZE=ON -DTIDY_BUILD_BENCH=OFF
  cmake --build "$build" -j "$jobs" --target tidyhome
fi
binary=$build/tidyhome
mapfile -t scenes < <("$binary" --headless --list-scenes)
[ ${#scenes[@]} -gt 0 ] || { echo "soak: the game lists no scene" >&2; exit 1; }

out=$(mktemp -d /tmp/tidy-soak-XXXXXX)
runs=$(( (events + per_run - 1) / per_run ))
echo "soak: $events events in $runs runs over ${#scenes[@]} scenes (${scenes[*]}), $jobs at a time; logs in $out"

# One run: its events, its scene, its seed; its output and exit status kept.
run_one() {
  local i=$1 n=$2 scene=$3
  local status=0
  "$binary" --headless --monkey "$n" --seed "$i" --start "$scene" > "$out/run-$i.log" 2>&1 || status=$?
  echo "$status" > "$out/run-$i.status"
  echo "run $i ($scene, seed $i): $(grep -o 'monkey: .*' "$out/run-$i.log" || echo "no summary, exit $status")," \
       "peak $(grep -oE 'memory: .*peak [0-9]+ kB' "$out/run-$i.log" | grep -oE '[0-9]+ kB$' || echo '? kB') resident"
}

left=$events
for (( i = 1; i <= runs; i++ )); do
  n=$(( left < per_run ? left : per_run ))
  left=$(( left - n ))
  run_one "$i" "$n" "${scenes[$(( (i - 1) % ${#scenes[@]} ))]}" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait

sent=0 seconds=0 crashes=0 reports=0 hangs=0 peak=0
for (( i = 1; i <= runs; i++ )); do
  log=$out/run-$i.log
  status=$(cat "$out/run-$i.status")
  if run_peak=$(grep -oE 'memory: .*peak [0-9]+ kB' "$log" | grep -oE '[0-9]+ kB$'); then
    run_peak=${run_peak% kB}
    [ "$run_peak" -gt "$peak" ] && peak=$run_peak
  fi
  if summary=$(grep -o 'monkey: [0-9]* events sent.*' "$log"); then
    sent=$(( sent + $(sed -E 's/monkey: ([0-9]+) events.*/\1/' <<< "$summary") ))
    seconds=$(awk -v a="$seconds" -v b="$(sed -E 's/.*, ([0-9.]+) s played.*/\1/' <<< "$summary")" 'BEGIN { print a + b }')
  fi
  if grep -q '^watchdog: .* a hang' "$log"; then
    hangs=$(( hangs + 1 ))
  elif grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log"; then
    reports=$(( reports + 1 ))
  elif [ "$status" != 0 ]; then
    crashes=$(( crashes + 1 ))
  fi
done
hours=$(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 3600 }')
echo "soak summary: $sent events, $hours virtual hours, crashes $crashes, sanitizer reports $reports, hangs $hangs," \
     "peak resident memory of a run $peak kB"
[ "$crashes" -eq 0 ] && [ "$reports" -eq 0 ] && [ "$hangs" -eq 0 ]
