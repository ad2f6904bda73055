"""Drawing kit shared by every picture recipe.

Sections:
  1. Palette       one set of bright colours, looked up by name
  2. Colour maths  darken / lighten / mix
  3. Paths         rounded rectangles, ellipses, wobbly blobs, stars, polygons
  4. Painting      fill with soft outline, gloss highlight, drop shadow
  5. Faces         eyes and smiles that make things friendly
  6. Text          rounded bold labels in the pack's font

Every recipe draws in picture pixels, y pointing down, one pixel per design
point.  Randomness always comes from random.Random(seed) so the pack is the
same on every run.
"""
import math
import random

import cairo

# --- 1. Palette --------------------------------------------------------------
PALETTE = {
    "red": (0.95, 0.36, 0.33), "orange": (0.97, 0.58, 0.30), "yellow": (1.00, 0.82, 0.25),
    "lime": (0.66, 0.88, 0.37), "green": (0.30, 0.76, 0.42), "teal": (0.24, 0.76, 0.79),
    "sky": (0.43, 0.78, 1.00), "blue": (0.23, 0.53, 1.00), "purple": (0.62, 0.42, 1.00),
    "pink": (1.00, 0.49, 0.71), "brown": (0.63, 0.41, 0.29), "tan": (0.91, 0.76, 0.62),
    "cream": (1.00, 0.96, 0.86), "white": (1.00, 1.00, 1.00), "grey": (0.72, 0.77, 0.82),
    "dark": (0.23, 0.20, 0.33), "wood": (0.79, 0.55, 0.35), "mint": (0.71, 0.92, 0.84),
    "peach": (1.00, 0.80, 0.64), "lilac": (0.84, 0.77, 1.00), "black": (0.0, 0.0, 0.0),
    "gold": (1.00, 0.74, 0.18), "navy": (0.20, 0.25, 0.52), "rose": (0.98, 0.70, 0.78),
    "olive": (0.55, 0.56, 0.25), "mud": (0.48, 0.36, 0.20), "skin": (1.00, 0.84, 0.70),
}
OUTLINE = PALETTE["dark"]


