"""Household objects and cleaning tools.

Sections:
  1. Cleaning tools     spray, bottle, brushes, mop, sponge, towel, bucket, jug
  2. Bathroom           toilet (top view), flush handle, rolls and holder, clock
  3. Bins and baskets   dustbin open/closed, toy basket, laundry
  4. Litter             paper, peel, can, bottle, apple core, box
  5. Machines           robot, steam mop, vacuum, card reader, till, tap, basin

A `dirty=1` parameter gives the grubby twin of a thing: same shape, muddy
colours and a few smudges, so clean and dirty versions match outline for
outline.
"""
import math
import random

import cairo

from . import draw as d
from .recipes import recipe


def _grub(ctx, w, h, seed, amount=1.0):
    """Smudges over whatever was drawn last (for dirty twins)."""
    rnd = random.Random(seed)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)  # smudges stay on the drawn shape
    for k in range(int(7 * amount) + 2):
        x, y = w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.15, 0.85)
        r = min(w, h) * rnd.uniform(0.07, 0.16)
        d.blob(ctx, x, y, r * 1.2, r, seed=seed + k, wobble=0.3, n=7)
        ctx.set_source_rgba(*d.col("mud"), 0.55)
        ctx.fill()
    for k in range(5):
        d.ellipse(ctx, w * rnd.uniform(0.1, 0.9), h * rnd.uniform(0.1, 0.9), 3, 3)
        ctx.set_source_rgba(*d.col("brown"), 0.8)
        ctx.fill()
    ctx.restore()


def _c(p, key, default):
    c = p.color(key, default)
    return d.dirty(c) if p.flag("dirty") else c


# --- 1. Cleaning tools -------------------------------------------------------
@recipe("spray")
def spray(ctx, w, h, p):
    """Trigger spray bottle; the nozzle opening is near the top-left."""
    c = p.color("color", "sky")
    liq = p.color("liquid", "lime")
    s = min(w / 140, h / 200)
    ctx.save()
    if p.flag("mirror"):  # nozzle at the top-right instead
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
    ctx.translate((w - 140 * s) / 2, (h - 200 * s) / 2)
    ctx.scale(s, s)
    d.rrect(ctx, 40, 82, 80, 112, 24)
    d.paint(ctx, d.lighter(c, 0.3), 4)
    d.rrect(ctx, 48, 120, 64, 66, 16)
    d.paint(ctx, liq, 0, alpha=0.85)
    d.rrect(ctx, 55, 132, 50, 28, 10)
    d.paint(ctx, "white", 2)
    d.rounded_star(ctx, 80, 146, 10, 5)
    d.flat(ctx, "yellow")
    d.rrect(ctx, 62, 62, 36, 24, 6)
    d.paint(ctx, d.darker(c, 0.1), 3)
    # head and nozzle
    d.smooth_closed(ctx, [(46, 20), (100, 18), (108, 44), (96, 66), (60, 66), (42, 44)])
    d.paint(ctx, c, 4)
    d.rrect(ctx, 40, 12, 30, 20, 6)
    d.paint(ctx, "orange", 3)
    # trigger
    d.smooth_closed(ctx, [(60, 62), (70, 64), (66, 96), (56, 98), (52, 84)])
    d.paint(ctx, "orange", 3)
    d.gloss(ctx, 62, 104, 8, 14, 0.45)
    ctx.restore()


@recipe("bottle")
def bottle(ctx, w, h, p):
    """Cleaner bottle with a bent spout at the top-left and a big label."""
    c = _c(p, "color", "teal")
    s = min(w / 120, h / 200)
    ctx.save()
    ctx.translate((w - 120 * s) / 2, (h - 200 * s) / 2)
    ctx.scale(s, s)
    if p.flag("squeeze"):  # squeezed: a little narrower and shorter, a drop at the spout
        ctx.translate(10, 12)
        ctx.scale(0.84, 0.94)
    d.smooth_closed(ctx, [(30, 70), (92, 70), (108, 110), (108, 190), (14, 190), (14, 110)])
    d.paint(ctx, c, 4)
    d.rrect(ctx, 24, 112, 74, 54, 12)
    d.paint(ctx, "white", 2)
    icon = p.word("label", "drop")
    if icon == "drop":
        d.smooth_closed(ctx, [(61, 120), (72, 142), (61, 158), (50, 142)])
        d.paint(ctx, "sky", 2)
    else:
        d.rounded_star(ctx, 61, 139, 16, 8)
        d.paint(ctx, "yellow", 2)
    d.rrect(ctx, 40, 46, 40, 28, 6)
    d.paint(ctx, d.lighter(c, 0.3), 3)
    # spout leaning to the top-left
    d.poly(ctx, [(44, 50), (20, 14), (32, 8), (62, 48)])
    d.paint(ctx, "orange", 3)
    d.gloss(ctx, 28, 140, 6, 22, 0.4)
    ctx.restore()
    if p.flag("dirty"):
        _grub(ctx, w, h, 11)


@recipe("brush")
def brush(ctx, w, h, p):
    """Scrubbing brush: handle from bottom-left, bristle head at the top-right."""
    c = p.color("color", "pink")
    ang = p.num("angle", -40)
    L = math.hypot(w, h) * 0.8
    ctx.save()
    ctx.translate(w * 0.42, h * 0.58)
    ctx.rotate(math.radians(ang))
    d.rrect(ctx, -L * 0.5, -h * 0.06, L * 0.62, h * 0.12, h * 0.06)
    d.paint(ctx, c, 3.5)
    d.rrect(ctx, L * 0.08, -h * 0.15, L * 0.36, h * 0.2, h * 0.06)
    d.paint(ctx, d.lighter(c, 0.25), 3.5)
    for k in range(9):
        x = L * 0.1 + k * L * 0.038
        d.rrect(ctx, x, h * 0.04, L * 0.026, h * 0.12, 3)
        d.paint(ctx, "yellow", 1.5)
    d.ellipse(ctx, -L * 0.43, 0, h * 0.03, h * 0.03)
    d.flat(ctx, "white")
    ctx.restore()


@recipe("round_brush")
def round_brush(ctx, w, h, p):
    """Toilet brush: long handle, round bristle head with foam at the centre."""
    c = p.color("color", "purple")
    d.rrect(ctx, w * 0.44, h * 0.05, w * 0.12, h * 0.55, w * 0.06)
    d.paint(ctx, c, 3)
    d.ellipse(ctx, w / 2, h * 0.07, w * 0.1, w * 0.1)
    d.paint(ctx, d.lighter(c, 0.3), 2.5)
    for k in range(14):
        a = 2 * math.pi * k / 14
        ctx.move_to(w / 2, h * 0.7)
        ctx.line_to(w / 2 + math.cos(a) * w * 0.4, h * 0.7 + math.sin(a) * h * 0.22)
        d.stroke(ctx, "sky", 5)
    d.ellipse(ctx, w / 2, h * 0.7, w * 0.3, h * 0.17)
    d.paint(ctx, "white", 3, outline="sky")
    if p.flag("foam"):
        rnd = random.Random(3)
        for k in range(6):
            d.ellipse(ctx, w / 2 + rnd.uniform(-0.22, 0.22) * w, h * 0.7 + rnd.uniform(-0.1, 0.1) * h, w * 0.09, w * 0.09)
            d.paint(ctx, "white", 2, outline="sky")


