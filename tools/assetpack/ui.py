"""Interface pictures: round buttons and their icons, panels, popups, slots,
hint marks, signboards, titles and plain sheets.

Sections:
  1. Icons          gear, door, speakers, play, home, share, star, arrows, tick ...
  2. Buttons        round icon buttons, pill buttons with a word
  3. Panels         side panels, popups, tool slots, shelves
  4. Hints          round indicator, arrow, hand, progress cones
  5. Signs          level boards, game title, loading sign
  6. Sheets         black strip, translucent sheet, invisible contact point
"""
import math

import cairo

from . import draw as d
from .recipes import recipe


# --- 1. Icons ----------------------------------------------------------------
def icon(ctx, kind, cx, cy, s, color="white"):
    """An icon of half-size s centred at (cx, cy), white with a dark rim."""
    c = d.col(color)
    lw = max(2.0, s * 0.12)
    if kind == "gear":
        teeth = 8
        pts = []
        for i in range(teeth * 4):
            a = 2 * math.pi * i / (teeth * 4)
            r = s * (0.95 if (i % 4) in (0, 1) else 0.72)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        d.poly(ctx, pts)
        d.ellipse(ctx, cx, cy, s * 0.3, s * 0.3)
        ctx.set_fill_rule(1)
        d.paint(ctx, c, lw * 0.6)
        ctx.set_fill_rule(0)
    elif kind == "door":
        d.rrect(ctx, cx - s * 0.55, cy - s * 0.9, s * 1.1, s * 1.8, s * 0.2)
        d.paint(ctx, c, lw * 0.6)
        d.rrect(ctx, cx - s * 0.4, cy - s * 0.75, s * 0.8, s * 1.5, s * 0.12)
        d.paint(ctx, "wood", lw * 0.5)
        d.ellipse(ctx, cx + s * 0.22, cy + s * 0.05, s * 0.1, s * 0.1)
        d.flat(ctx, "gold")
        # arrow walking out
        ctx.move_to(cx - s * 0.1, cy)
        ctx.line_to(cx + s * 1.0, cy)
        d.stroke(ctx, "dark", lw * 1.6)
        ctx.move_to(cx - s * 0.1, cy)
        ctx.line_to(cx + s * 1.0, cy)
        d.stroke(ctx, "yellow", lw * 0.8)
    elif kind in ("speaker_on", "speaker_off"):
        d.poly(ctx, [(cx - s * 0.85, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.3), (cx + s * 0.05, cy - s * 0.75),
                     (cx + s * 0.05, cy + s * 0.75), (cx - s * 0.45, cy + s * 0.3), (cx - s * 0.85, cy + s * 0.3)])
        d.paint(ctx, c, lw * 0.6)
        if kind == "speaker_on":
            for r in (0.45, 0.8):
                ctx.arc(cx + s * 0.1, cy, s * r, -0.8, 0.8)
                d.stroke(ctx, c, lw)
        else:
            for a, b in (((0.3, -0.45), (0.95, 0.45)), ((0.3, 0.45), (0.95, -0.45))):
                ctx.move_to(cx + a[0] * s, cy + a[1] * s)
                ctx.line_to(cx + b[0] * s, cy + b[1] * s)
                d.stroke(ctx, "red", lw * 1.3)
    elif kind == "play":
        d.smooth_closed(ctx, [(cx - s * 0.45, cy - s * 0.8), (cx + s * 0.85, cy), (cx - s * 0.45, cy + s * 0.8)])
        d.paint(ctx, c, lw * 0.7)
    elif kind == "home":
        d.poly(ctx, [(cx, cy - s * 0.9), (cx + s * 0.9, cy - s * 0.05), (cx + s * 0.65, cy - s * 0.05),
                     (cx + s * 0.65, cy + s * 0.8), (cx - s * 0.65, cy + s * 0.8), (cx - s * 0.65, cy - s * 0.05),
                     (cx - s * 0.9, cy - s * 0.05)])
        d.paint(ctx, c, lw * 0.6)
        d.rrect(ctx, cx - s * 0.2, cy + s * 0.25, s * 0.4, s * 0.55, s * 0.1)
        d.paint(ctx, "wood", lw * 0.4)
    elif kind == "share":
        pts = [(cx + s * 0.55, cy - s * 0.6), (cx - s * 0.55, cy), (cx + s * 0.55, cy + s * 0.6)]
        ctx.move_to(*pts[0]); ctx.line_to(*pts[1]); ctx.line_to(*pts[2])
        d.stroke(ctx, c, lw * 1.1)
        for p in pts:
            d.ellipse(ctx, p[0], p[1], s * 0.3, s * 0.3)
            d.paint(ctx, c, lw * 0.5)
    elif kind == "star":
        d.rounded_star(ctx, cx, cy + s * 0.05, s * 0.95, s * 0.45)
        d.paint(ctx, "yellow" if color == "white" else c, lw * 0.6)
    elif kind in ("next", "up", "down", "left"):
        rot = {"next": 0, "down": math.pi / 2, "left": math.pi, "up": -math.pi / 2}[kind]
        ctx.save(); ctx.translate(cx, cy); ctx.rotate(rot)
        d.poly(ctx, [(-s * 0.75, -s * 0.3), (s * 0.05, -s * 0.3), (s * 0.05, -s * 0.75), (s * 0.85, 0),
                     (s * 0.05, s * 0.75), (s * 0.05, s * 0.3), (-s * 0.75, s * 0.3)])
        d.paint(ctx, c, lw * 0.6)
        ctx.restore()
    elif kind == "tick":
        ctx.move_to(cx - s * 0.65, cy + s * 0.05)
        ctx.line_to(cx - s * 0.15, cy + s * 0.55)
        ctx.line_to(cx + s * 0.75, cy - s * 0.55)
        d.stroke(ctx, "dark", lw * 2.6)
        ctx.move_to(cx - s * 0.65, cy + s * 0.05)
        ctx.line_to(cx - s * 0.15, cy + s * 0.55)
        ctx.line_to(cx + s * 0.75, cy - s * 0.55)
        d.stroke(ctx, c, lw * 1.6)
    elif kind == "shield":
        ctx.move_to(cx, cy - s * 0.9)
        ctx.curve_to(cx + s * 0.5, cy - s * 0.6, cx + s * 0.8, cy - s * 0.65, cx + s * 0.8, cy - s * 0.6)
        ctx.curve_to(cx + s * 0.8, cy + s * 0.2, cx + s * 0.4, cy + s * 0.7, cx, cy + s * 0.95)
        ctx.curve_to(cx - s * 0.4, cy + s * 0.7, cx - s * 0.8, cy + s * 0.2, cx - s * 0.8, cy - s * 0.6)
        ctx.curve_to(cx - s * 0.8, cy - s * 0.65, cx - s * 0.5, cy - s * 0.6, cx, cy - s * 0.9)
        ctx.close_path()
        d.paint(ctx, c, lw * 0.6)
        icon(ctx, "tick", cx, cy, s * 0.45, "green")
    elif kind == "grid":
        for i in range(2):
            for j in range(2):
                d.rrect(ctx, cx - s * 0.8 + i * s * 0.9, cy - s * 0.8 + j * s * 0.9, s * 0.7, s * 0.7, s * 0.18)
                d.paint(ctx, ["yellow", "pink", "lime", "sky"][i * 2 + j], lw * 0.5)
    else:
        raise ValueError(f"unknown icon '{kind}'")


