"""The contact sheet: every picture of the pack as a labelled thumbnail."""
import math
import os

import cairo

CELL_W, CELL_H, THUMB_H, COLS = 200, 178, 140, 24


def _checker(ctx, x, y, w, h, s=10):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.93, 0.93, 0.95)
    ctx.fill()
    ctx.set_source_rgb(0.84, 0.84, 0.88)
    for i in range(int(w // s) + 1):
        for j in range(int(h // s) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * s, y + j * s, min(s, w - i * s), min(s, h - j * s))
    ctx.fill()


def build(entries, pack_dir, out_path, title="Tidy Home asset pack"):
    rows = math.ceil(len(entries) / COLS)
    head = 60
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL_W, head + rows * CELL_H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("Comfortaa", 0, 1)
    ctx.set_source_rgb(0.2, 0.2, 0.3)
    ctx.set_font_size(30)
    ctx.move_to(16, 42)
    ctx.show_text(f"{title}: {len(entries)} pictures (name, size)")
    for k, e in enumerate(entries):
        x0, y0 = (k % COLS) * CELL_W, head + (k // COLS) * CELL_H
        _checker(ctx, x0 + 4, y0 + 4, CELL_W - 8, THUMB_H)
        img = cairo.ImageSurface.create_from_png(os.path.join(pack_dir, e.name))
        s = min((CELL_W - 12) / e.w, (THUMB_H - 4) / e.h, 2.0)
        ctx.save()
        ctx.translate(x0 + CELL_W / 2 - e.w * s / 2, y0 + 6 + (THUMB_H - 4) / 2 - e.h * s / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.15, 0.15, 0.2)
        for li, line in enumerate((e.name[:-4], f"{e.w} x {e.h}")):
            size = 12 if li == 0 else 11
            ctx.set_font_size(size)
            while ctx.text_extents(line).width > CELL_W - 8 and size > 6:
                size -= 0.5
                ctx.set_font_size(size)
            ctx.move_to(x0 + 4, y0 + THUMB_H + 18 + li * 14)
            ctx.show_text(line)
    surf.write_to_png(out_path)
