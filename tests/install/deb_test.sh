#!/usr/bin/env bash
# The Debian package: made by CPack in the build folder, its dependencies
# found from the libraries the binary links, and holding the installed files.
#   deb_test.sh BUILD_DIR
set -euo pipefail
cd "$1"
cpack -G DEB >cpack.log 2>&1 || { tail -20 cpack.log; exit 1; }
deb=$(ls -t tidyhome_*.deb | head -1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libc6; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib"; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tidyhome ./usr/share/applications/tidyhome.desktop ./usr/share/tidyhome/BGMusic.mp3 \
         ./usr/share/icons/hicolor/48x48/apps/tidyhome.png; do
  grep -q " $f\$" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/tidyhome.desktop | grep -qx 'Exec=/usr/bin/tidyhome'
echo "$deb: $(stat -c %s "$deb") bytes"
