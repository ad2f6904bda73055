"""Mess and magic: germs, stains, dust, cobwebs, bubbles, drops, foam, the
erasing stamp and the small particle textures.

Sections:
  1. Germs and critters
  2. Stains, dust, puddles
  3. Bubbles, drops, foam, water
  4. Stamps and particle textures
"""
import math
import random

from . import draw as d
from .recipes import recipe


# --- 1. Germs and critters ---------------------------------------------------
@recipe("germ")
def germ(ctx, w, h, p):
    """A green (or given colour) blob with feelers, eyes and a cheeky grin."""
    c = p.color("color", "lime")
    seed = p.int("seed", 1)
    cx, cy = w / 2, h / 2
    rx, ry = w * 0.34, h * 0.32
    rnd = random.Random(seed)
    for k in range(8):
        a = 2 * math.pi * k / 8 + rnd.uniform(-0.2, 0.2)
        x1, y1 = cx + math.cos(a) * rx * 1.05, cy + math.sin(a) * ry * 1.05
        x2, y2 = cx + math.cos(a) * rx * 1.38, cy + math.sin(a) * ry * 1.38
        ctx.move_to(x1, y1)
        ctx.line_to(x2, y2)
        d.stroke(ctx, d.darker(c, 0.5), max(2, w * 0.05))
        d.ellipse(ctx, x2, y2, w * 0.045, w * 0.045)
        d.paint(ctx, d.lighter(c, 0.2), 1.5)
    d.blob(ctx, cx, cy, rx, ry, seed=seed, wobble=0.14, n=10)
    d.paint(ctx, c, d.line_width(w, h))
    for k in range(4):
        d.ellipse(ctx, cx + rnd.uniform(-rx, rx) * 0.6, cy + rnd.uniform(0.1, 0.7) * ry, w * 0.04, w * 0.035)
        d.flat(ctx, d.darker(c, 0.25), 0.7)
    d.gloss(ctx, cx - rx * 0.35, cy - ry * 0.55, rx * 0.3, ry * 0.14, 0.5)
    d.eyes(ctx, cx, cy - ry * 0.15, w * 0.15, look=(rnd.uniform(-0.2, 0.2), 0.1))
    d.smile(ctx, cx, cy + ry * 0.35, w * 0.22, open_mouth=p.flag("open"))


@recipe("spider")
def spider(ctx, w, h, p):
    """A small, friendly spider hanging on its thread."""
    cx, cy = w / 2, h * 0.6
    ctx.move_to(cx, 0)
    ctx.line_to(cx, cy)
    d.stroke(ctx, "grey", 2)
    for sx in (-1, 1):
        for k in range(4):
            ctx.move_to(cx, cy)
            ctx.curve_to(cx + sx * w * 0.25, cy - h * 0.18 + k * h * 0.08, cx + sx * w * 0.38, cy - h * 0.05 + k * h * 0.08,
                         cx + sx * w * 0.45, cy + h * 0.05 + k * h * 0.09)
            d.stroke(ctx, "dark", max(2, w * 0.04))
    d.ellipse(ctx, cx, cy, w * 0.24, h * 0.2)
    d.paint(ctx, "purple", 3)
    d.eyes(ctx, cx, cy - h * 0.03, w * 0.13)
    d.smile(ctx, cx, cy + h * 0.08, w * 0.12)


@recipe("cobweb")
def cobweb(ctx, w, h, p):
    corner = p.word("corner", "tl")
    # Spun from a point just inside the corner; the threads fan out between
    # the two walls and end at the outermost ring, inside the picture.
    ox = 3 if "l" in corner else w - 3
    oy = 3 if "t" in corner else h - 3
    R = min(w, h) * 0.9 * 6 / 5
    a0 = math.atan2(h / 2 - oy, w / 2 - ox)
    for k in range(7):
        a = a0 - 0.6 + k * 0.2
        ctx.move_to(ox, oy)
        ctx.line_to(ox + math.cos(a) * R * 5 / 6, oy + math.sin(a) * R * 5 / 6)
    for r in range(1, 6):
        for k in range(6):
            a1, a2 = a0 - 0.6 + k * 0.2, a0 - 0.6 + (k + 1) * 0.2
            rr = R * r / 6
            ctx.move_to(ox + math.cos(a1) * rr, oy + math.sin(a1) * rr)
            mx, my = ox + math.cos((a1 + a2) / 2) * rr * 0.85, oy + math.sin((a1 + a2) / 2) * rr * 0.85
            ctx.curve_to(mx, my, mx, my, ox + math.cos(a2) * rr, oy + math.sin(a2) * rr)
    d.stroke(ctx, "white", 2.5, 0.9)