# --- 2. Buttons --------------------------------------------------------------
@recipe("button")
def button(ctx, w, h, p):
    """Round button: coloured disc, glossy top, icon in the middle."""
    r = min(w, h) / 2 - 3
    cx, cy = w / 2, h / 2
    d.ellipse(ctx, cx, cy + r * 0.06, r, r * 0.98)
    d.flat(ctx, d.darker(p.color("color", "sky"), 0.5))
    d.ellipse(ctx, cx, cy - r * 0.02, r * 0.96, r * 0.93)
    d.paint(ctx, p.color("color", "sky"), d.line_width(w, h))
    d.ellipse(ctx, cx, cy - r * 0.02, r * 0.8, r * 0.77)
    d.paint(ctx, d.lighter(p.color("color", "sky"), 0.15), 0)
    d.gloss(ctx, cx - r * 0.25, cy - r * 0.5, r * 0.4, r * 0.18, 0.4)
    if p.flag("dots"):
        for i in range(12):
            a = 2 * math.pi * i / 12
            d.ellipse(ctx, cx + math.cos(a) * r * 0.88, cy + math.sin(a) * r * 0.86, r * 0.04, r * 0.04)
            d.flat(ctx, "white", 0.8)
    icon(ctx, p.word("icon", "play"), cx, cy, r * p.num("icon_scale", 0.55), p.word("icon_color", "white"))