@recipe("mop")
def mop(ctx, w, h, p):
    """Mop standing upright: stick on top, floppy strands at the bottom."""
    c = p.color("stick", "wood")
    head = _c(p, "color", "sky")
    d.rrect(ctx, w * 0.45, 3, w * 0.1, h * 0.72, w * 0.05)
    d.paint(ctx, c, 3)
    d.rrect(ctx, w * 0.25, h * 0.68, w * 0.5, h * 0.09, 8)
    d.paint(ctx, "orange", 3)
    for k in range(9):
        x = w * 0.24 + k * w * 0.065
        ctx.move_to(x, h * 0.76)
        ctx.curve_to(x - w * 0.08, h * 0.86, x + w * 0.04, h * 0.9, x - w * 0.03 + (k - 4) * w * 0.02, h - 6)
        d.stroke(ctx, d.darker(head, 0.45), w * 0.085)
        ctx.move_to(x, h * 0.76)
        ctx.curve_to(x - w * 0.08, h * 0.86, x + w * 0.04, h * 0.9, x - w * 0.03 + (k - 4) * w * 0.02, h - 6)
        d.stroke(ctx, head, w * 0.055)


@recipe("sponge")
def sponge(ctx, w, h, p):
    c = _c(p, "color", "yellow")
    d.rrect(ctx, 4, h * 0.3, w - 8, h * 0.64, min(w, h) * 0.18)
    d.paint(ctx, c, d.line_width(w, h))
    d.rrect(ctx, 4, h * 0.1, w - 8, h * 0.3, min(w, h) * 0.14)
    d.paint(ctx, p.color("top", "green"), d.line_width(w, h))
    rnd = random.Random(2)
    for k in range(12):
        d.ellipse(ctx, w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.45, 0.85), w * 0.03, w * 0.025)
        d.flat(ctx, d.darker(c, 0.25))
    if p.flag("foam"):
        for k in range(5):
            d.ellipse(ctx, w * (0.2 + k * 0.15), h * 0.12, w * 0.09, w * 0.09)
            d.paint(ctx, "white", 2, outline="sky")


@recipe("towel")
def towel(ctx, w, h, p):
    """Folded towel with stripes; crumple=1 is the towel mid-wipe."""
    c = _c(p, "color", "pink")
    if p.flag("crumple"):
        d.blob(ctx, w / 2, h / 2, w * 0.44, h * 0.4, seed=5, wobble=0.12, n=10)
        d.paint(ctx, c, d.line_width(w, h))
        for k in range(3):
            ctx.move_to(w * (0.25 + k * 0.2), h * 0.25)
            ctx.curve_to(w * (0.3 + k * 0.2), h * 0.45, w * (0.22 + k * 0.2), h * 0.6, w * (0.3 + k * 0.2), h * 0.78)
            d.stroke(ctx, d.darker(c, 0.25), 3)
    else:
        d.rrect(ctx, 4, h * 0.12, w - 8, h * 0.8, min(w, h) * 0.16)
        d.paint(ctx, c, d.line_width(w, h))
        d.rrect(ctx, 4, h * 0.12, w - 8, h * 0.28, min(w, h) * 0.14)
        d.paint(ctx, d.lighter(c, 0.3), d.line_width(w, h))
        for y in (0.55, 0.7):
            ctx.rectangle(8, h * y, w - 16, h * 0.06)
            d.flat(ctx, "white", 0.85)
    if p.flag("dirty"):
        _grub(ctx, w, h, 13, 0.8)
    wet = p.int("wet", 0)
    if wet:  # soaking: darker and dripping, more with each frame
        ctx.save()
        ctx.set_operator(cairo.OPERATOR_ATOP)
        ctx.rectangle(0, h * (1 - 0.3 * wet), w, h)
        ctx.set_source_rgba(*d.col("blue"), 0.35)
        ctx.fill()
        ctx.restore()
        for k in range(wet * 2):
            x = w * (0.2 + 0.6 * ((k * 37) % 10) / 10)
            d.ellipse(ctx, x, h * 0.94, 3, 4)
            d.flat(ctx, "blue", 0.8)


@recipe("bucket")
def bucket(ctx, w, h, p):
    """Bucket or jug of water; spout=1 gives a jug with a spout and handle.
    mop=H draws the jug in the top H pixels and its working end at the bottom:
    a stream of water pouring from the tipped jug's spout down to a splash
    there, or with towel=1 a pole down to a floor pad wrapped in a towel."""
    c = p.color("color", "blue")
    top = p.int("mop", 0)
    if top and not p.flag("towel"):
        jug = type(p)({"spout": 1, "color": p.get("color", "blue")}, p.name)
        ctx.save()
        ctx.translate(w * 0.56, top * 0.5)
        ctx.rotate(-0.45)
        ctx.scale(0.78, 0.78)
        ctx.translate(-w / 2, -top / 2)
        bucket(ctx, w, top, jug)
        ctx.restore()
        # the spout's tip, tipped down to the left (see the transform above)
        sx, sy = w * 0.14, top * 0.36
        ctx.move_to(sx, sy)
        ctx.curve_to(sx - 6, sy + 40, w * 0.5 - 12, h * 0.55, w * 0.5 - 8, h - 26)
        ctx.line_to(w * 0.5 + 8, h - 26)
        ctx.curve_to(w * 0.5 + 4, h * 0.55, sx + 14, sy + 40, sx + 12, sy - 2)
        ctx.close_path()
        d.paint(ctx, "sky", 2, alpha=0.75, outline=d.darker("sky", 0.25))
        ctx.move_to(sx + 4, sy + 10)
        ctx.curve_to(sx + 2, sy + 50, w * 0.5 - 6, h * 0.6, w * 0.5 - 3, h - 34)
        d.stroke(ctx, "white", 2.5, 0.7)
        d.ellipse(ctx, w / 2, h - 18, w * 0.34, 9)
        d.paint(ctx, d.lighter("sky", 0.3), 2, alpha=0.8, outline="sky")
        for k, (dx, dy) in enumerate(((-0.3, -30), (0.28, -34), (-0.18, -44), (0.2, -48))):
            d.ellipse(ctx, w * (0.5 + dx), h + dy, 4, 5)
            d.paint(ctx, "sky", 1.5)
        return
    if top:
        pad_h = 34
        d.rrect(ctx, w * 0.45, top - 16, w * 0.1, h - top - pad_h + 24, 5)
        d.paint(ctx, "grey", 2)
        d.rrect(ctx, w * 0.08, h - pad_h, w * 0.84, pad_h - 4, 10)
        d.paint(ctx, d.darker(c, 0.2), 3)
        if p.flag("towel"):
            d.rrect(ctx, w * 0.03, h - pad_h - 8, w * 0.94, pad_h + 4, 14)
            d.paint(ctx, "sky", 3)
            for k in range(4):
                ctx.rectangle(w * (0.14 + k * 0.2), h - pad_h - 4, w * 0.06, pad_h - 4)
                d.flat(ctx, "white", 0.7)
        ctx.save()
        ctx.rectangle(0, 0, w, top)
        ctx.clip()
        ctx.scale(1.0, top / float(h))
        bucket(ctx, w, h, type(p)({"spout": 1 if p.flag("spout") else 0, "color": p.get("color", "blue")}, p.name))
        ctx.restore()
        return
    if p.flag("spout"):
        d.smooth_closed(ctx, [(w * 0.25, h * 0.18), (w * 0.75, h * 0.18), (w * 0.72, h * 0.95), (w * 0.28, h * 0.95)])
        d.paint(ctx, c, 4)
        d.poly(ctx, [(w * 0.26, h * 0.2), (w * 0.06, h * 0.1), (w * 0.3, h * 0.32)])
        d.paint(ctx, c, 3)
        ctx.arc(w * 0.8, h * 0.5, w * 0.14, -1.3, 1.3)
        d.stroke(ctx, d.darker(c, 0.4), 9)
        ctx.arc(w * 0.8, h * 0.5, w * 0.14, -1.3, 1.3)
        d.stroke(ctx, c, 5)
        d.ellipse(ctx, w / 2, h * 0.2, w * 0.24, h * 0.05)
        d.paint(ctx, "sky", 2)
        return
    d.poly(ctx, [(w * 0.12, h * 0.3), (w * 0.88, h * 0.3), (w * 0.78, h * 0.95), (w * 0.22, h * 0.95)])
    d.paint(ctx, c, 4)
    d.ellipse(ctx, w / 2, h * 0.3, w * 0.38, h * 0.08)
    d.paint(ctx, "sky", 3)
    ctx.arc(w / 2, h * 0.32, w * 0.36, math.pi, 2 * math.pi)
    d.stroke(ctx, "grey", 4)