# --- 2. Stains, dust, puddles ------------------------------------------------
@recipe("stain")
def stain(ctx, w, h, p):
    """A brown (or given colour) smudge with a few splats around it; fill < 1
    draws it smaller, centred, in a picture whose size is its hit box, and
    shift moves it sideways by that share of the width (to keep a stain near
    an edge of its furniture on the furniture)."""
    f = p.num("fill", 1.0)
    ctx.translate(w / 2 * (1 - f) + w * p.num("shift", 0.0), h / 2 * (1 - f))
    ctx.scale(f, f)
    c = p.color("color", "mud")
    seed = p.int("seed", 1)
    rnd = random.Random(seed * 7 + 3)
    a = p.num("alpha", 0.9)
    d.blob(ctx, w / 2, h / 2, w * 0.38, h * 0.36, seed=seed, wobble=0.28, n=11)
    d.paint(ctx, c, 0, alpha=a)
    d.blob(ctx, w / 2 + w * 0.04, h / 2 + h * 0.02, w * 0.22, h * 0.2, seed=seed + 9, wobble=0.3, n=8)
    d.flat(ctx, d.darker(c, 0.25), a)
    for k in range(p.int("splats", 5)):
        ang = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(0.39, 0.43)
        r = min(w, h) * rnd.uniform(0.03, 0.05)
        d.ellipse(ctx, w / 2 + math.cos(ang) * w * rr, h / 2 + math.sin(ang) * h * rr, r, r)
        d.flat(ctx, c, a)
    d.gloss(ctx, w * 0.38, h * 0.35, w * 0.08, h * 0.04, 0.2)


@recipe("dust")
def dust(ctx, w, h, p):
    """A soft heap of fluff: a low mound of pale, see-through tufts with no
    hard outline, a few curly hairs and crumbs; puffs sets how many tufts
    heap up (more is a bigger drift).  Everything stays 3 pixels inside."""
    c = d.lighter(p.color("color", "grey"), 0.15)
    seed = p.int("seed", 1)
    rnd = random.Random(seed)
    m = 3.0
    s = min(w, h)

    def inside(x, y, r):
        return min(max(x, m + r), w - m - r), min(max(y, m + r), h - m - r)

    # the mound: wide at its foot, a soft shadow under it
    d.ellipse(ctx, w / 2, h * 0.8, w * 0.4, h * 0.1)
    d.flat(ctx, "dark", 0.12)
    tufts = 14 + 6 * p.int("puffs", 5)
    for k in range(tufts):
        t = k / tufts
        r = s * rnd.uniform(0.08, 0.15) * (1.0 - 0.4 * t)
        x = w / 2 + rnd.gauss(0, w * 0.16) * (1.0 - 0.5 * t)
        y = h * 0.78 - rnd.uniform(0, h * 0.42) * (0.4 + t)
        x, y = inside(x, y, r)
        d.ellipse(ctx, x, y, r, r * 0.8)
        d.flat(ctx, d.mix(c, "tan", rnd.uniform(0, 0.3)), 0.7)
    # lighter fluff on top, and wisps at the edge
    for k in range(8):
        r = s * rnd.uniform(0.04, 0.07)
        x, y = inside(w / 2 + rnd.gauss(0, w * 0.12), h * rnd.uniform(0.35, 0.6), r)
        d.ellipse(ctx, x, y, r, r * 0.8)
        d.flat(ctx, "white", 0.45)
    # curly hairs
    for k in range(3):
        x, y = inside(w * rnd.uniform(0.3, 0.7), h * rnd.uniform(0.45, 0.7), s * 0.12)
        ctx.move_to(x - s * 0.1, y)
        ctx.curve_to(x - s * 0.05, y - s * 0.12, x + s * 0.08, y - s * 0.1, x + s * 0.06, y + s * 0.02)
        d.stroke(ctx, d.darker(c, 0.35), max(1.0, s * 0.025), 0.7)
    for k in range(5):
        x, y = inside(w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.74, 0.86), 2.5)
        d.ellipse(ctx, x, y, 2.2, 1.8)
        d.flat(ctx, "brown", 0.7)


