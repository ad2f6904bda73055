"""Illustrated backgrounds: the front-end scenes, the level map landscape and
the rooms of the levels.

Sections:
  1. Mapping         design points of the level -> background pixels
  2. Building blocks sky, clouds, hills, wall, floor, window, door, tiles
  3. Front-end       splash, menu, loading
  4. Level map       five landscape pieces that join edge to edge
  5. Rooms           one painter per level room (scene=...)

A level background sits at design (568, 320) and carries the frame scale
(0.9714), so a room painter converts the design points where furniture must
stand with `Frame.pt`, keeping the level's targets on the right furniture.
"""
import math
import random

import cairo

from . import draw as d
from .recipes import recipe

FRAME_SCALE = (1136 / 1024 + 640 / 768) / 2


# --- 1. Mapping --------------------------------------------------------------
class Frame:
    """Design point (y up, centre 568, 320) -> pixel of a background of w x h."""

    def __init__(self, w, h, scale=FRAME_SCALE):
        self.w, self.h, self.s = w, h, scale

    def pt(self, x, y):
        return self.w / 2 + (x - 568) / self.s, self.h / 2 - (y - 320) / self.s

    def x(self, x):
        return self.pt(x, 320)[0]

    def y(self, y):
        return self.pt(568, y)[1]

    def len(self, v):
        return v / self.s


# --- 2. Building blocks ------------------------------------------------------
def vgrad(ctx, x, y, w, h, top, bottom):
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgb(0, *d.col(top))
    g.add_color_stop_rgb(1, *d.col(bottom))
    ctx.rectangle(x, y, w, h)
    ctx.set_source(g)
    ctx.fill()


def sky(ctx, w, h, top="sky", bottom="cream"):
    vgrad(ctx, 0, 0, w, h, d.lighter(top, 0.1), d.lighter(bottom, 0.2))


def cloud(ctx, cx, cy, s, alpha=0.95):
    for dx, dy, r in ((-0.6, 0.1, 0.45), (0, -0.15, 0.6), (0.6, 0.1, 0.45), (0.25, 0.2, 0.45), (-0.3, 0.22, 0.4)):
        d.ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s * 0.85)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def sun(ctx, cx, cy, r):
    for k in range(12):
        a = 2 * math.pi * k / 12
        ctx.move_to(cx + math.cos(a) * r * 1.25, cy + math.sin(a) * r * 1.25)
        ctx.line_to(cx + math.cos(a) * r * 1.6, cy + math.sin(a) * r * 1.6)
    d.stroke(ctx, "yellow", r * 0.18)
    d.ellipse(ctx, cx, cy, r, r)
    d.paint(ctx, "yellow", 4, outline="orange")
    d.eyes(ctx, cx, cy - r * 0.1, r * 0.28, blink=True)
    d.smile(ctx, cx, cy + r * 0.3, r * 0.5)
    d.cheeks(ctx, cx, cy + r * 0.2, r * 1.0, r * 0.14)


def hills(ctx, w, h, base, amp, color, x_off=0.0, freq=1.0, seed=0, bottom=None):
    # The outline's closing edges lie outside the picture, so pieces of a
    # strip join without a seam; bottom: how low the ground reaches (h + 20).
    bottom = h + 20 if bottom is None else bottom
    ctx.move_to(-20, bottom)
    for x in range(-20, int(w) + 31, 10):
        gx = (x + x_off) * freq
        y = base - amp * (0.6 * math.sin(gx / 260 + seed) + 0.4 * math.sin(gx / 123 + seed * 2.1))
        ctx.line_to(x, y)
    ctx.line_to(w + 30, bottom)
    ctx.close_path()
    d.paint(ctx, color, 4, outline=d.darker(color, 0.3))


