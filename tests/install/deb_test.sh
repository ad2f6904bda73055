#!/usr/bin/env bash
# The Debian package: made by CPack in the build folder (a test package: the
# build keeps the placeholder settings, which a release package refuses), its
# dependencies found from the libraries the binary links, holding the
# installed files with the binary in /usr/games, stripped and hardened, and
# passed by lintian, Debian's package checker, without an error or a warning.
#   deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
cd "$1"
src=$2

# Without the word that it is a test package, a build with placeholder
# settings gets no package, and hears which settings those are: from cpack
# and from the early check scripts/package.sh makes before building.
placeholders=$(sed -nE 's/^set\(CPACK_TIDY_PLACEHOLDER_SETTINGS "(.*)"\)$/\1/p' CPackConfig.cmake | tr ';' ' ')
if [ -n "$placeholders" ]; then
  for way in cpack package.sh; do
    case $way in
      cpack) cmd=(cpack -G DEB -B refused) ;;
      package.sh) cmd=(cmake -DTIDY_CPACK_CONFIG=CPackConfig.cmake -P "$src/packaging/release_settings.cmake") ;;
    esac
    if env -u TIDY_TEST_PACKAGE "${cmd[@]}" >refused.log 2>&1; then
      echo "$way made a package with the placeholder settings $placeholders"; exit 1
    fi
    for name in $placeholders; do
      grep -q "$name is a placeholder" refused.log || { echo "$way's refusal does not name $name:"; cat refused.log; exit 1; }
    done
    ! ls refused/tidyhome_*.deb >/dev/null 2>&1 || { echo "$way refused but left a package"; exit 1; }
  done
  rm -rf refused
fi

TIDY_TEST_PACKAGE=1 cpack -G DEB >cpack.log 2>&1 || { tail -20 cpack.log; exit 1; }
deb=$(ls -t tidyhome_*.deb | head -1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libc6; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Section)/$(dpkg-deb -f "$deb" Priority)" = games/optional ] ||
  { echo "section/priority: $(dpkg-deb -f "$deb" Section)/$(dpkg-deb -f "$deb" Priority)"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for f in ./usr/games/tidyhome ./usr/share/applications/tidyhome.desktop ./usr/share/tidyhome/BGMusic.mp3 \
         ./usr/share/icons/hicolor/48x48/apps/tidyhome.png ./usr/share/man/man6/tidyhome.6.gz \
         ./usr/share/doc/tidyhome/copyright ./usr/share/doc/tidyhome/changelog.gz \
         ./usr/share/tidyhome/Quintara.ttf ./usr/share/tidyhome/Quintara.ttf.LICENSE.txt; do
  grep -q " $f\$" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
! grep -q ' \./usr/bin/' <<<"$contents" || { echo "the package has a /usr/bin: $(grep ' ./usr/bin/' <<<"$contents")"; exit 1; }

rm -rf unpacked && mkdir unpacked && dpkg-deb -x "$deb" unpacked
grep -qx 'Exec=/usr/games/tidyhome' unpacked/usr/share/applications/tidyhome.desktop
# Stripped as Debian strips; the packaged binary still answers.
sections=$(readelf -S -W unpacked/usr/games/tidyhome)
for s in .symtab .debug_info .comment; do
  ! grep -qF " $s " <<<"$sections" || { echo "the packaged binary keeps its $s section"; exit 1; }
done
grep -Eq '^Tidy Home [0-9.]+$' <<<"$(unpacked/usr/games/tidyhome --version)"
# The copyright file names the game's licence and the font's, with their texts.
for field in "Files: \*" "License: Expat" "Files: usr/share/tidyhome/Quintara.ttf" "License: OFL-1.1" \
             " Permission is hereby granted" " SIL OPEN FONT LICENSE Version 1.1"; do
  grep -q "^$field" unpacked/usr/share/doc/tidyhome/copyright || { echo "the copyright file lacks '$field'"; exit 1; }
done
zcat unpacked/usr/share/doc/tidyhome/changelog.gz | head -1 | grep -q "^tidyhome ($(dpkg-deb -f "$deb" Version)) "

# lintian: no error, no warning. Informational tags only those named here,
# each with why the package keeps what it reports.
declare -A accepted=(
  # The asset pack (pictures and sounds, 9.7 MB) is most of the package;
  # Debian would split it into an architecture-independent tidyhome-data,
  # but the pack is built with the binary and both go out as one package.
  [arch-dep-package-has-big-usr-share]=1
  # The game reads its font from its own pack by file name, the same pack the
  # web and Android builds ship; it is Comfortaa Bold from fonts-comfortaa,
  # unchanged, with its licence beside it.
  [font-in-non-font-package]=1
  [font-outside-font-dir]=1
  # Quintara.ttf.LICENSE.txt: the font's licence travels beside the font in
  # the pack, as its licence asks of every copy (the copyright file holds it too).
  [package-contains-documentation-outside-usr-share-doc]=1
)
# --fail-on none: its status tells only whether it ran; the tags are judged here.
lintian --display-info --fail-on none "$deb" >lintian.log 2>&1 || { cat lintian.log; echo "lintian did not run"; exit 1; }
cat lintian.log
bad=0
while read -r kind _ tag _; do
  case $kind in
    E: | W:) echo "lintian: $kind $tag"; bad=1 ;;
    I:) [ -n "${accepted[$tag]:-}" ] || { echo "lintian: informational tag $tag not accepted by this test"; bad=1; } ;;
  esac
done < <(grep -E '^[EWI]: ' lintian.log)
[ "$bad" = 0 ] || exit 1
echo "$deb: $(stat -c %s "$deb") bytes, lintian: no error, no warning"
