#!/usr/bin/env bash
# The web build: the libraries' cache (platform/web/deps.sh, built once from
# Debian's sources), then build-web/ with emscripten.
#   scripts/web.sh [--pack DIR]   DIR: an asset pack already built (else build-web makes its own)
set -euo pipefail
cd "$(dirname "$0")/.."
pack=""
if [ "${1:-}" = "--pack" ]; then pack=$(cd "$2" && pwd); shift 2; fi

export TIDY_WEB_DEPS=${TIDY_WEB_DEPS:-$HOME/.cache/tidyhome/web-deps}
bash platform/web/deps.sh "$TIDY_WEB_DEPS"
# Debian's emcc runs node scripts that need Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$TIDY_WEB_DEPS" -DCMAKE_FIND_ROOT_PATH="$TIDY_WEB_DEPS" \
  -DWEB_PACK_DIR="$pack" >/dev/null
cmake --build build-web -j "${TIDY_JOBS:-$(nproc)}"
