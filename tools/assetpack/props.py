"""Level props that need a shape of their own: robot and its outfits,
decoration sets, the cotton-candy stall, fridge, sink parts and the small
thumbnails of the choice panels.

Sections:
  1. Robot and outfits        robot_wide, accessory
  2. Rooms' furniture          fridge_inside / door, toy_shelf, dish_rack, table_top, diner, doll_pair
  3. Tools                     duster, shower_head, rub_hand, sink_tap, tray, web_spider
  4. Decoration sets           deco_item (categories 1..6), toy_pick, thumb_food, swatch, ghost_of
  5. Cotton-candy stall        candy_kind, candy_deco, fruit_card, fruit_jar, floss_machine ...
"""
import math
import random

from . import draw as d
from .food import FRUIT_COLORS, draw_cotton_candy, draw_food_on_plate, draw_fruit
from .recipes import RECIPES, Params, recipe
from .toys import draw_toy

CANDY_FRUITS = ["apple", "banana", "orange", "strawberry", "grapes", "watermelon", "pineapple", "cherry", "pear", "kiwi"]
CANDY_COLORS = ["red", "yellow", "orange", "pink", "purple", "rose", "gold", "red", "lime", "mint"]
RAINBOW = ["pink", "sky", "yellow", "lime", "purple", "orange", "teal", "red", "lilac", "mint"]


def sub(name, ctx, w, h, **params):
    """Draw another recipe into the same picture."""
    RECIPES[name](ctx, w, h, Params({k: v for k, v in params.items()}, name))


# --- 1. Robot and outfits ----------------------------------------------------
@recipe("robot_wide")
def robot_wide(ctx, w, h, p):
    """Round cleaning robot seen from the front, face in the middle, brushes below."""
    c = p.color("color", "sky")
    cx = w / 2
    for sx in (-1, 1):
        d.ellipse(ctx, cx + sx * w * 0.3, h * 0.9, w * 0.1, h * 0.07)
        d.paint(ctx, "yellow", 3)
    d.ellipse(ctx, cx, h * 0.55, w * 0.42, h * 0.4)
    d.paint(ctx, c, 5)
    d.rrect(ctx, cx - w * 0.2, h * 0.32, w * 0.4, h * 0.3, h * 0.12)
    d.paint(ctx, "dark", 3)
    for sx in (-1, 1):
        d.ellipse(ctx, cx + sx * w * 0.08, h * 0.45, h * 0.05, h * 0.06)
        d.flat(ctx, "mint")
    d.smile(ctx, cx, h * 0.53, w * 0.08)
    d.rrect(ctx, cx - w * 0.35, h * 0.74, w * 0.7, h * 0.08, 6)
    d.paint(ctx, d.darker(c, 0.2), 3)
    for k in range(6):
        d.ellipse(ctx, cx - w * 0.25 + k * w * 0.1, h * 0.78, 4, 4)
        d.flat(ctx, "white")
    d.gloss(ctx, cx - w * 0.22, h * 0.3, w * 0.08, h * 0.04, 0.5)


def draw_accessory(ctx, cat, n, w, h):
    c = d.col(RAINBOW[(n * 3 + cat) % len(RAINBOW)])
    cx, cy = w / 2, h / 2
    s = min(w, h * 1.6) * 0.45
    if cat == 1:  # hats
        kind = ["cap", "crown", "party", "top", "bow"][(n - 1) % 5]
        if kind == "cap":
            ctx.arc(cx, cy + s * 0.3, s * 0.7, math.pi, 2 * math.pi); ctx.close_path(); d.paint(ctx, c, 3)
            d.rrect(ctx, cx, cy + s * 0.2, s * 0.95, s * 0.18, 6); d.paint(ctx, d.darker(c, 0.1), 3)
        elif kind == "crown":
            d.poly(ctx, [(cx - s * 0.7, cy + s * 0.4), (cx - s * 0.7, cy - s * 0.3), (cx - s * 0.35, cy), (cx, cy - s * 0.5),
                         (cx + s * 0.35, cy), (cx + s * 0.7, cy - s * 0.3), (cx + s * 0.7, cy + s * 0.4)])
            d.paint(ctx, "gold", 3)
            for k in range(3):
                d.ellipse(ctx, cx + (k - 1) * s * 0.4, cy + s * 0.2, s * 0.08, s * 0.08); d.flat(ctx, ["red", "sky", "lime"][k])
        elif kind == "party":
            d.poly(ctx, [(cx - s * 0.45, cy + s * 0.45), (cx, cy - s * 0.6), (cx + s * 0.45, cy + s * 0.45)]); d.paint(ctx, c, 3)
            d.ellipse(ctx, cx, cy - s * 0.6, s * 0.13, s * 0.13); d.paint(ctx, "yellow", 2)
            for k in range(3):
                d.ellipse(ctx, cx + (k - 1) * s * 0.2, cy + s * (0.1 + 0.1 * (k % 2)), s * 0.06, s * 0.06); d.flat(ctx, "white")
        elif kind == "top":
            d.rrect(ctx, cx - s * 0.4, cy - s * 0.5, s * 0.8, s * 0.8, 8); d.paint(ctx, "dark", 3)
            d.rrect(ctx, cx - s * 0.7, cy + s * 0.25, s * 1.4, s * 0.18, 6); d.paint(ctx, "dark", 3)
            d.rrect(ctx, cx - s * 0.4, cy + s * 0.05, s * 0.8, s * 0.14, 3); d.flat(ctx, c)
        else:
            sub("topping", ctx, w, h, kind="bow", color=RAINBOW[n % 10])
    elif cat == 2:  # glasses
        kind = ["round", "star", "heart", "sun", "goggles"][(n - 1) % 5]
        for sx in (-1, 1):
            gx = cx + sx * w * 0.22
            r = min(w * 0.17, h * 0.4)
            if kind == "star":
                d.rounded_star(ctx, gx, cy, r, r * 0.55)
            elif kind == "heart":
                d.heart(ctx, gx, cy, r * 0.9)
            elif kind == "goggles":
                d.rrect(ctx, gx - r, cy - r * 0.75, r * 2, r * 1.5, r * 0.6)
            else:
                d.ellipse(ctx, gx, cy, r, r * (0.8 if kind == "sun" else 1))
            d.paint(ctx, c, 4, alpha=1)
            d.gloss(ctx, gx - r * 0.3, cy - r * 0.3, r * 0.25, r * 0.15, 0.7)
        ctx.move_to(cx - w * 0.08, cy - h * 0.05)
        ctx.curve_to(cx - w * 0.03, cy - h * 0.2, cx + w * 0.03, cy - h * 0.2, cx + w * 0.08, cy - h * 0.05)
        d.stroke(ctx, "dark", 4)
    else:  # bow ties and necklaces
        kind = ["bow", "flower", "star", "heart", "medal"][(n - 1) % 5]
        if kind == "bow":
            for sx in (-1, 1):
                d.poly(ctx, [(cx, cy), (cx + sx * w * 0.4, cy - h * 0.4), (cx + sx * w * 0.4, cy + h * 0.4)]); d.paint(ctx, c, 3)
            d.ellipse(ctx, cx, cy, h * 0.18, h * 0.18); d.paint(ctx, d.darker(c, 0.15), 3)
        else:
            ctx.move_to(cx - w * 0.4, cy - h * 0.35)
            ctx.curve_to(cx - w * 0.2, cy + h * 0.2, cx + w * 0.2, cy + h * 0.2, cx + w * 0.4, cy - h * 0.35)
            d.stroke(ctx, "gold", 4)
            sub_kind = {"flower": "flower", "star": "star", "heart": "heart", "medal": "sticker"}[kind]
            ctx.save(); ctx.translate(cx - h * 0.4, cy - h * 0.25)
            sub("topping", ctx, h * 0.8, h * 0.8, kind=sub_kind, color=RAINBOW[n % 10])
            ctx.restore()


