#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_mixer, SDL2_ttf with
# freetype, libpng, zlib, pugixml) with emscripten, from Debian's own source
# packages, into a cache outside the clone. Does nothing when the cache is
# whole. Usage: platform/web/deps.sh [PREFIX]
#   PREFIX  default: $TIDY_WEB_DEPS, else ~/.cache/tidyhome/web-deps
# Emscripten's ports download and are not used; its frozen system cache is
# left alone. Needs root (or sudo) only to fetch the sources.
set -euo pipefail

P=${1:-${TIDY_WEB_DEPS:-$HOME/.cache/tidyhome/web-deps}}
STAMP="$P/.complete-1"
LIBS=(libSDL2.a libSDL2_mixer.a libSDL2_ttf.a libfreetype.a libpng16.a libz.a libpugixml.a)
if [ -f "$STAMP" ]; then
  whole=1
  for l in "${LIBS[@]}"; do [ -f "$P/lib/$l" ] || whole=0; done
  if [ $whole = 1 ]; then echo "web-deps: cache whole at $P"; exit 0; fi
fi

# Debian's emcc runs node scripts that need Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${TIDY_JOBS:-$(nproc)}
start=$(date +%s)
work="$P.work"
rm -rf "$work" "$P"
mkdir -p "$work/src" "$P"

# --- sources: a deb-src entry for the machine's own suites, only while fetching
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
SRC_LIST=/etc/apt/sources.list.d/tidyhome-web-src.sources
cleanup() { $SUDO rm -f "$SRC_LIST"; }
trap cleanup EXIT
$SUDO tee "$SRC_LIST" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
$SUDO apt-get update -q >/dev/null
SOURCES=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libpng1.6 zlib pugixml)
fetched=0
(cd "$work/src" && apt-get source -q --download-only "${SOURCES[@]}" >"$work/fetch.log" 2>&1) && fetched=1
# The machine's package lists as they were, without the source entry.
cleanup
$SUDO apt-get update -q >/dev/null
if [ $fetched != 1 ] || [ "$(ls "$work"/src/*.dsc 2>/dev/null | wc -l)" -ne ${#SOURCES[@]} ]; then
  tail -20 "$work/fetch.log" >&2
  echo "web-deps: cannot fetch Debian's sources of ${SOURCES[*]}" >&2
  exit 1
fi
for dsc in "$work"/src/*.dsc; do
  name=$(basename "$dsc" .dsc); name=${name%%_*}
  dpkg-source --no-check -x "$dsc" "$work/$name" >/dev/null
done

cm() {  # cm SOURCE-DIR [cmake options...]: configure, build and install one library
  local src=$1; shift
  local b="$work/build-$(basename "$src")"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" \
    -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -30 "$b.log"; return 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
    { tail -30 "$b.log"; return 1; }
}

echo "web-deps: zlib"
# Debian's repack lacks win32/, which its CMake build wants: use configure.
(cd "$work/zlib" && emconfigure ./configure --static --prefix="$P" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null)
echo "web-deps: libpng"
cm "$work/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
echo "web-deps: pugixml"
cm "$work/pugixml"
echo "web-deps: freetype"
cm "$work/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$P"
echo "web-deps: SDL2"
cm "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "web-deps: SDL2_mixer"
cm "$work/libsdl2-mixer" -DSDL2_DIR="$P/lib/cmake/SDL2" -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
  -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
echo "web-deps: SDL2_ttf"
# The toolchain searches only its sysroot: name freetype outright.
cm "$work/libsdl2-ttf" -DSDL2_DIR="$P/lib/cmake/SDL2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$P/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$P/include/freetype2"

for l in "${LIBS[@]}"; do
  [ -f "$P/lib/$l" ] || { echo "web-deps: $l was not built" >&2; exit 1; }
done
rm -rf "$work"
touch "$STAMP"
echo "web-deps: built in $(( $(date +%s) - start )) s into $P"
