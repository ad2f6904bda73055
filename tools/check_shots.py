#!/usr/bin/python3
"""Checks screenshots for black bands: the picture not covering the screen.

  check_shots.py SHOT.png ...

For each shot, the outermost row at the top and at the bottom and the
outermost column at the left and at the right: a band shows as an edge line
that is almost all black, where the scene's pictures stop short of the
screen.  Prints one line per fault and exits 1 if there is any (2 when a
shot cannot be read).
"""
import sys

import cairo  # python3-cairo

# A pixel this dark in every channel counts as black; a line this black
# (share of its pixels) is a band.
DARK = 24
BAND_SHARE = 0.9


def dark_share(px):
    """Share of the pixels in px (B, G, R, A bytes) that are black."""
    n = len(px) // 4
    dark = sum(1 for k in range(0, len(px), 4) if px[k] < DARK and px[k + 1] < DARK and px[k + 2] < DARK)
    return dark / n if n else 0.0


def bands(path):
    surf = cairo.ImageSurface.create_from_png(path)
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = bytes(surf.get_data())
    lines = {
        "top": data[0:w * 4],
        "bottom": data[(h - 1) * stride:(h - 1) * stride + w * 4],
        "left": b"".join(data[y * stride:y * stride + 4] for y in range(h)),
        "right": b"".join(data[y * stride + (w - 1) * 4:y * stride + w * 4] for y in range(h)),
    }
    return w, h, [(side, share) for side, share in ((s, dark_share(px)) for s, px in lines.items())
                  if share >= BAND_SHARE]


def main(paths):
    if not paths:
        print("check_shots: no shots named")
        return 2
    faults = 0
    for path in paths:
        try:
            w, h, found = bands(path)
        except (cairo.Error, OSError, MemoryError) as ex:
            print(f"check_shots: {path}: cannot read it: {ex}")
            return 2
        for side, share in found:
            print(f"check_shots: {path} ({w} x {h}): a black band at the {side} ({share:.0%} of the edge line)")
            faults += 1
    print(f"check_shots: {len(paths)} shots, {faults} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
