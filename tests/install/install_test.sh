#!/usr/bin/env bash
# Installs the game into a temporary prefix and uses it as installed: the
# menu entry validates, the icons have their sizes, and the installed binary
# plays a scenario with the asset pack it finds beside itself (no --assets).
#   install_test.sh BUILD_DIR SCENARIO WORKDIR
set -euo pipefail
build=$1
scenario=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

test -x "$prefix/bin/tidyhome"
[ ! -e "$prefix/games" ] || { echo "a home prefix got a games/ folder"; exit 1; }
test -f "$prefix/share/man/man6/tidyhome.6.gz"
test -f "$prefix/share/doc/tidyhome/copyright"
test -f "$prefix/share/tidyhome/SplashScreen_1.png"
test -f "$prefix/share/tidyhome/Quintara.ttf"
entry="$prefix/share/applications/tidyhome.desktop"
desktop-file-validate "$entry"
grep -qx "Exec=$prefix/bin/tidyhome" "$entry"
for size in 48 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/tidyhome.png")
  [ "$got" = "${size}x${size}" ] || { echo "icon ${size}: $got"; exit 1; }
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/tidyhome.svg"

# Run from somewhere else, so that nothing of the build folder is found.
cd "$work"
"$prefix/bin/tidyhome" --headless --scenario "$scenario" >"$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }
if grep -q "missing asset" "$work/run.log"; then
  grep "missing asset" "$work/run.log" | head
  exit 1
fi
echo "installed into $prefix and played $(basename "$scenario")"