@recipe("puddle")
def puddle(ctx, w, h, p):
    """A shiny water puddle on the floor (or a dirty one)."""
    c = p.color("color", "sky")
    d.blob(ctx, w / 2, h / 2, w * 0.45, h * 0.4, seed=p.int("seed", 2), wobble=0.15, n=10)
    d.paint(ctx, c, 2, alpha=p.num("alpha", 0.75), outline=d.darker(c, 0.2))
    d.gloss(ctx, w * 0.38, h * 0.38, w * 0.14, h * 0.07, 0.6)
    d.gloss(ctx, w * 0.62, h * 0.6, w * 0.05, h * 0.04, 0.5)


@recipe("grime")
def grime(ctx, w, h, p):
    """Patchy film of dirt over a surface (keeps its shape, soft edges)."""
    c = p.color("color", "mud")
    rnd = random.Random(p.int("seed", 3))
    for k in range(p.int("count", 9)):
        x, y = w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.15, 0.85)
        r = min(w, h) * rnd.uniform(0.1, 0.22)
        d.blob(ctx, x, y, r * 1.3, r, seed=k, wobble=0.3, n=8)
        d.flat(ctx, c, p.num("alpha", 0.55))


# --- 3. Bubbles, drops, foam, water -----------------------------------------
@recipe("bubble")
def bubble(ctx, w, h, p):
    c = p.color("color", "sky")
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 2
    d.radial_glow(ctx, cx, cy, r, d.lighter(c, 0.6), 0.15, 0.45)
    ctx.arc(cx, cy, r - 1, 0, 2 * math.pi)
    d.stroke(ctx, d.darker(c, 0.1), max(1.5, r * 0.08), 0.8)
    ctx.arc(cx, cy, r * 0.7, math.pi * 1.1, math.pi * 1.45)
    d.stroke(ctx, "white", max(1.5, r * 0.12), 0.9)
    d.ellipse(ctx, cx + r * 0.4, cy + r * 0.35, r * 0.1, r * 0.1)
    d.flat(ctx, "white", 0.8)
    if p.flag("cluster"):
        rnd = random.Random(5)
        for k in range(5):
            rr = r * rnd.uniform(0.2, 0.35)
            a = rnd.uniform(0, 2 * math.pi)
            x, y = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
            ctx.arc(x, y, rr, 0, 2 * math.pi)
            d.stroke(ctx, "white", 2, 0.8)


@recipe("foam")
def foam(ctx, w, h, p):
    """A fluffy heap of soap foam: white bubbles with a hint of colour."""
    c = p.color("color", "sky")
    rnd = random.Random(p.int("seed", 4))
    for k in range(p.int("count", 7)):
        x, y = w * rnd.uniform(0.28, 0.72), h * rnd.uniform(0.3, 0.7)
        r = min(w, h) * rnd.uniform(0.16, 0.24)
        d.ellipse(ctx, x, y, r, r)
        d.paint(ctx, d.lighter(c, 0.85), 2, outline=d.lighter(c, 0.2))
        d.ellipse(ctx, x - r * 0.35, y - r * 0.35, r * 0.22, r * 0.16)
        d.flat(ctx, "white")


@recipe("drop")
def drop(ctx, w, h, p):
    """A water (or cleaner) drop, optionally smiling."""
    c = p.color("color", "sky")
    cx = w / 2
    lw = d.line_width(w, h)
    r = min(w * 0.45, w / 2 - lw / 2 - 2)  # its outline inside the picture, even when small
    ctx.move_to(cx, 3)
    ctx.curve_to(cx + w * 0.1, h * 0.25, cx + r, h * 0.45, cx + r, h * 0.66)
    ctx.curve_to(cx + r, h * 0.9, cx + w * 0.2, h - 3, cx, h - 3)
    ctx.curve_to(cx - w * 0.2, h - 3, cx - r, h * 0.9, cx - r, h * 0.66)
    ctx.curve_to(cx - r, h * 0.45, cx - w * 0.1, h * 0.25, cx, 3)
    ctx.close_path()
    d.paint(ctx, c, lw, alpha=p.num("alpha", 1.0))
    d.gloss(ctx, cx - w * 0.18, h * 0.6, w * 0.08, h * 0.12, 0.7)
    if p.flag("face"):
        d.eyes(ctx, cx, h * 0.66, w * 0.16, blink=True)
        d.smile(ctx, cx, h * 0.8, w * 0.2)


