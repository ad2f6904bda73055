#!/usr/bin/env bash
# The plate level's praise voices follow the seed alone: played in the
# desktop window (xdotool: a plate into the basin, the bottle over it) and
# headless (the same two steps as a scenario), with one seed, the two runs
# praise with the same voices in the same order.
#   plate_voices_test.sh BINARY WORKDIR
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data"
seed=5
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }
. "$(dirname "$0")/xvfb.sh"

# The praise voices among the sounds a dump lists as played, in their order.
voices() {
  python3 - "$1" <<'PY'
import json, sys
PRAISES = {"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3", "perfect.mp3", "Well_Done.mp3"}
print(" ".join(s for s in json.load(open(sys.argv[1]))["audio"]["played"] if s in PRAISES))
PY
}

# --- headless
cat >"$work/steps.scn" <<SCN
option --start phase_4_plates_cleaning
wait 4
drag 785 468 380 300 0.5
up 380 300
wait 3.1
drag 793 406 404 312 0.5
up 404 312
wait 4
dump $work/headless.json
SCN
"$bin" --headless --scenario "$work/steps.scn" --seed "$seed" >"$work/headless.log" 2>&1 \
  || fail "headless run: exit $? ($(tail -n 3 "$work/headless.log"))"
headless=$(voices "$work/headless.json")

# --- the window (y counts down from the top there: 640 - the design's y)
start_display 1280x800
start_game --start phase_4_plates_cleaning --screen 1136x640 --seed "$seed" --data-dir "$work/data" \
  --dump-at-exit "$work/window.json"
xdotool windowmove "$win" 0 0
level_shown || fail "the plate level did not show"
# The game's state as the report key (F12) writes it: waits (up to 60 s) until
# the Python condition WHEN holds on the newest report's state `d`.
wait_state() {  # WHAT WHEN
  local attempt report
  for attempt in $(seq 1 60); do
    xdotool key --window "$win" F12
    sleep 1
    report=$(ls -d "$work"/data/reports/*/ 2>/dev/null | tail -n 1)
    [ -n "$report" ] && [ -s "$report/state.json" ] && python3 -c "import json, sys
d = json.load(open(sys.argv[1])); n = d['nodes']
sys.exit(0 if $2 else 1)" "$report/state.json" 2>/dev/null && return 0
  done
  fail "the window never showed $1"
}
drag() {  # X1 Y1 X2 Y2, window pixels
  xdotool mousemove --window "$win" "$1" "$2" mousedown 1
  for k in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$win" $(($1 + ($3 - $1) * k / 8)) $(($2 + ($4 - $2) * k / 8))
    sleep 0.05
  done
  xdotool mouseup 1
}
# past the basket's slide and the level's start lock, as the headless run
wait_state "the plate ready" "d['time'] >= 4 and n['dishes[5]']['actions'] == 0 and n['background']['actions'] == 0"
drag 785 172 380 340   # the plate into the basin
wait_state "the bottle ready" "n['soapBottle']['actions'] == 0 and n['soapBottle']['opacity'] == 255"
drag 793 234 404 328   # the bottle over the basin
wait_state "the second praise" "sum(s in ('amzing.mp3', 'GOOD_JOB.mp3', 'owsome.mp3', 'perfect.mp3', 'Well_Done.mp3') for s in d['audio']['played']) >= 2"
stop_game
window=$(voices "$work/window.json")

echo "seed $seed: window praised with '$window', headless with '$headless'"
[ -n "$headless" ] && [ "$(wc -w <<<"$headless")" -eq 2 ] || fail "the headless run did not praise twice: '$headless'"
[ "$window" = "$headless" ] || fail "the window's voices differ from the headless run's"
echo "ok"