@recipe("accessory")
def accessory(ctx, w, h, p):
    """The robot's hats (1), glasses (2) and bow ties (3); frame=1 puts one on a round choice button."""
    cat, n = p.int("cat", 1), p.int("n", 1)
    if p.flag("frame"):
        d.rrect(ctx, 4, 4, w - 8, h - 8, min(w, h) * 0.25)
        d.paint(ctx, "white", 3, outline="purple")
        ctx.save()
        ctx.translate(w * 0.12, h * 0.2)
        draw_accessory(ctx, cat, n, w * 0.76, h * 0.6)
        ctx.restore()
        return
    draw_accessory(ctx, cat, n, w, h)


# --- 2. Furniture ------------------------------------------------------------
@recipe("fridge_inside")
def fridge_inside(ctx, w, h, p):
    """The open fridge: body, light interior, shelves at the given heights (pixels from the top)."""
    d.rrect(ctx, 4, 4, w - 8, h - 8, 40)
    d.paint(ctx, "white", 5, outline="sky")
    d.rrect(ctx, 24, 24, w - 48, h - 48, 26)
    d.paint(ctx, d.lighter("sky", 0.75), 3, outline="sky")
    # The lamp hangs 80 pixels down, where a 4:3 tablet still shows it whole
    # (its view ends about 50 pixels under the fridge's top); its glow stays
    # inside the fridge.
    lamp_y = 80
    ctx.save()
    d.rrect(ctx, 24, 24, w - 48, h - 48, 26)
    ctx.clip()
    d.radial_glow(ctx, w / 2, lamp_y + 16, w * 0.5, "white", 0.8, 0)
    ctx.restore()
    for y in p.get("shelves", [245, 362, 485]):
        d.rrect(ctx, 28, y, w - 56, 12, 5)
        d.paint(ctx, d.lighter("sky", 0.4), 2, outline="sky", alpha=0.9)
    d.rrect(ctx, w / 2 - 36, lamp_y - 14, 72, 12, 5)
    d.paint(ctx, "grey", 2)
    d.ellipse(ctx, w / 2, lamp_y, 30, 10)
    d.paint(ctx, "yellow", 2, outline="gold")


@recipe("fridge_door")
def fridge_door(ctx, w, h, p):
    c = d.col("sky")
    d.rrect(ctx, 4, 4, w - 8, h - 8, 40 if not p.flag("open") else 24)
    d.paint(ctx, c, 5)
    d.rrect(ctx, 22, 22, w - 44, h * 0.3, 24)
    d.paint(ctx, d.lighter(c, 0.2), 3)
    d.rrect(ctx, 22, h * 0.3 + 32, w - 44, h * 0.7 - 54, 24)
    d.paint(ctx, d.lighter(c, 0.2), 3)
    d.rrect(ctx, w - 50 if not p.flag("open") else 10, h * 0.36, 18, 120, 9)
    d.paint(ctx, "grey", 3)
    if not p.flag("open"):
        d.heart(ctx, w * 0.3, h * 0.16, 22)
        d.flat(ctx, "pink")
        d.rounded_star(ctx, w * 0.7, h * 0.15, 18, 9)
        d.flat(ctx, "yellow")
    d.gloss(ctx, w * 0.2, h * 0.5, 10, h * 0.2, 0.35)


