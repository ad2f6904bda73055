"""Finds the asset names the game's code loads, so the pack can be checked
against them: every literal "*.png" / "*.plist" / "*.mp3" / "*.ttf" in the
sources, a printf pattern such as "Toilet_Germ_%d.png" standing for all the
names it can produce."""
import os
import re

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*\.(png|plist|mp3|ttf))"')
FORMAT = re.compile(r"%[-+ 0#]*\d*[diu]")
SOURCE_EXT = (".cpp", ".cc", ".h", ".hpp")


def scan(dirs):
    """{name or pattern: 'file:line'} for every asset literal under the folders."""
    found = {}
    for top in dirs:
        if not os.path.isdir(top):
            continue
        for root, _, files in os.walk(top):
            for fn in sorted(files):
                if not fn.endswith(SOURCE_EXT):
                    continue
                path = os.path.join(root, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        for m in LITERAL.finditer(line):
                            found.setdefault(m.group(1), f"{path}:{lineno}")
    return found


def pattern_regex(name):
    parts = FORMAT.split(name)
    return re.compile("^" + r"-?\d+".join(re.escape(p) for p in parts) + "$")


def missing(loaded, available):
    """Loaded names (or patterns) that nothing in `available` satisfies."""
    out = []
    avail = set(available)
    for name, where in sorted(loaded.items()):
        if FORMAT.search(name):
            rx = pattern_regex(name)
            if not any(rx.match(a) for a in avail):
                out.append((name, where))
        elif name not in avail:
            out.append((name, where))
    return out
