"""Toys, balloons and decorations: teddy, duck, car, ball, blocks, robot,
rocket, dino, doll, train, balloons, lamps, frames, plants.

A `dirty=1` parameter draws the muddy twin with the same outline.
"""
import math
import random

import cairo

from . import draw as d
from .recipes import recipe


def _tone(p, key, default):
    c = p.color(key, default)
    return d.dirty(c, 0.45) if p.flag("dirty") else c


def _mud(ctx, w, h, seed):
    rnd = random.Random(seed)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)  # the mud stays on the toy
    for k in range(9):
        x, y = w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.15, 0.85)
        r = min(w, h) * rnd.uniform(0.07, 0.14)
        d.blob(ctx, x, y, r * 1.3, r, seed=seed + k, wobble=0.3, n=7)
        ctx.set_source_rgba(*d.col("mud"), 0.6)
        ctx.fill()
    ctx.restore()


def draw_toy(ctx, kind, w, h, c, seed=1):
    s = min(w, h) * 0.45
    cx, cy = w / 2, h / 2
    if kind == "teddy":
        for sx in (-1, 1):
            d.ellipse(ctx, cx + sx * s * 0.55, cy - s * 0.75, s * 0.25, s * 0.25); d.paint(ctx, c, 3)
            d.ellipse(ctx, cx + sx * s * 0.6, cy + s * 0.55, s * 0.25, s * 0.3); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy + s * 0.4, s * 0.55, s * 0.55); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy + s * 0.45, s * 0.3, s * 0.3); d.paint(ctx, d.lighter(c, 0.4), 2)
        d.ellipse(ctx, cx, cy - s * 0.35, s * 0.55, s * 0.5); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy - s * 0.2, s * 0.2, s * 0.15); d.paint(ctx, d.lighter(c, 0.4), 2)
        d.eyes(ctx, cx, cy - s * 0.45, s * 0.2)
        d.ellipse(ctx, cx, cy - s * 0.25, s * 0.07, s * 0.05); d.flat(ctx, "dark")
    elif kind == "duck":
        d.ellipse(ctx, cx, cy + s * 0.35, s * 0.85, s * 0.5); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx - s * 0.25, cy - s * 0.35, s * 0.42, s * 0.42); d.paint(ctx, c, 3)
        d.smooth_closed(ctx, [(cx - s * 0.6, cy - s * 0.35), (cx - s * 1.0, cy - s * 0.25), (cx - s * 0.6, cy - s * 0.15)])
        d.paint(ctx, "orange", 2.5)
        d.ellipse(ctx, cx - s * 0.3, cy - s * 0.45, s * 0.09, s * 0.11); d.flat(ctx, "dark")
        d.ellipse(ctx, cx + s * 0.3, cy + s * 0.25, s * 0.35, s * 0.2); d.paint(ctx, d.darker(c, 0.1), 2)
    elif kind == "car":
        d.rrect(ctx, cx - s * 0.95, cy - s * 0.1, s * 1.9, s * 0.6, s * 0.2); d.paint(ctx, c, 3)
        d.smooth_closed(ctx, [(cx - s * 0.55, cy - s * 0.1), (cx - s * 0.35, cy - s * 0.6), (cx + s * 0.35, cy - s * 0.6), (cx + s * 0.6, cy - s * 0.1)])
        d.paint(ctx, c, 3)
        for dx in (-0.22, 0.22):
            d.rrect(ctx, cx + dx * s - s * 0.17, cy - s * 0.5, s * 0.34, s * 0.3, s * 0.08); d.paint(ctx, "sky", 2)
        for dx in (-0.55, 0.55):
            d.ellipse(ctx, cx + dx * s, cy + s * 0.55, s * 0.26, s * 0.26); d.paint(ctx, "dark", 3)
            d.ellipse(ctx, cx + dx * s, cy + s * 0.55, s * 0.1, s * 0.1); d.flat(ctx, "grey")
    elif kind == "ball":
        d.ellipse(ctx, cx, cy, s * 0.9, s * 0.9); d.paint(ctx, c, 3)
        ctx.save(); d.ellipse(ctx, cx, cy, s * 0.9, s * 0.9); ctx.clip()
        ctx.rectangle(cx - s, cy - s * 0.2, s * 2, s * 0.4); d.flat(ctx, "white")
        d.ellipse(ctx, cx, cy, s * 0.25, s * 0.9); d.flat(ctx, "yellow")
        ctx.restore()
        d.gloss(ctx, cx - s * 0.35, cy - s * 0.45, s * 0.22, s * 0.12, 0.6)
    elif kind == "blocks":
        for k, (dx, dy, cc) in enumerate(((-0.45, 0.4, "red"), (0.45, 0.4, "blue"), (0.0, -0.45, "yellow"))):
            d.rrect(ctx, cx + dx * s - s * 0.42, cy + dy * s - s * 0.42, s * 0.84, s * 0.84, s * 0.12)
            d.paint(ctx, c if k == 2 else cc, 3)
            d.text(ctx, "ABC"[k], cx + dx * s, cy + dy * s, s * 0.5)
    elif kind == "robot":
        d.rrect(ctx, cx - s * 0.45, cy - s * 0.9, s * 0.9, s * 0.7, s * 0.18); d.paint(ctx, c, 3)
        d.rrect(ctx, cx - s * 0.6, cy - s * 0.15, s * 1.2, s * 0.8, s * 0.15); d.paint(ctx, c, 3)
        d.eyes(ctx, cx, cy - s * 0.58, s * 0.22)
        for sx in (-1, 1):
            d.rrect(ctx, cx + sx * s * 0.3 - s * 0.1, cy + s * 0.6, s * 0.2, s * 0.35, 4); d.paint(ctx, "grey", 2.5)
        d.ellipse(ctx, cx, cy + s * 0.25, s * 0.15, s * 0.15); d.paint(ctx, "red", 2)
    elif kind == "rocket":
        d.smooth_closed(ctx, [(cx, cy - s), (cx + s * 0.4, cy - s * 0.3), (cx + s * 0.35, cy + s * 0.6), (cx - s * 0.35, cy + s * 0.6), (cx - s * 0.4, cy - s * 0.3)])
        d.paint(ctx, c, 3)
        for sx in (-1, 1):
            d.poly(ctx, [(cx + sx * s * 0.33, cy + s * 0.1), (cx + sx * s * 0.7, cy + s * 0.75), (cx + sx * s * 0.3, cy + s * 0.6)])
            d.paint(ctx, "red", 2.5)
        d.ellipse(ctx, cx, cy - s * 0.25, s * 0.18, s * 0.18); d.paint(ctx, "sky", 2.5)
        d.smooth_closed(ctx, [(cx - s * 0.2, cy + s * 0.62), (cx + s * 0.2, cy + s * 0.62), (cx, cy + s * 0.98)])
        d.paint(ctx, "orange", 2)
    elif kind == "dino":
        d.smooth_closed(ctx, [(cx - s * 0.9, cy + s * 0.3), (cx - s * 0.3, cy - s * 0.1), (cx + s * 0.2, cy - s * 0.1), (cx + s * 0.45, cy - s * 0.8),
                              (cx + s * 0.9, cy - s * 0.7), (cx + s * 0.65, cy - s * 0.3), (cx + s * 0.55, cy + s * 0.6), (cx - s * 0.3, cy + s * 0.6)])
        d.paint(ctx, c, 3)
        for k in range(4):
            d.poly(ctx, [(cx - s * 0.5 + k * s * 0.2, cy - s * 0.02), (cx - s * 0.4 + k * s * 0.2, cy - s * 0.25), (cx - s * 0.3 + k * s * 0.2, cy - s * 0.04)])
            d.paint(ctx, "orange", 2)
        d.ellipse(ctx, cx + s * 0.62, cy - s * 0.62, s * 0.07, s * 0.09); d.flat(ctx, "dark")
        for dx in (-0.2, 0.35):
            d.rrect(ctx, cx + dx * s - s * 0.1, cy + s * 0.5, s * 0.2, s * 0.35, 5); d.paint(ctx, c, 2.5)
    elif kind == "doll":
        d.smooth_closed(ctx, [(cx, cy - s * 0.2), (cx + s * 0.6, cy + s * 0.85), (cx - s * 0.6, cy + s * 0.85)])
        d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy - s * 0.5, s * 0.4, s * 0.4); d.paint(ctx, "skin", 3)
        ctx.arc(cx, cy - s * 0.55, s * 0.42, math.pi, 2 * math.pi); ctx.close_path(); d.paint(ctx, "brown", 2.5)
        d.eyes(ctx, cx, cy - s * 0.45, s * 0.15, blink=True)
        d.cheeks(ctx, cx, cy - s * 0.35, s * 0.45, s * 0.07)
    elif kind == "train":
        d.rrect(ctx, cx - s * 0.9, cy - s * 0.2, s * 1.3, s * 0.65, s * 0.12); d.paint(ctx, c, 3)
        d.rrect(ctx, cx + s * 0.3, cy - s * 0.7, s * 0.6, s * 1.15, s * 0.12); d.paint(ctx, c, 3)
        d.rrect(ctx, cx + s * 0.4, cy - s * 0.6, s * 0.4, s * 0.35, s * 0.08); d.paint(ctx, "sky", 2)
        d.rrect(ctx, cx - s * 0.7, cy - s * 0.65, s * 0.25, s * 0.45, 4); d.paint(ctx, "dark", 2)
        for dx in (-0.6, -0.1, 0.6):
            d.ellipse(ctx, cx + dx * s, cy + s * 0.55, s * 0.22, s * 0.22); d.paint(ctx, "red", 3)
    elif kind == "bunny":
        for sx in (-1, 1):
            d.ellipse(ctx, cx + sx * s * 0.22, cy - s * 0.62, s * 0.15, s * 0.32); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy + s * 0.45, s * 0.55, s * 0.5); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy - s * 0.2, s * 0.45, s * 0.4); d.paint(ctx, c, 3)
        d.eyes(ctx, cx, cy - s * 0.25, s * 0.17)
        d.ellipse(ctx, cx, cy - s * 0.05, s * 0.06, s * 0.05); d.flat(ctx, "pink")
    elif kind == "top":
        d.smooth_closed(ctx, [(cx - s * 0.9, cy - s * 0.1), (cx + s * 0.9, cy - s * 0.1), (cx, cy + s * 0.9)])
        d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy - s * 0.1, s * 0.9, s * 0.3); d.paint(ctx, d.lighter(c, 0.3), 3)
        d.rrect(ctx, cx - s * 0.08, cy - s * 0.7, s * 0.16, s * 0.5, 4); d.paint(ctx, "red", 2)
    elif kind == "plane":
        d.rrect(ctx, cx - s * 0.9, cy - s * 0.2, s * 1.8, s * 0.4, s * 0.2); d.paint(ctx, c, 3)
        d.poly(ctx, [(cx - s * 0.2, cy - s * 0.1), (cx + s * 0.2, cy - s * 0.1), (cx - s * 0.1, cy - s * 0.9), (cx - s * 0.35, cy - s * 0.9)])
        d.paint(ctx, "yellow", 3)
        d.poly(ctx, [(cx - s * 0.2, cy + s * 0.1), (cx + s * 0.2, cy + s * 0.1), (cx - s * 0.1, cy + s * 0.9), (cx - s * 0.35, cy + s * 0.9)])
        d.paint(ctx, "yellow", 3)
    else:
        raise ValueError(f"unknown toy '{kind}'")