@recipe("toy_shelf")
def toy_shelf(ctx, w, h, p):
    """A wooden shelf with planks under each row of places."""
    rows = p.int("rows", 3)
    c = p.color("color", "wood")
    d.rrect(ctx, 4, 4, w - 8, h - 8, 20)
    d.paint(ctx, c, 5)
    d.rrect(ctx, 22, 22, w - 44, h - 44, 12)
    d.paint(ctx, d.lighter(c, 0.55), 3)
    for k in range(1, rows + 1):
        y = 22 + (h - 44) * k / rows - 10
        d.rrect(ctx, 14, y, w - 28, 20, 8)
        d.paint(ctx, d.darker(c, 0.05), 3)
    cols = p.int("cols", 0)
    for k in range(1, cols):
        x = 22 + (w - 44) * k / cols
        ctx.rectangle(x - 6, 22, 12, h - 44)
        d.flat(ctx, d.lighter(c, 0.3))


@recipe("dish_rack")
def dish_rack(ctx, w, h, p):
    d.rrect(ctx, 6, h * 0.6, w - 12, h * 0.32, 14)
    d.paint(ctx, "sky", 4)
    for k in range(6):
        x = 20 + k * (w - 40) / 5
        d.rrect(ctx, x - 4, h * 0.2, 8, h * 0.5, 4)
        d.paint(ctx, "white", 2.5, outline="grey")
    d.rrect(ctx, 6, h * 0.86, w - 12, h * 0.1, 6)
    d.paint(ctx, d.darker("sky", 0.15), 3)


@recipe("table_top")
def table_top(ctx, w, h, p):
    """The dining table seen slightly from above; cloth=COLOUR lays a cloth of the same outline."""
    cloth = p.get("cloth")
    if cloth:
        c = p.color("cloth")
        d.ellipse(ctx, w / 2, h * 0.42, w / 2 - 4, h * 0.38)
        d.paint(ctx, c, 3)
        ctx.save()
        d.ellipse(ctx, w / 2, h * 0.42, w / 2 - 6, h * 0.36)
        ctx.clip()
        for k in range(-10, 11):
            ctx.rectangle(w / 2 + k * 44, 0, 18, h)
        d.flat(ctx, "white", 0.35)
        ctx.restore()
        for k in range(14):
            a = math.pi * 0.1 + k * math.pi * 0.8 / 13
            d.ellipse(ctx, w / 2 + math.cos(a) * (w / 2 - 10), h * 0.42 + math.sin(a) * h * 0.36, 9, 9)
            d.paint(ctx, d.lighter(c, 0.4), 2)
        return
    c = p.color("color", "wood")
    for x in (0.2, 0.8):
        d.rrect(ctx, w * x - 12, h * 0.5, 24, h * 0.48, 8)
        d.paint(ctx, d.darker(c, 0.2), 3)
    d.ellipse(ctx, w / 2, h * 0.46, w / 2 - 4, h * 0.38)
    d.paint(ctx, d.darker(c, 0.1), 4)
    d.ellipse(ctx, w / 2, h * 0.42, w / 2 - 4, h * 0.38)
    d.paint(ctx, c, 4)
    d.gloss(ctx, w * 0.3, h * 0.25, w * 0.12, h * 0.04, 0.3)


@recipe("diner")
def diner(ctx, w, h, p):
    """A child on a tall chair, seen from the front, who sits behind the far
    side of the table: the head is at the top of the picture so the plate laid
    in front of the child (about 0.35 of the height below the top) sits under
    the chin, and the table hides the lap.  The chair's legs end about 0.7 of
    the way down (the floor behind the table)."""
    u = w / 220.0                      # drawn for 220 wide
    cx = w * 0.5
    head_y, head_r = 64 * u, 44 * u
    # chair: back behind the shoulders, seat, legs to the floor behind the table
    d.rrect(ctx, cx - 78 * u, 70 * u, 156 * u, 200 * u, 26 * u)
    d.paint(ctx, "wood", 4)
    d.rrect(ctx, cx - 62 * u, 86 * u, 124 * u, 150 * u, 18 * u)
    d.paint(ctx, d.lighter("wood", 0.25), 3)
    for x in (cx - 70 * u, cx + 56 * u):
        d.rrect(ctx, x, 250 * u, 14 * u, h * 0.72 - 250 * u, 5 * u)
        d.paint(ctx, d.darker("wood", 0.15), 3)
    d.rrect(ctx, cx - 80 * u, 244 * u, 160 * u, 26 * u, 10 * u)
    d.paint(ctx, "blue", 3)
    # body and arms reaching forward onto the table
    d.rrect(ctx, cx - 52 * u, 96 * u, 104 * u, 150 * u, 34 * u)
    d.paint(ctx, "orange", 4)
    for sx in (-1, 1):
        d.rrect(ctx, cx + sx * 54 * u - 14 * u, 112 * u, 28 * u, 96 * u, 14 * u)
        d.paint(ctx, d.darker("orange", 0.08), 3)
        d.ellipse(ctx, cx + sx * 54 * u, 212 * u, 15 * u, 15 * u)
        d.paint(ctx, "skin", 2)
    d.rrect(ctx, cx - 16 * u, 92 * u, 32 * u, 18 * u, 8 * u)
    d.paint(ctx, "skin", 2)
    # head
    d.ellipse(ctx, cx, head_y, head_r, head_r * 0.98)
    d.paint(ctx, "skin", 4)
    ctx.arc(cx, head_y - 4 * u, head_r * 1.02, math.pi * 1.02, math.pi * 1.98)
    d.stroke(ctx, "brown", 20 * u)
    d.ellipse(ctx, cx + 30 * u, head_y - 34 * u, 16 * u, 10 * u)
    d.paint(ctx, "brown", 2)
    d.eyes(ctx, cx + 4 * u, head_y, 15 * u)
    d.smile(ctx, cx + 4 * u, head_y + 20 * u, 18 * u)
    d.cheeks(ctx, cx + 4 * u, head_y + 14 * u, 50 * u, 7 * u)