def wall(ctx, w, h_floor, color="peach", pattern="dots", accent=None):
    vgrad(ctx, 0, 0, w, h_floor, d.lighter(color, 0.25), color)
    accent = accent or d.lighter(color, 0.5)
    rnd = random.Random(3)
    if pattern == "dots":
        for j in range(0, int(h_floor), 60):
            for i in range(0, int(w) + 60, 60):
                d.ellipse(ctx, i + (30 if (j // 60) % 2 else 0), j + 30, 6, 6)
                d.flat(ctx, accent, 0.7)
    elif pattern == "stripes":
        for i in range(0, int(w) + 80, 80):
            ctx.rectangle(i, 0, 36, h_floor)
            d.flat(ctx, accent, 0.35)
    elif pattern == "stars":
        for k in range(int(w * h_floor / 9000)):
            d.rounded_star(ctx, rnd.uniform(0, w), rnd.uniform(0, h_floor), 9, 4.5)
            d.flat(ctx, accent, 0.6)
    elif pattern == "tiles":
        for j in range(0, int(h_floor), 64):
            for i in range(0, int(w) + 64, 64):
                d.rrect(ctx, i + 3, j + 3, 58, 58, 10)
                d.flat(ctx, accent, 0.5)
    # skirting board
    ctx.rectangle(0, h_floor - 18, w, 18)
    d.flat(ctx, "white")
    ctx.move_to(0, h_floor - 18)
    ctx.line_to(w, h_floor - 18)
    d.stroke(ctx, d.darker(color, 0.3), 3)


def floor(ctx, w, h, y0, kind="wood", color="wood"):
    vgrad(ctx, 0, y0, w, h - y0, d.lighter(color, 0.1), d.darker(color, 0.1))
    if kind == "wood":
        rows = 6
        for k in range(rows + 1):
            t = (k / rows) ** 1.5
            y = y0 + (h - y0) * t
            ctx.move_to(0, y)
            ctx.line_to(w, y)
            d.stroke(ctx, d.darker(color, 0.25), 2.5)
        for k in range(-12, 13):
            ctx.move_to(w / 2 + k * 60, y0)
            ctx.line_to(w / 2 + k * 150, h)
            d.stroke(ctx, d.darker(color, 0.2), 2)
    elif kind == "tiles":
        for k in range(-14, 15):
            ctx.move_to(w / 2 + k * 50, y0)
            ctx.line_to(w / 2 + k * 130, h)
        for k in range(1, 7):
            y = y0 + (h - y0) * (k / 6) ** 1.4
            ctx.move_to(0, y)
            ctx.line_to(w, y)
        d.stroke(ctx, "white", 3, 0.8)


def window(ctx, x, y, w, h, view="day", curtains="pink"):
    d.rrect(ctx, x - 10, y - 10, w + 20, h + 20, 20)
    d.paint(ctx, "white", 4, outline="wood")
    ctx.save()
    d.rrect(ctx, x, y, w, h, 12)
    ctx.clip()
    vgrad(ctx, x, y, w, h, "sky", d.lighter("sky", 0.6))
    cloud(ctx, x + w * 0.3, y + h * 0.3, min(w, h) * 0.15)
    hills(ctx, x + w, y + h, y + h * 0.8, h * 0.1, "lime", x_off=x)
    ctx.restore()
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    ctx.move_to(x, y + h / 2)
    ctx.line_to(x + w, y + h / 2)
    d.stroke(ctx, "white", 8)
    if curtains:
        for sx in (0, 1):
            cx = x - 30 if sx == 0 else x + w - 20
            ctx.move_to(cx, y - 26)
            ctx.line_to(cx + 50, y - 26)
            ctx.curve_to(cx + 30 - sx * 10, y + h * 0.5, cx + 50, y + h * 0.8, cx + 40 - sx * 30, y + h + 20)
            ctx.line_to(cx, y + h + 20)
            ctx.close_path()
            d.paint(ctx, curtains, 3)
        d.rrect(ctx, x - 50, y - 34, w + 100, 14, 7)
        d.paint(ctx, "wood", 3)


def tiles_top(ctx, w, h, a="white", b="sky", size=80):
    """Floor tiles seen from above."""
    ctx.rectangle(0, 0, w, h)
    d.flat(ctx, d.lighter(b, 0.3))
    for j in range(0, int(h) + size, size):
        for i in range(0, int(w) + size, size):
            c = a if ((i // size) + (j // size)) % 2 == 0 else d.lighter(b, 0.6)
            d.rrect(ctx, i + 3, j + 3, size - 6, size - 6, 12)
            d.flat(ctx, c)


def frame_picture(ctx, x, y, w, h, color="orange"):
    d.rrect(ctx, x, y, w, h, 10)
    d.paint(ctx, color, 4)
    d.rrect(ctx, x + 10, y + 10, w - 20, h - 20, 6)
    d.paint(ctx, "sky", 2)
    # the little landscape stays inside the frame (hills run edge to edge)
    ctx.save()
    d.rrect(ctx, x + 10, y + 10, w - 20, h - 20, 6)
    ctx.clip()
    sun(ctx, x + w * 0.7, y + h * 0.35, min(w, h) * 0.12)
    hills(ctx, x + w - 10, y + h - 10, y + h * 0.7, h * 0.08, "green", x_off=x)
    ctx.restore()


# --- 3. Front-end ------------------------------------------------------------
def house(ctx, cx, base, s, color="peach", roof="red"):
    d.rrect(ctx, cx - s * 0.5, base - s * 0.7, s, s * 0.7, 12)
    d.paint(ctx, color, 5)
    d.smooth_closed(ctx, [(cx - s * 0.62, base - s * 0.66), (cx, base - s * 1.15), (cx + s * 0.62, base - s * 0.66)])
    d.paint(ctx, roof, 5)
    d.rrect(ctx, cx - s * 0.1, base - s * 0.34, s * 0.2, s * 0.34, 10)
    d.paint(ctx, "wood", 4)
    for sx in (-1, 1):
        d.rrect(ctx, cx + sx * s * 0.3 - s * 0.1, base - s * 0.55, s * 0.2, s * 0.18, 8)
        d.paint(ctx, "sky", 4, outline="white")
    d.ellipse(ctx, cx, base - s * 0.84, s * 0.08, s * 0.08)
    d.paint(ctx, "yellow", 3)
    d.rrect(ctx, cx + s * 0.25, base - s * 1.05, s * 0.12, s * 0.25, 4)
    d.paint(ctx, "brown", 4)


def bubbles(ctx, w, h, n, seed, alpha=0.6):
    rnd = random.Random(seed)
    for k in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(8, 30)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        d.stroke(ctx, "white", 3, alpha)
        ctx.arc(x, y, r * 0.6, math.pi * 1.1, math.pi * 1.4)
        d.stroke(ctx, "white", 3, alpha)


def meadow(ctx, w, h, x_off=0.0, flowers=True, seed=1, reach=0.0):
    """Sky, clouds, two hills and flowers laid out in an h-tall band; the sky
    and the grass go on for `reach` above and below it."""
    vgrad(ctx, 0, -reach, w, h + 2 * reach, d.lighter("sky", 0.1), d.lighter("cream", 0.2))
    rnd = random.Random(seed)
    for k in range(max(2, int(w / 400))):
        cloud(ctx, rnd.uniform(0, w), rnd.uniform(h * 0.08, h * 0.3), rnd.uniform(40, 70))
    hills(ctx, w, h, h * 0.55, 40, "lime", x_off=x_off, seed=1, bottom=h + reach + 20)
    hills(ctx, w, h, h * 0.7, 30, "green", x_off=x_off, seed=4, freq=1.3, bottom=h + reach + 20)
    if flowers:
        for k in range(int(w / 40 * (1 + reach / (h * 0.2)))):
            x, y = rnd.uniform(0, w), rnd.uniform(h * 0.78, h * 0.98 + reach)
            c = rnd.choice(["pink", "yellow", "white", "red", "purple"])
            for a in range(5):
                d.ellipse(ctx, x + math.cos(a * 1.256) * 5, y + math.sin(a * 1.256) * 5, 4, 4)
                d.flat(ctx, c)
            d.ellipse(ctx, x, y, 3, 3)
            d.flat(ctx, "yellow" if c != "yellow" else "orange")


# The front pictures are laid out in a band of a phone's height and reach
# further up and down, so that a tablet's taller view is covered too.
FRONT_BAND = 680


def front_band(ctx, h, band=FRONT_BAND):
    """Moves the origin to the band's top; returns the band's height and how
    far the picture reaches beyond it on either side."""
    reach = max(0.0, (h - band) / 2)
    ctx.translate(0, reach)
    return band, reach


@recipe("bg_splash")
def bg_splash(ctx, w, h, p):
    h, reach = front_band(ctx, h)
    meadow(ctx, w, h, seed=2, reach=reach)
    sun(ctx, w * 0.86, h * 0.2, 55)
    house(ctx, w * 0.2, h * 0.8, 260, "peach", "red")
    house(ctx, w * 0.82, h * 0.83, 200, "mint", "purple")
    bubbles(ctx, w, h * 0.7, 40, 5)


@recipe("bg_menu")
def bg_menu(ctx, w, h, p):
    h, reach = front_band(ctx, h)
    meadow(ctx, w, h, seed=3, reach=reach)
    sun(ctx, w * 0.93, h * 0.14, 45)
    house(ctx, w * 0.62, h * 0.76, 300, "cream", "orange")
    # a path in front of the house
    ctx.move_to(w * 0.58, h * 0.76)
    ctx.curve_to(w * 0.55, h * 0.85, w * 0.7, h * 0.9, w * 0.62, h)
    ctx.line_to(w * 0.62, h + reach + 10)
    ctx.line_to(w * 0.76, h + reach + 10)
    ctx.line_to(w * 0.76, h)
    ctx.curve_to(w * 0.82, h * 0.9, w * 0.64, h * 0.85, w * 0.66, h * 0.76)
    ctx.close_path()
    d.paint(ctx, "tan", 3)
    bubbles(ctx, w, h * 0.6, 30, 8)


@recipe("bg_loading")
def bg_loading(ctx, w, h, p):
    full = h
    h, reach = front_band(ctx, h)
    vgrad(ctx, 0, -reach, w, full, "lilac", "sky")
    rnd = random.Random(12)
    for k in range(int(60 * full / h)):
        d.rounded_star(ctx, rnd.uniform(0, w), rnd.uniform(-reach, h + reach), rnd.uniform(6, 14), 4)
        d.flat(ctx, "white", rnd.uniform(0.3, 0.8))
    ctx.translate(0, -reach)
    bubbles(ctx, w, full, int(50 * full / h), 9, 0.5)
    ctx.translate(0, reach)
    hills(ctx, w, h, h * 0.86, 20, "mint", seed=2, bottom=h + reach + 20)


@recipe("splash_logo")
def splash_logo(ctx, w, h, p):
    """The maker's logo: a smiling house with a broom and bubbles, and the game's name."""
    cx = w / 2
    d.blob(ctx, cx, h * 0.45, w * 0.42, h * 0.4, seed=11, wobble=0.06, n=14)
    d.paint(ctx, "white", 6, outline="sky", alpha=0.92)
    # The roof's peak and the chimney stay inside the picture.
    base, size = h * 0.62, h * 0.47
    house(ctx, cx, base, size, "peach", "red")
    d.eyes(ctx, cx, base - size * 0.2, h * 0.05, blink=True)
    d.text(ctx, p.word("text", "Tidy Home").replace("_", " "), cx, h * 0.82, h * 0.14, fill="pink", lw=7)
    for k in range(6):
        a = -math.pi * 0.9 + k * 0.35
        d.ellipse(ctx, cx + math.cos(a) * w * 0.38, h * 0.45 + math.sin(a) * h * 0.3, 12, 12)
        d.stroke(ctx, "sky", 3)


# --- 4. Level map ------------------------------------------------------------
# A piece is laid out in a 640-point band (the design frame's height) and
# reaches further up and down for a tablet's taller view. Piece k (x_off =
# k * 1400) stands centred at strip x 568 + x_off, so strip point (sx, sy)
# is band pixel (sx + 132 - x_off, 640 - sy).
MAP_BAND = 640
MAP_LEFT = -132


class StripPoint:
    def __init__(self, x_off):
        self.x_off = x_off

    def __call__(self, sx, sy):
        return sx - MAP_LEFT - self.x_off, MAP_BAND - sy


def map_box(ctx, at, x0, y0, x1, y1, color, r=8, lw=3, outline=None):
    """A rounded box between two strip points (x0 < x1, y0 < y1)."""
    (ax, ay), (bx, by) = at(x0, y1), at(x1, y0)
    d.rrect(ctx, ax, ay, bx - ax, by - ay, r)
    d.paint(ctx, color, lw, outline=outline)


def map_counter(ctx, at, x0, x1, top, bottom, body="mint", worktop="cream", doors=3):
    """A kitchen counter whose worktop's upper edge is at strip y `top`."""
    map_box(ctx, at, x0 + 8, bottom, x1 - 8, top - 18, body, r=10)
    step = (x1 - x0 - 16) / doors
    for k in range(doors):
        map_box(ctx, at, x0 + 16 + k * step, bottom + 10, x0 + 8 + (k + 1) * step - 8, top - 28,
            d.lighter(body, 0.35), r=8, lw=2)
        kx, ky = at(x0 + 8 + (k + 0.5) * step, top - 45)
        d.ellipse(ctx, kx, ky, 5, 5)
        d.paint(ctx, "gold", 2)
    map_box(ctx, at, x0, top - 26, x1, top, worktop, r=8)


def map_shelf(ctx, at, x0, x1, top, color="wood"):
    for bx in (x0 + 18, x1 - 30):
        map_box(ctx, at, bx, top - 40, bx + 12, top - 10, d.darker(color, 0.15), r=4, lw=2)
    map_box(ctx, at, x0, top - 12, x1, top, color, r=5)


def map_table(ctx, at, x0, x1, top, legs_to, cloth="white", trim="pink"):
    """A table with a cloth; its top is seen a little from above (top - 110 to top)."""
    for lx in (x0 + 40, x1 - 56):
        map_box(ctx, at, lx, legs_to, lx + 16, top - 150, "wood", r=6)
    map_box(ctx, at, x0, top - 155, x1, top - 95, cloth, r=14)
    for k in range(int((x1 - x0) / 40)):
        cx, cy = at(x0 + 20 + k * 40, top - 140)
        d.ellipse(ctx, cx, cy, 7, 7)
        d.flat(ctx, trim, 0.8)
    map_box(ctx, at, x0 - 10, top - 115, x1 + 10, top, d.lighter(cloth, 0.3), r=40)


def map_backdrops(ctx, at):
    """What the vignettes stand on, so that nothing floats in the air: level 2's
    counter, level 3's shelf, level 4's bathroom wall, level 5's shelf and
    washing bench, level 6's counter and plate rack, level 7's table, level 9's
    toy cupboard and level 10's candy stall. Strip points; piece clipping does
    the rest."""
    # level 2: the pots stand on a counter, the crumbs lie in front of it
    map_counter(ctx, at, 1040, 1375, 336, 232, "teal")
    # level 3: a shelf beside the fridge
    map_shelf(ctx, at, 1645, 1778, 404)
    # level 4: a tiled bathroom wall behind the toilet, the mirror and the plant
    map_box(ctx, at, 1872, 212, 2078, 468, d.lighter("sky", 0.55), r=30, outline=d.darker("sky", 0.2))
    for k in range(1, 5):
        (ax, ay), (bx, _) = at(1880, 212 + k * 50), at(2070, 0)
        ctx.move_to(ax, ay)
        ctx.line_to(bx, ay)
    for k in range(1, 4):
        (ax, ay), (_, by) = at(1872 + k * 52, 460), at(0, 220)
        ctx.move_to(ax, ay)
        ctx.line_to(ax, by)
    d.stroke(ctx, "white", 3, 0.9)
    map_box(ctx, at, 1866, 200, 2084, 226, "teal", r=8)
    # level 5: the muddy toys wait on a shelf, the washing things on a bench
    map_shelf(ctx, at, 2150, 2622, 474, "wood")
    for lx in (2190, 2530):
        map_box(ctx, at, lx, 200, lx + 16, 320, "wood", r=6)
    map_box(ctx, at, 2160, 316, 2572, 338, d.lighter("wood", 0.2), r=8)
    # level 6: dusty plates by the sink, clean ones in the rack
    map_counter(ctx, at, 2618, 3135, 364, 240, "lilac", doors=4)
    sx, sy = at(2700, 358)
    d.ellipse(ctx, sx, sy, 78, 9)
    d.paint(ctx, "grey", 3)
    for k in range(7):
        wx, wy = at(2975 + k * 22, 372)
        _, ty = at(0, 430)
        ctx.move_to(wx, wy)
        ctx.line_to(wx, ty)
    d.stroke(ctx, d.darker("grey", 0.2), 4)
    map_box(ctx, at, 2960, 352, 3118, 372, "grey", r=6)
    # level 7: the laid table
    map_table(ctx, at, 3450, 3790, 392, 130)
    # level 9: the toy cupboard, its three shelves under the toys' feet (266,
    # 330, 393), two side ledges (436) and the label on top
    map_box(ctx, at, 4612, 236, 4846, 470, "wood", r=10)
    map_box(ctx, at, 4626, 250, 4832, 458, d.lighter("wood", 0.45), r=6, lw=2)
    for top in (266, 330, 393):
        map_box(ctx, at, 4620, top - 12, 4838, top, d.darker("wood", 0.1), r=4, lw=2)
    for x0, x1 in ((4548, 4618), (4840, 4904)):
        map_box(ctx, at, x0, 424, x1, 437, d.darker("wood", 0.1), r=5)
    map_box(ctx, at, 4600, 460, 4858, 474, d.darker("wood", 0.1), r=6)
    # level 10: the candy stall, striped back, counter and awning
    map_box(ctx, at, 5062, 120, 5476, 552, "cream", r=16)
    for k in range(9):
        map_box(ctx, at, 5080 + k * 46, 130, 5100 + k * 46, 540, d.lighter("pink", 0.55), r=6, lw=0)
    for px in (5056, 5466):
        map_box(ctx, at, px, 96, px + 16, 570, "wood", r=6)
    map_box(ctx, at, 5044, 92, 5494, 196, "pink", r=14)
    (ax, ay), (bx, by) = at(5036, 608), at(5502, 560)
    ctx.rectangle(ax, ay, bx - ax, by - ay)
    d.paint(ctx, "red", 3)
    for k in range(10):
        cx, _ = at(5036 + 23.3 + k * 46.6, 0)
        ctx.arc(cx, by, 23.3, 0, math.pi)
        d.paint(ctx, "red" if k % 2 else "white", 3, outline=d.darker("red", 0.4))
    for k in range(5):
        x0, _ = at(5036 + k * 93.2 + 46.6, 0)
        ctx.rectangle(x0, ay, 46.6, by - ay)
        d.flat(ctx, "white", 0.95)


@recipe("bg_map")
def bg_map(ctx, w, h, p):
    """One of five landscape pieces; x_off is the piece's left edge on the strip,
    so hills, path, sky and the vignettes' furniture run on across the joins."""
    x_off = p.num("x_off", 0)
    full = h
    h, reach = front_band(ctx, full, MAP_BAND)
    vgrad(ctx, 0, -reach, w, full, d.lighter("sky", 0.1), d.lighter("cream", 0.2))
    rnd = random.Random(int(x_off) + 7)
    for k in range(4):
        # whole clouds only: a cloud cut at a join would not go on in the next piece
        cloud(ctx, rnd.uniform(130, w - 130), rnd.uniform(60, 170), rnd.uniform(40, 70))
    if x_off == 0:
        sun(ctx, 150, 90, 50)
    ground = h + reach + 20
    hills(ctx, w, h, 330, 50, d.lighter("green", 0.35), x_off=x_off, seed=2, bottom=ground)
    hills(ctx, w, h, 420, 35, "lime", x_off=x_off, seed=5, freq=1.2, bottom=ground)
    # a winding sandy path along the whole strip
    pts_top, pts_bot = [], []
    for x in range(-20, int(w) + 31, 10):
        gx = x + x_off
        y = 560 + 25 * math.sin(gx / 300)
        pts_top.append((x, y - 26))
        pts_bot.append((x, y + 26))
    ctx.move_to(*pts_top[0])
    for q in pts_top[1:]:
        ctx.line_to(*q)
    for q in reversed(pts_bot):
        ctx.line_to(*q)
    ctx.close_path()
    d.paint(ctx, "tan", 3, outline=d.darker("tan", 0.3))
    for x in range(0, int(w), 70):
        gx = x + x_off
        d.ellipse(ctx, x + 20, 560 + 25 * math.sin((gx + 20) / 300), 9, 5)
        d.flat(ctx, d.lighter("tan", 0.4))
    # flowers and bushes
    for k in range(int(w / 30 * (1 + reach / 190))):
        x, y = rnd.uniform(0, w), rnd.uniform(440, h - 10 + reach)
        if abs(y - (560 + 25 * math.sin((x + x_off) / 300))) < 34:
            continue
        c = rnd.choice(["pink", "yellow", "white", "red", "purple"])
        for a in range(5):
            d.ellipse(ctx, x + math.cos(a * 1.256) * 5, y + math.sin(a * 1.256) * 5, 4, 4)
            d.flat(ctx, c)
    for k in range(3):
        x = rnd.uniform(60, w - 60)
        d.blob(ctx, x, 445, 55, 35, seed=k + int(x_off), wobble=0.12)
        d.paint(ctx, "green", 3)
    map_backdrops(ctx, StripPoint(x_off))


@recipe("tree")
def tree(ctx, w, h, p):
    """A round cartoon tree standing on the bottom edge."""
    c = p.color("color", "green")
    d.rrect(ctx, w * 0.42, h * 0.5, w * 0.16, h * 0.5 - 3, 10)
    d.paint(ctx, "brown", 4)
    for dx, dy, r in ((0, 0.22, 0.34), (-0.22, 0.36, 0.26), (0.22, 0.36, 0.26), (0, 0.42, 0.28)):
        d.ellipse(ctx, w * (0.5 + dx), h * dy, w * r, w * r * 0.95)
        d.paint(ctx, c, 4)
    rnd = random.Random(p.int("seed", 1))
    for k in range(6):
        d.ellipse(ctx, w * rnd.uniform(0.25, 0.75), h * rnd.uniform(0.12, 0.5), w * 0.04, w * 0.04)
        d.paint(ctx, p.color("fruit", "red"), 2)
    d.gloss(ctx, w * 0.38, h * 0.12, w * 0.12, h * 0.04, 0.35)


# --- 5. Rooms ----------------------------------------------------------------
ROOMS = {}


def room(name):
    def reg(fn):
        ROOMS[name] = fn
        return fn
    return reg


@recipe("bg_room")
def bg_room(ctx, w, h, p):
    scene = p.word("scene", "plain")
    if scene not in ROOMS:
        raise ValueError(f"unknown room scene '{scene}'")
    ROOMS[scene](ctx, w, h, Frame(w, h), p)


@room("plain")
def room_plain(ctx, w, h, f, p):
    fy = f.y(p.num("floor_y", 250))
    wall(ctx, w, fy, p.word("wall", "peach"), p.word("pattern", "dots"))
    floor(ctx, w, h, fy, p.word("floor", "wood"), p.word("floor_color", "wood"))
    if p.flag("window"):
        x, y = f.pt(p.num("win_x", 568), p.num("win_y", 480))
        window(ctx, x - 130, y - 90, 260, 180)


@room("bathroom_top")
def room_bathroom_top(ctx, w, h, f, p):
    """Bathroom floor seen from above, a bath mat, a plant and a towel rail."""
    tiles_top(ctx, w, h, "white", "sky", 84)
    # wall strip at the top with the towel rail
    ctx.rectangle(0, 0, w, f.y(600))
    d.flat(ctx, d.lighter("teal", 0.5))
    ctx.move_to(0, f.y(600))
    ctx.line_to(w, f.y(600))
    d.stroke(ctx, "teal", 6)
    # bath mat at the bottom, away from the litter spots
    x, y = f.pt(330, 60)
    d.rrect(ctx, x - 130, y - 70, 260, 140, 40)
    d.paint(ctx, "pink", 4)
    for k in range(5):
        d.ellipse(ctx, x - 90 + k * 45, y, 10, 10)
        d.flat(ctx, "white", 0.7)
    # plant in the corner
    x, y = f.pt(1100, 600)
    d.ellipse(ctx, x, y + 20, 60, 40)
    d.paint(ctx, "orange", 4)
    for a in range(7):
        ang = a * 2 * math.pi / 7
        d.ellipse(ctx, x + math.cos(ang) * 45, y + 20 + math.sin(ang) * 32, 30, 18)
        d.paint(ctx, "green", 3)
    # shadow of the toilet
    x, y = f.pt(572, 340)
    d.shadow(ctx, x + 10, y + 20, f.len(260), f.len(320), 0.22)


def sofa(ctx, f, x0, x1, y_seat, y_back, color="teal"):
    (ax, ay), (bx, by) = f.pt(x0, y_back), f.pt(x1, y_seat - 40)
    d.rrect(ctx, ax + 30, ay, bx - ax - 60, (by - ay) * 0.6, 40)
    d.paint(ctx, color, 5)
    sx, sy = f.pt(x0, y_seat)
    d.rrect(ctx, ax + 20, sy - 20, bx - ax - 40, by - sy + 30, 30)
    d.paint(ctx, d.lighter(color, 0.15), 5)
    for x in (ax, bx - 70):
        d.rrect(ctx, x, ay + (by - ay) * 0.3, 70, (by - ay) * 0.75, 30)
        d.paint(ctx, d.lighter(color, 0.1), 5)
    for x in (ax + 40, bx - 60):
        d.rrect(ctx, x, by + 8, 20, 30, 6)
        d.paint(ctx, "wood", 3)


def cabinets(ctx, x0, y0, x1, y1, color="cream", doors=4):
    d.rrect(ctx, x0, y0, x1 - x0, y1 - y0, 10)
    d.paint(ctx, color, 4, outline=d.darker(color, 0.35))
    wdoor = (x1 - x0) / doors
    for k in range(doors):
        d.rrect(ctx, x0 + k * wdoor + 8, y0 + 10, wdoor - 16, y1 - y0 - 20, 10)
        d.paint(ctx, d.lighter(color, 0.3), 3, outline=d.darker(color, 0.25))
        d.ellipse(ctx, x0 + k * wdoor + (wdoor * 0.8 if k % 2 == 0 else wdoor * 0.2), (y0 + y1) / 2, 6, 6)
        d.flat(ctx, "gold")


def wall_shelf(ctx, x0, x1, y, color="wood"):
    d.rrect(ctx, x0, y, x1 - x0, 16, 6)
    d.paint(ctx, color, 3)
    for x in (x0 + 20, x1 - 34):
        d.poly(ctx, [(x, y + 16), (x + 14, y + 16), (x + 14, y + 40)])
        d.paint(ctx, d.darker(color, 0.2), 2)


@room("bedroom")
def room_bedroom(ctx, w, h, f, p):
    fy = f.y(290)
    wall(ctx, w, fy, "lilac", "stars", accent="white")
    floor(ctx, w, h, fy, "wood", "wood")
    x, y = f.pt(182, 474)
    window(ctx, x - 95, y - 85, 190, 170, curtains="yellow")
    sofa(ctx, f, 360, 920, 400, 525, "teal")
    x, y = f.pt(620, 150)
    d.ellipse(ctx, x, y, f.len(330), f.len(80))
    d.paint(ctx, "pink", 4)
    d.ellipse(ctx, x, y, f.len(220), f.len(50))
    d.stroke(ctx, "white", 5, 0.7)
    x, y = f.pt(1060, 420)
    d.rrect(ctx, x - 60, y - 90, 120, 180, 16)
    d.paint(ctx, "wood", 4)
    for k in range(3):
        d.rrect(ctx, x - 48, y - 78 + k * 58, 96, 48, 10)
        d.paint(ctx, d.lighter("wood", 0.25), 3)


def jar(ctx, x, base, wj, hj, color, lid="red"):
    d.rrect(ctx, x - wj / 2, base - hj, wj, hj, wj * 0.25)
    d.paint(ctx, d.lighter(color, 0.3), 3, outline=d.darker(color, 0.3))
    d.rrect(ctx, x - wj * 0.55, base - hj - 10, wj * 1.1, 12, 5)
    d.paint(ctx, lid, 2)
    d.rrect(ctx, x - wj * 0.3, base - hj * 0.6, wj * 0.6, hj * 0.3, 4)
    d.flat(ctx, "white", 0.8)


def kitchen_units(ctx, f, top, bottom, w):
    """The units under the counter, left to right: doors, drawers, the oven,
    doors and drawers, each with its own handles (design x where each ends)."""
    # from past the left edge of the widest view to past its right edge
    units = (("drawers", -40), ("doors", 200), ("drawers", 360), ("doors", 560), ("oven", 740), ("drawers", 900),
             ("doors", 1140), ("drawers", 1340))
    x0, _ = f.pt(-200, 0)
    for kind, end in units:
        x1, _ = f.pt(end, 0)
        d.rrect(ctx, x0 + 3, top, x1 - x0 - 6, bottom - top, 8)
        d.paint(ctx, "cream", 3, outline=d.darker("cream", 0.35))
        if kind == "doors":
            half = (x1 - x0) / 2
            for k in range(2):
                d.rrect(ctx, x0 + 10 + k * half, top + 10, half - 20, bottom - top - 20, 8)
                d.paint(ctx, d.lighter("cream", 0.4), 2, outline=d.darker("cream", 0.25))
                d.rrect(ctx, x0 + (half - 22 if k == 0 else half + 14), top + 24, 8, 40, 4)
                d.flat(ctx, "gold")
        elif kind == "drawers":
            rows = 3
            hh = (bottom - top - 20) / rows
            for k in range(rows):
                d.rrect(ctx, x0 + 10, top + 10 + k * hh, x1 - x0 - 20, hh - 8, 6)
                d.paint(ctx, d.lighter("cream", 0.4), 2, outline=d.darker("cream", 0.25))
                d.rrect(ctx, (x0 + x1) / 2 - 24, top + 10 + k * hh + hh / 2 - 8, 48, 8, 4)
                d.flat(ctx, "gold")
        else:  # the oven: a window with a glow, a handle bar and four knobs
            ctx.rectangle(x0 + 3, top, x1 - x0 - 6, bottom - top)
            d.paint(ctx, d.lighter("grey", 0.25), 3, outline=d.darker("grey", 0.35))
            for k in range(4):
                d.ellipse(ctx, x0 + (x1 - x0) * (0.2 + k * 0.2), top + 16, 8, 8)
                d.paint(ctx, "dark", 2)
            d.rrect(ctx, x0 + 26, top + 34, x1 - x0 - 52, 10, 5)
            d.paint(ctx, "grey", 2)
            d.rrect(ctx, x0 + 26, top + 54, x1 - x0 - 52, bottom - top - 70, 12)
            d.paint(ctx, "dark", 3)
            d.radial_glow(ctx, (x0 + x1) / 2, top + 54 + (bottom - top - 70) * 0.6, (x1 - x0) * 0.3, "orange", 0.5, 0)
            d.gloss(ctx, x0 + 50, top + 70, 20, 6, 0.4)
        x0 = x1


@room("kitchen")
def room_kitchen(ctx, w, h, f, p):
    fy = f.y(300)
    wall(ctx, w, f.y(420), "mint", "tiles", accent="white")
    floor(ctx, w, h, fy, "tiles", "peach")
    x, y = f.pt(430, 545)
    window(ctx, x - 120, y - 75, 240, 150, curtains="orange")
    for x0, x1 in ((60, 270), (660, 1090)):
        a, _ = f.pt(x0, 0)
        b, _ = f.pt(x1, 0)
        wall_shelf(ctx, a, b, f.y(512))
    # jars, a pot and a plant on the shelves, in the gaps the level's litter
    # and toys leave there (x 108..188 on the left, 713..773, 889..949 and
    # 976..1056 on the right)
    shelf = f.y(512)
    for k, (xx, color, lid) in enumerate(((238, "lime", "orange"), (684, "sky", "red"))):
        x, _ = f.pt(xx, 0)
        jar(ctx, x, shelf, 40 + k * 6, 50 + k * 6, color, lid)
    x, _ = f.pt(831, 0)
    d.rrect(ctx, x - 40, shelf - 44, 80, 44, 12)
    d.paint(ctx, "red", 3)
    d.rrect(ctx, x - 50, shelf - 40, 100, 10, 5)
    d.paint(ctx, d.darker("red", 0.2), 2)
    x, _ = f.pt(1074, 0)
    d.rrect(ctx, x - 22, shelf - 40, 44, 40, 8)
    d.paint(ctx, "orange", 3)
    for a in range(5):
        ang = math.pi * (0.15 + 0.175 * a)
        d.ellipse(ctx, x - math.cos(ang) * 20, shelf - 46 - math.sin(ang) * 22, 9, 16)
        d.paint(ctx, "green", 2)
    kitchen_units(ctx, f, f.y(395), fy + 8, w)
    ctx.rectangle(0, f.y(425), w, f.y(395) - f.y(425))
    d.paint(ctx, "wood", 4)


@room("fridge_kitchen")
def room_fridge_kitchen(ctx, w, h, f, p):
    fy = f.y(180)
    wall(ctx, w, fy, "peach", "dots", accent="white")
    floor(ctx, w, h, fy, "wood", "wood")
    x, y = f.pt(300, 540)
    window(ctx, x - 110, y - 70, 220, 140, curtains="pink")
    a, _ = f.pt(60, 0)
    b, _ = f.pt(560, 0)
    cabinets(ctx, a, f.y(330), b, fy + 6, "sky", doors=3)
    ctx.rectangle(a - 10, f.y(345), b - a + 20, f.y(330) - f.y(345))
    d.paint(ctx, "wood", 4)
    # A flat wicker tray on the counter: the fresh foods that wait on the
    # counter (x 153..421, y 355..365) rest in it, not on the bare top.
    (x0, y_back), (x1, y_lip) = f.pt(100, 382), f.pt(476, 332)
    _, y_top = f.pt(0, 350)
    d.rrect(ctx, x0 + 12, y_back, x1 - x0 - 24, y_top - y_back + 6, 16)
    d.paint(ctx, d.lighter("tan", 0.15), 3, outline=d.darker("tan", 0.35))
    d.poly(ctx, [(x0, y_top), (x1, y_top), (x1 - 14, y_lip), (x0 + 14, y_lip)])
    d.paint(ctx, "tan", 3, outline=d.darker("tan", 0.4))
    for k in range(1, 12):
        x = x0 + 14 + k * (x1 - x0 - 28) / 12
        ctx.move_to(x, y_top + 3)
        ctx.line_to(x, y_lip - 3)
    ctx.move_to(x0 + 10, (y_top + y_lip) / 2)
    ctx.line_to(x1 - 10, (y_top + y_lip) / 2)
    d.stroke(ctx, d.darker("tan", 0.25), 2, 0.8)
    x, y = f.pt(858, 170)
    d.shadow(ctx, x, y, f.len(280), f.len(30), 0.3)


@room("toy_room")
def room_toy_room(ctx, w, h, f, p):
    fy = f.y(110)
    wall(ctx, w, fy, "sky", "stars", accent="white")
    floor(ctx, w, h, fy, "wood", "tan")
    x, y = f.pt(1020, 470)
    window(ctx, x - 90, y - 90, 180, 180, curtains="lime")
    # The sign hangs in the wall's strip left of the shelf (which starts at
    # about x 155), so it is tall and narrow, the letters one under another.
    x, y = f.pt(76, 400)
    d.rrect(ctx, x - 44, y - 105, 88, 210, 16)
    d.paint(ctx, "red", 4)
    for k, letter in enumerate("TOYS"):
        d.text(ctx, letter, x, y - 72 + k * 48, 34)


@room("sink")
def room_sink(ctx, w, h, f, p):
    """Tiled wall, a deep worktop (front edge at y 300, back at 500) the sink,
    the basket and the dish stand stand on, and the cupboards below."""
    back, front = f.y(500), f.y(300)
    wall(ctx, w, back, "teal", "tiles", accent="white")
    x, y = f.pt(930, 572)
    window(ctx, x - 100, y - 50, 200, 100, curtains="yellow")
    vgrad(ctx, 0, back, w, front - back, d.lighter("cream", 0.3), d.darker("cream", 0.06))
    ctx.move_to(0, back)
    ctx.line_to(w, back)
    d.stroke(ctx, d.darker("cream", 0.3), 4)
    cabinets(ctx, 0, front, w, h, "cream", doors=8)
    ctx.rectangle(0, f.y(320), w, front - f.y(320))
    d.paint(ctx, "wood", 4)


@room("dining")
def room_dining(ctx, w, h, f, p):
    fy = f.y(200)
    wall(ctx, w, fy, "yellow", "stripes", accent="white")
    floor(ctx, w, h, fy, "wood", "wood")
    x, y = f.pt(568, 520)
    window(ctx, x - 150, y - 80, 300, 160, curtains="red")
    for xx in (260, 880):
        x, y = f.pt(xx, 560)
        frame_picture(ctx, x - 60, y - 45, 120, 90, "orange")
    x, y = f.pt(563, 200)
    d.ellipse(ctx, x, y, f.len(420), f.len(70))
    d.paint(ctx, "rose", 3)


@room("deco_room")
def room_deco_room(ctx, w, h, f, p):
    fy = f.y(180)
    wall(ctx, w, fy, "mint", "dots", accent="white")
    floor(ctx, w, h, fy, "wood", "wood")
    x, y = f.pt(190, 480)
    window(ctx, x - 90, y - 100, 180, 200, curtains="pink")
    # a bookcase standing against the wall, books on three shelves
    x, y = f.pt(1000, 400)
    d.rrect(ctx, x - 70, y - 130, 140, 260, 14)
    d.paint(ctx, "wood", 4)
    d.rrect(ctx, x - 58, y - 118, 116, 236, 8)
    d.paint(ctx, d.darker("wood", 0.25), 2)
    books = ["red", "sky", "yellow", "green", "purple", "orange", "pink", "teal"]
    for row in range(3):
        y0 = y - 118 + row * 80
        ctx.rectangle(x - 58, y0 + 70, 116, 10)
        d.flat(ctx, "wood")
        bx = x - 54
        for k in range(5 - row % 2):
            bw = 14 + (k * 7 + row * 3) % 9
            bh = 48 + (k * 11 + row * 5) % 18
            d.rrect(ctx, bx, y0 + 70 - bh, bw, bh, 3)
            d.paint(ctx, books[(k + row * 3) % len(books)], 2)
            bx += bw + 3


@room("toy_corner")
def room_toy_corner(ctx, w, h, f, p):
    fy = f.y(150)
    wall(ctx, w, fy, "pink", "dots", accent="white")
    floor(ctx, w, h, fy, "wood", "tan")
    x, y = f.pt(200, 470)
    window(ctx, x - 90, y - 90, 180, 180, curtains="sky")
    x, y = f.pt(486, 120)
    d.ellipse(ctx, x, y, f.len(300), f.len(60))
    d.paint(ctx, "lilac", 4)


@room("candy_stall")
def room_candy_stall(ctx, w, h, f, p):
    meadow(ctx, w, h, seed=9)
    sun(ctx, w * 0.88, h * 0.12, 40)
    # the stall: back wall, poles and a striped awning
    a, top = f.pt(60, 560)
    b, bot = f.pt(1080, 140)
    d.rrect(ctx, a, top, b - a, bot - top, 20)
    d.paint(ctx, "cream", 5)
    for x in (a - 10, b - 20):
        d.rrect(ctx, x, top - 40, 30, bot - top + 60, 10)
        d.paint(ctx, "wood", 4)
    # The awning hangs low enough that its title is on screen on a phone
    # (the stall's top, design y 560, is about 80 points under the top edge).
    n = 12
    for k in range(n):
        x = a - 40 + k * (b - a + 80) / n
        ctx.move_to(x, top - 50)
        ctx.line_to(x + (b - a + 80) / n, top - 50)
        ctx.line_to(x + (b - a + 80) / n, top + 20)
        ctx.arc(x + (b - a + 80) / (2 * n), top + 20, (b - a + 80) / (2 * n), 0, math.pi)
        ctx.close_path()
        d.paint(ctx, "pink" if k % 2 == 0 else "white", 3, outline="red")
    d.text(ctx, "Cotton Candy", w / 2, top - 12, 40, fill="white", outline="red")
    for k in range(5):
        x = a + 60 + k * (b - a - 120) / 4
        d.blob(ctx, x, top + 100, 36, 30, seed=k)
        d.paint(ctx, ["pink", "sky", "yellow", "lilac", "mint"][k], 3)
