"""Food and tableware: fruits, vegetables, treats, plates, glasses, spoons,
bowls, cotton candy.

Sections:
  1. Fruits and vegetables   fruit(kind=...), spoiled twins with rotten=1
  2. Tableware               plate, glass, spoon/fork, bowl, jar/bottle
  3. Treats                  cotton candy, toppings, cake, ice cream, candy
"""
import math
import random

from . import draw as d
from .recipes import recipe

FRUIT_COLORS = {
    "apple": "red", "banana": "yellow", "orange": "orange", "strawberry": "red", "grapes": "purple",
    "watermelon": "green", "pineapple": "gold", "cherry": "red", "pear": "lime", "kiwi": "olive",
    "lemon": "yellow", "blueberry": "blue", "mango": "orange", "peach": "peach", "carrot": "orange",
    "tomato": "red", "broccoli": "green", "egg": "cream", "cheese": "gold", "milk": "white",
    "fish": "sky", "bread": "tan", "corn": "yellow", "eggplant": "purple", "pepper": "green",
}


def _leaf(ctx, x, y, s, ang=-0.6, c="green"):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(ang)
    d.smooth_closed(ctx, [(0, 0), (s * 0.5, -s * 0.35), (s, 0), (s * 0.5, s * 0.3)])
    d.paint(ctx, c, 2.5)
    ctx.restore()