@recipe("doll_pair")
def doll_pair(ctx, w, h, p):
    """The two wet dolls of the bedroom; which=1 is the bear at the back, 2 the doll in front."""
    if p.int("which", 1) == 1:
        draw_toy(ctx, "teddy", w * 0.75, h * 0.85, d.col("tan"))
    else:
        ctx.save()
        ctx.translate(w * 0.35, h * 0.25)
        draw_toy(ctx, "doll", w * 0.62, h * 0.75, d.col("pink"))
        ctx.restore()
    for k in range(3):
        x, y = w * (0.2 + 0.3 * k), h * (0.15 + 0.1 * (k % 2))
        ctx.move_to(x, y - 8)
        ctx.curve_to(x + 6, y, x + 5, y + 7, x, y + 7)
        ctx.curve_to(x - 5, y + 7, x - 6, y, x, y - 8)
        d.paint(ctx, "sky", 1.5)


# --- 3. Tools ----------------------------------------------------------------
@recipe("duster")
def duster(ctx, w, h, p):
    """Spider mop: a long stick with a fluffy round duster on top."""
    d.rrect(ctx, w * 0.46, h * 0.35, w * 0.08, h * 0.62, 4)
    d.paint(ctx, "wood", 3)
    rnd = random.Random(2)
    for k in range(16):
        a = 2 * math.pi * k / 16
        d.ellipse(ctx, w / 2 + math.cos(a) * w * 0.28, h * 0.22 + math.sin(a) * h * 0.15, w * 0.14, w * 0.14)
        d.paint(ctx, rnd.choice(["pink", "lilac", "sky", "yellow"]), 2)
    d.ellipse(ctx, w / 2, h * 0.22, w * 0.25, h * 0.13)
    d.paint(ctx, "pink", 2)


@recipe("shower_head")
def shower_head(ctx, w, h, p):
    """Hand shower: round head at the top-left, handle to the bottom-right."""
    hx, hy = w * 0.35, h * 0.32
    ctx.move_to(hx + w * 0.1, hy + h * 0.1)
    ctx.line_to(w * 0.85, h * 0.9)
    d.stroke(ctx, d.darker("grey", 0.5), w * 0.16)
    ctx.move_to(hx + w * 0.1, hy + h * 0.1)
    ctx.line_to(w * 0.85, h * 0.9)
    d.stroke(ctx, d.lighter("grey", 0.2), w * 0.11)
    d.ellipse(ctx, hx, hy, w * 0.3, w * 0.3)
    d.paint(ctx, "grey", 4)
    d.ellipse(ctx, hx, hy, w * 0.22, w * 0.22)
    d.paint(ctx, "white", 3, outline="grey")
    for k in range(7):
        a = 2 * math.pi * k / 7
        d.ellipse(ctx, hx + math.cos(a) * w * 0.12, hy + math.sin(a) * w * 0.12, 3, 3)
        d.flat(ctx, "sky")
    d.ellipse(ctx, hx, hy, 3, 3)
    d.flat(ctx, "sky")


@recipe("rub_hand")
def rub_hand(ctx, w, h, p):
    """A hand holding a sponge flat; foam=1 covers it in suds."""
    d.rrect(ctx, w * 0.15, h * 0.45, w * 0.7, h * 0.35, 18)
    d.paint(ctx, "yellow", 3)
    d.rrect(ctx, w * 0.25, h * 0.2, w * 0.5, h * 0.35, 20)
    d.paint(ctx, "skin", 3)
    for k in range(4):
        d.rrect(ctx, w * (0.22 + k * 0.14), h * 0.08, w * 0.12, h * 0.25, 8)
        d.paint(ctx, "skin", 2.5)
    d.rrect(ctx, w * 0.3, h * 0.78, w * 0.4, h * 0.2, 8)
    d.paint(ctx, "blue", 3)
    if p.flag("foam"):
        rnd = random.Random(5)
        for k in range(9):
            d.ellipse(ctx, w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.35, 0.8), w * 0.1, w * 0.1)
            d.paint(ctx, "white", 2, outline="sky")


@recipe("sink_tap")
def sink_tap(ctx, w, h, p):
    """Sink tap seen from the front: spout opening at (53, 75) px, knob at the top right."""
    d.rrect(ctx, w * 0.62, h * 0.35, w * 0.2, h * 0.62, 10)
    d.paint(ctx, "grey", 4)
    ctx.move_to(w * 0.72, h * 0.4)
    ctx.curve_to(w * 0.72, h * 0.05, w * 0.27, h * 0.05, w * 0.27, h * 0.38)
    d.stroke(ctx, d.darker("grey", 0.5), 26)
    ctx.move_to(w * 0.72, h * 0.4)
    ctx.curve_to(w * 0.72, h * 0.05, w * 0.27, h * 0.05, w * 0.27, h * 0.38)
    d.stroke(ctx, d.lighter("grey", 0.3), 18)
    d.ellipse(ctx, w * 0.27, h * 0.41, 12, 5)
    d.flat(ctx, "dark")
    on = p.flag("on")
    ctx.save()
    ctx.translate(w * 0.86, h * 0.16)
    ctx.rotate(0.6 if on else 0)
    d.rrect(ctx, -22, -8, 44, 16, 8)
    d.paint(ctx, "blue" if on else "red", 3)
    ctx.restore()
    d.ellipse(ctx, w * 0.86, h * 0.16, 10, 10)
    d.paint(ctx, "white", 2, outline="grey")


