#!/usr/bin/env bash
# The monkey keeps what it found: in a copy of the game with a planted fault
# (a test-only scene that aborts when its second button is tapped after its
# first one twice), `--monkey N --keep FILE` writes the events that led to
# the crash as a scenario, and a shortened one beside it; both reproduce the
# crash as scenarios, and the short one holds fewer events. A run that finds
# nothing keeps nothing.
#   keep_test.sh PLANTED_BINARY GAME_BINARY WORKDIR
set -euo pipefail
planted=$1
game=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
events() { grep -cE '^(down|move|up|touch|key|background|foreground) ' "$1"; }

status=0
"$planted" --headless --monkey 300 --seed 4 --start PlantedFault --keep "$work/kept.scn" >"$work/monkey.log" 2>&1 \
  || status=$?
sed 's/^/  monkey: /' "$work/monkey.log" | tail -n 3
[ "$status" -eq 134 ] || fail "the monkey's run ended with $status, not 134 (the planted abort)"
[ -s "$work/kept.scn" ] && [ -s "$work/kept.short.scn" ] || fail "no kept scenario, or no short one beside it"
kept=$(events "$work/kept.scn")
short=$(events "$work/kept.short.scn")
[ "$short" -lt "$kept" ] || fail "the short scenario holds $short events, the kept one $kept"

for f in kept short; do
  file=$work/kept.scn
  [ "$f" = short ] && file=$work/kept.short.scn
  status=0
  "$planted" --headless --scenario "$file" >"$work/$f.log" 2>&1 || status=$?
  [ "$status" -eq 134 ] && grep -q "planted fault" "$work/$f.log" \
    || fail "the $f scenario does not reproduce the crash (exit $status): $(tail -n 2 "$work/$f.log")"
done

# The game without the fault: nothing failed, nothing kept.
"$game" --headless --monkey 40 --seed 4 --keep "$work/none.scn" >"$work/none.log" 2>&1 \
  || fail "a monkey run of the game failed: $(tail -n 3 "$work/none.log")"
[ ! -e "$work/none.scn" ] || fail "a run that found nothing kept $work/none.scn"
echo "ok: the crash kept in $kept events, shortened to $short; both reproduce it"
