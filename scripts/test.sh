#!/usr/bin/env bash
# Installs what is needed, builds the game and runs every test: once in a plain
# build (leaving the game at build/tidyhome) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), then the fuzz targets for a bounded
# time each (build-fuzz/, clang), then the web build (build-web/) in headless
# Chromium. Any failure or sanitizer report fails.
# TIDY_SKIP_WEB=1 leaves the web build out.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
# Headless runs need no display; keep SDL and Mesa away from any that exists.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true

echo "== plain build"
# Every build here treats a compiler warning as an error (TIDY_WERROR).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDY_WERROR=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "== sanitizer build"
# intercept_tls_get_addr=0: this compiler's leak checker misreads the dynamic
# thread-local blocks of the libraries Mesa and the font stack load (its
# tracer then dies with SIGSEGV before it checks anything); the game keeps no
# heap memory in thread-local storage, so nothing is lost by not tracking them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIDY_SANITIZE=ON \
      -DTIDY_BUILD_BENCH=OFF -DTIDY_WERROR=ON
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 900)

echo "== fuzz targets"
# Every reader of outside bytes, each fuzzed for a bounded time (the CTest
# label "fuzz", TIDY_FUZZ_SECONDS each) from its seed corpus in fuzz/corpus/.
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTIDY_WERROR=ON
cmake --build build-fuzz -j "$jobs"
(cd build-fuzz && ctest --output-on-failure -j "$jobs" -L fuzz)

if [ "${TIDY_SKIP_WEB:-}" != 1 ]; then
  echo "== web build"
  # The libraries' cache (~/.cache/tidyhome/web-deps) is built once from
  # Debian's sources: about 4 minutes on 2 cores, then reused.
  bash scripts/web.sh --pack build/assets
  # The browser tests wait on the game's own clock: they pass however slowly
  # the machine draws (measured on 2 cores).
  (cd tests/web && npm ci --no-audit --no-fund)
  node --test --test-concurrency=1 tests/web/
fi
