#!/usr/bin/env bash
# Installs every Debian package the build, the asset pack and the tests need.
# Idempotent: packages already present are left alone. Run as root (or via sudo).
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # engine backends
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libpng-dev zlib1g-dev
  libpugixml-dev
  # the headless runner: JSON reading, MP3 durations
  nlohmann-json3-dev libmpg123-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # fuzz targets: clang's libFuzzer and sanitizers
  clang libclang-rt-14-dev
  default-jdk-headless
  # the desktop window test: a virtual X server, synthetic mouse, screen grabs
  xvfb xdotool imagemagick openbox
  # the install test and the Debian package: menu entry check, dpkg-shlibdeps
  # and the hardening flags, Debian's package checker, the manual page's check
  desktop-file-utils dpkg-dev lintian man-db
  # asset pack: pictures (cairo), praise voices (Festival's HTS voice), the cheer
  # (espeak-ng), effects and music (sox, lame), loudness (ffmpeg's R128 meter),
  # the voices' check (pocketsphinx and its US English model), font, the
  # pictures' palettes (pngquant) and their distance check (numpy)
  python3 python3-cairo python3-numpy pngquant festival festvox-us-slt-hts espeak-ng sox libsox-fmt-mp3 lame ffmpeg
  pocketsphinx pocketsphinx-en-us fonts-comfortaa
  # the web build (emscripten; its libraries from Debian's sources, which
  # dpkg-source unpacks) and its tests in a real browser
  emscripten chromium dpkg-dev
)
# The browser tests' driver comes from npm; a machine without node gets Debian's.
if ! command -v npm >/dev/null 2>&1; then PACKAGES+=(nodejs npm); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
