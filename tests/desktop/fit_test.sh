#!/usr/bin/env bash
# The window follows the person: resized to a wider and to a taller shape (as a
# window manager or a maximise does), it shows the whole launch frame, scaled
# to fit with black bars, and a click still meets what is drawn: the map's
# home button leads to the menu. F11 fills the screen the same way; the last
# window size is kept in the data folder and the next start opens at it.
#   fit_test.sh BINARY WORKDIR
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data"
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }
. "$(dirname "$0")/xvfb.sh"

start_display 1920x1200
start_game --start LevelScreen --data-dir "$work/data" --dump-at-exit "$work/end.json"  # 1136 x 640: nothing kept yet
xdotool windowmove "$win" 0 0

# The frame's fit in a W x H window, as the game makes it: "scale left top".
fit() { python3 -c 'import math,sys; W,H=map(float,sys.argv[1:]); s=min(W/1136,H/640)
print(s, math.floor((W-1136*s)/2+0.5), math.floor((H-640*s)/2+0.5))' "$1" "$2"; }
# The mean colour of a 6 x 6 patch of frame pixels at (FX, FY) of NAME.png under a fit.
patch() {
  local name=$1 fx=$2 fy=$3 s=$4 l=$5 t=$6
  read -r x y n < <(python3 -c 'import sys; fx,fy,s,l,t=map(float,sys.argv[1:])
print(int(l+fx*s), int(t+fy*s), max(1,int(6*s)))' "$fx" "$fy" "$s" "$l" "$t")
  convert "$work/$name.png" -crop "${n}x${n}+$x+$y" +repage -scale 1x1\! \
    -format "%[fx:int(255*p{0,0}.r)],%[fx:int(255*p{0,0}.g)],%[fx:int(255*p{0,0}.b)]" info:
}
near() { python3 -c 'import sys; a=list(map(int,sys.argv[1].split(","))); b=list(map(int,sys.argv[2].split(",")))
sys.exit(0 if max(abs(x-y) for x,y in zip(a,b)) <= 40 else 1)' "$1" "$2"; }
corners=("2 2" "1128 2" "2 632" "1128 632")

# The map set up: its orange home button at the top left.
orange() { IFS=, read -r r g b <<<"$(pixel plain 20 57)"; [ "$r" -gt 200 ] && [ "$g" -gt 80 ] && [ "$b" -lt 120 ]; }
for attempt in $(seq 1 15); do
  sleep 1
  grab plain 1136 640
  orange && break
done
orange || fail "no orange home button at (20, 57) of the map: $r,$g,$b"
# The map's entry scroll has ended when two grabs a second apart agree.
declare -A want
for attempt in $(seq 1 10); do
  sleep 1
  grab plain 1136 640
  still=yes
  for c in "${corners[@]}"; do
    got=$(patch plain $c 1 0 0)
    [ -n "${want[$c]:-}" ] && near "$got" "${want[$c]}" || still=
    want[$c]=$got
  done
  [ -n "$still" ] && break
done
[ -n "$still" ] || fail "the map's corners never came to rest"

for shape in 1600x640 1136x1000; do
  W=${shape%x*} H=${shape#*x}
  xdotool windowsize "$win" "$W" "$H"
  read -r s l t < <(fit "$W" "$H")
  ok=
  for attempt in 1 2 3 4 5; do
    sleep 1
    grab "$shape" "$W" "$H"
    ok=yes
    for c in "${corners[@]}"; do
      got=$(patch "$shape" $c "$s" "$l" "$t")
      near "$got" "${want[$c]}" || { ok=; bad="corner ($c): $got, unresized ${want[$c]}"; break; }
    done
    [ -n "$ok" ] && break
  done
  [ -n "$ok" ] || fail "$shape: the frame is not shown whole: $bad"
  # the bars are black
  if [ "$l" -gt 0 ]; then bar=$(pixel "$shape" $((l / 2)) $((H / 2))); else bar=$(pixel "$shape" $((W / 2)) $((t / 2))); fi
  near "$bar" "0,0,0" || fail "$shape: the bar is $bar, not black"
done

# Scaled up (a maximise): a click on the home button through the fit.
xdotool windowsize "$win" 1600 1000
sleep 1
read -r s l t < <(fit 1600 1000)
read -r cx cy < <(python3 -c 'import sys; s,l,t=map(float,sys.argv[1:]); print(int(l+56*s), int(t+57*s))' "$s" "$l" "$t")
xdotool mousemove --window "$win" "$cx" "$cy" click 1
sleep 3
grab maximised 1600 1000
stop_game
python3 - "$work/end.json" <<'PY' || fail "the home button's click did not lead to the menu"
import json, sys
d = json.load(open(sys.argv[1]))
print("scene after the click:", d["scene"])
sys.exit(0 if d["scene"] == "MainScreen" else 1)
PY
[ "$(cat "$work/data/window")" = "1600x1000" ] || fail "the data folder keeps '$(cat "$work/data/window" 2>&1)', not 1600x1000"

# The next start opens at the kept size. Full screen is the window manager's
# to give: one runs from here on. F11 fills the screen and goes back.
command -v openbox >/dev/null || fail "openbox (the window manager of this test) is missing: run scripts/setup.sh"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; cleanup' EXIT
start_game --start LevelScreen --data-dir "$work/data"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 1000 ] || fail "the next start opened at ${WIDTH}x$HEIGHT, not 1600x1000"
# the window manager has taken the window once it names an active one (on a
# loaded machine that takes a while; a full-screen request before it is lost)
for attempt in $(seq 1 40); do
  xdotool getactivewindow >/dev/null 2>&1 && break
  sleep 0.5
done
xdotool getactivewindow >/dev/null 2>&1 || fail "the window manager took no window ($(tail -n 3 "$work/openbox.log"))"
sleep 1
xdotool key --window "$win" F11
for attempt in $(seq 1 15); do
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1200 ] && break
done
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1200 ] || fail "F11: the window is ${WIDTH}x$HEIGHT, not the screen's 1920x1200"
# the 1600 x 1000 frame shown at x 1.2: the home button, orange, at its top left
grab full 1920 1200
IFS=, read -r r g b <<<"$(pixel full 30 107)"
[ "$r" -gt 200 ] && [ "$g" -gt 80 ] && [ "$b" -lt 130 ] || fail "full screen: no orange home button at (30, 107): $r,$g,$b"
xdotool key --window "$win" F11
for attempt in $(seq 1 15); do
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 1000 ] && break
done
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 1000 ] || fail "F11 again: the window is ${WIDTH}x$HEIGHT, not 1600x1000"
stop_game
[ "$(cat "$work/data/window")" = "1600x1000" ] || fail "after full screen the data folder keeps '$(cat "$work/data/window")'"
# --fullscreen: full screen from the start
start_game --start LevelScreen --data-dir "$work/data" --fullscreen
for attempt in $(seq 1 15); do
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1200 ] && break
done
[ "$WIDTH" = 1920 ] && [ "$HEIGHT" = 1200 ] || fail "--fullscreen: the window is ${WIDTH}x$HEIGHT"
# laid out for the screen itself: the home button at its place on a 1920 x 1200 device
sleep 2
grab started 1920 1200
IFS=, read -r r g b <<<"$(pixel started 30 107)"
[ "$r" -gt 200 ] && [ "$g" -gt 80 ] && [ "$b" -lt 130 ] || fail "--fullscreen: no orange home button at (30, 107): $r,$g,$b"
stop_game
[ "$(cat "$work/data/window")" = "1600x1000" ] || fail "after --fullscreen the data folder keeps '$(cat "$work/data/window")'"
echo "ok: the frame fits a wider, a taller and a larger window, clicks follow it; F11, --fullscreen; size kept"
