#!/usr/bin/env bash
# The game in a real desktop window (SDL2, GL ES 2) on a virtual X server:
# the window opens with the game's title, shows the toilet level, a mouse drag
# takes the spray out of its box, the level's sounds reach the audio device
# (SDL's disk driver: the mixed output goes to a file), and SIGTERM ends the
# game cleanly with its frame-time line.
#   window_test.sh BINARY WORKDIR
# TIDY_GAME_PRELOAD, when set, is preloaded into the game only (the sanitizer
# build's leak check, see keep_loaded.c).
set -euo pipefail
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data"

fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game=
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=:$display
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

LD_PRELOAD=${TIDY_GAME_PRELOAD:-} "$bin" --start ToiletClean --screen 1136x640 --data-dir "$work/data" \
  >"$work/game.log" 2>&1 &
game=$!
win=$(timeout 20 xdotool search --sync --name '^Tidy Home$' | head -n1) || fail "no window named 'Tidy Home'"

# The window's own pixels, at its top left corner on the screen.
eval "$(xdotool getwindowgeometry --shell "$win")"
grab() { sleep "$2"; import -window root -crop "1136x640+$X+$Y" +repage "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The level set up (a slow machine takes longer): its settings button, purple,
# in the top left corner, where the level puts it.
purple() { IFS=, read -r r g b <<<"$(pixel start 64 62)"; [ "$b" -gt 150 ] && [ "$r" -gt 100 ] && [ "$g" -lt "$r" ]; }
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  grab start 1
  purple && break
done
purple || fail "no purple settings button at (64, 62): $r,$g,$b"
# The side panel has slid in by now. Something is drawn: the picture is not
# one flat colour.
grab ready 1.5
colours=$(convert "$work/ready.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the window shows $colours colours only"

# After the level's first 1.5 s of game time (later on a slow machine, whose
# frames the game clock follows only up to four intervals each): drag the
# spray from the first box, again until the box shows it taken.
box_before=$(convert "$work/ready.png" -crop 80x80+38+160 +repage -format '%k' info:)
for attempt in 1 2 3 4 5 6; do
  xdotool mousemove --window "$win" 78 200 mousedown 1
  for x in 150 250 350 450 550; do xdotool mousemove --window "$win" "$x" 360; sleep 0.05; done
  grab dragging 0.5
  xdotool mouseup 1
  box_during=$(convert "$work/dragging.png" -crop 80x80+38+160 +repage -format '%k' info:)
  [ "$box_during" -lt "$box_before" ] && break
  sleep 1
done
[ "$box_during" -lt "$box_before" ] || fail "the first box still shows its tool while it is dragged ($box_during colours, $box_before before)"

kill -TERM "$game"
wait "$game" || fail "the game exited with $?"
game=
grep -q "frames in" "$work/game.log" || fail "no frame-time line at the end"
# The panel's entry and the spray were mixed: the output is not silence.
loudest=$(python3 -c '
import array, sys
a = array.array("h")
with open(sys.argv[1], "rb") as f:
    data = f.read()
a.frombytes(data[: len(data) // 2 * 2])
print(max((abs(x) for x in a), default=0))' "$work/audio.raw")
[ "$loudest" -gt 100 ] || fail "the audio device got silence only (loudest sample $loudest)"
echo "ok: window, drawing, mouse, sound and clean exit (loudest sample $loudest)"
