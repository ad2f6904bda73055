"""The game's font: Comfortaa Bold from Debian's fonts-comfortaa, copied
unchanged under the file name the game loads, with its licence beside it.
The font itself is not modified, so its reserved name stays untouched."""
import gzip
import os
import shutil

SOURCE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
COPYRIGHT = "/usr/share/doc/fonts-comfortaa/copyright"
TARGET = "Quintara.ttf"
LICENCE_TARGET = "Quintara.ttf.LICENSE.txt"


class FontError(Exception):
    pass


def install(out_dir):
    for path in (SOURCE, LICENCE):
        if not os.path.isfile(path):
            raise FontError(f"{path} not found: install fonts-comfortaa (scripts/setup.sh)")
    with open(SOURCE, "rb") as f:
        if f.read(4) not in (b"\x00\x01\x00\x00", b"true"):
            raise FontError(f"{SOURCE} is not a TrueType font")
    os.makedirs(out_dir, exist_ok=True)
    shutil.copyfile(SOURCE, os.path.join(out_dir, TARGET))
    with gzip.open(LICENCE, "rt", encoding="utf-8") as f:
        text = f.read()
    head = ("Quintara.ttf is Comfortaa Bold, unchanged, from Debian's fonts-comfortaa package,\n"
            "renamed only as a file. Its licence follows.\n\n")
    if os.path.isfile(COPYRIGHT):
        with open(COPYRIGHT, encoding="utf-8") as f:
            head += "".join(line for line in f if line.startswith(("Copyright:", "License:"))) + "\n"
    with open(os.path.join(out_dir, LICENCE_TARGET), "w", encoding="utf-8") as f:
        f.write(head + text)