@recipe("toy")
def toy(ctx, w, h, p):
    c = _tone(p, "color", "orange")
    draw_toy(ctx, p.word("kind", "teddy"), w, h, c, p.int("seed", 1))
    if p.flag("dirty"):
        _mud(ctx, w, h, p.int("seed", 1) + 20)
    elif p.flag("shine"):
        d.sparkle(ctx, w * 0.2, h * 0.2, min(w, h) * 0.1)
        d.sparkle(ctx, w * 0.82, h * 0.3, min(w, h) * 0.07)


@recipe("balloon")
def balloon(ctx, w, h, p):
    """A balloon (or a bunch of three), string hanging down to the bottom."""
    cs = p.colors("colors", p.get("color", "red"))
    n = len(cs)
    for k, c in enumerate(cs):
        bx = w / 2 + (k - (n - 1) / 2) * w * 0.28
        by = h * (0.3 if k % 2 == 0 else 0.24)
        rx, ry = min(w / (n + 0.6), w * 0.4) * 0.5, h * 0.2
        ctx.move_to(bx, by + ry)
        ctx.curve_to(bx - 10, by + ry + h * 0.15, bx + 10, h * 0.8, w / 2, h - 3)
        d.stroke(ctx, "grey", 2)
        d.ellipse(ctx, bx, by, rx, ry)
        d.paint(ctx, c, 3)
        d.poly(ctx, [(bx, by + ry - 2), (bx + 7, by + ry + 9), (bx - 7, by + ry + 9)])
        d.paint(ctx, c, 2)
        d.gloss(ctx, bx - rx * 0.35, by - ry * 0.4, rx * 0.18, ry * 0.22, 0.6)


