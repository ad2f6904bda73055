#!/usr/bin/env bash
# Makes the Debian package of the desktop game: installs what the build needs,
# builds a release in build-release/ and packs it with CPack. Prints the
# package's path.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDY_BUILD_TESTS=OFF -DTIDY_BUILD_BENCH=OFF
cmake --build build-release -j "$(nproc)"
(cd build-release && cpack -G DEB)
ls -t "$PWD"/build-release/tidyhome_*.deb | head -1
