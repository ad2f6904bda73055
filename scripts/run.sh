#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a desktop window.
#   scripts/run.sh --web [PORT]   builds build-web/ and serves it on localhost
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  port=${2:-8080}
  pack=()
  if [ -f build/assets/manifest.txt ]; then pack=(--pack build/assets); fi  # the desktop build's pack
  bash scripts/web.sh "${pack[@]}"
  echo "Tidy Home in a browser: http://localhost:$port/  (Ctrl+C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/tidyhome "$@"
