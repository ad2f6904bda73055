#!/usr/bin/env bash
# Makes the Debian package of the desktop game: installs what the build needs,
# builds a release in build-release/ and packs it with CPack. Prints the
# package's path.
#   package.sh [--test-package] [-DNAME=VALUE ...]
# The -D settings go to the release's configuration (see "Build settings" in
# the README). A release package needs every placeholder setting set: while
# one is not, the package is refused (the missing ones named) before anything
# is built, unless --test-package says it is a package for testing only.
set -euo pipefail
cd "$(dirname "$0")/.."

settings=()
for arg in "$@"; do
  case $arg in
    --test-package) export TIDY_TEST_PACKAGE=1 ;;
    -D*) settings+=("$arg") ;;
    *) echo "usage: package.sh [--test-package] [-DNAME=VALUE ...]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDY_BUILD_TESTS=OFF -DTIDY_BUILD_BENCH=OFF \
      "${settings[@]}"
cmake -DTIDY_CPACK_CONFIG=build-release/CPackConfig.cmake -P packaging/release_settings.cmake
cmake --build build-release -j "$(nproc)"
(cd build-release && cpack -G DEB)
ls -t "$PWD"/build-release/tidyhome_*.deb | head -1