def col(c):
    """A palette name, an (r, g, b) tuple or '#rrggbb' -> (r, g, b)."""
    if isinstance(c, tuple):
        return c
    if c.startswith("#"):
        return tuple(int(c[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    if c not in PALETTE:
        raise KeyError(f"unknown colour '{c}'")
    return PALETTE[c]


# --- 2. Colour maths ---------------------------------------------------------
def mix(a, b, t):
    a, b = col(a), col(b)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def darker(c, t=0.35):
    return mix(c, OUTLINE, t)


def lighter(c, t=0.45):
    return mix(c, "white", t)


def dirty(c, t=0.5):
    """The grubby version of a colour: browner and duller."""
    return mix(mix(c, "mud", t), "grey", t * 0.3)


# --- 3. Paths ----------------------------------------------------------------
def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def smooth_closed(ctx, pts):
    """Closed curve through the points (Catmull-Rom turned into Béziers)."""
    n = len(pts)
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(*c1, *c2, *p2)
    ctx.close_path()


def blob(ctx, cx, cy, rx, ry, seed=0, wobble=0.18, n=9, phase=0.0):
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = phase + 2 * math.pi * i / n
        k = 1 + rnd.uniform(-wobble, wobble)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    smooth_closed(ctx, pts)


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + math.cos(a) * r, cy + math.sin(a) * r)
    ctx.close_path()


def rounded_star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    smooth_closed(ctx, pts)


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.9, cy - s * 0.9, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


# --- 4. Painting -------------------------------------------------------------
def line_width(w, h):
    return max(1.5, min(5.0, min(w, h) / 28.0))


def paint(ctx, fill, lw=3.0, outline=None, alpha=1.0, keep=False):
    """Fill the current path with a colour (top lighter, bottom deeper) and a soft outline."""
    c = col(fill)
    x0, y0, x1, y1 = ctx.fill_extents()
    g = cairo.LinearGradient(0, y0, 0, max(y1, y0 + 1))
    top, bot = lighter(c, 0.18), darker(c, 0.08)
    g.add_color_stop_rgba(0, *top, alpha)
    g.add_color_stop_rgba(1, *bot, alpha)
    ctx.set_source(g)
    ctx.fill_preserve()
    if lw > 0:
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_width(lw)
        o = col(outline) if outline else darker(c, 0.55)
        ctx.set_source_rgba(*o, alpha)
        ctx.stroke_preserve()
    if not keep:
        ctx.new_path()


def flat(ctx, fill, alpha=1.0):
    ctx.set_source_rgba(*col(fill), alpha)
    ctx.fill()


def stroke(ctx, color, lw, alpha=1.0):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(lw)
    ctx.set_source_rgba(*col(color), alpha)
    ctx.stroke()


def gloss(ctx, cx, cy, rx, ry, alpha=0.45):
    ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def shadow(ctx, cx, cy, rx, ry, alpha=0.18):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 1)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1), max(ry, 1))
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, *OUTLINE, alpha)
    g.add_color_stop_rgba(1, *OUTLINE, 0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def radial_glow(ctx, cx, cy, r, color, a0=1.0, a1=0.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *col(color), a0)
    g.add_color_stop_rgba(1, *col(color), a1)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def sparkle(ctx, cx, cy, r, color="white", alpha=0.9):
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    ctx.set_source_rgba(*col(color), alpha)
    ctx.fill()


# --- 5. Faces ----------------------------------------------------------------
def eyes(ctx, cx, cy, size, gap=None, look=(0.15, 0.1), blink=False):
    gap = size * 1.25 if gap is None else gap
    for sx in (-1, 1):
        ex = cx + sx * gap / 2
        if blink:
            ctx.arc(ex, cy, size * 0.45, math.pi * 0.15, math.pi * 0.85)
            stroke(ctx, OUTLINE, max(1.5, size * 0.18))
            continue
        ellipse(ctx, ex, cy, size * 0.5, size * 0.6)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(max(1.0, size * 0.08))
        ctx.stroke()
        ellipse(ctx, ex + look[0] * size, cy + look[1] * size, size * 0.27, size * 0.32)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
        ellipse(ctx, ex + look[0] * size - size * 0.08, cy + look[1] * size - size * 0.12, size * 0.09, size * 0.09)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()


def smile(ctx, cx, cy, w, frown=False, open_mouth=False):
    if open_mouth:
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 3, cy + w * 0.7, cx + w / 3, cy + w * 0.7, cx + w / 2, cy)
        ctx.close_path()
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
        ellipse(ctx, cx, cy + w * 0.32, w * 0.18, w * 0.1)
        ctx.set_source_rgb(*col("pink"))
        ctx.fill()
        return
    d = -1 if frown else 1
    ctx.move_to(cx - w / 2, cy)
    ctx.curve_to(cx - w / 4, cy + d * w * 0.4, cx + w / 4, cy + d * w * 0.4, cx + w / 2, cy)
    stroke(ctx, OUTLINE, max(1.5, w * 0.12))


def cheeks(ctx, cx, cy, gap, r):
    for sx in (-1, 1):
        ellipse(ctx, cx + sx * gap / 2, cy, r, r * 0.65)
        ctx.set_source_rgba(*col("pink"), 0.45)
        ctx.fill()


# --- 6. Text -----------------------------------------------------------------
FONT_FACE = "Comfortaa"


def text(ctx, s, cx, cy, size, fill="white", outline="dark", lw=None, max_w=None):
    ctx.select_font_face(FONT_FACE, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    if max_w and ext.width > max_w:
        size *= max_w / ext.width
        ctx.set_font_size(size)
        ext = ctx.text_extents(s)
    x = cx - ext.width / 2 - ext.x_bearing
    y = cy - ext.height / 2 - ext.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(s)
    if outline:
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(lw if lw else max(2.0, size / 7))
        ctx.set_source_rgb(*col(outline))
        ctx.stroke_preserve()
    ctx.set_source_rgb(*col(fill))
    ctx.fill()
