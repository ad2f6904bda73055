#!/usr/bin/env bash
# The binary's command line as a Linux user meets it: --help and --version
# answer and exit, an unknown option is an error, and a machine without a
# display or without GL gets one clear line and exit 1 (no crash).
#   command_line.sh BINARY WORKDIR
set -uo pipefail
bin=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_STATUS ENV... -- ARGS...: output in $work/NAME.out / .err
run() {
  local name=$1 want=$2; shift 2
  local envs=()
  while [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${envs[@]}" XDG_DATA_HOME="$work/data" \
    timeout 60 "$bin" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  local got=$?
  [ "$got" = "$want" ] || fail "$name: exit status $got, expected $want; stderr: $(head -c 600 "$work/$name.err")"
}
has() { grep -q -e "$2" "$work/$1" || fail "$1 lacks '$2': $(head -c 600 "$work/$1")"; }
lacks() { ! grep -q -e "$2" "$work/$1" || fail "$1 has '$2'"; }

run help 0 -- --help
has help.out "--screen"
has help.out "--headless"
has help.out "--scenario"
lacks help.err "GL window"
[ ! -e "$work/data" ] || fail "--help touched the data folder"

run version 0 -- --version
grep -Eq '^Tidy Home [0-9]+\.[0-9]+\.[0-9]+$' "$work/version.out" || fail "--version: $(cat "$work/version.out")"

run unknown 2 -- --bogus
has unknown.err "unknown option --bogus"
has unknown.err "usage: tidyhome"
lacks unknown.err "GL window"

run no_display 1 -- --screen 800x600
has no_display.err "no display"
has no_display.err "--headless"
[ "$(grep -c tidyhome: "$work/no_display.err")" = 1 ] || fail "no display: not one line: $(cat "$work/no_display.err")"

run no_gl 1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy -- --screen 800x600
has no_gl.err "cannot open a GL window"
has no_gl.err "--headless"
[ "$(grep -c tidyhome: "$work/no_gl.err")" = 1 ] || fail "no GL: not one line: $(cat "$work/no_gl.err")"

# --list-scenes names the game's scenes and nothing else: the four front
# scenes and the ten levels (a test-only scene lives in a test copy of the game).
run list_scenes 0 -- --headless --list-scenes --no-gl
expected="CottonCandyView DinningTableView KitchenClean_View LevelScreen Loding_Screen MainScreen RefrigeratorView
RoomCleaningView RoomDecoration SplashScreen ToiletClean ToyCleanView Toy_DecorationView phase_4_plates_cleaning"
listed=$(tr '\n' ' ' <"$work/list_scenes.out" | sed 's/ $//')
[ "$listed" = "$(echo $expected)" ] || fail "--list-scenes: $listed; expected $(echo $expected)"

# The headless form keeps its own errors.
run headless_unknown 2 -- --headless --fast
has headless_unknown.err "unknown option --fast"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "command line: all checks passed"
