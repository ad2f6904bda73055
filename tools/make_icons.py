#!/usr/bin/python3
"""Draws the desktop icons of Tidy Home: the splash logo's smiling house on a
rounded sky tile, as PNGs at the sizes the desktop asks for and as SVG.

  make_icons.py --out DIR [--sizes 48,128,256]

Writes DIR/<size>/tidyhome.png for each size and DIR/scalable/tidyhome.svg.
"""
import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetpack import draw as d  # noqa: E402
from assetpack.rooms import house  # noqa: E402

DESIGN = 256.0  # the icon is drawn on a 256-unit tile and scaled to each size


def paint_icon(ctx, size):
    ctx.scale(size / DESIGN, size / DESIGN)
    d.rrect(ctx, 8, 8, DESIGN - 16, DESIGN - 16, 48)
    d.paint(ctx, "sky", 8, outline="white")
    base, s = DESIGN * 0.84, DESIGN * 0.58
    house(ctx, DESIGN / 2, base, s, "peach", "red")
    d.eyes(ctx, DESIGN / 2, base - s * 0.2, DESIGN * 0.06, blink=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", default="48,128,256")
    a = ap.parse_args()
    for size in (int(x) for x in a.sizes.split(",")):
        folder = os.path.join(a.out, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        paint_icon(cairo.Context(surf), size)
        surf.write_to_png(os.path.join(folder, "tidyhome.png"))
    folder = os.path.join(a.out, "scalable")
    os.makedirs(folder, exist_ok=True)
    svg = cairo.SVGSurface(os.path.join(folder, "tidyhome.svg"), DESIGN, DESIGN)
    paint_icon(cairo.Context(svg), DESIGN)
    svg.finish()


if __name__ == "__main__":
    main()
