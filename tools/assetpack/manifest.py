"""Reads the picture manifest: assets/manifest/*.txt.

One picture per line:   NAME  WIDTH  HEIGHT  RECIPE  key=value ...
  - '#' starts a comment; blank lines are ignored.
  - NAME may hold up to two ranges, {1..10}; the line then stands for every
    number in them, and parameter values may use {i} (first range) and {j}
    (second range), {i0}/{j0} for the zero-based position in the range, and
    whole-number arithmetic on them such as {i0*1400} or {i+2}.
  - A NAME with spaces is written in double quotes.
  - Values: integers, decimals, or words; a comma makes a list.
"""
import itertools
import os
import re
import shlex

from .sources import source_lines


RANGE = re.compile(r"\{(-?\d+)\.\.(-?\d+)\}")
EXPR = re.compile(r"\{([^{}]*)\}")
ARITH = re.compile(r"^(?:[ij]0?|\d+|[-+*/%() ])+$")


class ManifestError(Exception):
    pass


class Entry:
    __slots__ = ("name", "w", "h", "recipe", "params", "source")

    def __init__(self, name, w, h, recipe, params, source):
        self.name, self.w, self.h, self.recipe, self.params, self.source = name, w, h, recipe, params, source


def _value(s):
    if "," in s:
        return [_value(x) for x in s.split(",") if x != ""]
    try:
        return int(s)
    except ValueError:
        pass
    try:
        return float(s)
    except ValueError:
        return s


def _calc(expr, subs, where):
    """Whole-number arithmetic on the range variables, e.g. {i0*1400} or {i+2}."""
    if not ARITH.match(expr):
        raise ManifestError(f"{where}: cannot read '{{{expr}}}'")
    try:
        names = {k: int(v) for k, v in subs.items()}
        val = eval(expr.replace("/", "//"), {"__builtins__": {}}, names)  # charset checked above
    except Exception as e:
        raise ManifestError(f"{where}: '{{{expr}}}': {e}")
    return str(val)


def _expand(name_pat, raw_params, where):
    ranges = [(int(a), int(b)) for a, b in RANGE.findall(name_pat)]
    if len(ranges) > 2:
        raise ManifestError(f"{where}: at most two ranges in a name")
    spans = [list(range(a, b + 1)) for a, b in ranges]
    for combo in itertools.product(*spans) if spans else [()]:
        subs = {}
        for k, v in zip(("i", "j"), combo):
            subs[k] = str(v)
        for k, (v, (a, _)) in zip(("i0", "j0"), zip(combo, ranges)):
            subs[k] = str(v - a)
        it = iter(combo)
        name = RANGE.sub(lambda m: str(next(it)), name_pat)
        params = {}
        for k, v in raw_params.items():
            params[k] = _value(EXPR.sub(lambda m: _calc(m.group(1), subs, where), v))
        yield name, params


def parse_file(path):
    entries = []
    for where, line in source_lines(path):
        try:
            parts = shlex.split(line)
        except ValueError as e:
            raise ManifestError(f"{where}: {e}")
        if len(parts) < 4:
            raise ManifestError(f"{where}: expected NAME WIDTH HEIGHT RECIPE [key=value ...]")
        name_pat, w, h, recipe = parts[:4]
        try:
            w, h = int(w), int(h)
        except ValueError:
            raise ManifestError(f"{where}: size must be two whole numbers")
        if not (1 <= w <= 4096 and 1 <= h <= 4096):
            raise ManifestError(f"{where}: size {w}x{h} out of range")
        raw = {}
        for kv in parts[4:]:
            if "=" not in kv:
                raise ManifestError(f"{where}: parameter '{kv}' is not key=value")
            k, v = kv.split("=", 1)
            raw[k] = v
        for name, params in _expand(name_pat, raw, where):
            if not name.endswith(".png"):
                raise ManifestError(f"{where}: '{name}' is not a .png")
            entries.append(Entry(name, w, h, recipe, params, where))
    return entries


def load(manifest_dir):
    """All entries of every *.txt in the folder, sorted by file name; duplicates are an error."""
    files = sorted(f for f in os.listdir(manifest_dir) if f.endswith(".txt"))
    if not files:
        raise ManifestError(f"no manifest files in {manifest_dir}")
    entries, seen = [], {}
    for fn in files:
        for e in parse_file(os.path.join(manifest_dir, fn)):
            if e.name in seen:
                raise ManifestError(f"{e.source}: '{e.name}' already listed at {seen[e.name]}")
            seen[e.name] = e.source
            entries.append(e)
    return entries