# --- 2. Bathroom -------------------------------------------------------------
@recipe("toilet_top")
def toilet_top(ctx, w, h, p):
    """A toilet seen from above and a little from the front, the cistern
    behind the bowl.  The rim ellipse (rim_cx, rim_cy, rim_rx, rim_ry) and
    the cistern (tank_x0..tank_x1 across; its back at tank_top, its lid's
    front edge at tank_front, the foot of its front face at tank_bottom) are
    in picture pixels (y down), so the level's foam points lie on the rim and
    the lid, and the flush handle's socket (socket=X,Y) on the front face."""
    cx, cy = p.num("rim_cx", w / 2), p.num("rim_cy", h * 0.7)
    rx, ry = p.num("rim_rx", w * 0.45), p.num("rim_ry", h * 0.2)
    x0, x1 = p.num("tank_x0", w * 0.15), p.num("tank_x1", w * 0.85)
    top, front, bottom = p.num("tank_top", cy - ry * 2), p.num("tank_front", cy - ry * 0.9), p.num("tank_bottom", cy - ry * 0.6)
    # rim and bowl
    d.ellipse(ctx, cx, cy, rx, ry)
    d.paint(ctx, "white", 6, outline="grey")
    d.ellipse(ctx, cx, cy, rx - 10, ry - 10)
    d.stroke(ctx, d.lighter("sky", 0.6), 4)
    irx, iry = rx * 0.74, ry * 0.72
    d.ellipse(ctx, cx, cy + ry * 0.06, irx, iry)
    d.paint(ctx, d.lighter("sky", 0.7), 4, outline="grey")
    d.ellipse(ctx, cx, cy + ry * 0.16, irx * 0.72, iry * 0.66)
    d.flat(ctx, d.lighter("sky", 0.55))
    d.gloss(ctx, cx - rx * 0.55, cy - ry * 0.1, rx * 0.08, ry * 0.25, 0.7)
    d.gloss(ctx, cx + rx * 0.6, cy + ry * 0.3, rx * 0.05, ry * 0.15, 0.5)
    # the cistern over the rim's back: its lid seen from above, then its front face
    d.rrect(ctx, x0, top, x1 - x0, bottom - top, 36)
    d.paint(ctx, "white", 5, outline="grey")
    d.rrect(ctx, x0 + 14, top + 14, x1 - x0 - 28, front - top - 22, 26)
    d.paint(ctx, d.lighter("sky", 0.82), 3, outline=d.lighter("grey", 0.2))
    ctx.move_to(x0 + 10, front)
    ctx.line_to(x1 - 10, front)
    d.stroke(ctx, "grey", 3)
    d.gloss(ctx, x0 + (x1 - x0) * 0.25, top + 34, (x1 - x0) * 0.12, 8, 0.7)
    socket = p.get("socket")
    if socket:
        sx, sy = socket
        d.ellipse(ctx, sx, sy, 16, 12)
        d.paint(ctx, d.lighter("grey", 0.2), 3, outline="grey")
        d.ellipse(ctx, sx, sy, 6, 5)
        d.flat(ctx, "grey")


@recipe("flush_handle")
def flush_handle(ctx, w, h, p):
    """Chrome flush lever on a round base; pressed=1 tips it down."""
    down = p.flag("pressed")
    d.ellipse(ctx, w * 0.25, h * 0.5, w * 0.2, w * 0.2)
    d.paint(ctx, "grey", 4)
    d.ellipse(ctx, w * 0.25, h * 0.5, w * 0.1, w * 0.1)
    d.paint(ctx, "white", 2)
    ctx.save()
    ctx.translate(w * 0.25, h * 0.5)
    ctx.rotate(math.radians(25 if down else -8))
    d.rrect(ctx, 0, -h * 0.1, w * 0.68, h * 0.2, h * 0.1)
    d.paint(ctx, d.lighter("grey", 0.3), 4)
    d.ellipse(ctx, w * 0.64, 0, h * 0.14, h * 0.14)
    d.paint(ctx, "sky", 3)
    ctx.restore()
    d.gloss(ctx, w * 0.2, h * 0.42, w * 0.06, h * 0.04, 0.8)