def draw_fruit(ctx, kind, cx, cy, s, rotten=False):
    """A fruit of size ~2s centred at (cx, cy)."""
    c = d.col(FRUIT_COLORS.get(kind, "red"))
    if rotten:
        c = d.dirty(c, 0.55)
    lw = max(2.0, s * 0.07)
    if kind in ("apple", "pear", "peach", "tomato"):
        if kind == "pear":
            d.smooth_closed(ctx, [(cx, cy - s * 0.9), (cx + s * 0.4, cy - s * 0.4), (cx + s * 0.8, cy + s * 0.4),
                                  (cx, cy + s * 0.9), (cx - s * 0.8, cy + s * 0.4), (cx - s * 0.4, cy - s * 0.4)])
        else:
            d.smooth_closed(ctx, [(cx, cy - s * 0.6), (cx + s * 0.5, cy - s * 0.85), (cx + s * 0.95, cy - s * 0.2),
                                  (cx + s * 0.7, cy + s * 0.7), (cx, cy + s * 0.9), (cx - s * 0.7, cy + s * 0.7),
                                  (cx - s * 0.95, cy - s * 0.2), (cx - s * 0.5, cy - s * 0.85)])
        d.paint(ctx, c, lw)
        ctx.move_to(cx, cy - s * 0.6)
        ctx.line_to(cx + s * 0.08, cy - s * 1.0)
        d.stroke(ctx, "brown", lw * 1.2)
        _leaf(ctx, cx + s * 0.08, cy - s * 0.85, s * 0.5, -0.5, "olive" if rotten else "green")
        d.gloss(ctx, cx - s * 0.4, cy - s * 0.3, s * 0.18, s * 0.28, 0.45)
    elif kind in ("orange", "lemon", "blueberry", "kiwi", "mango"):
        ry = s * (0.75 if kind in ("lemon", "mango") else 0.9)
        d.ellipse(ctx, cx, cy, s * 0.92, ry)
        d.paint(ctx, c, lw)
        if kind == "kiwi":
            d.ellipse(ctx, cx, cy, s * 0.7, ry * 0.75)
            d.paint(ctx, "lime", lw * 0.7)
            for k in range(10):
                a = 2 * math.pi * k / 10
                d.ellipse(ctx, cx + math.cos(a) * s * 0.35, cy + math.sin(a) * ry * 0.38, s * 0.05, s * 0.08)
                d.flat(ctx, "dark")
            d.ellipse(ctx, cx, cy, s * 0.18, s * 0.15)
            d.flat(ctx, "cream")
        elif kind == "blueberry":
            d.star(ctx, cx, cy - s * 0.55, s * 0.22, s * 0.1, points=5)
            d.flat(ctx, d.darker(c, 0.4))
        else:
            for k in range(6):
                d.ellipse(ctx, cx + math.cos(k) * s * 0.5, cy + math.sin(k * 1.7) * ry * 0.5, s * 0.04, s * 0.04)
                d.flat(ctx, d.darker(c, 0.2))
            _leaf(ctx, cx, cy - ry * 0.95, s * 0.5, -0.4, "olive" if rotten else "green")
        d.gloss(ctx, cx - s * 0.4, cy - ry * 0.4, s * 0.2, ry * 0.15, 0.45)
    elif kind == "banana":
        ctx.move_to(cx - s * 0.95, cy - s * 0.45)
        ctx.curve_to(cx - s * 0.6, cy + s * 0.75, cx + s * 0.6, cy + s * 0.75, cx + s * 0.95, cy - s * 0.45)
        ctx.curve_to(cx + s * 0.5, cy + s * 0.15, cx - s * 0.5, cy + s * 0.15, cx - s * 0.95, cy - s * 0.45)
        ctx.close_path()
        d.paint(ctx, c, lw)
        ctx.move_to(cx - s * 0.95, cy - s * 0.45); ctx.line_to(cx - s * 1.0, cy - s * 0.6)
        d.stroke(ctx, "brown", lw * 1.5)
    elif kind == "strawberry":
        d.smooth_closed(ctx, [(cx, cy - s * 0.6), (cx + s * 0.8, cy - s * 0.55), (cx + s * 0.5, cy + s * 0.4), (cx, cy + s * 0.95),
                              (cx - s * 0.5, cy + s * 0.4), (cx - s * 0.8, cy - s * 0.55)])
        d.paint(ctx, c, lw)
        for k in range(9):
            d.ellipse(ctx, cx + ((k % 3) - 1) * s * 0.33, cy - s * 0.2 + (k // 3) * s * 0.3, s * 0.05, s * 0.07)
            d.flat(ctx, "yellow")
        d.star(ctx, cx, cy - s * 0.62, s * 0.45, s * 0.15, points=6, rot=0)
        d.paint(ctx, "olive" if rotten else "green", lw * 0.7)
    elif kind == "cherry":
        for sx in (-1, 1):
            ctx.move_to(cx + sx * s * 0.4, cy + s * 0.2)
            ctx.curve_to(cx + sx * s * 0.3, cy - s * 0.4, cx, cy - s * 0.7, cx + s * 0.1, cy - s * 0.95)
            d.stroke(ctx, "olive", lw)
            d.ellipse(ctx, cx + sx * s * 0.42, cy + s * 0.45, s * 0.45, s * 0.45)
            d.paint(ctx, c, lw)
            d.gloss(ctx, cx + sx * s * 0.42 - s * 0.15, cy + s * 0.3, s * 0.1, s * 0.08, 0.6)
        _leaf(ctx, cx + s * 0.1, cy - s * 0.95, s * 0.5, 0.2, "green")
    elif kind == "grapes":
        for k, (dx, dy) in enumerate(((-0.45, -0.45), (0.0, -0.5), (0.45, -0.45), (-0.25, -0.05), (0.25, -0.05),
                                      (-0.45, 0.3), (0.45, 0.3), (0.0, 0.35), (-0.2, 0.7), (0.2, 0.7))):
            d.ellipse(ctx, cx + dx * s, cy + dy * s + s * 0.1, s * 0.27, s * 0.27)
            d.paint(ctx, c, lw * 0.8)
            d.gloss(ctx, cx + dx * s - s * 0.08, cy + dy * s, s * 0.06, s * 0.05, 0.6)
        _leaf(ctx, cx, cy - s * 0.75, s * 0.55, -0.3, "green")
    elif kind == "watermelon":
        ctx.move_to(cx - s * 0.95, cy - s * 0.35)
        ctx.arc_negative(cx, cy - s * 0.35, s * 0.95, math.pi, 0)
        ctx.close_path()
        d.paint(ctx, "green", lw)
        ctx.move_to(cx - s * 0.8, cy - s * 0.35)
        ctx.arc_negative(cx, cy - s * 0.35, s * 0.8, math.pi, 0)
        ctx.close_path()
        d.paint(ctx, d.dirty(d.col("red")) if rotten else "red", 0)
        for k in range(5):
            d.ellipse(ctx, cx + (k - 2) * s * 0.28, cy + s * (0.05 if k % 2 else 0.2), s * 0.05, s * 0.08)
            d.flat(ctx, "dark")
        # flip: the slice's round side points down
    elif kind == "pineapple":
        d.ellipse(ctx, cx, cy + s * 0.25, s * 0.6, s * 0.7)
        d.paint(ctx, c, lw)
        for k in range(-2, 3):
            ctx.move_to(cx + k * s * 0.25 - s * 0.3, cy - s * 0.3); ctx.line_to(cx + k * s * 0.25 + s * 0.3, cy + s * 0.85)
            ctx.move_to(cx + k * s * 0.25 + s * 0.3, cy - s * 0.3); ctx.line_to(cx + k * s * 0.25 - s * 0.3, cy + s * 0.85)
        ctx.save(); d.ellipse(ctx, cx, cy + s * 0.25, s * 0.6, s * 0.7); ctx.clip()
        d.stroke(ctx, d.darker(c, 0.35), lw * 0.6)
        ctx.restore()
        for a in (-0.6, -0.2, 0.2, 0.6):
            _leaf(ctx, cx, cy - s * 0.4, s * 0.6, -math.pi / 2 + a, "green")
    elif kind == "carrot":
        d.smooth_closed(ctx, [(cx - s * 0.35, cy - s * 0.6), (cx + s * 0.35, cy - s * 0.6), (cx, cy + s * 0.95)])
        d.paint(ctx, c, lw)
        for a in (-0.4, 0, 0.4):
            _leaf(ctx, cx, cy - s * 0.6, s * 0.45, -math.pi / 2 + a, "green")
    elif kind == "broccoli":
        d.rrect(ctx, cx - s * 0.18, cy, s * 0.36, s * 0.9, s * 0.1)
        d.paint(ctx, "lime", lw)
        for dx, dy in ((-0.45, -0.2), (0.45, -0.2), (0, -0.5), (-0.2, 0.05), (0.2, 0.05)):
            d.ellipse(ctx, cx + dx * s, cy + dy * s, s * 0.38, s * 0.32)
            d.paint(ctx, c, lw)
    elif kind == "egg":
        d.ellipse(ctx, cx, cy + s * 0.05, s * 0.68, s * 0.88)
        d.paint(ctx, c, lw)
        d.gloss(ctx, cx - s * 0.25, cy - s * 0.35, s * 0.15, s * 0.2, 0.7)
    elif kind == "cheese":
        d.poly(ctx, [(cx - s * 0.9, cy + s * 0.6), (cx + s * 0.9, cy + s * 0.6), (cx + s * 0.9, cy - s * 0.05), (cx - s * 0.9, cy - s * 0.6)])
        d.paint(ctx, c, lw)
        for dx, dy, r in ((-0.4, 0.25, 0.14), (0.3, 0.2, 0.1), (0.55, 0.4, 0.07)):
            d.ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s)
            d.flat(ctx, d.darker(c, 0.2))
    elif kind == "milk":
        d.poly(ctx, [(cx - s * 0.5, cy - s * 0.4), (cx, cy - s * 0.95), (cx + s * 0.5, cy - s * 0.4), (cx + s * 0.5, cy + s * 0.95), (cx - s * 0.5, cy + s * 0.95)])
        d.paint(ctx, "white", lw, outline="blue")
        d.rrect(ctx, cx - s * 0.4, cy, s * 0.8, s * 0.5, s * 0.1)
        d.paint(ctx, "sky", lw * 0.6)
    elif kind == "fish":
        d.smooth_closed(ctx, [(cx - s * 0.9, cy), (cx, cy - s * 0.5), (cx + s * 0.5, cy), (cx, cy + s * 0.5)])
        d.paint(ctx, c, lw)
        d.poly(ctx, [(cx + s * 0.45, cy), (cx + s * 0.95, cy - s * 0.4), (cx + s * 0.95, cy + s * 0.4)])
        d.paint(ctx, c, lw)
        d.ellipse(ctx, cx - s * 0.5, cy - s * 0.08, s * 0.08, s * 0.08)
        d.flat(ctx, "dark")
    elif kind == "bread":
        d.smooth_closed(ctx, [(cx - s * 0.9, cy + s * 0.5), (cx - s * 0.8, cy - s * 0.3), (cx - s * 0.4, cy - s * 0.6), (cx + s * 0.4, cy - s * 0.6),
                              (cx + s * 0.8, cy - s * 0.3), (cx + s * 0.9, cy + s * 0.5)])
        d.paint(ctx, c, lw)
        for k in range(3):
            ctx.move_to(cx - s * 0.45 + k * s * 0.4, cy - s * 0.35); ctx.line_to(cx - s * 0.3 + k * s * 0.4, cy)
            d.stroke(ctx, d.darker(c, 0.3), lw)
    else:
        d.ellipse(ctx, cx, cy, s * 0.9, s * 0.75)
        d.paint(ctx, c, lw)
    if rotten:
        rnd = random.Random(len(kind))
        for k in range(4):
            d.ellipse(ctx, cx + rnd.uniform(-0.5, 0.5) * s, cy + rnd.uniform(-0.3, 0.6) * s, s * 0.14, s * 0.1)
            d.flat(ctx, "mud", 0.75)
        # a little fly
        fx, fy = cx + s * 0.7, cy - s * 0.8
        for sx in (-1, 1):
            d.ellipse(ctx, fx + sx * s * 0.1, fy - s * 0.08, s * 0.1, s * 0.06)
            d.flat(ctx, "white", 0.8)
        d.ellipse(ctx, fx, fy, s * 0.07, s * 0.06)
        d.flat(ctx, "dark")
        for k in range(3):
            ctx.move_to(cx - s * 0.3 + k * s * 0.3, cy - s * 0.95)
            ctx.curve_to(cx - s * 0.4 + k * s * 0.3, cy - s * 1.05, cx - s * 0.2 + k * s * 0.3, cy - s * 1.1, cx - s * 0.3 + k * s * 0.3, cy - s * 1.2)
            d.stroke(ctx, "olive", 2, 0.8)


@recipe("fruit")
def fruit(ctx, w, h, p):
    s = min(w, h) * 0.42
    kind = p.word("kind", "apple")
    if p.flag("ghost"):
        ctx.push_group()
        draw_fruit(ctx, kind, w / 2, h / 2 + s * 0.05, s)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(0.3)
        return
    draw_fruit(ctx, kind, w / 2, h / 2 + s * 0.05, s, rotten=p.flag("rotten"))


# --- 2. Tableware ------------------------------------------------------------
@recipe("plate")
def plate(ctx, w, h, p):
    """Round plate seen from above; dirty=1 adds sauce and crumbs, soap=1 bubbles."""
    c = p.color("color", "white")
    rim = p.color("rim", "sky")
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - 4, h / 2 - 4
    d.ellipse(ctx, cx, cy + 3, rx, ry)
    d.flat(ctx, "dark", 0.15)
    d.ellipse(ctx, cx, cy, rx, ry)
    d.paint(ctx, c, d.line_width(w, h), outline=d.darker(rim, 0.2))
    d.ellipse(ctx, cx, cy, rx * 0.7, ry * 0.7)
    d.paint(ctx, d.lighter(rim, 0.85), 2.5, outline=d.lighter(rim, 0.2))
    for k in range(12):
        a = 2 * math.pi * k / 12
        d.ellipse(ctx, cx + math.cos(a) * rx * 0.85, cy + math.sin(a) * ry * 0.85, rx * 0.035, ry * 0.035)
        d.flat(ctx, rim)
    dirt = p.word("dirt", "")
    if p.flag("dirty") or dirt:
        rnd = random.Random(p.int("seed", 1))
        for k in range(4):
            a = rnd.uniform(0, 2 * math.pi)
            rr = rnd.uniform(0.1, 0.45)
            d.blob(ctx, cx + math.cos(a) * rx * rr, cy + math.sin(a) * ry * rr, rx * rnd.uniform(0.15, 0.3), ry * rnd.uniform(0.12, 0.25), seed=k + 3, wobble=0.3)
            d.flat(ctx, rnd.choice([d.col("orange"), d.col("mud"), d.col("red"), d.col("olive")]), 0.8)
        for k in range(10):
            d.ellipse(ctx, cx + rnd.uniform(-0.6, 0.6) * rx, cy + rnd.uniform(-0.6, 0.6) * ry, 3, 3)
            d.flat(ctx, "brown")
    if p.flag("soap"):
        rnd = random.Random(7)
        for k in range(9):
            x, y = cx + rnd.uniform(-0.6, 0.6) * rx, cy + rnd.uniform(-0.6, 0.6) * ry
            r = min(rx, ry) * rnd.uniform(0.1, 0.18)
            d.ellipse(ctx, x, y, r, r)
            d.paint(ctx, "white", 2, outline="sky", alpha=0.9)
    if p.flag("shine"):
        d.sparkle(ctx, cx - rx * 0.4, cy - ry * 0.4, min(rx, ry) * 0.22, "white")
        d.sparkle(ctx, cx + rx * 0.45, cy + ry * 0.3, min(rx, ry) * 0.14, "white")
    food = p.word("food", "")
    if food:
        draw_food_on_plate(ctx, food, cx, cy, min(rx, ry) * 0.6)


def draw_food_on_plate(ctx, food, cx, cy, s):
    if food in FRUIT_COLORS:
        draw_fruit(ctx, food, cx, cy, s * 0.8)
    elif food == "pasta":
        for k in range(10):
            ctx.arc(cx + math.cos(k) * s * 0.3, cy + math.sin(k * 1.3) * s * 0.3, s * 0.4, k, k + 2.5)
            d.stroke(ctx, "gold", s * 0.1)
        d.blob(ctx, cx, cy, s * 0.35, s * 0.28, seed=3)
        d.paint(ctx, "red", 2)
    elif food == "salad":
        for k in range(7):
            d.blob(ctx, cx + math.cos(k) * s * 0.35, cy + math.sin(k) * s * 0.35, s * 0.35, s * 0.25, seed=k, wobble=0.3)
            d.paint(ctx, "green" if k % 2 else "lime", 2)
        draw_fruit(ctx, "tomato", cx, cy, s * 0.3)
    elif food == "pancake":
        for k in range(3):
            d.ellipse(ctx, cx, cy + s * 0.2 - k * s * 0.18, s * 0.8, s * 0.3)
            d.paint(ctx, "tan", 2.5)
        d.rrect(ctx, cx - s * 0.2, cy - s * 0.35, s * 0.4, s * 0.2, 4)
        d.paint(ctx, "yellow", 2)
    elif food == "cake":
        d.poly(ctx, [(cx - s * 0.6, cy + s * 0.4), (cx + s * 0.6, cy + s * 0.4), (cx + s * 0.6, cy - s * 0.1), (cx - s * 0.6, cy - s * 0.4)])
        d.paint(ctx, "peach", 2.5)
        d.poly(ctx, [(cx - s * 0.6, cy - s * 0.4), (cx + s * 0.6, cy - s * 0.1), (cx + s * 0.6, cy - s * 0.25), (cx - s * 0.6, cy - s * 0.55)])
        d.paint(ctx, "pink", 2)
        d.ellipse(ctx, cx - s * 0.2, cy - s * 0.6, s * 0.12, s * 0.12)
        d.paint(ctx, "red", 2)
    elif food == "rice":
        d.blob(ctx, cx, cy, s * 0.7, s * 0.5, seed=2, wobble=0.1)
        d.paint(ctx, "white", 2, outline="grey")
        draw_fruit(ctx, "broccoli", cx + s * 0.4, cy - s * 0.1, s * 0.3)
    elif food == "burger":
        d.ellipse(ctx, cx, cy - s * 0.15, s * 0.6, s * 0.35); d.paint(ctx, "tan", 2.5)
        d.rrect(ctx, cx - s * 0.65, cy + s * 0.05, s * 1.3, s * 0.15, 6); d.paint(ctx, "green", 2)
        d.rrect(ctx, cx - s * 0.6, cy + s * 0.15, s * 1.2, s * 0.2, 8); d.paint(ctx, "brown", 2)
        d.rrect(ctx, cx - s * 0.6, cy + s * 0.32, s * 1.2, s * 0.18, 8); d.paint(ctx, "tan", 2)
    elif food == "soup":
        d.ellipse(ctx, cx, cy, s * 0.75, s * 0.75); d.paint(ctx, "orange", 2)
        for k in range(5):
            d.ellipse(ctx, cx + math.cos(k * 1.3) * s * 0.4, cy + math.sin(k * 1.3) * s * 0.4, s * 0.1, s * 0.1)
            d.flat(ctx, "green")
    else:
        d.blob(ctx, cx, cy, s * 0.6, s * 0.45, seed=len(food))
        d.paint(ctx, "orange", 2)


@recipe("glass")
def glass(ctx, w, h, p):
    """A tumbler, empty or with a drink of the given colour."""
    drink = p.get("drink")
    top, bot = w * 0.12, w * 0.2
    ctx.move_to(top, 6); ctx.line_to(w - top, 6); ctx.line_to(w - bot, h - 5); ctx.line_to(bot, h - 5); ctx.close_path()
    d.paint(ctx, d.lighter("sky", 0.7), 3, alpha=0.6, outline="sky")
    if drink:
        lv = p.num("level", 0.35)
        y0 = h * lv
        ctx.move_to(top + (bot - top) * lv + 4, y0); ctx.line_to(w - top - (bot - top) * lv - 4, y0)
        ctx.line_to(w - bot - 3, h - 8); ctx.line_to(bot + 3, h - 8); ctx.close_path()
        d.paint(ctx, p.color("drink"), 0, alpha=0.9)
        d.ellipse(ctx, w / 2, y0, (w - 2 * top) / 2 - 6, h * 0.03)
        d.flat(ctx, d.lighter(p.color("drink"), 0.4))
        if p.flag("straw"):
            ctx.move_to(w * 0.55, h * 0.8); ctx.line_to(w * 0.75, -2)
            d.stroke(ctx, "pink", w * 0.08)
    d.gloss(ctx, w * 0.3, h * 0.5, w * 0.05, h * 0.3, 0.55)


@recipe("cutlery")
def cutlery(ctx, w, h, p):
    """Spoon, fork or a spoon-and-fork pair, upright."""
    kind = p.word("kind", "spoon")
    c = p.color("color", "grey")
    parts = ["spoon", "fork"] if kind == "pair" else [kind]
    for k, part in enumerate(parts):
        x = w / 2 if len(parts) == 1 else w * (0.3 + 0.4 * k)
        d.rrect(ctx, x - w * 0.06 / len(parts), h * 0.38, w * 0.12 / len(parts), h * 0.6, w * 0.05)
        d.paint(ctx, c, 2.5)
        if part == "spoon":
            d.ellipse(ctx, x, h * 0.2, w * 0.22 / len(parts), h * 0.18)
            d.paint(ctx, c, 3)
            d.gloss(ctx, x - w * 0.05 / len(parts), h * 0.15, w * 0.05 / len(parts), h * 0.06, 0.7)
        else:
            d.rrect(ctx, x - w * 0.2 / len(parts), h * 0.25, w * 0.4 / len(parts), h * 0.16, 6)
            d.paint(ctx, c, 2.5)
            for t in range(4):
                tx = x - w * 0.17 / len(parts) + t * w * 0.11 / len(parts)
                d.rrect(ctx, tx, h * 0.04, w * 0.05 / len(parts), h * 0.25, 3)
                d.paint(ctx, c, 2)
        if p.get("handle"):
            d.rrect(ctx, x - w * 0.08 / len(parts), h * 0.62, w * 0.16 / len(parts), h * 0.34, w * 0.06)
            d.paint(ctx, p.color("handle"), 2.5)


@recipe("bowl")
def bowl(ctx, w, h, p):
    c = p.color("color", "orange")
    ctx.move_to(w * 0.04, h * 0.35)
    ctx.curve_to(w * 0.06, h * 1.02, w * 0.94, h * 1.02, w * 0.96, h * 0.35)
    ctx.close_path()
    d.paint(ctx, c, 4)
    d.ellipse(ctx, w / 2, h * 0.35, w * 0.46, h * 0.12)
    d.paint(ctx, d.lighter(c, 0.3), 3)
    food = p.get("food")
    if food:
        d.ellipse(ctx, w / 2, h * 0.34, w * 0.4, h * 0.09)
        d.flat(ctx, p.color("food"))
    for k in range(3):
        d.ellipse(ctx, w * (0.3 + k * 0.2), h * 0.65, w * 0.04, w * 0.04)
        d.flat(ctx, "white", 0.8)


@recipe("jar")
def jar(ctx, w, h, p):
    """A bottle or jar of syrup, sprinkles or juice; the label shows its colour."""
    c = p.color("color", "pink")
    shape = p.word("shape", "jar")
    if p.flag("hang"):
        # hung on a branch: a string loop from the neck up, a bow at the neck,
        # the bottle in the lower 0.8 of the picture
        top = h * 0.2
        ctx.move_to(w * 0.5, top + h * 0.06)
        ctx.curve_to(w * 0.3, top * 0.3, w * 0.7, top * 0.1, w * 0.5, top + h * 0.06)
        d.stroke(ctx, "brown", 2)
        ctx.save()
        ctx.translate(0, top)
        jar(ctx, w, h - top, type(p)({k: v for k, v in p.d.items() if k != "hang"}, p.name))
        ctx.restore()
        for sx in (-1, 1):
            d.poly(ctx, [(w * 0.5, top + h * 0.1), (w * (0.5 + sx * 0.2), top + h * 0.05), (w * (0.5 + sx * 0.2), top + h * 0.15)])
            d.paint(ctx, "red", 1.5)
        return
    if shape == "bottle":
        d.smooth_closed(ctx, [(w * 0.4, h * 0.05), (w * 0.6, h * 0.05), (w * 0.62, h * 0.3), (w * 0.85, h * 0.45),
                              (w * 0.85, h * 0.96), (w * 0.15, h * 0.96), (w * 0.15, h * 0.45), (w * 0.38, h * 0.3)])
    else:
        d.rrect(ctx, w * 0.1, h * 0.18, w * 0.8, h * 0.78, w * 0.2)
    d.paint(ctx, d.lighter(c, 0.5), 3, alpha=0.85, outline=d.darker(c, 0.4))
    d.rrect(ctx, w * 0.16, h * 0.5, w * 0.68, h * 0.42, w * 0.14)
    d.paint(ctx, c, 0)
    if shape != "bottle":
        d.rrect(ctx, w * 0.15, h * 0.06, w * 0.7, h * 0.15, 6)
        d.paint(ctx, p.color("lid", "red"), 3)
    d.rrect(ctx, w * 0.22, h * 0.58, w * 0.56, h * 0.22, 6)
    d.paint(ctx, "white", 2)
    d.heart(ctx, w / 2, h * 0.69, w * 0.08)
    d.flat(ctx, c)
    d.gloss(ctx, w * 0.28, h * 0.35, w * 0.05, h * 0.1, 0.6)


# --- 3. Treats ---------------------------------------------------------------
def draw_cotton_candy(ctx, cx, cy, s, c, stick=True, shape="cloud"):
    if stick:
        d.rrect(ctx, cx - s * 0.06, cy + s * 0.3, s * 0.12, s * 1.2, s * 0.05)
        d.paint(ctx, "cream", 2.5, outline="tan")
    rnd = random.Random(int(c[0] * 100 + c[1] * 10))
    if shape == "heart":
        d.heart(ctx, cx, cy - s * 0.1, s * 0.95)
        d.paint(ctx, c, 3)
    elif shape == "star":
        d.rounded_star(ctx, cx, cy - s * 0.1, s * 1.0, s * 0.55)
        d.paint(ctx, c, 3)
    else:
        for k in range(9):
            a = 2 * math.pi * k / 9
            d.ellipse(ctx, cx + math.cos(a) * s * 0.5, cy - s * 0.15 + math.sin(a) * s * 0.45, s * 0.42, s * 0.38)
            d.paint(ctx, c, 2.5, outline=d.darker(c, 0.3))
        d.ellipse(ctx, cx, cy - s * 0.15, s * 0.6, s * 0.55)
        d.paint(ctx, c, 0)
    for k in range(7):
        ctx.arc(cx + rnd.uniform(-0.5, 0.5) * s, cy - s * 0.15 + rnd.uniform(-0.4, 0.4) * s, s * 0.15, 0.5, 2.5)
        d.stroke(ctx, d.lighter(c, 0.5), 2.5, 0.8)
    d.gloss(ctx, cx - s * 0.35, cy - s * 0.55, s * 0.2, s * 0.1, 0.5)


@recipe("cotton_candy")
def cotton_candy(ctx, w, h, p):
    s = min(w, h * 0.6) * 0.45
    draw_cotton_candy(ctx, w / 2, h * 0.42, s, p.color("color", "pink"), stick=not p.flag("nostick"),
                      shape=p.word("shape", "cloud"))
    top = p.word("fruit", "")
    if top:
        draw_fruit(ctx, top, w * 0.62, h * 0.25, s * 0.3)


@recipe("topping")
def topping(ctx, w, h, p):
    """Decorations for the candy, the cake and the plates: sprinkles, hearts, stars, gummies, candles ..."""
    kind = p.word("kind", "star")
    c = p.color("color", "yellow")
    s = min(w, h) * 0.42
    cx, cy = w / 2, h / 2
    if kind == "star":
        d.rounded_star(ctx, cx, cy, s, s * 0.48); d.paint(ctx, c, 3)
        d.eyes(ctx, cx, cy - s * 0.05, s * 0.2, blink=True)
    elif kind == "heart":
        d.heart(ctx, cx, cy, s * 0.9); d.paint(ctx, c, 3)
        d.gloss(ctx, cx - s * 0.35, cy - s * 0.3, s * 0.15, s * 0.1, 0.6)
    elif kind == "sprinkles":
        rnd = random.Random(p.int("seed", 1))
        for k in range(16):
            x, y, a = cx + rnd.uniform(-0.8, 0.8) * s, cy + rnd.uniform(-0.8, 0.8) * s, rnd.uniform(0, math.pi)
            ctx.move_to(x - math.cos(a) * s * 0.12, y - math.sin(a) * s * 0.12)
            ctx.line_to(x + math.cos(a) * s * 0.12, y + math.sin(a) * s * 0.12)
            d.stroke(ctx, rnd.choice(["pink", "yellow", "sky", "lime", "white", "purple"]), s * 0.1)
    elif kind == "gummy":
        d.ellipse(ctx, cx, cy + s * 0.2, s * 0.55, s * 0.6); d.paint(ctx, c, 3, alpha=0.9)
        d.ellipse(ctx, cx, cy - s * 0.45, s * 0.4, s * 0.35); d.paint(ctx, c, 3, alpha=0.9)
        for sx in (-1, 1):
            d.ellipse(ctx, cx + sx * s * 0.3, cy - s * 0.75, s * 0.15, s * 0.15); d.paint(ctx, c, 2, alpha=0.9)
        d.eyes(ctx, cx, cy - s * 0.45, s * 0.18)
    elif kind == "lollipop":
        d.rrect(ctx, cx - s * 0.06, cy, s * 0.12, s * 1.0, 3); d.paint(ctx, "white", 2, outline="grey")
        d.ellipse(ctx, cx, cy - s * 0.3, s * 0.6, s * 0.6); d.paint(ctx, c, 3)
        ctx.arc(cx, cy - s * 0.3, s * 0.35, 0, 5); d.stroke(ctx, "white", s * 0.1)
    elif kind == "candle":
        d.rrect(ctx, cx - s * 0.15, cy - s * 0.3, s * 0.3, s * 1.2, 5); d.paint(ctx, c, 2.5)
        d.smooth_closed(ctx, [(cx, cy - s * 0.95), (cx + s * 0.15, cy - s * 0.5), (cx, cy - s * 0.35), (cx - s * 0.15, cy - s * 0.5)])
        d.paint(ctx, "orange", 2)
    elif kind == "flower":
        for k in range(5):
            a = 2 * math.pi * k / 5
            d.ellipse(ctx, cx + math.cos(a) * s * 0.5, cy + math.sin(a) * s * 0.5, s * 0.4, s * 0.4); d.paint(ctx, c, 2.5)
        d.ellipse(ctx, cx, cy, s * 0.35, s * 0.35); d.paint(ctx, "yellow", 2.5)
    elif kind == "bow":
        for sx in (-1, 1):
            d.poly(ctx, [(cx, cy), (cx + sx * s, cy - s * 0.6), (cx + sx * s, cy + s * 0.6)]); d.paint(ctx, c, 3)
        d.ellipse(ctx, cx, cy, s * 0.25, s * 0.25); d.paint(ctx, d.darker(c, 0.15), 3)
    elif kind == "chocolate":
        d.rrect(ctx, cx - s * 0.8, cy - s * 0.5, s * 1.6, s * 1.0, s * 0.15); d.paint(ctx, "brown", 3)
        for k in range(3):
            ctx.move_to(cx - s * 0.8 + (k + 1) * s * 0.4, cy - s * 0.5); ctx.line_to(cx - s * 0.8 + (k + 1) * s * 0.4, cy + s * 0.5)
        d.stroke(ctx, d.darker("brown", 0.3), 2)
    elif kind == "cherry":
        draw_fruit(ctx, "cherry", cx, cy, s)
    elif kind == "sticker":
        d.ellipse(ctx, cx, cy, s, s); d.paint(ctx, "white", 3, outline=c)
        d.rounded_star(ctx, cx, cy, s * 0.6, s * 0.3); d.paint(ctx, c, 2)
    else:
        raise ValueError(f"unknown topping '{kind}'")


@recipe("plate_edge")
def plate_edge(ctx, w, h, p):
    """A plate standing on its edge in a rack, seen from the front."""
    c = p.color("color", "white")
    rim = p.color("rim", "sky")
    d.ellipse(ctx, w / 2, h / 2, w / 2 - 3, h / 2 - 3)
    d.paint(ctx, c, 3, outline=d.darker(rim, 0.2))
    d.ellipse(ctx, w / 2, h / 2, w * 0.3, h * 0.4)
    d.stroke(ctx, rim, 3)
    d.gloss(ctx, w * 0.4, h * 0.3, w * 0.06, h * 0.1, 0.8)


@recipe("candy_machine")
def candy_machine(ctx, w, h, p):
    """Cotton-candy machine in two layers: the base cart, or the big clear bowl."""
    c = p.color("color", "pink")
    if p.word("part", "base") == "base":
        d.rrect(ctx, w * 0.12, h * 0.5, w * 0.76, h * 0.4, 18)
        d.paint(ctx, c, 4)
        d.rrect(ctx, w * 0.2, h * 0.58, w * 0.6, h * 0.1, 6)
        d.paint(ctx, "white", 3)
        d.text(ctx, "CANDY", w / 2, h * 0.63, h * 0.07, fill="pink", outline=None)
        for x in (0.25, 0.75):
            d.ellipse(ctx, w * x, h * 0.92, w * 0.07, w * 0.07)
            d.paint(ctx, "dark", 3)
        for k in range(4):
            d.ellipse(ctx, w * (0.3 + k * 0.13), h * 0.8, w * 0.03, w * 0.03)
            d.flat(ctx, ["yellow", "sky", "lime", "white"][k])
        return
    d.ellipse(ctx, w / 2, h * 0.42, w * 0.42, h * 0.16)
    d.paint(ctx, "white", 4, outline="grey", alpha=0.55)
    ctx.move_to(w * 0.08, h * 0.42)
    ctx.curve_to(w * 0.1, h * 0.6, w * 0.9, h * 0.6, w * 0.92, h * 0.42)
    d.stroke(ctx, "grey", 4)
    d.ellipse(ctx, w / 2, h * 0.5, w * 0.08, h * 0.04)
    d.paint(ctx, "grey", 2)


@recipe("candy_spin")
def candy_spin(ctx, w, h, p):
    """Floss swirling in the machine's bowl; each frame turns the swirl."""
    k = p.int("step", 0)
    c = p.color("color", "pink")
    for j in range(6):
        a = k * 0.7 + j * math.pi / 3
        ctx.save()
        ctx.translate(w / 2, h / 2)
        ctx.scale(1, 0.45)
        ctx.arc(0, 0, w * (0.22 + 0.04 * (j % 3)), a, a + 1.6)
        ctx.restore()
        d.stroke(ctx, d.lighter(c, 0.2 * (j % 3)), 7)
    d.ellipse(ctx, w / 2, h / 2, w * 0.12, h * 0.14)
    d.paint(ctx, c, 2)
