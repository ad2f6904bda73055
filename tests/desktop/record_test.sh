#!/usr/bin/env bash
# A play session in the desktop window becomes a scenario that replays it:
# recorded with --record while xdotool plays (taps and a drag on the map, a
# signboard into the toilet level, the spray dragged there), the report key
# pressed on the way; then the recording, played headless, ends in the same
# state as the window (--dump-at-exit both). A recording cut mid-line (a
# kill) replays up to its last whole line; a game killed mid-drag leaves
# every event up to the kill, and the file replays.
#   record_test.sh BINARY WORKDIR
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
fail() {
  echo "FAIL: $*"
  # a game still running ends cleanly first: its log's last lines and its state
  if [ -n "${game:-}" ]; then kill -TERM "$game"; wait "$game" || true; game=; fi
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"
  [ -f "$work/window.json" ] && python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
print("  state: scene", d["scene"], "time", d["time"], "transitioning", d["transitioning"], "members", json.dumps(d["members"])[:300])' "$work/window.json"
  exit 1
}
. "$(dirname "$0")/xvfb.sh"

# Two dumps agree but for the wall clock's fields (the game keeps the Unix time
# of its launch and of an ad's close: the machine's, not the play's).
same_state() {
  python3 - "$1" "$2" <<'PY'
import json, sys
MACHINE = {"AdCounter", "AdDisplayTime"}
def walk(a, b, path, out):
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k in MACHINE and path in ("settings", "globals"):
                continue
            if k not in a or k not in b:
                out.append(f"{path}.{k}: only in one")
            else:
                walk(a[k], b[k], f"{path}.{k}" if path else k, out)
    elif a != b:
        out.append(f"{path}: {json.dumps(a)[:80]} != {json.dumps(b)[:80]}")
out = []
walk(json.load(open(sys.argv[1])), json.load(open(sys.argv[2])), "", out)
for line in out[:20]:
    print("  differs:", line)
sys.exit(1 if out else 0)
PY
}
replay() { "$bin" --headless --scenario "$1" --dump-at-exit "$2" >"$work/replay.log" 2>&1 || fail "replay of $1: exit $? ($(tail -n 3 "$work/replay.log"))"; }

start_display 1920x1200
start_game --record "$work/session.scn" --start LevelScreen --seed 3 --dump-at-exit "$work/window.json"
xdotool windowmove "$win" 0 0
data=
for attempt in $(seq 1 20); do
  data=$(sed -n 's/^recording the session into .* (data folder \(.*\))$/\1/p' "$work/game.log")
  [ -n "$data" ] && break
  sleep 0.5
done
[ -n "$data" ] && [ -d "$data" ] || fail "no fresh data folder named at the start"
trap 'rm -rf "$data"; cleanup' EXIT

orange() { grab map 1136 640; IFS=, read -r r g b <<<"$(pixel map 20 57)"; [ "$r" -gt 200 ] && [ "$g" -gt 80 ] && [ "$b" -lt 120 ]; }
for attempt in $(seq 1 15); do sleep 1; orange && break; done
orange || fail "the map did not show"
# the map's 3 s entry scroll takes no drag; the recorded game runs on fixed
# frames, so on a slow machine its 3 s last longer on the wall clock (the
# sanitizer build on 2 cores, tests running beside it, draws about 40 frames
# a second: 4.5 s); 8 s hold down to about 23 frames a second
sleep 8
# a few taps on the map, then a drag to the left that brings signboard 4 in
xdotool mousemove --window "$win" 600 200 click 1
sleep 0.3
xdotool mousemove --window "$win" 300 250 click 1
sleep 0.3
xdotool mousemove --window "$win" 900 340 mousedown 1
for x in 800 700 600 500 400 300 200 100; do xdotool mousemove --window "$win" "$x" 340; sleep 0.03; done
xdotool mouseup 1
sleep 0.5
xdotool mousemove --window "$win" 1050 530 click 1
level_shown || fail "the toilet level did not show"
sleep 2  # past the level's 1.5 s start lock, in game time, on a slow machine too
# the toilet level: the spray taken out of its box
xdotool mousemove --window "$win" 78 200 mousedown 1
for x in 150 250 350 450 550; do xdotool mousemove --window "$win" "$x" 360; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
xdotool key --window "$win" F12
sleep 1
stop_game