@recipe("tray")
def tray(ctx, w, h, p):
    """Cleaning caddy the tools stand in: back (the inside, with the carrying
    handle and a divider) or the front drawn over the tools (a wicker-like
    band, a label with bubbles and a sparkle)."""
    c = p.color("color", "teal")
    if p.word("part", "back") == "back":
        # carrying handle arching over the middle
        ctx.move_to(w * 0.28, h * 0.62)
        ctx.curve_to(w * 0.3, h * 0.04, w * 0.7, h * 0.04, w * 0.72, h * 0.62)
        d.stroke(ctx, d.darker(c, 0.45), 15)
        ctx.move_to(w * 0.28, h * 0.62)
        ctx.curve_to(w * 0.3, h * 0.04, w * 0.7, h * 0.04, w * 0.72, h * 0.62)
        d.stroke(ctx, d.lighter(c, 0.2), 9)
        d.rrect(ctx, 8, h * 0.3, w - 16, h * 0.62, 22)
        d.paint(ctx, d.darker(c, 0.3), 4)
        d.rrect(ctx, w * 0.48, h * 0.34, w * 0.04, h * 0.5, 4)
        d.flat(ctx, d.darker(c, 0.5), 0.8)
        return
    d.rrect(ctx, 4, h * 0.56, w - 8, h * 0.4, 20)
    d.paint(ctx, c, 4)
    for k in range(1, 10):
        x = 4 + k * (w - 8) / 10
        ctx.move_to(x, h * 0.6)
        ctx.line_to(x, h * 0.92)
    d.stroke(ctx, d.darker(c, 0.15), 2, 0.6)
    d.rrect(ctx, w * 0.3, h * 0.63, w * 0.4, h * 0.24, 10)
    d.paint(ctx, "white", 2, outline=d.darker(c, 0.3))
    for dx, dy, r in ((-0.08, 0.02, 0.06), (0.0, -0.03, 0.045), (0.07, 0.03, 0.055)):
        d.ellipse(ctx, w * (0.5 + dx), h * (0.75 + dy), h * r, h * r)
        d.paint(ctx, d.lighter("sky", 0.4), 1.5, outline="sky")
    d.sparkle(ctx, w * 0.64, h * 0.68, h * 0.05)


@recipe("web_spider")
def web_spider(ctx, w, h, p):
    sub("cobweb", ctx, w, h, corner="tl")
    ctx.save()
    ctx.translate(w * 0.45, h * 0.25)
    sub("spider", ctx, w * 0.4, h * 0.7)
    ctx.restore()


@recipe("shadow_blob")
def shadow_blob(ctx, w, h, p):
    d.shadow(ctx, w / 2, h / 2, w / 2, h / 2, 0.35)


# --- 4. Decoration sets ------------------------------------------------------
def _deco(ctx, cat, n, w, h):
    c = RAINBOW[(n - 1) % 10]
    if cat == 1:    # on the wall: frames, clocks, garlands, lights, shelves
        kinds = ["frame", "wall_clock", "garland", "star_light", "mirror", "frame", "garland", "wall_clock", "star_light", "mirror"]
        k = kinds[(n - 1) % 10]
        if k in ("wall_clock", "mirror"):
            ctx.save(); ctx.translate((w - h) / 2, 0); sub("decor", ctx, h, h, kind=k, color=c); ctx.restore()
        else:
            sub("decor", ctx, w, h, kind=k, color=c)
    elif cat == 2:  # on the floor: soft toys, plants, lamps, rocking horse
        kinds = ["teddy", "plant", "lamp", "bunny", "duck", "plant", "lamp", "dino", "robot", "teddy"]
        k = kinds[(n - 1) % 10]
        if k in ("plant", "lamp"):
            sub("decor", ctx, w, h, kind=k, color=c)
        else:
            ctx.save(); ctx.translate(0, h - w); draw_toy(ctx, k, w, w, d.col(c)); ctx.restore()
    elif cat == 3:  # on a table: lamps, vases, fish bowls, clocks
        kinds = ["lamp", "plant", "lamp", "plant", "lamp", "plant", "lamp", "plant", "lamp", "plant"]
        sub("decor", ctx, w, h, kind=kinds[(n - 1) % 10], color=c)
    elif cat == 4:  # a rug over the floor, in a full-frame picture
        rw, rh = w * 0.6, h * 0.3
        ctx.save(); ctx.translate(w / 2 - rw / 2, h * 0.66); sub("decor", ctx, rw, rh, kind="rug", color=c); ctx.restore()
    elif cat == 5:  # hung across the top: garlands and lights
        sub("decor", ctx, w, h, kind="garland" if n % 2 else "star_light", color=c)
    elif cat == 6:  # a frame round the toy shelf
        ctx.rectangle(0, 0, w, h)
        d.rrect(ctx, 24, 24, w - 48, h - 48, 30)
        ctx.set_fill_rule(1)
        d.paint(ctx, c, 4)
        ctx.set_fill_rule(0)
        for k in range(16):
            a = 2 * math.pi * k / 16
            x, y = w / 2 + math.cos(a) * (w / 2 - 12), h / 2 + math.sin(a) * (h / 2 - 12)
            x, y = max(12, min(w - 12, x)), max(12, min(h - 12, y))
            d.rounded_star(ctx, x, y, 11, 5)
            d.paint(ctx, "yellow", 2)


@recipe("deco_item")
def deco_item(ctx, w, h, p):
    cat, n = p.int("cat", 1), p.int("n", 1)
    if p.flag("thumb"):
        # shown=N: only the left N pixels are on screen (a list standing on
        # the right edge); the card is drawn there and the rest stays empty
        # (the whole canvas is still the thumbnail's tap box).
        w = min(w, p.num("shown", w))
        d.rrect(ctx, 4, 4, w - 8, h - 8, min(w, h) * 0.2)
        d.paint(ctx, "white", 3, outline=RAINBOW[(n - 1) % 10])
        iw, ih = w * 0.76, h * 0.76
        if cat == 4:
            ctx.save(); ctx.translate(w * 0.12, h * 0.3); sub("decor", ctx, iw, ih * 0.5, kind="rug", color=RAINBOW[(n - 1) % 10]); ctx.restore()
            return
        ctx.save(); ctx.translate(w * 0.12, h * 0.12); _deco(ctx, cat, n, iw, ih); ctx.restore()
        return
    band = p.num("band", 1.0)  # drawn in the top share of the canvas only
    _deco(ctx, cat, n, w, h * band)


