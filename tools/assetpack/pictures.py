"""Renders manifest entries to PNG files, in parallel.

A picture's art must stay inside its canvas (tools/check_pack.py layout):
every picture not meant to fill or tile (layout.FILLS) whose opaque pixels
reach an edge is drawn again a little smaller about its centre, so that they
end a few pixels inside.  Pictures that go together (the frames of one
animation, the parts of one thing, a dirty twin and its clean one: the same
name but for its last numbers, or the same recipe and values but for dirty)
shrink by the same factor, so they still line up.

Each picture is drawn in full colour into the originals' folder, and goes into
the pack in its palette form where that stays close enough (palette.py).
"""
import multiprocessing
import os
import re
import struct
import zlib

import cairo

from . import layout, palette, recipes
# Importing the recipe modules fills the registry.
from . import ui, fx, things, food, toys, rooms, props  # noqa: F401

# How far inside the edges a shrunk picture's art ends.
FIT_MARGIN = 3


def draw(e, scale=1.0):
    """The picture as a cairo surface, or an error line."""
    fn = recipes.RECIPES.get(e.recipe)
    if fn is None:
        return f"{e.source}: {e.name}: unknown recipe '{e.recipe}'"
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, e.w, e.h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    if scale != 1.0:
        ctx.translate(e.w / 2, e.h / 2)
        ctx.scale(scale, scale)
        ctx.translate(-e.w / 2, -e.h / 2)
    try:
        fn(ctx, e.w, e.h, recipes.Params(e.params, e.name))
    except Exception as ex:  # a broken recipe names its picture
        return f"{e.source}: {e.name}: recipe '{e.recipe}' failed: {type(ex).__name__}: {ex}"
    surf.flush()
    return surf


def fit_scale(surf):
    """1.0 when the art keeps off the edges, else the factor about the centre
    that brings it FIT_MARGIN pixels inside them."""
    w, h = surf.get_width(), surf.get_height()
    box = layout.art_box(surf)
    if not layout.edges_of(box, w, h):
        return 1.0
    left, right, top, bottom = box
    s = 1.0
    for lo, hi, size in ((left, right + 1, w), (top, bottom + 1, h)):
        c = size / 2
        if lo < FIT_MARGIN and c - lo > 0:
            s = min(s, (c - FIT_MARGIN) / (c - lo))
        if hi > size - FIT_MARGIN and hi - c > 0:
            s = min(s, (size - FIT_MARGIN - c) / (hi - c))
    return max(0.5, s)


def render(job):
    """Draw one picture at its scale and write it: (name, its fit scale or None, error or None).
    At scale 1 the fit is measured too; art cut off by the canvas hides how
    far it reaches, so the fit is measured again on the shrunk picture until
    it keeps inside."""
    out_dir, e, scale = job  # out_dir: the full-colour originals
    surf = draw(e, scale)
    if isinstance(surf, str):
        return e.name, None, surf
    write_png(surf, os.path.join(out_dir, e.name))
    fit = 1.0
    if scale == 1.0 and not layout.fills(e.name):
        step = fit_scale(surf)
        for _ in range(8):
            if step >= 1.0 or fit <= 0.5:
                break
            fit *= step
            step = fit_scale(draw(e, fit))
    return e.name, max(0.5, fit), None


def write_png(surf, path):
    """Always RGBA, straight alpha.  cairo un-premultiplies when it writes a PNG
    but drops the alpha channel of a fully opaque picture; opaque pixels are
    the same premultiplied or not, so those are written here."""
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = bytes(surf.get_data())
    if stride != w * 4 or data[3::4].count(255) != w * h:
        surf.write_to_png(path)
        return
    rgba = bytearray(len(data))  # cairo's ARGB32 is B, G, R, A in memory on little-endian machines
    rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = data[2::4], data[1::4], data[0::4], data[3::4]
    rows = b"".join(b"\x00" + bytes(rgba[y * stride:(y + 1) * stride]) for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def fit_groups(entries):
    """Entry name -> group key: pictures that must shrink together."""
    parent = {e.name: e.name for e in entries}

    def find(n):
        while parent[n] != n:
            parent[n] = parent[parent[n]]
            n = parent[n]
        return n

    def join(a, b):
        parent[find(a)] = find(b)

    by_key = {}
    for e in entries:
        stem = re.sub(r"(_\d+)+$", "", os.path.splitext(e.name)[0])
        by_key.setdefault(("stem", stem, e.w, e.h), []).append(e.name)
        twin = tuple(sorted((k, str(v)) for k, v in e.params.items() if k != "dirty"))
        by_key.setdefault(("twin", e.recipe, e.w, e.h, twin), []).append(e.name)
    for names in by_key.values():
        for n in names[1:]:
            join(n, names[0])
    return {e.name: find(e.name) for e in entries}


def to_pack(job):
    """The pack's copy of one full-colour picture: its palette form, or the
    full colour where a palette would stray too far; an error line or None."""
    full_dir, out_dir, e = job
    try:
        palette.quantize(os.path.join(full_dir, e.name), os.path.join(out_dir, e.name))
    except (palette.PaletteError, OSError) as ex:
        return f"{e.source}: {e.name}: {ex}"
    return None


def render_all(entries, out_dir, full_dir, jobs=None):
    """Draws every picture into full_dir (the fit's two passes), then writes
    the pack's copies into out_dir; returns the error lines."""
    palette.need_tool()
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(full_dir, exist_ok=True)
    # Big pictures first so the pool ends evenly.
    work = sorted(entries, key=lambda e: -e.w * e.h)
    jobs = jobs or max(1, os.cpu_count() or 1)
    with multiprocessing.Pool(jobs) as pool:
        results = list(pool.imap_unordered(render, [(full_dir, e, 1.0) for e in work], chunksize=2))
        errors = [err for _, _, err in results if err]
        if errors:
            return errors
        # the second pass: each group that reaches an edge, at its smallest fit
        group = fit_groups(entries)
        scale = {}
        for name, fit, _ in results:
            scale[group[name]] = min(scale.get(group[name], 1.0), fit)
        again = [(full_dir, e, scale[group[e.name]]) for e in work
                 if scale[group[e.name]] < 1.0 and not layout.fills(e.name)]
        errors = [err for _, _, err in pool.imap_unordered(render, again, chunksize=2) if err]
        if errors:
            return errors
        errors = [err for err in pool.imap_unordered(to_pack, [(full_dir, out_dir, e) for e in work], chunksize=2)
                  if err]
    return errors
