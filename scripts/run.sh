#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it in a desktop window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
exec build/tidyhome "$@"