@recipe("toy_pick")
def toy_pick(ctx, w, h, p):
    kinds = ["teddy", "car", "duck", "ball", "rocket", "dino", "bunny", "robot", "train"]
    n = p.int("n", 1)
    draw_toy(ctx, kinds[(n - 1) % 9], w, h, d.col(RAINBOW[(n + 2) % 10]))


@recipe("thumb_food")
def thumb_food(ctx, w, h, p):
    """A round category button showing a thing (food, toy or decoration).
    hidden_left=N: the left N pixels are past the screen's edge; the button
    is drawn smaller in the rest (its box stays the whole canvas)."""
    cut = p.num("hidden_left", 0)
    if cut:
        ctx.translate(cut, cut / 2)
        w, h = w - cut, h - cut
    sub("button", ctx, w, h, icon="play", color=p.word("color", "sky"), icon_scale=0.0)
    what = p.word("food", "plate")
    s = min(w, h)
    ctx.save()
    ctx.translate(w * 0.2, h * 0.2)
    iw = s * 0.6
    if what == "plate":
        sub("plate", ctx, iw, iw, rim="pink")
    elif what in ("teddy", "duck", "car"):
        draw_toy(ctx, what, iw, iw, d.col("orange"))
    elif what in ("lamp", "plant", "rug", "frame", "garland"):
        sub("decor", ctx, iw, iw, kind=what, color="pink")
    elif what in ("lollipop", "sprinkles"):
        sub("topping", ctx, iw, iw, kind=what, color="pink")
    elif what == "crown":
        draw_accessory(ctx, 1, 2, iw, iw)
    elif what == "holder":
        sub("candy_deco", ctx, iw, iw, cat=2, n=1)
    else:
        draw_food_on_plate(ctx, what, iw / 2, iw / 2, iw * 0.5)
    ctx.restore()


@recipe("swatch")
def swatch(ctx, w, h, p):
    """A folded tablecloth sample."""
    c = p.color("color", "pink")
    d.rrect(ctx, 8, 8, w - 16, h - 16, 16)
    d.paint(ctx, c, 3)
    for k in range(4):
        ctx.rectangle(8 + k * (w - 16) / 4, 8, (w - 16) / 8, h - 16)
    d.flat(ctx, "white", 0.4)
    d.rrect(ctx, 8, h * 0.6, w - 16, h * 0.3, 12)
    d.paint(ctx, d.darker(c, 0.1), 2)


@recipe("ghost_of")
def ghost_of(ctx, w, h, p):
    """A faint dashed outline showing where a thing goes."""
    ctx.push_group()
    if p.word("what", "glass") == "glass":
        sub("glass", ctx, w, h)
    else:
        sub("cutlery", ctx, w, h, kind="pair")
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.35)


# --- 5. Cotton-candy stall ---------------------------------------------------
def fruit_of(n):
    return CANDY_FRUITS[(n - 1) % 10], CANDY_COLORS[(n - 1) % 10]


@recipe("fruit_card")
def fruit_card(ctx, w, h, p):
    fruit, c = fruit_of(p.int("n", 1))
    d.rrect(ctx, 6, 6, w - 12, h - 12, 30)
    d.paint(ctx, d.lighter(c, 0.6), 4, outline=d.darker(c, 0.3))
    draw_fruit(ctx, fruit, w / 2, h * 0.42, w * 0.32)
    d.rrect(ctx, w * 0.15, h * 0.76, w * 0.7, h * 0.14, 16)
    d.paint(ctx, c, 3)
    d.text(ctx, fruit.capitalize(), w / 2, h * 0.83, h * 0.07, max_w=w * 0.62)


@recipe("candy_kind")
def candy_kind(ctx, w, h, p):
    """Five kinds of cotton candy: cloud, heart, star, double and rainbow; fruit= tints it."""
    n = p.int("n", 1)
    fruit = p.int("fruit", 0)
    c = d.col(CANDY_COLORS[(fruit - 1) % 10]) if fruit else d.col(["pink", "sky", "yellow", "lilac", "mint"][(n - 1) % 5])
    c = d.lighter(c, 0.35)
    if not p.flag("big"):
        d.rrect(ctx, 4, 4, w - 8, h - 8, 30)
        d.paint(ctx, "white", 3, outline="pink")
    s = min(w, h) * 0.3
    shape = ["cloud", "heart", "star", "cloud", "cloud"][(n - 1) % 5]
    draw_cotton_candy(ctx, w / 2, h * 0.42, s, c, stick=True, shape=shape)
    if n == 4:
        draw_cotton_candy(ctx, w / 2, h * 0.24, s * 0.7, d.lighter(c, 0.3), stick=False)
    if n == 5:
        for k, cc in enumerate(("pink", "yellow", "sky")):
            ctx.arc(w / 2, h * 0.4, s * (0.35 + 0.15 * k), math.pi * 1.1, math.pi * 1.9)
            d.stroke(ctx, cc, 5, 0.8)
    if fruit:
        draw_fruit(ctx, CANDY_FRUITS[(fruit - 1) % 10], w * 0.68, h * 0.2, s * 0.28)


