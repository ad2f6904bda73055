#!/usr/bin/python3
"""Checks a built asset pack.  One check per run, named on the command line:

  check_pack.py --pack DIR --root SRC --full DIR pictures
                                                  every manifest picture: there, valid PNG, RGBA or a
                                                  palette within the PSNR floor of its full colour (DIR),
                                                  right size
  check_pack.py --pack DIR --root SRC layout      level backgrounds at least 1440 x 920; no picture's art
                                                  touches its canvas's edge unless it is meant to fill
  check_pack.py --pack DIR --root SRC particles   every particle file parses, has the keys, names a texture of the pack
  check_pack.py --pack DIR --root SRC sounds      every sound decodes and is not silent; the music is 30-60 s
  check_pack.py --pack DIR --root SRC voices      every praise voice is recognised word for word (pocketsphinx)
  check_pack.py --pack DIR --root SRC loudness    every sound within 2 LU of its loudness, no true peak over
                                                  -1 dBTP, looped sounds start and end at silence
  check_pack.py --pack DIR --root SRC font        the font loads and its licence is beside it
  check_pack.py --pack DIR --root SRC names       every asset name in the game's code is in the pack
  check_pack.py --pack DIR --root SRC size        the pack stays within 25 MB

Prints one line per fault and exits 1 if there is any.
"""
import argparse
import os
import plistlib
import struct
import subprocess
import sys
import zlib

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetpack import layout, loudness, manifest, names, palette, particles, sounds  # noqa: E402

PNG_SIG = b"\x89PNG\r\n\x1a\n"
MAX_PACK_BYTES = 25 * 1024 * 1024
GAME_DIRS = ("app", "ads", "scenes")
REQUIRED_PARTICLE_KEYS = ("maxParticles", "angle", "duration", "blendFuncSource", "blendFuncDestination",
                          "startColorRed", "startColorAlpha", "finishColorAlpha", "startParticleSize",
                          "finishParticleSize", "emitterType", "speed", "particleLifespan", "textureFileName")


def png_info(path):
    """(width, height, colour type) after checking signature, chunk CRCs and the image data."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIG):
        raise ValueError("not a PNG")
    pos, ihdr, idat, seen_end = 8, None, b"", False
    while pos + 8 <= len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4 or zlib.crc32(ctype + body) != struct.unpack(">I", crc)[0]:
            raise ValueError(f"broken {ctype!r} chunk")
        if ctype == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif ctype == b"IDAT":
            idat += body
        elif ctype == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if ihdr is None or not seen_end:
        raise ValueError("no IHDR or IEND")
    w, h, depth, ctype, _, _, _ = ihdr
    raw = zlib.decompress(idat)
    channels = {6: 4, 2: 3, 0: 1, 4: 2, 3: 1}.get(ctype, 0)
    if len(raw) != h * (1 + (w * channels * depth + 7) // 8):
        raise ValueError("image data has the wrong length")
    return w, h, ctype, depth


def check_pictures(a):
    faults = []
    entries = manifest.load(os.path.join(a.root, "assets", "manifest"))
    combined = os.path.join(a.pack, "manifest.txt")
    listed = []
    if os.path.isfile(combined):
        with open(combined, encoding="utf-8") as f:
            listed = [tuple(line.rstrip("\n").split("\t")) for line in f if line.strip()]
    expect = [(e.name, str(e.w), str(e.h)) for e in entries]
    paletted, lowest = 0, float("inf")
    if listed != expect:
        faults.append("manifest.txt in the pack does not match assets/manifest (rebuild the pack)")
    for e in entries:
        path = os.path.join(a.pack, e.name)
        if not os.path.isfile(path):
            faults.append(f"{e.name}: missing ({e.source})")
            continue
        try:
            w, h, ctype, depth = png_info(path)
        except (ValueError, zlib.error) as ex:
            faults.append(f"{e.name}: {ex}")
            continue
        if (w, h) != (e.w, e.h):
            faults.append(f"{e.name}: {w} x {h}, the manifest says {e.w} x {e.h}")
        if ctype == 3:
            paletted += 1
            lowest = min(lowest, picture_distance(a, e, path, faults))
        elif ctype != 6 or depth != 8:
            faults.append(f"{e.name}: neither 8-bit RGBA nor a palette (colour type {ctype}, depth {depth})")
    return faults, f"{len(entries)} pictures, {paletted} of them palette ({lowest:.1f} dB at the lowest)"


def picture_distance(a, e, path, faults):
    """A palette picture's PSNR against its full colour, a fault below the floor."""
    original = os.path.join(a.full or "", e.name)
    if not a.full or not os.path.isfile(original):
        faults.append(f"{e.name}: a palette picture without its full colour to compare (--full)")
        return float("inf")
    try:
        value = palette.psnr(original, path)
    except (palette.PaletteError, cairo.Error, OSError) as ex:
        faults.append(f"{e.name}: cannot compare with its full colour: {ex}")
        return float("inf")
    if value < palette.PSNR_FLOOR:
        faults.append(f"{e.name}: its palette is {value:.1f} dB from the full colour, under the floor of "
                      f"{palette.PSNR_FLOOR:.0f} dB")
    return value


