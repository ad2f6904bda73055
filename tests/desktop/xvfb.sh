# Shared by the desktop window tests (sourced): a virtual X server of our own,
# the game started on it, screen grabs and pixel reads.
#   start_display WIDTHxHEIGHT   Xvfb on a free display number; DISPLAY set
#   start_game ARGS...           the game (TIDY_GAME_PRELOAD preloaded into it
#                                only), $game its pid, $win its window
#   stop_game                    SIGTERM, and the game must exit 0
#   grab NAME W H                the window's W x H pixels at its corner into NAME.png
#   pixel NAME X Y               "r,g,b" of NAME.png at (X, Y)
#   level_shown                  waits (up to 30 s) until a level is set up in a
#                                1136 x 640 window; false if it never is
# The caller sets $work (an empty folder) and defines fail().
set -euo pipefail

xvfb=
game=
cleanup() { [ -n "$game" ] && kill "$game" 2>/dev/null; [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT

start_display() {
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  read -r -t 10 display <&3 || fail "Xvfb did not start"
  export DISPLAY=:$display
  export SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

start_game() {
  LD_PRELOAD=${TIDY_GAME_PRELOAD:-} "$bin" "$@" >"$work/game.log" 2>&1 &
  game=$!
  win=$(timeout 20 xdotool search --sync --name '^Tidy Home$' | head -n1) || fail "no window named 'Tidy Home'"
}

stop_game() {
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  game=
  [ "$status" -eq 0 ] || fail "the game exited with $status"
}

grab() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root -crop "$2x$3+$X+$Y" +repage "$work/$1.png"
}

pixel() {
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# A level is set up (later on a slow machine, whose frames the game clock may
# follow one by one) when its purple settings button shows at the top left,
# twice in a row (not a frame of the fade).
level_shown() {
  local shown=0 attempt r g b
  for attempt in $(seq 1 30); do
    sleep 1
    grab level 1136 640
    IFS=, read -r r g b <<<"$(pixel level 64 62)"
    if [ "$b" -gt 150 ] && [ "$r" -gt 100 ] && [ "$g" -lt "$r" ]; then shown=$((shown + 1)); else shown=0; fi
    [ "$shown" -ge 2 ] && return 0
  done
  return 1
}