@recipe("roll")
def roll(ctx, w, h, p):
    """A toilet roll seen from the front; empty=1 is the bare cardboard core."""
    c = p.color("color", "white")
    pat = p.word("pattern", "plain")
    if p.flag("empty"):
        d.rrect(ctx, w * 0.3, h * 0.2, w * 0.4, h * 0.6, 8)
        d.paint(ctx, "tan", 3)
        d.ellipse(ctx, w * 0.5, h * 0.2, w * 0.2, h * 0.06)
        d.paint(ctx, d.darker("tan", 0.3), 2)
        return
    d.rrect(ctx, w * 0.12, h * 0.14, w * 0.76, h * 0.7, 14)
    d.paint(ctx, c, 4, outline=d.darker(c, 0.45) if c != (1.0, 1.0, 1.0) else "grey")
    # the sheet hanging down
    d.rrect(ctx, w * 0.12, h * 0.5, w * 0.76, h * 0.46, 6)
    d.paint(ctx, c, 3, outline=d.darker(c, 0.45) if c != (1.0, 1.0, 1.0) else "grey")
    d.ellipse(ctx, w / 2, h * 0.14, w * 0.38, h * 0.1)
    d.paint(ctx, d.lighter(c, 0.4), 3, outline="grey")
    d.ellipse(ctx, w / 2, h * 0.14, w * 0.12, h * 0.04)
    d.flat(ctx, "tan")
    accent = p.color("accent", "pink")
    for k in range(6):
        x, y = w * (0.24 + (k % 3) * 0.26), h * (0.4 + (k // 3) * 0.3)
        if pat == "hearts":
            d.heart(ctx, x, y, w * 0.06); d.flat(ctx, accent)
        elif pat == "stars":
            d.rounded_star(ctx, x, y, w * 0.07, w * 0.035); d.flat(ctx, accent)
        elif pat == "dots":
            d.ellipse(ctx, x, y, w * 0.05, w * 0.05); d.flat(ctx, accent)
        elif pat == "flowers":
            for a in range(5):
                d.ellipse(ctx, x + math.cos(a * 1.256) * w * 0.04, y + math.sin(a * 1.256) * w * 0.04, w * 0.03, w * 0.03)
                d.flat(ctx, accent)
            d.ellipse(ctx, x, y, w * 0.025, w * 0.025); d.flat(ctx, "yellow")
    if pat == "stripes":
        for k in range(3):
            ctx.rectangle(w * 0.14, h * (0.35 + k * 0.2), w * 0.72, h * 0.06)
            d.flat(ctx, accent)
    ctx.move_to(w * 0.14, h * 0.92)
    for k in range(8):
        ctx.line_to(w * (0.14 + (k + 0.5) * 0.09), h * (0.95 if k % 2 == 0 else 0.9))
    d.stroke(ctx, "grey", 2)


@recipe("roll_stand")
def roll_stand(ctx, w, h, p):
    """Wall holder for the toilet roll: round plate and a bar."""
    d.ellipse(ctx, w / 2, h * 0.28, w * 0.2, w * 0.2)
    d.paint(ctx, "grey", 4)
    d.rrect(ctx, w * 0.05, h * 0.4, w * 0.9, h * 0.12, h * 0.06)
    d.paint(ctx, d.lighter("grey", 0.3), 4)
    d.rrect(ctx, w * 0.45, h * 0.28, w * 0.1, h * 0.16, 4)
    d.paint(ctx, "grey", 3)
    d.gloss(ctx, w * 0.3, h * 0.43, w * 0.15, h * 0.02, 0.8)


@recipe("alarm_clock")
def alarm_clock(ctx, w, h, p):
    """Big alarm clock with two bells; the face centre is at (face_x, face_y) from the bottom-left."""
    fx, fy = p.num("face_x", w / 2), h - p.num("face_y", h / 2)
    r = p.num("face_r", min(w, h) * 0.4)
    c = p.color("color", "red")
    for sx in (-1, 1):
        ctx.move_to(fx + sx * r * 0.45, fy + r * 0.8)
        ctx.line_to(fx + sx * r * 0.75, fy + r * 1.12)
        d.stroke(ctx, "dark", 14)
        ang = -math.pi / 2 + sx * 0.75
        bx, by = fx + math.cos(ang) * r * 1.08, fy + math.sin(ang) * r * 1.08
        d.ellipse(ctx, bx, by, r * 0.3, r * 0.26)
        d.paint(ctx, "yellow", 5)
    d.rrect(ctx, fx - 12, fy - r * 1.28, 24, r * 0.3, 8)
    d.paint(ctx, "grey", 4)
    d.ellipse(ctx, fx, fy, r, r)
    d.paint(ctx, c, 6)
    d.ellipse(ctx, fx, fy, r * 0.82, r * 0.82)
    d.paint(ctx, "cream", 4)
    for k in range(12):
        a = 2 * math.pi * k / 12
        rr = r * (0.66 if k % 3 else 0.62)
        d.ellipse(ctx, fx + math.cos(a) * r * 0.7, fy + math.sin(a) * r * 0.7, r * (0.05 if k % 3 == 0 else 0.03), r * (0.05 if k % 3 == 0 else 0.03))
        d.flat(ctx, "dark")
        del rr
    d.gloss(ctx, fx - r * 0.45, fy - r * 0.55, r * 0.25, r * 0.1, 0.5)
    d.ellipse(ctx, fx, fy, r * 0.06, r * 0.06)
    d.flat(ctx, "dark")


@recipe("clock_hand")
def clock_hand(ctx, w, h, p):
    """A clock hand pointing up; its pivot is 10 % above the bottom."""
    c = p.color("color", "dark")
    ctx.move_to(w / 2, 3)
    ctx.curve_to(w * 0.95, h * 0.3, w * 0.75, h * 0.8, w / 2, h * 0.95)
    ctx.curve_to(w * 0.25, h * 0.8, w * 0.05, h * 0.3, w / 2, 3)
    ctx.close_path()
    d.paint(ctx, c, 2, outline="dark")
    d.ellipse(ctx, w / 2, h * 0.9, w * 0.42, w * 0.42)
    d.paint(ctx, "gold", 2)


# --- 3. Bins and baskets -----------------------------------------------------
@recipe("dustbin")
def dustbin(ctx, w, h, p):
    """Pedal bin: closed, or open (lid up, dark mouth) with the body starting at body_top."""
    c = p.color("color", "green")
    top = p.num("body_top", 0.33) * h
    opened = p.flag("open")
    if opened:
        d.smooth_closed(ctx, [(w * 0.12, top - 6), (w * 0.2, 8), (w * 0.8, 8), (w * 0.88, top - 6)])
        d.paint(ctx, d.darker(c, 0.12), 4)
        d.ellipse(ctx, w / 2, top - h * 0.2, w * 0.08, h * 0.03)
        d.flat(ctx, "white", 0.6)
    d.poly(ctx, [(w * 0.1, top), (w * 0.9, top), (w * 0.82, h - 5), (w * 0.18, h - 5)])
    d.paint(ctx, c, 5)
    for k in range(3):
        x = w * (0.3 + k * 0.2)
        ctx.move_to(x, top + h * 0.1)
        ctx.line_to(x - (k - 1) * w * 0.03, h - h * 0.08)
        d.stroke(ctx, d.darker(c, 0.2), 6)
    if opened:
        d.ellipse(ctx, w / 2, top, w * 0.4, h * 0.05)
        d.paint(ctx, "dark", 4)
    else:
        d.rrect(ctx, w * 0.06, top - h * 0.1, w * 0.88, h * 0.12, h * 0.05)
        d.paint(ctx, d.lighter(c, 0.2), 5)
        d.rrect(ctx, w * 0.42, top - h * 0.15, w * 0.16, h * 0.07, 6)
        d.paint(ctx, "grey", 3)
    # recycle-ish leaf mark
    d.rounded_star(ctx, w / 2, top + (h - top) * 0.55, w * 0.11, w * 0.06, points=3)
    d.paint(ctx, "white", 2)


@recipe("basket")
def basket(ctx, w, h, p):
    """Woven toy basket; front=1 is only the front rim, drawn over the toys."""
    c = p.color("color", "wood")
    top = h * p.num("rim", 0.3)
    if not p.flag("front"):
        d.ellipse(ctx, w / 2, top, w * 0.46, h * 0.1)
        d.paint(ctx, d.darker(c, 0.35), 4)
    d.poly(ctx, [(w * 0.04, top), (w * 0.96, top), (w * 0.86, h - 4), (w * 0.14, h - 4)])
    d.paint(ctx, c, 5)
    for k in range(5):
        y = top + (h - top) * (0.15 + k * 0.17)
        ctx.move_to(w * 0.1, y)
        ctx.line_to(w * 0.9, y)
        d.stroke(ctx, d.darker(c, 0.25), 3)
    for k in range(8):
        x = w * (0.14 + k * 0.1)
        ctx.move_to(x, top + 6)
        ctx.line_to(x + (0.5 - k / 7) * w * 0.06, h - 8)
        d.stroke(ctx, d.lighter(c, 0.25), 3)
    d.rrect(ctx, w * 0.02, top - h * 0.05, w * 0.96, h * 0.1, h * 0.05)
    d.paint(ctx, d.lighter(c, 0.15), 4)


# --- 4. Litter ---------------------------------------------------------------
@recipe("litter")
def litter(ctx, w, h, p):
    kind = p.word("kind", "paper")
    s = min(w, h)
    cx, cy = w / 2, h / 2
    if kind == "paper":
        d.blob(ctx, cx, cy, s * 0.38, s * 0.34, seed=p.int("seed", 1), wobble=0.22, n=9)
        d.paint(ctx, p.color("color", "white"), 3, outline="grey")
        for k in range(4):
            a = k * 1.4
            ctx.move_to(cx, cy)
            ctx.line_to(cx + math.cos(a) * s * 0.3, cy + math.sin(a) * s * 0.28)
            d.stroke(ctx, "grey", 2)
    elif kind == "peel":
        for k, a in enumerate((-0.9, 0, 0.9)):
            ctx.save(); ctx.translate(cx, cy + s * 0.15); ctx.rotate(a)
            d.smooth_closed(ctx, [(-s * 0.08, 0), (0, -s * 0.42), (s * 0.08, 0), (0, s * 0.05)])
            d.paint(ctx, "yellow", 3)
            ctx.restore()
        d.ellipse(ctx, cx, cy + s * 0.18, s * 0.1, s * 0.07)
        d.paint(ctx, "cream", 2)
    elif kind == "can":
        ctx.save(); ctx.translate(cx, cy); ctx.rotate(0.5)
        d.rrect(ctx, -s * 0.2, -s * 0.36, s * 0.4, s * 0.72, s * 0.08)
        d.paint(ctx, p.color("color", "red"), 3)
        ctx.rectangle(-s * 0.2, -s * 0.08, s * 0.4, s * 0.14)
        d.flat(ctx, "white")
        ctx.restore()
    elif kind == "bottle":
        ctx.save(); ctx.translate(cx, cy); ctx.rotate(-0.6)
        d.smooth_closed(ctx, [(-s * 0.06, -s * 0.42), (s * 0.06, -s * 0.42), (s * 0.07, -s * 0.22), (s * 0.17, -s * 0.1),
                              (s * 0.17, s * 0.4), (-s * 0.17, s * 0.4), (-s * 0.17, -s * 0.1), (-s * 0.07, -s * 0.22)])
        d.paint(ctx, p.color("color", "sky"), 3, alpha=0.85)
        ctx.rectangle(-s * 0.07, -s * 0.46, s * 0.14, s * 0.07)
        d.flat(ctx, "blue")
        ctx.restore()
    elif kind == "core":
        d.smooth_closed(ctx, [(cx - s * 0.25, cy - s * 0.3), (cx + s * 0.25, cy - s * 0.3), (cx + s * 0.1, cy),
                              (cx + s * 0.25, cy + s * 0.3), (cx - s * 0.25, cy + s * 0.3), (cx - s * 0.1, cy)])
        d.paint(ctx, "cream", 3, outline="brown")
        d.ellipse(ctx, cx, cy - s * 0.3, s * 0.25, s * 0.08); d.paint(ctx, "red", 2)
        d.ellipse(ctx, cx, cy + s * 0.3, s * 0.25, s * 0.08); d.paint(ctx, "red", 2)
        ctx.move_to(cx, cy - s * 0.36); ctx.line_to(cx + s * 0.04, cy - s * 0.47)
        d.stroke(ctx, "brown", 4)
    elif kind == "box":
        ctx.save(); ctx.translate(cx, cy); ctx.rotate(-0.25)
        d.rrect(ctx, -s * 0.34, -s * 0.26, s * 0.68, s * 0.52, 6)
        d.paint(ctx, p.color("color", "tan"), 3)
        ctx.move_to(-s * 0.34, -s * 0.05); ctx.line_to(s * 0.34, -s * 0.05)
        d.stroke(ctx, d.darker("tan", 0.3), 3)
        ctx.restore()
    elif kind == "tissue":
        d.blob(ctx, cx, cy, s * 0.36, s * 0.3, seed=8, wobble=0.12, n=8)
        d.paint(ctx, p.color("color", "rose"), 3)
        ctx.move_to(cx - s * 0.2, cy); ctx.curve_to(cx, cy - s * 0.1, cx, cy + s * 0.1, cx + s * 0.2, cy)
        d.stroke(ctx, "white", 3)
    elif kind == "wrapper":
        d.poly(ctx, [(cx - s * 0.42, cy - s * 0.2), (cx - s * 0.22, cy - s * 0.08), (cx + s * 0.22, cy - s * 0.08), (cx + s * 0.42, cy - s * 0.2),
                     (cx + s * 0.42, cy + s * 0.2), (cx + s * 0.22, cy + s * 0.08), (cx - s * 0.22, cy + s * 0.08), (cx - s * 0.42, cy + s * 0.2)])
        d.paint(ctx, p.color("color", "purple"), 3)
        d.rrect(ctx, cx - s * 0.22, cy - s * 0.14, s * 0.44, s * 0.28, s * 0.1)
        d.paint(ctx, p.color("color", "purple"), 3)
        d.ellipse(ctx, cx, cy, s * 0.06, s * 0.06); d.flat(ctx, "yellow")
    else:
        raise ValueError(f"unknown litter '{kind}'")


# --- 5. Machines -------------------------------------------------------------
@recipe("robot")
def robot(ctx, w, h, p):
    """Round cleaning robot with a friendly face and brushes."""
    c = p.color("color", "sky")
    cx, cy = w / 2, h * 0.55
    r = min(w, h) * 0.42
    for sx in (-1, 1):
        d.ellipse(ctx, cx + sx * r * 0.85, cy + r * 0.6, r * 0.25, r * 0.12)
        d.paint(ctx, "yellow", 3)
    d.ellipse(ctx, cx, cy, r, r * 0.85)
    d.paint(ctx, c, 5)
    d.rrect(ctx, cx - r * 0.6, cy - r * 0.5, r * 1.2, r * 0.6, r * 0.28)
    d.paint(ctx, "dark", 3)
    for sx in (-1, 1):
        d.ellipse(ctx, cx + sx * r * 0.25, cy - r * 0.22, r * 0.12, r * 0.14)
        d.flat(ctx, "mint")
    d.smile(ctx, cx, cy + r * 0.3, r * 0.4)
    ctx.move_to(cx, cy - r * 0.85); ctx.line_to(cx, cy - r * 1.15)
    d.stroke(ctx, "dark", 4)
    d.ellipse(ctx, cx, cy - r * 1.18, r * 0.1, r * 0.1)
    d.paint(ctx, "red", 2)
    d.gloss(ctx, cx - r * 0.5, cy - r * 0.62, r * 0.2, r * 0.08, 0.5)


@recipe("machine")
def machine(ctx, w, h, p):
    """A friendly appliance; kind picks vacuum, steam mop, card reader, till or candy machine."""
    kind = p.word("kind", "vacuum")
    c = p.color("color", "orange")
    if kind == "vacuum":
        d.rrect(ctx, w * 0.1, h * 0.35, w * 0.65, h * 0.5, 30)
        d.paint(ctx, c, 4)
        for x in (0.22, 0.62):
            d.ellipse(ctx, w * x, h * 0.86, w * 0.1, w * 0.1); d.paint(ctx, "dark", 3)
        ctx.move_to(w * 0.7, h * 0.5); ctx.curve_to(w * 0.95, h * 0.45, w * 0.9, h * 0.2, w * 0.75, h * 0.1)
        d.stroke(ctx, "dark", 8)
        d.ellipse(ctx, w * 0.4, h * 0.55, w * 0.14, w * 0.14); d.paint(ctx, "sky", 3)
        d.eyes(ctx, w * 0.4, h * 0.55, w * 0.08)
    elif kind == "steam" and p.word("head") == "left":
        # The handle leans so that the head sits at the lower left, where
        # the mop meets the floor.
        ctx.move_to(w * 0.78, h * 0.06); ctx.line_to(w * 0.26, h * 0.86)
        d.stroke(ctx, "dark", w * 0.12)
        ctx.move_to(w * 0.78, h * 0.06); ctx.line_to(w * 0.26, h * 0.86)
        d.stroke(ctx, "grey", w * 0.08)
        d.rrect(ctx, w * 0.3, h * 0.3, w * 0.42, h * 0.28, 18)
        d.paint(ctx, c, 4)
        d.ellipse(ctx, w * 0.51, h * 0.44, w * 0.08, w * 0.08); d.paint(ctx, "white", 2)
        d.rrect(ctx, 3, h * 0.83, w * 0.5, h * 0.13, 10)
        d.paint(ctx, "sky", 4)
    elif kind == "steam":
        d.rrect(ctx, w * 0.43, h * 0.05, w * 0.14, h * 0.7, 10)
        d.paint(ctx, "grey", 3)
        d.rrect(ctx, w * 0.3, h * 0.35, w * 0.4, h * 0.3, 18)
        d.paint(ctx, c, 4)
        d.rrect(ctx, w * 0.1, h * 0.8, w * 0.8, h * 0.14, 10)
        d.paint(ctx, "sky", 4)
        d.ellipse(ctx, w * 0.5, h * 0.48, w * 0.08, w * 0.08); d.paint(ctx, "white", 2)
    elif kind == "card_reader":
        # A hand-held terminal leaning 18 degrees, its screen where the level
        # writes "Transaction Success.." (picture (152, 123), the same tilt),
        # so the words sit on a light screen and not on the keys.
        u = w / 220.0
        ctx.save()
        ctx.translate(w * 0.69, h * 0.41)
        ctx.rotate(math.radians(18))
        d.rrect(ctx, -52 * u, -38 * u, 104 * u, 205 * u, 20 * u)
        d.paint(ctx, c, 4)
        d.rrect(ctx, -44 * u, -30 * u, 88 * u, 52 * u, 8 * u)
        d.paint(ctx, d.lighter("mint", 0.55), 3)
        d.text(ctx, "PAY", 0, 66 * u, 16 * u, fill="white", outline=d.darker(c, 0.4))
        for k in range(9):
            d.rrect(ctx, (-36 + (k % 3) * 26) * u, (82 + (k // 3) * 22) * u, 20 * u, 16 * u, 4 * u)
            d.paint(ctx, "white", 2)
        ctx.restore()
    elif kind == "till":
        d.rrect(ctx, w * 0.08, h * 0.35, w * 0.84, h * 0.6, 24)
        d.paint(ctx, c, 4)
        d.rrect(ctx, w * 0.25, h * 0.05, w * 0.5, h * 0.32, 12)
        d.paint(ctx, "grey", 3)
        d.rrect(ctx, w * 0.3, h * 0.1, w * 0.4, h * 0.15, 6)
        d.paint(ctx, "mint", 2)
        d.rrect(ctx, w * 0.3, h * 0.33, w * 0.4, h * 0.05, 3)
        d.flat(ctx, "dark")
        for k in range(8):
            d.rrect(ctx, w * (0.18 + (k % 4) * 0.17), h * (0.5 + (k // 4) * 0.17), w * 0.12, h * 0.1, 6)
            d.paint(ctx, "white", 2)
    else:
        raise ValueError(f"unknown machine '{kind}'")


@recipe("tap")
def tap(ctx, w, h, p):
    """Kitchen tap: the spout opens at the bottom-left; on=1 shows a stream."""
    d.rrect(ctx, w * 0.55, h * 0.2, w * 0.2, h * 0.78, 10)
    d.paint(ctx, "grey", 4)
    ctx.move_to(w * 0.65, h * 0.25)
    ctx.curve_to(w * 0.65, h * 0.0, w * 0.15, h * 0.02, w * 0.15, h * 0.35)
    d.stroke(ctx, d.darker("grey", 0.5), w * 0.16)
    ctx.move_to(w * 0.65, h * 0.25)
    ctx.curve_to(w * 0.65, h * 0.0, w * 0.15, h * 0.02, w * 0.15, h * 0.35)
    d.stroke(ctx, d.lighter("grey", 0.3), w * 0.11)
    d.ellipse(ctx, w * 0.65, h * 0.32, w * 0.2, h * 0.05)
    d.paint(ctx, p.color("knob", "red"), 3)
    if p.flag("on"):
        d.rrect(ctx, w * 0.1, h * 0.38, w * 0.1, h * 0.6, 5)
        d.flat(ctx, "sky", 0.8)


@recipe("basin")
def basin(ctx, w, h, p):
    """Double kitchen sink set into the worktop, seen from above at a slant.
    The left bowl is the wide one the plate is washed in: its opening runs
    from 0.03 to 0.52 of the width and from 0.28 to 0.9 of the height, so the
    plate, its water and its foam lie inside it; the small right bowl sits
    under the basket.  water=1 is only the water surface, drawn on top, its
    ellipse well inside its own canvas."""
    if p.flag("water"):
        d.ellipse(ctx, w / 2, h / 2, w * 0.40, h * 0.38)
        d.paint(ctx, "sky", 2, alpha=0.7)
        for k in (0.7, 0.45):
            d.ellipse(ctx, w / 2, h / 2, w * 0.40 * k, h * 0.38 * k)
            d.stroke(ctx, "white", 3, 0.5)
        return
    c = p.color("color", "teal")
    steel = d.lighter("grey", 0.35)
    # the rim: one rounded plate round both bowls
    d.rrect(ctx, 4, h * 0.2, w - 8, h * 0.78 - 4, 34)
    d.paint(ctx, steel, 4, outline=d.darker("grey", 0.3))
    bowls = ((w * 0.03, w * 0.52), (w * 0.58, w * 0.95))
    for k, (x0, x1) in enumerate(bowls):
        y0, y1 = h * (0.28 if k == 0 else 0.34), h * (0.90 if k == 0 else 0.84)
        d.rrect(ctx, x0, y0, x1 - x0, y1 - y0, 40)
        d.paint(ctx, d.lighter(c, 0.15), 4, outline=d.darker(c, 0.35))
        # the far wall of the bowl in shade, the bottom lighter
        d.rrect(ctx, x0 + 10, y0 + 8, x1 - x0 - 20, (y1 - y0) * 0.22, 24)
        d.flat(ctx, d.darker(c, 0.2), 0.8)
        d.ellipse(ctx, (x0 + x1) / 2, y0 + (y1 - y0) * 0.62, 12, 8)
        d.paint(ctx, "grey", 2, outline=d.darker("grey", 0.4))
    d.gloss(ctx, w * 0.12, h * 0.24, w * 0.06, h * 0.015, 0.8)


@recipe("magnifier")
def magnifier(ctx, w, h, p):
    ctx.move_to(w * 0.6, h * 0.6); ctx.line_to(w * 0.92, h * 0.92)
    d.stroke(ctx, "dark", w * 0.16)
    ctx.move_to(w * 0.6, h * 0.6); ctx.line_to(w * 0.92, h * 0.92)
    d.stroke(ctx, "red", w * 0.1)
    d.ellipse(ctx, w * 0.4, h * 0.4, w * 0.33, h * 0.33)
    d.paint(ctx, "sky", 7, alpha=0.6, outline="gold")
    d.gloss(ctx, w * 0.3, h * 0.28, w * 0.1, h * 0.05, 0.8)


@recipe("card")
def card(ctx, w, h, p):
    c = p.color("color", "blue")
    d.rrect(ctx, 4, 4, w - 8, h - 8, min(w, h) * 0.14)
    d.paint(ctx, c, 3)
    d.rrect(ctx, w * 0.12, h * 0.3, w * 0.2, h * 0.22, 4)
    d.paint(ctx, "gold", 2)
    for k in range(4):
        d.rrect(ctx, w * (0.12 + k * 0.2), h * 0.68, w * 0.15, h * 0.08, 3)
        d.flat(ctx, "white", 0.8)
    d.ellipse(ctx, w * 0.8, h * 0.3, h * 0.12, h * 0.12); d.flat(ctx, "red", 0.8)
    d.ellipse(ctx, w * 0.7, h * 0.3, h * 0.12, h * 0.12); d.flat(ctx, "yellow", 0.8)


@recipe("bill")
def bill(ctx, w, h, p):
    """A printed receipt with a zigzag end; rows=how much of it is printed."""
    rows = p.int("rows", 6)
    ctx.move_to(6, 4)
    ctx.line_to(w - 6, 4)
    ctx.line_to(w - 6, h - 12)
    n = 8
    for k in range(n):
        ctx.line_to(w - 6 - (k + 0.5) * (w - 12) / n, h - 4 if k % 2 == 0 else h - 12)
    ctx.line_to(6, h - 12)
    ctx.close_path()
    d.paint(ctx, "white", 3, outline="grey")
    d.text(ctx, p.word("text", "Thank you!").replace("_", " "), w / 2, min(h * 0.12, 30), min(w * 0.12, 22), fill="pink", outline=None, max_w=w - 20)
    for k in range(rows):
        y = min(h * 0.12, 30) + 22 + k * 16
        if y > h - 40:
            break
        ctx.rectangle(16, y, (w - 32) * (0.5 + 0.4 * ((k * 37) % 10) / 10), 5)
        d.flat(ctx, "grey")
    if rows > 3:
        d.text(ctx, "$ 5", w / 2, h - 36, min(w * 0.14, 24), fill="green", outline=None)


# --- 6. Small things of the level map and the bathroom ------------------------
@recipe("bin_front")
def bin_front(ctx, w, h, p):
    """Only the front of an open bin's body: drawn over the litter inside it."""
    c = p.color("color", "green")
    top = p.num("body_top", 0.33) * h
    mouth = top + h * 0.12
    d.poly(ctx, [(w * 0.1 + w * 0.02, mouth), (w * 0.9 - w * 0.02, mouth), (w * 0.82, h - 5), (w * 0.18, h - 5)])
    d.paint(ctx, c, 5)
    for k in range(3):
        x = w * (0.3 + k * 0.2)
        ctx.move_to(x, mouth + h * 0.06)
        ctx.line_to(x - (k - 1) * w * 0.03, h - h * 0.08)
        d.stroke(ctx, d.darker(c, 0.2), 6)
    d.rounded_star(ctx, w / 2, mouth + (h - mouth) * 0.5, w * 0.11, w * 0.06, points=3)
    d.paint(ctx, "white", 2)


@recipe("bucket_part")
def bucket_part(ctx, w, h, p):
    """A bucket split in two: the back (with water) and the front over what dips in."""
    c = p.color("color", "blue")
    rim = h * 0.3
    if p.word("part", "back") == "back":
        d.ellipse(ctx, w / 2, rim, w * 0.42, h * 0.1)
        d.paint(ctx, d.darker(c, 0.3), 4)
        d.ellipse(ctx, w / 2, rim + 3, w * 0.36, h * 0.07)
        d.flat(ctx, "sky")
        # the handle, a flat arch that keeps inside the picture
        ctx.save()
        ctx.translate(w / 2, rim)
        ctx.scale(1.0, 0.55)
        ctx.arc(0, 0, w * 0.42, math.pi, 2 * math.pi)
        ctx.restore()
        d.stroke(ctx, "grey", 4)
        return
    d.poly(ctx, [(w * 0.08, rim), (w * 0.92, rim), (w * 0.8, h - 4), (w * 0.2, h - 4)])
    d.paint(ctx, c, 4)
    ctx.move_to(w * 0.08, rim)
    ctx.curve_to(w * 0.3, rim + h * 0.1, w * 0.7, rim + h * 0.1, w * 0.92, rim)
    d.stroke(ctx, d.lighter(c, 0.3), 5)
    d.heart(ctx, w / 2, rim + (h - rim) * 0.5, w * 0.1)
    d.flat(ctx, "white", 0.8)


@recipe("squeeze")
def squeeze(ctx, w, h, p):
    """A sponge being squeezed: flatter and drippier frame by frame."""
    k = p.int("step", 0)
    squash = 1 - 0.18 * k
    sw, sh = w * (0.7 + 0.1 * k), h * 0.5 * squash
    d.rrect(ctx, (w - sw) / 2, h * 0.1 + (h * 0.5 - sh) / 2, sw, sh, 12)
    d.paint(ctx, "yellow", 3)
    rnd = random.Random(4)
    for j in range(6):
        d.ellipse(ctx, w / 2 + rnd.uniform(-0.3, 0.3) * sw, h * 0.1 + h * 0.25 + rnd.uniform(-0.3, 0.3) * sh, 3, 2.5)
        d.flat(ctx, "orange")
    for j in range(k + 1):
        x = w * (0.3 + 0.2 * j)
        y = h * (0.7 + 0.08 * ((j + k) % 2))
        ctx.move_to(x, y - 8)
        ctx.curve_to(x + 6, y, x + 5, y + 7, x, y + 7)
        ctx.curve_to(x - 5, y + 7, x - 6, y, x, y - 8)
        d.paint(ctx, "sky", 1.5)


@recipe("kitchenware")
def kitchenware(ctx, w, h, p):
    kind = p.word("kind", "pot")
    c = p.color("color", "red")
    if kind == "pot":
        d.rrect(ctx, w * 0.12, h * 0.3, w * 0.76, h * 0.62, 14)
        d.paint(ctx, c, 3)
        d.rrect(ctx, w * 0.06, h * 0.22, w * 0.88, h * 0.14, 7)
        d.paint(ctx, d.lighter(c, 0.2), 3)
        for x in (0.02, 0.88):
            d.rrect(ctx, w * x, h * 0.4, w * 0.1, h * 0.1, 4)
            d.paint(ctx, "dark", 2)
        d.ellipse(ctx, w / 2, h * 0.18, w * 0.08, h * 0.06)
        d.paint(ctx, "dark", 2)
    elif kind == "kettle":
        d.ellipse(ctx, w / 2, h * 0.62, w * 0.36, h * 0.32)
        d.paint(ctx, c, 3)
        d.poly(ctx, [(w * 0.2, h * 0.55), (w * 0.04, h * 0.3), (w * 0.12, h * 0.28), (w * 0.28, h * 0.5)])
        d.paint(ctx, c, 2.5)
        ctx.arc(w / 2, h * 0.4, w * 0.24, math.pi * 1.1, math.pi * 1.9)
        d.stroke(ctx, "dark", 5)
    elif kind == "pan":
        d.ellipse(ctx, w * 0.38, h * 0.55, w * 0.34, h * 0.36)
        d.paint(ctx, c, 3)
        d.ellipse(ctx, w * 0.38, h * 0.55, w * 0.26, h * 0.27)
        d.flat(ctx, d.lighter(c, 0.25))
        d.rrect(ctx, w * 0.68, h * 0.48, w * 0.3, h * 0.14, 6)
        d.paint(ctx, "wood", 2.5)
    elif kind == "cup":
        d.rrect(ctx, w * 0.15, h * 0.2, w * 0.55, h * 0.7, 12)
        d.paint(ctx, c, 3)
        ctx.arc(w * 0.72, h * 0.52, w * 0.14, -1.4, 1.4)
        d.stroke(ctx, d.darker(c, 0.4), 6)
        d.heart(ctx, w * 0.42, h * 0.55, w * 0.1)
        d.flat(ctx, "white")
    else:
        raise ValueError(f"unknown kitchenware '{kind}'")


@recipe("soap")
def soap(ctx, w, h, p):
    c = p.color("color", "pink")
    d.rrect(ctx, w * 0.1, h * 0.35, w * 0.8, h * 0.5, h * 0.22)
    d.paint(ctx, c, 3)
    d.gloss(ctx, w * 0.38, h * 0.48, w * 0.18, h * 0.05, 0.6)
    for k in range(3):
        d.ellipse(ctx, w * (0.3 + k * 0.2), h * (0.25 - 0.05 * (k % 2)), w * 0.08, w * 0.08)
        d.stroke(ctx, "sky", 2)


@recipe("toilet_front")
def toilet_front(ctx, w, h, p):
    """A toilet seen from the front with its tank: the level-map picture of level 4."""
    d.rrect(ctx, w * 0.25, h * 0.05, w * 0.5, h * 0.36, 14)
    d.paint(ctx, "white", 4, outline="grey")
    d.rrect(ctx, w * 0.55, h * 0.12, w * 0.12, h * 0.05, 3)
    d.paint(ctx, "grey", 2)
    d.rrect(ctx, w * 0.3, h * 0.66, w * 0.4, h * 0.3, 12)
    d.paint(ctx, "white", 4, outline="grey")
    d.ellipse(ctx, w / 2, h * 0.5, w * 0.45, h * 0.16)
    d.paint(ctx, "white", 4, outline="grey")
    d.ellipse(ctx, w / 2, h * 0.48, w * 0.33, h * 0.1)
    d.paint(ctx, "sky", 3, outline="grey")
    d.gloss(ctx, w * 0.35, h * 0.2, w * 0.05, h * 0.08, 0.6)


@recipe("plunger")
def plunger(ctx, w, h, p):
    d.rrect(ctx, w * 0.42, 3, w * 0.16, h * 0.72, w * 0.08)
    d.paint(ctx, "wood", 3)
    ctx.move_to(w * 0.05, h - 4)
    ctx.curve_to(w * 0.05, h * 0.62, w * 0.95, h * 0.62, w * 0.95, h - 4)
    ctx.close_path()
    d.paint(ctx, "red", 3)


@recipe("scrub_fx")
def scrub_fx(ctx, w, h, p):
    """Scrubbing bubbles and sparkles; the two frames swap bubble places."""
    k = p.int("step", 0)
    rnd = random.Random(10 + k)
    for j in range(6):
        x, y = w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.2, 0.8)
        r = min(w, h) * rnd.uniform(0.1, 0.2)
        d.ellipse(ctx, x, y, r, r)
        d.paint(ctx, "white", 2, outline="sky", alpha=0.9)
        d.ellipse(ctx, x - r * 0.3, y - r * 0.3, r * 0.2, r * 0.15)
        d.flat(ctx, "white")
    d.sparkle(ctx, w * (0.2 if k else 0.8), h * 0.25, min(w, h) * 0.18, "yellow")
    d.sparkle(ctx, w * (0.75 if k else 0.3), h * 0.8, min(w, h) * 0.12, "white")


@recipe("fridge_small")
def fridge_small(ctx, w, h, p):
    """Level-map fridge whose door opens frame by frame (open=0..6)."""
    k = p.int("open", 0)
    d.rrect(ctx, w * 0.15, h * 0.04, w * 0.7, h * 0.92, 18)
    d.paint(ctx, "sky", 4)
    d.rrect(ctx, w * 0.21, h * 0.08, w * 0.58, h * 0.84, 10)
    d.paint(ctx, d.lighter("sky", 0.75), 3)
    for y in (0.35, 0.6):
        ctx.rectangle(w * 0.22, h * y, w * 0.56, 4)
        d.flat(ctx, "white")
    from .food import draw_fruit
    draw_fruit(ctx, "apple", w * 0.35, h * 0.28, w * 0.08)
    draw_fruit(ctx, "milk", w * 0.6, h * 0.25, w * 0.08)
    draw_fruit(ctx, "cheese", w * 0.45, h * 0.53, w * 0.09)
    draw_fruit(ctx, "carrot", w * 0.5, h * 0.8, w * 0.08)
    # the door: its width shrinks as it swings open to the left
    t = k / 6.0
    dw = w * 0.7 * math.cos(t * math.pi * 0.45)
    if dw > 4:
        d.rrect(ctx, w * 0.15, h * 0.04, dw, h * 0.92, 18 * max(0.3, 1 - t))
        d.paint(ctx, d.lighter("sky", 0.1 + 0.2 * t), 4)
        d.rrect(ctx, w * 0.15 + dw * 0.8, h * 0.3, max(3, dw * 0.07), h * 0.2, 4)
        d.paint(ctx, "grey", 2)
        if t < 0.5:
            d.heart(ctx, w * 0.15 + dw * 0.45, h * 0.65, dw * 0.1)
            d.flat(ctx, "pink")
    if t > 0:  # the door's edge, turned towards us
        d.rrect(ctx, w * 0.12, h * 0.04, max(6, w * 0.03 + w * 0.2 * t), h * 0.92, 8)
        d.paint(ctx, d.lighter("sky", 0.3), 3)
