"""Palette pictures: a full-colour picture brought to an 8-bit palette by
Debian's pngquant (libimagequant), kept only where it stays within a fixed
distance of the original (a PSNR floor) and is smaller; the distance is
measured the same way by the pack's checks."""
import math
import os
import shutil
import subprocess

import cairo
import numpy

# dB: below this, flat cartoon art starts to show bands at its gradients.
PSNR_FLOOR = 45.0
# pngquant's own quality range: it gives up (and the full colour is kept)
# where it cannot reach the lower bound.
QUALITY = "85-98"


class PaletteError(Exception):
    pass


def need_tool():
    if shutil.which("pngquant") is None:
        raise PaletteError("pngquant is not installed (scripts/setup.sh installs it)")


def pixels(path):
    """The picture's pixels as the game composites them (premultiplied RGBA,
    as cairo reads any PNG: palette, grey or RGBA), one byte a channel."""
    surf = cairo.ImageSurface.create_from_png(path)
    if surf.get_format() != cairo.FORMAT_ARGB32:  # an opaque PNG is read as RGB24: alpha 255
        full = cairo.ImageSurface(cairo.FORMAT_ARGB32, surf.get_width(), surf.get_height())
        ctx = cairo.Context(full)
        ctx.set_source_surface(surf)
        ctx.paint()
        surf = full
    surf.flush()
    w, h, stride = surf.get_width(), surf.get_height(), surf.get_stride()
    data = numpy.frombuffer(bytes(surf.get_data()), dtype=numpy.uint8).reshape(h, stride)[:, :w * 4]
    return data


def psnr(original, other):
    """Peak signal-to-noise ratio in dB between two PNG files of one size
    (infinite when they are the same pixels)."""
    a, b = pixels(original).astype(numpy.int32), pixels(other).astype(numpy.int32)
    if a.shape != b.shape:
        raise PaletteError(f"{os.path.basename(other)}: not the size of its original")
    mse = float(numpy.mean((a - b) ** 2))
    return math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)


def quantize(full, out, quality=QUALITY, floor=PSNR_FLOOR):
    """Writes `out` from the full-colour `full`: the palette form where it is
    smaller and stays above `floor`, a copy of `full` otherwise. Returns
    (palette kept, PSNR of what was written)."""
    tmp = out + ".palette.tmp"
    r = subprocess.run(["pngquant", "--quality", quality, "--speed", "3", "--strip", "--force", "--output", tmp,
                        "--", full], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    kept, value = False, math.inf
    if r.returncode == 0 and os.path.getsize(tmp) < os.path.getsize(full):
        value = psnr(full, tmp)
        kept = value >= floor
    elif r.returncode not in (0, 98, 99):  # 98: no smaller, 99: below the quality asked for
        raise PaletteError(f"pngquant failed on {os.path.basename(full)}: {r.stderr.strip()}")
    if kept:
        os.replace(tmp, out)
    else:
        if os.path.exists(tmp):
            os.remove(tmp)
        shutil.copyfile(full, out)
        value = math.inf
    return kept, value