python3 - "$work/window.json" <<'PY' || fail "the session did not reach the toilet level"
import json, sys
d = json.load(open(sys.argv[1]))
print("window: scene", d["scene"], "at", d["time"], "s;", len(d["audio"]["played"]), "effects played")
sys.exit(0 if d["scene"] == "ToiletClean" else 1)
PY
events=$(grep -cE '^(down|move|up|touch|key|background|foreground) ' "$work/session.scn")
[ "$events" -ge 20 ] || fail "the recording holds $events events only"

# The replay ends where the window ended.
replay "$work/session.scn" "$work/replay.json"
same_state "$work/window.json" "$work/replay.json" || fail "the replay's state differs from the window's"

# The report key's folder: the session so far, the window's picture, the state.
report=$(sed -n 's/^report written to //p' "$work/game.log")
[ -n "$report" ] || fail "no report folder printed"
case "$report" in "$data"/reports/*) ;; *) fail "the report $report is not in the data folder's reports/" ;; esac
# a fresh data folder holding a report outlives the run (without one it goes: screen_test.sh)
grep -qF "kept the session's data folder $data (it holds a report)" "$work/game.log" && [ -d "$data" ] \
  || fail "the session's folder with its report was not kept, or not named at the end"
for f in session.scn screen.png state.json; do [ -s "$report/$f" ] || fail "the report lacks $f"; done
[ "$(identify -format %wx%h "$report/screen.png")" = 1136x640 ] || fail "the report's picture is not 1136x640"
python3 -c 'import json,sys; sys.exit(json.load(open(sys.argv[1]))["scene"] != "ToiletClean")' "$report/state.json" \
  || fail "the report's state is not the toilet level's"
lines=$(($(wc -l <"$report/session.scn") - 1))  # all but its closing wait
cmp -s <(head -n "$lines" "$report/session.scn") <(head -n "$lines" "$work/session.scn") \
  || fail "the report's scenario is not the session so far"

# Cut in the middle of an event line half-way through: it replays up to the line before.
total=$(wc -l <"$work/session.scn")
k=$(awk -v half=$((total / 2)) 'NR >= half && /^(down|move|up) / { print NR; exit }' "$work/session.scn")
head -n $((k - 1)) "$work/session.scn" >"$work/whole.scn"
{ cat "$work/whole.scn"; sed -n "${k}p" "$work/session.scn" | head -c 7; } >"$work/cut.scn"
replay "$work/cut.scn" "$work/cut.json"
grep -q "cut off" "$work/replay.log" || fail "the cut line was not named"
replay "$work/whole.scn" "$work/whole.json"
same_state "$work/cut.json" "$work/whole.json" || fail "the cut recording does not end as its whole lines do"
# A real kill in the middle of a drag: every event up to it is in the file, which replays.
start_game --record "$work/killed.scn" --start ToiletClean --seed 3
killed_data=
for attempt in $(seq 1 20); do
  killed_data=$(sed -n 's/^recording the session into .* (data folder \(.*\))$/\1/p' "$work/game.log")
  [ -n "$killed_data" ] && break
  sleep 0.5
done
trap 'rm -rf "$data" "$killed_data"; cleanup' EXIT
sleep 3
xdotool mousemove --window "$win" 78 200 mousedown 1
for x in 150 250 350; do xdotool mousemove --window "$win" "$x" 360; sleep 0.1; done
sleep 0.3
kill -KILL "$game"
wait "$game" 2>/dev/null || true
game=
grep -q '^down 78 440$' "$work/killed.scn" && [ "$(grep -c '^move ' "$work/killed.scn")" -ge 3 ] \
  || fail "the killed session's file lacks its drag: $(tail -n 4 "$work/killed.scn" | tr '\n' ';')"
replay "$work/killed.scn" "$work/killed.json"
echo "ok: $events events recorded, replayed to the same state; report $report; a cut recording and a killed one replay"
