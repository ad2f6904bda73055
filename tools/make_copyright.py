#!/usr/bin/python3
"""Writes the Debian package's copyright file (Debian's machine-readable
format) from the repository's LICENSE and the bundled font's own terms.

  make_copyright.py --license LICENSE --contact "NAME <MAIL>" --out copyright
                    [--font-copyright /usr/share/doc/fonts-comfortaa/copyright]

The game (code, asset generator, the pictures and sounds it makes) is under
the MIT licence of LICENSE; the pack's font, Quintara.ttf, is Comfortaa Bold
under its own licence, taken from the "Files: *" paragraph of Debian's
copyright file of fonts-comfortaa, the package the font is copied from.
"""
import argparse
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
FONT_COPYRIGHT = "/usr/share/doc/fonts-comfortaa/copyright"
FONT_FILES = "usr/share/tidyhome/Quintara.ttf usr/share/tidyhome/Quintara.ttf.LICENSE.txt"


class CopyrightError(Exception):
    pass


def as_field_text(lines):
    """Lines as the continuation of a field: one space in front, an empty
    line as " ."."""
    return [" " + line if line.strip() else " ." for line in lines]


def game_terms(license_text):
    """(copyright, licence lines) of LICENSE: the holder from its Copyright
    line, the licence from "Permission is hereby granted" to the end of the
    disclaimer (the notes after the rule of dashes are not licence text)."""
    m = re.search(r"^Copyright \(c\) (.+)$", license_text, re.M)
    if not m or not license_text.startswith("MIT License"):
        raise CopyrightError("LICENSE is not the MIT licence with a Copyright (c) line")
    body = license_text[license_text.index("Permission is hereby granted"):]
    body = re.split(r"^-{20,}$", body, maxsplit=1, flags=re.M)[0]
    return m.group(1).strip(), body.strip().splitlines()


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each a dict of
    field name to its lines (the first line's value, then the continuations)."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name].append(line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = [value.strip()]
        result.append(fields)
    return result


def font_terms(text):
    """(copyright lines, licence lines) of the font's files in its package's
    copyright file, kept exactly as that file states them."""
    for p in paragraphs(text):
        if p.get("Files") == ["*"] and "License" in p and "Copyright" in p:
            return p["Copyright"], p["License"]
    raise CopyrightError("the font's copyright file has no 'Files: *' paragraph with its licence")


def copyright_file(license_text, font_text, contact):
    holder, mit = game_terms(license_text)
    font_copyright, font_licence = font_terms(font_text)
    out = [
        f"Format: {FORMAT}",
        "Upstream-Name: Tidy Home",
        f"Upstream-Contact: {contact}",
        "",
        "Files: *",
        f"Copyright: {holder}",
        "Comment: The game's code, its asset generator and the pictures and sounds it",
        " makes (the asset pack in usr/share/tidyhome), except the font below.",
        "License: Expat",
    ]
    out += as_field_text(mit)
    out += [
        "",
        f"Files: {FONT_FILES}",
        "Copyright: " + font_copyright[0],
    ]
    out += font_copyright[1:]
    out += [
        "Comment: Quintara.ttf is Comfortaa Bold, unchanged, from Debian's",
        " fonts-comfortaa package, renamed only as a file. Its licence is also",
        " beside it in the pack, as Quintara.ttf.LICENSE.txt.",
        "License: " + font_licence[0],
    ]
    out += font_licence[1:]
    return "\n".join(line.rstrip() for line in out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--license", required=True)
    ap.add_argument("--contact", required=True)
    ap.add_argument("--font-copyright", default=FONT_COPYRIGHT)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    try:
        with open(args.license, encoding="utf-8") as f:
            license_text = f.read()
        try:
            with open(args.font_copyright, encoding="utf-8") as f:
                font_text = f.read()
        except OSError as e:
            raise CopyrightError(f"{e}: install fonts-comfortaa (scripts/setup.sh)") from e
        text = copyright_file(license_text, font_text, args.contact)
    except (OSError, CopyrightError) as e:
        sys.exit(f"make_copyright: {e}")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
