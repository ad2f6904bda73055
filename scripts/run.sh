#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a desktop window.
#   scripts/run.sh --web [PORT] [--bind ADDRESS]
#       builds build-web/ and serves its page (build-web/site/) on the loopback
#       address, or on ADDRESS (0.0.0.0: every address of this machine, for a
#       phone on the same network)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  shift
  port=8080
  bind=127.0.0.1
  while [ $# -gt 0 ]; do
    case "$1" in
      --bind) bind=${2:?--bind needs an address}; shift 2 ;;
      [0-9]*) port=$1; shift ;;
      *) echo "run.sh --web: unknown option $1 (PORT, --bind ADDRESS)" >&2; exit 2 ;;
    esac
  done
  bash scripts/setup.sh
  pack=()
  if [ -f build/assets/manifest.txt ]; then pack=(--pack build/assets); fi  # the desktop build's pack
  bash scripts/web.sh "${pack[@]}"
  shown=$bind
  if [ "$bind" = 0.0.0.0 ]; then shown=$(hostname -I 2>/dev/null | awk '{print $1}'); fi
  echo "Tidy Home in a browser: http://${shown:-localhost}:$port/  (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind "$bind" --directory build-web/site
fi
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/tidyhome "$@"
