"""Renders manifest entries to PNG files, in parallel: each in full colour
into the originals' folder, and into the pack in its palette form where that
stays close enough (palette.py)."""
import multiprocessing
import os
import struct
import zlib

import cairo

from . import palette, recipes
# Importing the recipe modules fills the registry.
from . import ui, fx, things, food, toys, rooms, props  # noqa: F401


def render(entry):
    """Draw one picture; returns None on success or an error line."""
    out_dir, full_dir, e = entry
    fn = recipes.RECIPES.get(e.recipe)
    if fn is None:
        return f"{e.source}: {e.name}: unknown recipe '{e.recipe}'"
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, e.w, e.h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    try:
        fn(ctx, e.w, e.h, recipes.Params(e.params, e.name))
    except Exception as ex:  # a broken recipe names its picture
        return f"{e.source}: {e.name}: recipe '{e.recipe}' failed: {type(ex).__name__}: {ex}"
    surf.flush()
    full = os.path.join(full_dir, e.name)
    write_png(surf, full)
    try:
        palette.quantize(full, os.path.join(out_dir, e.name))
    except (palette.PaletteError, OSError) as ex:
        return f"{e.source}: {e.name}: {ex}"
    return None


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


def render_all(entries, out_dir, full_dir, jobs=None):
    palette.need_tool()
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(full_dir, exist_ok=True)
    work = [(out_dir, full_dir, e) for e in entries]
    # Big pictures first so the pool ends evenly.
    work.sort(key=lambda t: -t[2].w * t[2].h)
    jobs = jobs or max(1, os.cpu_count() or 1)
    with multiprocessing.Pool(jobs) as pool:
        errors = [r for r in pool.imap_unordered(render, work, chunksize=2) if r]
    return errors