@recipe("pill_button")
def pill_button(ctx, w, h, p):
    """Rounded pill with an icon on the left and a word."""
    c = p.color("color", "green")
    d.rrect(ctx, 3, 6, w - 6, h - 9, (h - 9) / 2)
    d.flat(ctx, d.darker(c, 0.5))
    d.rrect(ctx, 3, 3, w - 6, h - 9, (h - 9) / 2)
    d.paint(ctx, c, d.line_width(w, h))
    d.gloss(ctx, w * 0.4, h * 0.25, w * 0.3, h * 0.1, 0.35)
    ic = p.word("icon", "")
    tx = w / 2
    if ic:
        icon(ctx, ic, h * 0.55, h / 2 - 2, h * 0.28, p.word("icon_color", "white"))
        tx = w / 2 + h * 0.25
    d.text(ctx, p.word("label", "OK").replace("_", " "), tx, h / 2 - 2, h * 0.36,
           max_w=w - (h * 1.2 if ic else h * 0.6))


# --- 3. Panels ---------------------------------------------------------------
def cut_notch(ctx, p, rim):
    """notch=X,Y,R: a round seat sunk into the board's corner (in picture
    pixels) where a button of the level sits over that corner, so the button
    sits in it instead of on top of the corner, and the seat looks meant
    while the button is hidden."""
    notch = p.get("notch")
    if not notch:
        return
    x, y, r = notch
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_ATOP)  # only where the board is
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*d.darker(rim, 0.25))
    ctx.fill()
    ctx.arc(x, y, r - 8, 0, 2 * math.pi)
    ctx.set_source_rgb(*d.darker(rim, 0.4))
    ctx.fill()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    d.stroke(ctx, d.lighter(rim, 0.3), 4)
    ctx.restore()


@recipe("panel")
def panel(ctx, w, h, p):
    """A rounded board, e.g. the tool panel down the left side."""
    c = p.color("color", "sky")
    r = p.num("radius", min(w, h) * 0.18)
    d.rrect(ctx, 4, 8, w - 8, h - 12, r)
    d.flat(ctx, d.darker(c, 0.5), 0.6)
    d.rrect(ctx, 4, 4, w - 8, h - 12, r)
    d.paint(ctx, c, d.line_width(w, h) + 1)
    m = p.num("inset", 12)
    d.rrect(ctx, 4 + m, 4 + m, w - 8 - 2 * m, h - 12 - 2 * m, max(2, r - m))
    d.paint(ctx, p.color("inner", d.lighter(c, 0.55)), 2, outline=d.lighter(c, 0.1))
    # little studs for a toy-like feel
    for x, y in ((4 + m / 2, 4 + m / 2), (w - 4 - m / 2, 4 + m / 2), (4 + m / 2, h - 8 - m / 2), (w - 4 - m / 2, h - 8 - m / 2)):
        d.ellipse(ctx, x, y, m * 0.22, m * 0.22)
        d.flat(ctx, "white", 0.8)
    title = p.word("title", "")
    if title:
        th = min(70, h * 0.14) - 3
        d.rrect(ctx, w * 0.2, 3, w * 0.6, th, 18)
        d.paint(ctx, p.color("title_color", "pink"), 3)
        d.text(ctx, title.replace("_", " "), w / 2, 3 + th / 2, min(40, h * 0.08), max_w=w * 0.55)
    cut_notch(ctx, p, c)


@recipe("slot")
def slot(ctx, w, h, p):
    """A tool box: soft rounded square the tool icon sits in."""
    c = p.color("color", "white")
    d.rrect(ctx, 3, 3, w - 6, h - 6, min(w, h) * 0.24)
    d.paint(ctx, c, d.line_width(w, h), outline=d.darker(p.color("rim", "sky"), 0.2))
    d.rrect(ctx, 10, 10, w - 20, h - 20, min(w, h) * 0.18)
    d.paint(ctx, d.lighter(p.color("rim", "sky"), 0.75), 0)
    d.gloss(ctx, w * 0.35, h * 0.2, w * 0.22, h * 0.07, 0.6)


