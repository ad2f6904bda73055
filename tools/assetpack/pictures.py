"""Renders manifest entries to PNG files, in parallel."""
import multiprocessing
import os

import cairo

from . import recipes
# Importing the recipe modules fills the registry.
from . import ui, fx, things, food, toys, rooms  # noqa: F401


def render(entry):
    """Draw one picture; returns None on success or an error line."""
    out_dir, e = entry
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
    # cairo stores premultiplied pixels and un-premultiplies when it writes PNG.
    surf.write_to_png(os.path.join(out_dir, e.name))
    return None


def render_all(entries, out_dir, jobs=None):
    os.makedirs(out_dir, exist_ok=True)
    work = [(out_dir, e) for e in entries]
    # Big pictures first so the pool ends evenly.
    work.sort(key=lambda t: -t[1].w * t[1].h)
    jobs = jobs or max(1, os.cpu_count() or 1)
    with multiprocessing.Pool(jobs) as pool:
        errors = [r for r in pool.imap_unordered(render, work, chunksize=2) if r]
    return errors