def check_particles(a):
    faults = []
    src = particles.resolve(particles.read_source(os.path.join(a.root, "assets", "particles", "particles.txt")))
    pictures = {e.name for e in manifest.load(os.path.join(a.root, "assets", "manifest"))}
    for fname in sorted(src):
        path = os.path.join(a.pack, fname)
        if not os.path.isfile(path):
            faults.append(f"{fname}: missing")
            continue
        try:
            with open(path, "rb") as f:
                table = plistlib.load(f)
        except Exception as ex:
            faults.append(f"{fname}: does not parse: {ex}")
            continue
        for k in REQUIRED_PARTICLE_KEYS:
            if k not in table:
                faults.append(f"{fname}: no '{k}'")
        tex = table.get("textureFileName", "")
        if "textureImageData" in table:
            faults.append(f"{fname}: embeds its texture")
        if tex not in pictures or not os.path.isfile(os.path.join(a.pack, tex)):
            faults.append(f"{fname}: texture '{tex}' is not in the pack")
        if table.get("maxParticles", 0) < 1 or table.get("particleLifespan", 0) <= 0:
            faults.append(f"{fname}: emits nothing")
    return faults, f"{len(src)} particle files"


def sox_stat(path):
    r = subprocess.run(["sox", path, "-n", "stat"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise ValueError(r.stderr.strip().splitlines()[-1] if r.stderr.strip() else "sox cannot read it")
    stat = {}
    for line in r.stderr.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            try:
                stat[k.strip()] = float(v.split()[0])
            except (ValueError, IndexError):
                pass
    return stat


def check_sounds(a):
    faults = []
    items = sounds.read_source(os.path.join(a.root, "assets", "sounds", "sounds.txt"))
    for name, kind, _, where in items:
        path = os.path.join(a.pack, name)
        if not os.path.isfile(path):
            faults.append(f"{name}: missing ({where})")
            continue
        with open(path, "rb") as f:
            head = f.read(3)
        if head != b"ID3" and not (head[0] == 0xFF and head[1] & 0xE0 == 0xE0):
            faults.append(f"{name}: not an MP3 stream")
            continue
        try:
            st = sox_stat(path)
        except ValueError as ex:
            faults.append(f"{name}: does not decode: {ex}")
            continue
        length, rms = st.get("Length (seconds)", 0), st.get("RMS     amplitude", 0)
        if length < 0.05:
            faults.append(f"{name}: only {length:.3f} s long")
        if rms < 0.01:
            faults.append(f"{name}: silent (RMS {rms:.4f})")
        if kind == "music" and not 30 <= length <= 61:
            faults.append(f"{name}: {length:.1f} s, the music should last 30 to 60 s")
    return faults, f"{len(items)} sounds"


def heard(path, work):
    """What Debian's speech recogniser (pocketsphinx, its US English model)
    hears in the sound at `path`, lower case."""
    wav16 = os.path.join(work, "voice16k.wav")
    r = subprocess.run(["sox", path, "-r", "16000", "-c", "1", "-b", "16", wav16], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise ValueError(f"sox cannot convert it: {r.stderr.strip()}")
    r = subprocess.run(["pocketsphinx_continuous", "-infile", wav16], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True)
    if r.returncode != 0:
        raise ValueError(f"pocketsphinx failed: {r.stderr.strip()[-300:]}")
    return " ".join(r.stdout.split()).lower()


def words(text):
    return " ".join("".join(c for c in text.lower().replace("_", " ") if c.isalpha() or c == " ").split())


def check_voices(a):
    import tempfile
    faults = []
    items = [i for i in sounds.read_source(os.path.join(a.root, "assets", "sounds", "sounds.txt")) if i[1] == "voice"]
    with tempfile.TemporaryDirectory() as work:
        for name, _, params, where in items:
            path = os.path.join(a.pack, name)
            want = words(params.get("text", ""))
            try:
                got = heard(path, work)
            except ValueError as ex:
                faults.append(f"{name}: {ex}")
                continue
            if got != want:
                faults.append(f"{name}: says '{want}' but the recogniser heard '{got}' ({where})")
    return faults, f"{len(items)} voices"


def edges(path, work):
    """The loudest sample of the first and of the last 2 ms, 0..1."""
    import wave
    raw = os.path.join(work, "edges.wav")
    r = subprocess.run(["sox", path, "-b", "16", "-c", "1", raw], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True)
    if r.returncode != 0:
        raise ValueError(f"sox cannot decode it: {r.stderr.strip()}")
    with wave.open(raw, "rb") as w:
        rate, frames = w.getframerate(), w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    n = max(1, rate // 500)
    return max(abs(x) for x in samples[:n]) / 32768, max(abs(x) for x in samples[-n:]) / 32768


SEAM_LIMIT = 0.01  # -40 dBFS


def check_loudness(a):
    import tempfile
    faults = []
    items = sounds.read_source(os.path.join(a.root, "assets", "sounds", "sounds.txt"))
    with tempfile.TemporaryDirectory() as work:
        for name, kind, params, where in items:
            path = os.path.join(a.pack, name)
            try:
                loud, peak, length = loudness.measure(path, os.path.join(work, "measure.wav"))
                target = loudness.target_for(kind)
                if abs(loud - target) > loudness.WINDOW:
                    faults.append(f"{name}: {loud:.1f} LUFS, outside {target:.0f} +/- {loudness.WINDOW:.0f} ({where})")
                if peak > loudness.PEAK_LIMIT:
                    faults.append(f"{name}: true peak {peak:.1f} dBTP, over {loudness.PEAK_LIMIT:.0f} ({where})")
                if params.get("loop") == "yes" or kind == "music":
                    first, last = edges(path, work)
                    if first > SEAM_LIMIT or last > SEAM_LIMIT:
                        faults.append(f"{name}: loops, but starts at {first:.3f} and ends at {last:.3f} of full "
                                      f"scale: its seam clicks ({where})")
            except (ValueError, loudness.LoudnessError) as ex:
                faults.append(f"{name}: {ex}")
    return faults, f"{len(items)} sounds at {loudness.EFFECT_TARGET:.0f} LUFS, the music at {loudness.MUSIC_TARGET:.0f}"


def check_font(a):
    faults = []
    path = os.path.join(a.pack, "Quintara.ttf")
    if not os.path.isfile(path):
        return [f"Quintara.ttf: missing"], "font"
    r = subprocess.run(["fc-scan", "--format", "%{family}|%{fontformat}", path], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0 or "TrueType" not in r.stdout:
        faults.append(f"Quintara.ttf: FreeType cannot load it ({r.stderr.strip() or r.stdout.strip()})")
    if not os.path.isfile(path + ".LICENSE.txt"):
        faults.append("Quintara.ttf: its licence is not beside it")
    return faults, f"font {r.stdout.strip()}"


def pack_names(a):
    have = set(os.listdir(a.pack)) if os.path.isdir(a.pack) else set()
    return have


def check_names(a):
    loaded = names.scan([os.path.join(a.root, d) for d in GAME_DIRS])
    lacking = names.missing(loaded, pack_names(a))
    return [f"{where}: the game loads '{n}' but the pack has none" for n, where in lacking], f"{len(loaded)} names in the code"


def check_size(a):
    total = 0
    for root, _, files in os.walk(a.pack):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    faults = [] if total <= MAX_PACK_BYTES else [f"the pack is {total / 2**20:.1f} MB, more than 25 MB"]
    return faults, f"{total / 2**20:.1f} MB"


def edges_touched(path):
    """The canvas edges ('top', 'bottom', 'left', 'right') that opaque pixels touch."""
    surf = cairo.ImageSurface.create_from_png(path)
    return layout.edges_of(layout.art_box(surf), surf.get_width(), surf.get_height())


def check_layout(a):
    """Level backgrounds big enough for every shape; no art cut by its own canvas."""
    faults = []
    entries = {e.name: e for e in manifest.load(os.path.join(a.root, "assets", "manifest"))}
    min_w, min_h = layout.MIN_BACKGROUND
    for name in layout.LEVEL_BACKGROUNDS:
        e = entries.get(name)
        if e is None:
            faults.append(f"{name}: a level background the manifest lacks")
        elif e.w < min_w or e.h < min_h:
            faults.append(f"{name}: {e.w} x {e.h}, a level background must be at least {min_w} x {min_h} ({e.source})")
    for name, e in entries.items():
        if layout.fills(name):
            continue
        path = os.path.join(a.pack, name)
        if not os.path.isfile(path):
            continue  # the pictures check names it
        touched = edges_touched(path)
        if touched:
            faults.append(f"{name}: its art touches the canvas's {', '.join(touched)} edge ({e.source}); "
                          "draw it inside, or list it in tools/assetpack/layout.py FILLS if it is meant to fill")
    return faults, f"{len(entries)} pictures"


CHECKS = {"pictures": check_pictures, "layout": check_layout, "particles": check_particles, "sounds": check_sounds,
          "voices": check_voices, "loudness": check_loudness, "font": check_font, "names": check_names,
          "size": check_size}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--root", required=True, help="the source tree")
    ap.add_argument("--full", help="the pictures in full colour (the palette pictures' originals)")
    ap.add_argument("check", choices=sorted(CHECKS))
    a = ap.parse_args()
    try:
        faults, summary = CHECKS[a.check](a)
    except (manifest.ManifestError, particles.ParticleError, sounds.SoundError, OSError) as ex:
        faults, summary = [str(ex)], "could not run"
    for f in faults:
        print(f"check_pack {a.check}: {f}")
    print(f"check_pack {a.check}: {summary}, {len(faults)} fault(s)")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