@recipe("popup")
def popup(ctx, w, h, p):
    """A big friendly popup board with a ribbon title.  board=N: the board is
    N tall in the middle of a taller canvas and the ribbon stands above it,
    clear of what the level puts on the board."""
    c = p.color("color", "cream")
    rim = p.color("rim", "orange")
    full_h = h
    board = min(h, p.num("board", h))
    ctx.save()
    ctx.translate(0, (full_h - board) / 2)
    h = board
    d.rrect(ctx, 6, 14, w - 12, h - 20, 40)
    d.flat(ctx, "dark", 0.25)
    d.rrect(ctx, 6, 6, w - 12, h - 20, 40)
    d.paint(ctx, rim, 5)
    d.rrect(ctx, 24, 24, w - 48, h - 56, 28)
    d.paint(ctx, c, 3)
    for i in range(int(w // 60)):
        d.ellipse(ctx, 40 + i * 60, h - 22, 6, 6)
        d.flat(ctx, "white", 0.7)
    title = p.word("title", "")
    if title:
        ctx.save()
        ctx.translate(0, -(full_h - board) / 2)
        tw = min(w * 0.7, 60 + 28 * len(title))
        d.rrect(ctx, (w - tw) / 2, 3, tw, 60, 30)
        d.paint(ctx, p.color("title_color", "pink"), 4)
        d.text(ctx, title.replace("_", " "), w / 2, 33, 34, max_w=tw - 30)
        ctx.restore()
    msg = p.word("message", "")
    if msg:
        for k, line in enumerate(msg.split("|")):
            d.text(ctx, line.replace("_", " "), w / 2, h * 0.36 + k * h * 0.14, min(44, h * 0.1), fill="dark", outline=None, max_w=w * 0.8)
    if p.flag("stars"):
        for k in range(5):
            d.rounded_star(ctx, w / 2 + (k - 2) * 70, h * 0.62, 30, 14)
            d.paint(ctx, "yellow", 3)
    ctx.restore()
    cut_notch(ctx, p, rim)


@recipe("shelf")
def shelf(ctx, w, h, p):
    """A wooden plank or table top seen from the front."""
    c = p.color("color", "wood")
    top = p.num("top", 0.35)
    d.rrect(ctx, 4, 4, w - 8, h * top, 12)
    d.paint(ctx, d.lighter(c, 0.2), 3)
    d.rrect(ctx, 4, h * top - 2, w - 8, h * (1 - top) - 8, 10)
    d.paint(ctx, c, 3)
    legs = p.int("legs", 0)
    for k in range(legs):
        x = 20 + k * (w - 60) / max(1, legs - 1)
        d.rrect(ctx, x, h * 0.6, 20, h * 0.4 - 4, 6)
        d.paint(ctx, d.darker(c, 0.15), 3)


# --- 4. Hints ----------------------------------------------------------------
@recipe("ring")
def ring(ctx, w, h, p):
    """Round hint mark: a dashed, glowing ring that spins."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 4
    c = p.color("color", "yellow")
    ctx.arc(cx, cy, r * 0.82, 0, 2 * math.pi)
    d.stroke(ctx, "white", r * 0.22, 0.6)
    for i in range(10):
        a = 2 * math.pi * i / 10
        ctx.arc(cx, cy, r * 0.82, a, a + 2 * math.pi / 10 * 0.6)
        d.stroke(ctx, d.darker(c, 0.4), r * 0.17)
        ctx.arc(cx, cy, r * 0.82, a, a + 2 * math.pi / 10 * 0.6)
        d.stroke(ctx, c, r * 0.1)
    for i in range(4):
        a = math.pi / 4 + i * math.pi / 2
        d.sparkle(ctx, cx + math.cos(a) * r * 0.82, cy + math.sin(a) * r * 0.82, r * 0.2, "white", 1.0)


@recipe("arrow_hint")
def arrow_hint(ctx, w, h, p):
    """Fat arrow pointing up (the game flips or turns it to point down)."""
    c = p.color("color", "orange")
    pts = [(w / 2, 4), (w - 4, h * 0.48), (w * 0.7, h * 0.48), (w * 0.7, h - 6), (w * 0.3, h - 6), (w * 0.3, h * 0.48), (4, h * 0.48)]
    d.smooth_closed(ctx, pts) if p.flag("soft") else d.poly(ctx, pts)
    d.paint(ctx, c, d.line_width(w, h) + 1)
    d.gloss(ctx, w * 0.42, h * 0.33, w * 0.12, h * 0.06, 0.55)


@recipe("hand")
def hand(ctx, w, h, p):
    """Pointing hand of the gesture hints; the fingertip is at the top-left."""
    s = min(w, h)
    ctx.save()
    ctx.translate(w * 0.55, h * 0.5)
    ctx.rotate(-0.35)
    # sleeve (short, so the turned hand keeps inside the picture)
    d.rrect(ctx, -s * 0.25, s * 0.22, s * 0.5, s * 0.2, s * 0.08)
    d.paint(ctx, "blue", 3)
    # palm and fist
    d.rrect(ctx, -s * 0.27, -s * 0.2, s * 0.54, s * 0.47, s * 0.18)
    d.paint(ctx, "skin", 3)
    # index finger
    d.rrect(ctx, -s * 0.22, -s * 0.55, s * 0.16, s * 0.45, s * 0.08)
    d.paint(ctx, "skin", 3)
    for k in range(3):
        d.rrect(ctx, -s * 0.04 + k * s * 0.1, -s * 0.26, s * 0.11, s * 0.2, s * 0.05)
        d.paint(ctx, "skin", 2.5)
    d.ellipse(ctx, -s * 0.14, -s * 0.49, s * 0.05, s * 0.04)
    d.flat(ctx, "white", 0.6)
    ctx.restore()


@recipe("cone")
def cone(ctx, w, h, p):
    """Traffic-cone-like loading cone: solid fill (black), white fill, or soft shadow."""
    kind = p.word("kind", "black")
    # The cone stands above the picture's bottom 34 rows: the loading sign
    # below it (its top 40 points under the sign's centre) would hide its foot.
    h -= 34
    if kind == "shadow":
        d.shadow(ctx, w / 2, h * 0.9, w * 0.5, h * 0.09, 0.45)
        d.poly(ctx, [(w * 0.5, 10), (w * 0.86, h * 0.9), (w * 0.14, h * 0.9)])
        ctx.set_source_rgba(0, 0, 0, 0.12)
        ctx.fill()
        return
    fill = {"black": "dark", "white": "white"}[kind]
    # One point at the tip: through two the curve swung up past the top edge.
    outline = [(w * 0.5, 12), (w * 0.85, h * 0.88), (w * 0.92, h * 0.88),
               (w * 0.92, h - 4), (w * 0.08, h - 4), (w * 0.08, h * 0.88), (w * 0.15, h * 0.88)]
    d.smooth_closed(ctx, outline)
    d.paint(ctx, fill, 3, outline="dark")
    ctx.save()
    d.smooth_closed(ctx, outline)
    ctx.clip()  # the stripes go round the cone, not past its sides
    for k, y in enumerate((0.35, 0.62)):
        ctx.rectangle(0, h * y, w, h * 0.09)
        ctx.set_source_rgba(*d.col("orange" if kind == "white" else "yellow"), 0.9)
        ctx.fill()
    ctx.restore()
    d.smooth_closed(ctx, outline)
    d.stroke(ctx, "dark", 3)


# --- 5. Signs ----------------------------------------------------------------
@recipe("signboard")
def signboard(ctx, w, h, p):
    """Wooden board on a post with the level number; anchored at the post foot."""
    c = p.color("color", "wood")
    d.rrect(ctx, w / 2 - w * 0.07, h * 0.45, w * 0.14, h * 0.55 - 3, 6)
    d.paint(ctx, d.darker("wood", 0.15), 3)
    d.rrect(ctx, 4, 4, w - 8, h * 0.58, 22)
    d.paint(ctx, c, 4)
    d.rrect(ctx, 14, 14, w - 28, h * 0.58 - 20, 16)
    d.paint(ctx, p.color("face", "yellow"), 3)
    d.text(ctx, str(p.get("number", 1)), w / 2, 4 + h * 0.29, h * 0.3, fill="white", outline="dark", lw=6)
    for x in (18, w - 18):
        d.ellipse(ctx, x, h * 0.09, 4, 4)
        d.flat(ctx, "brown")
    # grass tuft at the foot
    for k in range(5):
        x = w / 2 + (k - 2) * w * 0.1
        ctx.move_to(x - 6, h - 2)
        ctx.curve_to(x - 4, h - 18, x, h - 22, x + 2, h - 28)
        ctx.curve_to(x + 2, h - 18, x + 4, h - 8, x + 6, h - 2)
        ctx.close_path()
        d.flat(ctx, "green")


@recipe("board_mark")
def board_mark(ctx, w, h, p):
    """The reward a finished level's signboard wears: a gold star on a
    rosette with two ribbon tails."""
    cx, cy, r = w / 2, h * 0.42, min(w, h) * 0.34
    for sx in (-1, 1):
        d.poly(ctx, [(cx + sx * r * 0.15, cy), (cx + sx * r * 0.95, h - 4), (cx + sx * r * 0.55, h - 10),
                     (cx + sx * r * 0.25, h - 3)])
        d.paint(ctx, "red" if sx < 0 else "pink", 2)
    for k in range(12):
        a = 2 * math.pi * k / 12
        d.ellipse(ctx, cx + math.cos(a) * r * 0.82, cy + math.sin(a) * r * 0.82, r * 0.32, r * 0.32)
        d.flat(ctx, "red")
    d.ellipse(ctx, cx, cy, r * 0.9, r * 0.9)
    d.paint(ctx, "red", 3)
    d.rounded_star(ctx, cx, cy, r * 0.78, r * 0.36)
    d.paint(ctx, "gold", 2, outline=d.darker("gold", 0.35))
    d.gloss(ctx, cx - r * 0.2, cy - r * 0.35, r * 0.2, r * 0.08, 0.7)


@recipe("title")
def title(ctx, w, h, p):
    """Big bubbly game title in two lines over a cloud."""
    d.blob(ctx, w / 2, h * 0.52, w * 0.47, h * 0.44, seed=4, wobble=0.07, n=14)
    d.paint(ctx, "white", 5, outline="sky")
    lines = p.word("text", "Tidy|Home").split("|")
    colors = ["pink", "sky", "yellow", "lime", "orange", "purple"]
    for li, line in enumerate(lines):
        size = h * (0.34 if len(lines) > 1 else 0.5)
        y = h * (0.33 + li * 0.38) if len(lines) > 1 else h / 2
        # each letter its own colour, drawn one by one
        ctx.select_font_face(d.FONT_FACE, 0, 1)
        ctx.set_font_size(size)
        total = ctx.text_extents(line).x_advance
        x = w / 2 - total / 2
        for k, ch in enumerate(line):
            adv = ctx.text_extents(ch).x_advance
            d.text(ctx, ch, x + adv / 2, y + (4 if k % 2 else -4), size, fill=colors[(k + li * 3) % len(colors)], lw=size / 6)
            ctx.set_font_size(size)
            x += adv
    for k, (x, y) in enumerate(((0.08, 0.2), (0.93, 0.25), (0.9, 0.85), (0.1, 0.82))):
        d.sparkle(ctx, w * x, h * y, h * 0.08, "yellow", 1)


@recipe("label_sign")
def label_sign(ctx, w, h, p):
    """A rounded sign with a word (the 'loading' sign, shop labels ...)."""
    c = p.color("color", "pink")
    d.rrect(ctx, 4, 4, w - 8, h - 8, (h - 8) * 0.45)
    d.paint(ctx, c, d.line_width(w, h) + 1)
    txt = p.word("text", "").replace("_", " ")
    dots = p.int("dots", -1)
    if dots >= 0:
        txt = txt + "." * dots + " " * (3 - dots)
    d.text(ctx, txt, w / 2, h / 2, h * 0.42, max_w=w - h * 0.6)


# --- 6. Sheets ---------------------------------------------------------------
@recipe("solid")
def solid(ctx, w, h, p):
    """A plain sheet of one colour and opacity (black strip, translucent shade)."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source_rgba(*p.color("color", "black"), p.num("alpha", 1.0))
    ctx.fill()


@recipe("empty")
def empty(ctx, w, h, p):
    """Fully transparent: an invisible contact area."""
    pass