@recipe("candy_deco")
def candy_deco(ctx, w, h, p):
    """Candy decorations: 1 treats beside it, 2 holders, 3 sprinkles on top, 4 toppers."""
    cat, n = p.int("cat", 1), p.int("n", 1)
    c = RAINBOW[(n - 1) % 10]
    if p.flag("thumb"):
        w = min(w, p.num("shown", w))  # as deco_item: only the left part is on screen
        d.rrect(ctx, 4, 4, w - 8, h - 8, min(w, h) * 0.2)
        d.paint(ctx, "white", 3, outline=c)
        ctx.save()
        ctx.translate(w * 0.15, h * 0.12)
        candy_deco(ctx, w * 0.7, h * 0.76, Params({"cat": cat, "n": n}, "thumb"))
        ctx.restore()
        return
    if cat == 1:
        kinds = ["lollipop", "lollipop", "candle", "gummy", "chocolate", "cherry", "lollipop", "gummy", "flower", "heart"]
        sub("topping", ctx, w, h, kind=kinds[(n - 1) % 10], color=c)
    elif cat == 2:
        stripe = RAINBOW[(n + 4) % 10]
        d.poly(ctx, [(w * 0.2, 6), (w * 0.8, 6), (w * 0.6, h - 6), (w * 0.4, h - 6)])
        d.paint(ctx, c, 3)
        for k in range(5):
            y = 10 + k * (h - 20) / 5
            ctx.rectangle(w * 0.25, y, w * 0.5, (h - 20) / 12)
            d.flat(ctx, stripe, 0.9)
        d.rrect(ctx, w * 0.1, 2, w * 0.8, 14, 7)
        d.paint(ctx, d.darker(c, 0.1), 2.5)
    elif cat == 3:
        rnd = random.Random(n)
        for k in range(22):
            x, y, a = rnd.uniform(0.12, 0.88) * w, rnd.uniform(0.2, 0.8) * h, rnd.uniform(0, math.pi)
            if n % 3 == 0:
                d.rounded_star(ctx, x, y, 7, 3.5)
                d.flat(ctx, rnd.choice(RAINBOW))
            elif n % 3 == 1:
                ctx.move_to(x - math.cos(a) * 7, y - math.sin(a) * 7)
                ctx.line_to(x + math.cos(a) * 7, y + math.sin(a) * 7)
                d.stroke(ctx, rnd.choice(RAINBOW), 4)
            else:
                d.ellipse(ctx, x, y, 4.5, 4.5)
                d.flat(ctx, rnd.choice(RAINBOW))
    else:
        kinds = ["star", "heart", "bow", "flower", "cherry", "star", "heart", "bow", "flower", "sticker"]
        ctx.save()
        ctx.translate(w / 2 - h / 2, 0)
        sub("topping", ctx, h, h, kind=kinds[(n - 1) % 10], color=c)
        ctx.restore()


@recipe("fruit_jar")
def fruit_jar(ctx, w, h, p):
    """A glass jar of chopped fruit that is tipped into the machine."""
    fruit, c = fruit_of(p.int("n", 1))
    d.rrect(ctx, w * 0.12, h * 0.2, w * 0.76, h * 0.76, 30)
    d.paint(ctx, d.lighter("sky", 0.7), 4, alpha=0.7, outline="sky")
    rnd = random.Random(p.int("n", 1))
    for k in range(10):
        x, y = w * rnd.uniform(0.25, 0.75), h * rnd.uniform(0.5, 0.88)
        d.blob(ctx, x, y, w * 0.08, w * 0.07, seed=k, wobble=0.2, n=6)
        d.paint(ctx, c, 2)
    draw_fruit(ctx, fruit, w / 2, h * 0.42, w * 0.17)
    d.gloss(ctx, w * 0.25, h * 0.45, w * 0.04, h * 0.15, 0.6)


@recipe("jar_lid")
def jar_lid(ctx, w, h, p):
    d.rrect(ctx, w * 0.08, h * 0.25, w * 0.84, h * 0.6, 16)
    d.paint(ctx, "red", 4)
    for k in range(6):
        d.ellipse(ctx, w * (0.18 + k * 0.13), h * 0.55, 6, 6)
        d.flat(ctx, "white")


@recipe("fruit_in_bowl")
def fruit_in_bowl(ctx, w, h, p):
    fruit, c = fruit_of(p.int("n", 1))
    rnd = random.Random(p.int("n", 1) + 40)
    d.ellipse(ctx, w / 2, h * 0.55, w * 0.45, h * 0.35)
    d.paint(ctx, d.lighter(c, 0.4), 2, alpha=0.9)
    for k in range(14):
        x, y = w * rnd.uniform(0.15, 0.85), h * rnd.uniform(0.35, 0.75)
        d.blob(ctx, x, y, w * 0.05, h * 0.11, seed=k, wobble=0.2, n=6)
        d.paint(ctx, c, 1.5)


@recipe("floss_machine")
def floss_machine(ctx, w, h, p):
    """The candy machine: wide bowl on top (px y 60..190), body with the switch at (215, 317)."""
    k = p.int("step", 0)
    d.rrect(ctx, w * 0.2, h * 0.45, w * 0.6, h * 0.5, 30)
    d.paint(ctx, "pink", 5)
    d.rrect(ctx, w * 0.28, h * 0.88, w * 0.44, h * 0.1, 10)
    d.paint(ctx, d.darker("pink", 0.2), 4)
    d.ellipse(ctx, 215, 317, 22, 22)
    d.paint(ctx, "red" if k == 0 else "lime", 4)
    d.text(ctx, "ON", 215, 317, 14, outline=None)
    d.text(ctx, "CANDY", w / 2, h * 0.62, h * 0.07, fill="white")
    # bowl
    ctx.move_to(w * 0.14, 70)
    ctx.curve_to(w * 0.16, 200, w * 0.84, 200, w * 0.86, 70)
    ctx.close_path()
    d.paint(ctx, "white", 5, outline="grey", alpha=0.85)
    d.ellipse(ctx, w / 2, 70, w * 0.36, 22)
    d.paint(ctx, d.lighter("sky", 0.7), 4, outline="grey")
    d.rrect(ctx, w * 0.46, 150, w * 0.08, h * 0.45 - 150 + 10, 6)
    d.paint(ctx, "grey", 3)
    # spinning marks change frame by frame
    for j in range(3):
        a = k * 0.9 + j * 2.1
        x = w / 2 + math.cos(a) * w * 0.25
        ctx.arc(x, 120 + math.sin(a) * 14, 10, 0, 2 * math.pi)
        d.stroke(ctx, "pink", 4, 0.7)
    for j in range(4):
        d.ellipse(ctx, w * (0.3 + j * 0.13), h * 0.8, 7, 7)
        d.flat(ctx, ["yellow", "sky", "lime", "white"][(j + k) % 4])


