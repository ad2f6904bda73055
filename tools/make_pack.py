#!/usr/bin/python3
"""Builds the Tidy Home asset pack into a folder of the build tree.

  make_pack.py pictures  --manifest DIR --out DIR --full DIR --sheet PNG [--scan DIR ...]
  make_pack.py names     --manifest DIR --particles DIR --sounds FILE --scan DIR ...
  make_pack.py particles --src DIR --out DIR
  make_pack.py sounds    --src FILE --out DIR [--work DIR]
  make_pack.py font      --out DIR

Every step writes only into --out (and the contact sheet), is deterministic,
and ends with a non-zero status and a clear message when something is wrong:
a picture the game loads but the manifest lacks, a recipe that fails, a
particle file whose texture is not in the pack, a sound tool that is missing.
`--stamp FILE` is touched on success so the build knows the step is done.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetpack import manifest, names  # noqa: E402


def fail(msg):
    print(f"make_pack: error: {msg}", file=sys.stderr)
    sys.exit(1)


def stamp(path):
    if path:
        with open(path, "w") as f:
            f.write(time.strftime("%Y-%m-%d %H:%M:%S\n"))


def cmd_pictures(a):
    from assetpack import contact, pictures
    try:
        entries = manifest.load(a.manifest)
    except (manifest.ManifestError, OSError) as e:
        fail(str(e))
    loaded = {k: v for k, v in names.scan(a.scan).items() if k.endswith(".png")}
    lacking = names.missing(loaded, [e.name for e in entries])
    if lacking:
        for n, where in lacking:
            print(f"make_pack: error: {where}: the game loads '{n}' but the manifest has no such picture", file=sys.stderr)
        fail(f"{len(lacking)} picture name(s) missing from {a.manifest}")
    os.makedirs(a.out, exist_ok=True)
    os.makedirs(a.full, exist_ok=True)
    wanted = {e.name for e in entries}
    for folder in (a.out, a.full):  # a picture dropped from the manifest leaves the pack
        for fn in os.listdir(folder):
            if fn.endswith(".png") and fn not in wanted:
                os.remove(os.path.join(folder, fn))
    t0 = time.time()
    try:
        errors = pictures.render_all(entries, a.out, a.full, a.jobs)
    except pictures.palette.PaletteError as e:
        fail(str(e))
    if errors:
        for e in errors:
            print(f"make_pack: error: {e}", file=sys.stderr)
        fail(f"{len(errors)} picture(s) failed")
    with open(os.path.join(a.out, "manifest.txt"), "w", encoding="utf-8") as f:
        for e in entries:
            f.write(f"{e.name}\t{e.w}\t{e.h}\n")
    if a.sheet:
        contact.build(entries, a.out, a.sheet)
    print(f"make_pack: {len(entries)} pictures in {time.time() - t0:.1f} s")
    stamp(a.stamp)


def cmd_names(a):
    """Every asset name in the game's code must be something the pack makes."""
    from assetpack import particles, sounds
    try:
        avail = [e.name for e in manifest.load(a.manifest)]
        avail += list(particles.resolve(particles.read_source(os.path.join(a.particles, "particles.txt"))))
        avail += [n for n, *_ in sounds.read_source(a.sounds)]
    except (manifest.ManifestError, particles.ParticleError, sounds.SoundError, OSError) as e:
        fail(str(e))
    avail.append("Quintara.ttf")
    loaded = names.scan(a.scan)
    lacking = names.missing(loaded, avail)
    for n, where in lacking:
        print(f"make_pack: error: {where}: the game loads '{n}' but the pack does not make it", file=sys.stderr)
    if lacking:
        fail(f"{len(lacking)} asset name(s) missing from assets/")
    print(f"make_pack: all {len(loaded)} asset names of the code are in the pack")
    stamp(a.stamp)


def cmd_particles(a):
    from assetpack import particles
    try:
        n = particles.build(a.src, a.out)
    except particles.ParticleError as e:
        fail(str(e))
    print(f"make_pack: {n} particle files")
    stamp(a.stamp)


def cmd_sounds(a):
    from assetpack import sounds
    try:
        n = sounds.build(a.src, a.out, a.work or os.path.join(a.out, ".sound-work"), a.jobs)
    except sounds.SoundError as e:
        fail(str(e))
    print(f"make_pack: {n} sounds")
    stamp(a.stamp)


def cmd_font(a):
    from assetpack import font
    try:
        font.install(a.out)
    except font.FontError as e:
        fail(str(e))
    print("make_pack: font installed")
    stamp(a.stamp)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    p = sub.add_parser("pictures")
    p.add_argument("--manifest", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--full", required=True, help="the pictures in full colour, which the pack's checks compare with")
    p.add_argument("--sheet")
    p.add_argument("--scan", nargs="*", default=[], help="source folders whose asset names must be in the pack")
    p.add_argument("--jobs", type=int, default=0)
    p.add_argument("--stamp")
    p.set_defaults(fn=cmd_pictures)
    p = sub.add_parser("names")
    p.add_argument("--manifest", required=True)
    p.add_argument("--particles", required=True)
    p.add_argument("--sounds", required=True)
    p.add_argument("--scan", nargs="*", default=[])
    p.add_argument("--stamp")
    p.set_defaults(fn=cmd_names)
    p = sub.add_parser("particles")
    p.add_argument("--src", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--stamp")
    p.set_defaults(fn=cmd_particles)
    p = sub.add_parser("sounds")
    p.add_argument("--src", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--work")
    p.add_argument("--jobs", type=int, default=0)
    p.add_argument("--stamp")
    p.set_defaults(fn=cmd_sounds)
    p = sub.add_parser("font")
    p.add_argument("--out", required=True)
    p.add_argument("--stamp")
    p.set_defaults(fn=cmd_font)
    a = ap.parse_args()
    a.fn(a)


if __name__ == "__main__":
    main()
