#!/usr/bin/env bash
# The window and the screen it opens on, with no window manager: a remembered
# size larger than the screen opens inside it; a start with --screen is not
# remembered; F11, which only a window manager can honour, leaves the window
# and its picture as they were; a recording's fresh data folder is removed at
# exit, its path printed.
#   screen_test.sh BINARY WORKDIR
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data"
fail() { echo "FAIL: $*"; [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log"; exit 1; }
. "$(dirname "$0")/xvfb.sh"

start_display 1600x1000
# A window last closed on a larger screen (2160 x 1080 on a 1600 x 1000 one).
echo 2160x1080 >"$work/data/window"
start_game --start LevelScreen --data-dir "$work/data"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -le 1600 ] && [ "$HEIGHT" -le 1000 ] || fail "the remembered 2160x1080 opened at ${WIDTH}x$HEIGHT on 1600x1000"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1600 ] && [ $((Y + HEIGHT)) -le 1000 ] \
  || fail "the window lies at ${X},${Y} (${WIDTH}x$HEIGHT), past the 1600x1000 screen"
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 800 ] || fail "the remembered 2:1 shape became ${WIDTH}x$HEIGHT, not 1600x800"

# F11 with no window manager: nothing changes, neither the window nor its picture.
sleep 3
grab before "$WIDTH" "$HEIGHT"
xdotool key --window "$win" F11
sleep 2
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 800 ] || fail "F11 without a window manager: the window became ${WIDTH}x$HEIGHT"
grab after 1600 800
# the map's orange home button at its place in both (the map itself may sway)
for shot in before after; do
  IFS=, read -r r g b <<<"$(pixel $shot 40 71)"
  [ "$r" -gt 200 ] && [ "$g" -gt 80 ] && [ "$b" -lt 130 ] || fail "$shot F11: no orange home button at (40, 71): $r,$g,$b"
done
grep -q "full screen needs a window manager" "$work/game.log" || fail "F11 without a window manager said nothing"
stop_game
[ "$(cat "$work/data/window")" = "1600x800" ] || fail "the data folder keeps '$(cat "$work/data/window")', not 1600x800"

# --screen is for one start: the next plain start opens at the size before it.
start_game --start LevelScreen --data-dir "$work/data" --screen 1280x1000
stop_game
[ "$(cat "$work/data/window")" = "1600x800" ] || fail "--screen 1280x1000 was remembered: '$(cat "$work/data/window")'"

# A recording's fresh data folder goes at exit; its path is printed at the start and at the end.
start_game --record "$work/session.scn" --start LevelScreen
sleep 2
stop_game
made=$(sed -n 's/^recording the session into .* (data folder \(.*\))$/\1/p' "$work/game.log")
[ -n "$made" ] || fail "no fresh data folder named at the start"
grep -qF "removed the session's data folder $made" "$work/game.log" || fail "the end did not name the removed folder"
[ ! -e "$made" ] || { rm -rf "$made"; fail "the recording left $made behind"; }
# ... unless asked to keep it
start_game --record "$work/kept.scn" --start LevelScreen --keep-data
sleep 2
stop_game
kept=$(sed -n "s/^kept the session's data folder //p" "$work/game.log")
[ -n "$kept" ] && [ -d "$kept" ] || fail "--keep-data: no kept folder ($kept)"
rm -rf "$kept"
echo "ok: a remembered size fits the screen; --screen not kept; F11 without a window manager changes nothing; a recording's folder removed, or kept when asked"