@recipe("stick")
def stick(ctx, w, h, p):
    d.rrect(ctx, w * 0.3, 4, w * 0.4, h - 8, w * 0.2)
    d.paint(ctx, "cream", 3, outline="tan")
    for k in range(6):
        ctx.move_to(w * 0.3, 20 + k * (h - 40) / 6)
        ctx.line_to(w * 0.7, 30 + k * (h - 40) / 6)
        d.stroke(ctx, "pink", 3)


@recipe("candy_stand")
def candy_stand(ctx, w, h, p):
    """Display stand: back (a round sign) or front (the base), foot at the bottom."""
    if p.word("part", "back") == "back":
        d.ellipse(ctx, w / 2, h * 0.45, w * 0.45, h * 0.42)
        d.paint(ctx, "lilac", 4)
        for k in range(12):
            a = 2 * math.pi * k / 12
            d.rounded_star(ctx, w / 2 + math.cos(a) * w * 0.38, h * 0.45 + math.sin(a) * h * 0.35, 8, 4)
            d.flat(ctx, "white", 0.8)
        return
    d.rrect(ctx, w * 0.15, h * 0.8, w * 0.7, h * 0.18, 14)
    d.paint(ctx, "purple", 4)
    d.rrect(ctx, w * 0.25, h * 0.75, w * 0.5, h * 0.08, 6)
    d.paint(ctx, "pink", 3)


@recipe("candy_bag")
def candy_bag(ctx, w, h, p):
    """Paper bag: back (inside) or front (with the shop's heart); opening at the top."""
    if p.word("part", "back") == "back":
        d.rrect(ctx, w * 0.15, h * 0.1, w * 0.7, h * 0.3, 10)
        d.paint(ctx, d.darker("tan", 0.3), 4)
        return
    d.poly(ctx, [(w * 0.12, h * 0.28), (w * 0.88, h * 0.28), (w * 0.94, h - 6), (w * 0.06, h - 6)])
    d.paint(ctx, "tan", 4)
    d.heart(ctx, w / 2, h * 0.6, w * 0.14)
    d.paint(ctx, "pink", 3)
    ctx.move_to(w * 0.12, h * 0.28)
    for k in range(10):
        ctx.line_to(w * (0.12 + (k + 0.5) * 0.076), h * (0.31 if k % 2 == 0 else 0.28))
    d.stroke(ctx, d.darker("tan", 0.3), 3)


@recipe("gift_box")
def gift_box(ctx, w, h, p):
    d.rrect(ctx, w * 0.08, h * 0.3, w * 0.84, h * 0.66, 12)
    d.paint(ctx, "sky", 4)
    d.rrect(ctx, w * 0.03, h * 0.2, w * 0.94, h * 0.16, 8)
    d.paint(ctx, d.lighter("sky", 0.2), 4)
    ctx.rectangle(w * 0.45, h * 0.2, w * 0.1, h * 0.76)
    d.flat(ctx, "pink")
    sub("topping", ctx, w, h * 0.4, kind="bow", color="pink")


@recipe("candy_pack")
def candy_pack(ctx, w, h, p):
    """A clear wrapper tied with a ribbon, over the candy."""
    d.ellipse(ctx, w / 2, h * 0.42, w * 0.46, h * 0.4)
    d.paint(ctx, "white", 3, outline="sky", alpha=0.35)
    d.gloss(ctx, w * 0.3, h * 0.25, w * 0.08, h * 0.15, 0.5)
    ctx.move_to(w * 0.4, h * 0.85)
    ctx.line_to(w * 0.6, h * 0.85)
    d.stroke(ctx, "pink", 8)
    ctx.save()
    ctx.translate(w * 0.35, h * 0.78)
    sub("topping", ctx, w * 0.3, h * 0.15, kind="bow", color="pink")
    ctx.restore()


@recipe("stall_counter")
def stall_counter(ctx, w, h, p):
    """The stall's front counter, drawn over the play area's lower edge."""
    y0 = h * 0.8
    d.rrect(ctx, -10, y0, w + 20, h - y0 + 10, 18)
    d.paint(ctx, "pink", 5)
    for k in range(0, int(w), 90):
        ctx.rectangle(k, y0 + 14, 45, h - y0)
    d.flat(ctx, "white", 0.35)
    d.rrect(ctx, -10, y0 - 12, w + 20, 26, 12)
    d.paint(ctx, "wood", 4)


@recipe("food_layer")
def food_layer(ctx, w, h, p):
    """A layer of food on the plate's canvas: main dish in the middle (side=0),
    a side at the upper right (side=1), a garnish at the lower left (side=2)."""
    food = p.word("food", "pasta")
    side = p.int("side", 0)
    s = min(w, h)
    if side == 0:
        draw_food_on_plate(ctx, food, w / 2, h / 2, s * 0.4)
    elif side == 1:
        draw_food_on_plate(ctx, food, w * 0.68, h * 0.32, s * 0.2)
    else:
        draw_food_on_plate(ctx, food, w * 0.32, h * 0.7, s * 0.16)