@recipe("water_pool")
def water_pool(ctx, w, h, p):
    """Water seen from above: an oval with ripples."""
    c = p.color("color", "sky")
    d.ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    d.paint(ctx, c, 3, alpha=p.num("alpha", 0.9))
    for k in (0.65, 0.4):
        d.ellipse(ctx, w / 2, h / 2, w / 2 * k, h / 2 * k)
        d.stroke(ctx, "white", 3, 0.45)
    d.gloss(ctx, w * 0.35, h * 0.3, w * 0.12, h * 0.06, 0.5)


@recipe("liquid")
def liquid(ctx, w, h, p):
    """Cleaner liquid spread in a bowl, from a thin splash (frame 1) to a full pool."""
    c = p.color("color", "teal")
    f = p.num("fill", 1.0)
    rnd = random.Random(p.int("seed", 6))
    d.blob(ctx, w / 2, h / 2, (w / 2 - 4) * f, (h / 2 - 4) * f, seed=p.int("seed", 6), wobble=0.1, n=12)
    d.paint(ctx, c, 3, alpha=0.75)
    for k in range(int(4 + 6 * f)):
        r = min(w, h) * rnd.uniform(0.04, 0.08)
        a = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(0, 0.8) * f
        d.ellipse(ctx, w / 2 + math.cos(a) * w / 2 * rr, h / 2 + math.sin(a) * h / 2 * rr, r, r)
        d.paint(ctx, d.lighter(c, 0.7), 1.5, alpha=0.8)
    d.gloss(ctx, w * 0.4, h * 0.35, w * 0.15 * f, h * 0.05 * f, 0.4)


# --- 4. Stamps and particle textures ----------------------------------------
@recipe("soft_dot")
def soft_dot(ctx, w, h, p):
    """Round stamp whose alpha falls smoothly from the centre to the edge."""
    c = p.color("color", "white")
    r = min(w, h) / 2
    g = __import__("cairo").RadialGradient(w / 2, h / 2, 0, w / 2, h / 2, r)
    core = p.num("core", 0.35)
    g.add_color_stop_rgba(0, *c, p.num("alpha", 1.0))
    g.add_color_stop_rgba(core, *c, p.num("alpha", 1.0) * 0.9)
    g.add_color_stop_rgba(1, *c, 0)
    ctx.set_source(g)
    ctx.arc(w / 2, h / 2, r, 0, 2 * math.pi)
    ctx.fill()


@recipe("star_tex")
def star_tex(ctx, w, h, p):
    c = p.color("color", "yellow")
    r = min(w, h) / 2 - 2
    d.rounded_star(ctx, w / 2, h / 2 + r * 0.05, r, r * 0.45, points=p.int("points", 5))
    d.paint(ctx, c, max(1.5, r * 0.1), outline=p.get("outline", None) or d.darker(c, 0.35))


@recipe("sparkle_tex")
def sparkle_tex(ctx, w, h, p):
    d.radial_glow(ctx, w / 2, h / 2, min(w, h) / 2, p.color("color", "white"), 0.7, 0.0)
    d.sparkle(ctx, w / 2, h / 2, min(w, h) / 2 - 1, "white", 1.0)


@recipe("confetti_tex")
def confetti_tex(ctx, w, h, p):
    """A white confetti strip; the particle colours tint it."""
    d.rrect(ctx, w * 0.2, h * 0.05, w * 0.6, h * 0.9, w * 0.15)
    d.flat(ctx, "white")


@recipe("heart_tex")
def heart_tex(ctx, w, h, p):
    d.heart(ctx, w / 2, h * 0.48, min(w, h) * 0.45)
    d.paint(ctx, p.color("color", "pink"), 2)


@recipe("piece_tex")
def piece_tex(ctx, w, h, p):
    """A small chunk of fruit for the falling-fruit particles."""
    c = p.color("color", "red")
    d.blob(ctx, w / 2, h / 2, w * 0.4, h * 0.36, seed=p.int("seed", 1), wobble=0.2, n=7)
    d.paint(ctx, c, 2)
    d.ellipse(ctx, w * 0.4, h * 0.38, w * 0.1, h * 0.07)
    d.flat(ctx, "white", 0.6)
    if p.get("inner"):
        d.ellipse(ctx, w * 0.55, h * 0.58, w * 0.16, h * 0.12)
        d.flat(ctx, p.color("inner"), 0.9)