@recipe("decor")
def decor(ctx, w, h, p):
    """Room decorations: lamp, frame, plant, clock, rug, curtain, shelf, bed, sofa, chair, table, teddy ..."""
    kind = p.word("kind", "plant")
    c = p.color("color", "pink")
    s = min(w, h)
    if kind == "lamp":
        d.rrect(ctx, w * 0.46, h * 0.4, w * 0.08, h * 0.5, 4); d.paint(ctx, "grey", 2.5)
        d.ellipse(ctx, w / 2, h * 0.92, w * 0.28, h * 0.05); d.paint(ctx, "grey", 2.5)
        d.poly(ctx, [(w * 0.25, h * 0.42), (w * 0.75, h * 0.42), (w * 0.62, h * 0.06), (w * 0.38, h * 0.06)])
        d.paint(ctx, c, 3)
    elif kind == "frame":
        d.rrect(ctx, 4, 4, w - 8, h - 8, 10); d.paint(ctx, c, 4)
        d.rrect(ctx, w * 0.14, h * 0.14, w * 0.72, h * 0.72, 6); d.paint(ctx, "sky", 2)
        ctx.move_to(w * 0.14, h * 0.86); ctx.line_to(w * 0.4, h * 0.45); ctx.line_to(w * 0.6, h * 0.7); ctx.line_to(w * 0.86, h * 0.4); ctx.line_to(w * 0.86, h * 0.86); ctx.close_path()
        d.paint(ctx, "green", 2)
        d.ellipse(ctx, w * 0.7, h * 0.3, s * 0.08, s * 0.08); d.flat(ctx, "yellow")
    elif kind == "plant":
        for a in (-0.9, -0.45, 0, 0.45, 0.9):
            ctx.save(); ctx.translate(w / 2, h * 0.6); ctx.rotate(a)
            d.smooth_closed(ctx, [(0, 0), (s * 0.12, -h * 0.25), (0, -h * 0.5), (-s * 0.12, -h * 0.25)])
            d.paint(ctx, "green", 2.5)
            ctx.restore()
        d.poly(ctx, [(w * 0.25, h * 0.58), (w * 0.75, h * 0.58), (w * 0.68, h * 0.97), (w * 0.32, h * 0.97)])
        d.paint(ctx, c, 3)
    elif kind == "wall_clock":
        d.ellipse(ctx, w / 2, h / 2, s * 0.45, s * 0.45); d.paint(ctx, c, 4)
        d.ellipse(ctx, w / 2, h / 2, s * 0.36, s * 0.36); d.paint(ctx, "cream", 3)
        ctx.move_to(w / 2, h / 2); ctx.line_to(w / 2, h / 2 - s * 0.26); ctx.move_to(w / 2, h / 2); ctx.line_to(w / 2 + s * 0.18, h / 2)
        d.stroke(ctx, "dark", 4)
    elif kind == "rug":
        d.ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4); d.paint(ctx, c, 3)
        d.ellipse(ctx, w / 2, h / 2, w * 0.35, h * 0.32); d.paint(ctx, d.lighter(c, 0.4), 2)
        d.ellipse(ctx, w / 2, h / 2, w * 0.18, h * 0.15); d.paint(ctx, "yellow", 2)
    elif kind == "curtain":
        for sx in (0, 1):
            x0 = 4 if sx == 0 else w * 0.55
            ctx.move_to(x0, 4); ctx.line_to(x0 + w * 0.41, 4)
            ctx.curve_to(x0 + w * 0.3 - sx * w * 0.1, h * 0.5, x0 + w * 0.41, h * 0.8, x0 + w * 0.35 - sx * w * 0.2, h - 4)
            ctx.line_to(x0, h - 4); ctx.close_path()
            d.paint(ctx, c, 3)
        d.rrect(ctx, 0, 0, w, h * 0.06, 4); d.paint(ctx, "wood", 2)
    elif kind == "bed":
        d.rrect(ctx, 4, h * 0.1, w * 0.12, h * 0.85, 10); d.paint(ctx, "wood", 3)
        d.rrect(ctx, w * 0.05, h * 0.45, w * 0.9, h * 0.35, 18); d.paint(ctx, c, 3)
        d.rrect(ctx, w * 0.12, h * 0.34, w * 0.25, h * 0.18, 14); d.paint(ctx, "white", 3)
        d.rrect(ctx, w * 0.35, h * 0.4, w * 0.6, h * 0.4, 18); d.paint(ctx, d.lighter(c, 0.3), 3)
        for x in (0.1, 0.88):
            d.rrect(ctx, w * x, h * 0.78, w * 0.05, h * 0.2, 4); d.paint(ctx, "wood", 2.5)
    elif kind == "sofa":
        d.rrect(ctx, w * 0.08, h * 0.1, w * 0.84, h * 0.55, 30); d.paint(ctx, c, 4)
        d.rrect(ctx, 4, h * 0.35, w * 0.16, h * 0.5, 20); d.paint(ctx, d.lighter(c, 0.15), 4)
        d.rrect(ctx, w * 0.84 - 4, h * 0.35, w * 0.16, h * 0.5, 20); d.paint(ctx, d.lighter(c, 0.15), 4)
        for k in range(2):
            d.rrect(ctx, w * (0.18 + k * 0.32), h * 0.48, w * 0.32, h * 0.3, 16); d.paint(ctx, d.lighter(c, 0.3), 3)
        for x in (0.12, 0.84):
            d.rrect(ctx, w * x, h * 0.85, w * 0.04, h * 0.12, 3); d.paint(ctx, "wood", 2)
    elif kind == "chair":
        d.rrect(ctx, w * 0.2, h * 0.05, w * 0.6, h * 0.5, 20); d.paint(ctx, c, 3)
        d.rrect(ctx, w * 0.12, h * 0.5, w * 0.76, h * 0.14, 8); d.paint(ctx, "wood", 3)
        for x in (0.16, 0.76):
            d.rrect(ctx, w * x, h * 0.62, w * 0.08, h * 0.36, 4); d.paint(ctx, "wood", 2.5)
    elif kind == "table":
        d.rrect(ctx, 4, h * 0.12, w - 8, h * 0.16, 10); d.paint(ctx, c, 3)
        for x in (0.08, 0.86):
            d.rrect(ctx, w * x, h * 0.26, w * 0.06, h * 0.72, 5); d.paint(ctx, d.darker(c, 0.15), 2.5)
    elif kind == "shelf":
        for k in range(p.int("rows", 3)):
            y = h * (0.3 + k * 0.33)
            d.rrect(ctx, 4, y, w - 8, h * 0.05, 5); d.paint(ctx, c, 3)
        d.rrect(ctx, 4, 4, w * 0.05, h - 8, 4); d.paint(ctx, c, 3)
        d.rrect(ctx, w * 0.95 - 4, 4, w * 0.05, h - 8, 4); d.paint(ctx, c, 3)
    elif kind == "window":
        d.rrect(ctx, 4, 4, w - 8, h - 8, 16); d.paint(ctx, "white", 4, outline="wood")
        d.rrect(ctx, 14, 14, w - 28, h - 28, 10); d.paint(ctx, "sky", 2)
        ctx.move_to(w / 2, 14); ctx.line_to(w / 2, h - 14); ctx.move_to(14, h / 2); ctx.line_to(w - 14, h / 2)
        d.stroke(ctx, "white", 6)
    elif kind == "star_light":
        for k in range(6):
            x = w * (0.08 + k * 0.17)
            y = h * (0.3 + 0.25 * math.sin(k))
            d.rounded_star(ctx, x, y + h * 0.2, s * 0.12, s * 0.06); d.paint(ctx, ["yellow", "pink", "sky"][k % 3], 2)
        ctx.move_to(0, h * 0.2)
        ctx.curve_to(w * 0.3, h * 0.6, w * 0.7, h * 0.6, w, h * 0.2)
        d.stroke(ctx, "dark", 2)
    elif kind == "mirror":
        d.ellipse(ctx, w / 2, h / 2, w / 2 - 4, h / 2 - 4); d.paint(ctx, c, 5)
        d.ellipse(ctx, w / 2, h / 2, w / 2 - 16, h / 2 - 16); d.paint(ctx, d.lighter("sky", 0.5), 3)
        d.gloss(ctx, w * 0.38, h * 0.35, w * 0.08, h * 0.2, 0.6)
    elif kind == "garland":
        ctx.move_to(0, h * 0.2); ctx.curve_to(w * 0.3, h * 0.5, w * 0.7, h * 0.5, w, h * 0.2)
        d.stroke(ctx, "dark", 2)
        for k in range(7):
            t = (k + 0.5) / 7
            x = w * t
            y = h * 0.2 + h * 0.3 * 4 * t * (1 - t) * 0.9
            d.poly(ctx, [(x - w * 0.05, y), (x + w * 0.05, y), (x, y + h * 0.4)])
            d.paint(ctx, ["pink", "yellow", "sky", "lime"][k % 4], 2)
    elif kind == "cupboard":
        d.rrect(ctx, 4, 4, w - 8, h - 8, 14); d.paint(ctx, c, 4)
        for k in range(2):
            d.rrect(ctx, w * (0.1 + k * 0.42), h * 0.1, w * 0.38, h * 0.8, 10); d.paint(ctx, d.lighter(c, 0.2), 3)
            d.ellipse(ctx, w * (0.42 + k * 0.16), h * 0.5, s * 0.03, s * 0.03); d.flat(ctx, "gold")
    else:
        raise ValueError(f"unknown decor '{kind}'")
