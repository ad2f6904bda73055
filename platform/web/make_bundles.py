#!/usr/bin/python3
"""Splits the asset pack for the browser: the first download and a bundle per level.

  make_bundles.py --pack DIR --root SRC --core DIR --out DIR

Which files go where is found from the game's code (the names each part of
it loads, as the pack's name check reads them: literals and printf patterns):
  core      what the launch, the splash, the menu, the map, the loading
            screen and the in-level overlay load (app/ game/ ads/
            scenes/front/ scenes/overlay/) and the pack's manifest;
            copied into --core, which the page's loader packs and fetches
            before the game starts
  levels    what the levels' frame loads (scenes/levels/frame/), what more
            than one level loads, and whatever no code names (a name built
            at run time): every level needs it
  <level>   what scenes/levels/<level>/ loads and nothing before it did
A particle file takes its texture along. Each bundle but core is written to
--out as "<name>-<hash>.data" (the files one after another) and listed in
--out/index.json with its files' places and the scenes that need it (a
level's scenes are the ones scenes/levels/frame/LevelScenes.cpp registers
from its folder).
"""
import argparse
import hashlib
import json
import os
import plistlib
import re
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from assetpack import names  # noqa: E402

CORE_DIRS = ("app", "game", "ads", "scenes/front", "scenes/overlay")
CORE_ALWAYS = ("manifest.txt",)
LEVELS_DIR = "scenes/levels"
FRAME = "frame"
SHARED = "levels"
REGISTRY = "scenes/levels/frame/LevelScenes.cpp"
INCLUDE = re.compile(r'#include "scenes/levels/([^/"]+)/([^/"]+)\.h"')
REGISTERED = re.compile(r'SceneRegistry::add\("([^"]+)"')


class BundleError(Exception):
    pass


def pack_files(pack):
    """Every file of the pack, by name (the pack is flat)."""
    return sorted(f for f in os.listdir(pack) if os.path.isfile(os.path.join(pack, f)) and not f.startswith("."))


def wanted(dirs, available):
    """The pack's files that the code under `dirs` names, literally or by a pattern."""
    loaded = names.scan(dirs)
    out = set()
    for name in loaded:
        if names.FORMAT.search(name):
            rx = names.pattern_regex(name)
            out.update(a for a in available if rx.match(a))
        elif name in available:
            out.add(name)
    return out


def with_textures(pack, files):
    """`files` and the textures their particle files name."""
    out = set(files)
    for f in files:
        if f.endswith(".plist"):
            with open(os.path.join(pack, f), "rb") as fh:
                tex = plistlib.load(fh).get("textureFileName")
            if tex:
                out.add(tex)
    return out


def level_scenes(root):
    """{level folder: [scene names]} from the levels' registry."""
    with open(os.path.join(root, REGISTRY), encoding="utf-8") as f:
        text = f.read()
    folder_of = {cls: folder for folder, cls in INCLUDE.findall(text)}
    out = {}
    for scene in REGISTERED.findall(text):
        folder = folder_of.get(scene)
        if folder is None:
            raise BundleError(f"{REGISTRY}: no header of scenes/levels/ declares the scene '{scene}'")
        out.setdefault(folder, []).append(scene)
    return out


def split(pack, root):
    """(core files, {bundle: files}, {bundle: scenes that need it})."""
    available = pack_files(pack)
    core = with_textures(pack, wanted([os.path.join(root, d) for d in CORE_DIRS], available))
    core.update(f for f in CORE_ALWAYS if f in available)
    scenes = level_scenes(root)
    levels_root = os.path.join(root, LEVELS_DIR)
    folders = sorted(d for d in os.listdir(levels_root) if os.path.isdir(os.path.join(levels_root, d)) and d != FRAME)
    own = {d: with_textures(pack, wanted([os.path.join(levels_root, d)], available)) - core for d in folders}
    shared = with_textures(pack, wanted([os.path.join(levels_root, FRAME)], available)) - core
    for d in folders:
        for e in folders:
            if d < e:
                shared |= own[d] & own[e]
    named = core | shared | set().union(*own.values())
    shared |= set(available) - named  # a name only built at run time: every level has it
    bundles = {SHARED: shared}
    needs = {SHARED: sorted(s for d in scenes for s in scenes[d])}
    for d in folders:
        bundles[d] = own[d] - shared
        needs[d] = scenes.get(d, [])
        if not needs[d]:
            raise BundleError(f"scenes/levels/{d}: no scene of it is registered in {REGISTRY}")
    return core, bundles, needs


def write(pack, core_dir, out_dir, core, bundles, needs):
    shutil.rmtree(core_dir, ignore_errors=True)
    os.makedirs(core_dir)
    for f in sorted(core):
        shutil.copyfile(os.path.join(pack, f), os.path.join(core_dir, f))
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    index = {"bundles": {}}
    for name in sorted(bundles):
        blob, files = bytearray(), []
        for f in sorted(bundles[name]):
            with open(os.path.join(pack, f), "rb") as fh:
                body = fh.read()
            files.append([f, len(blob), len(body)])
            blob += body
        file_name = f"{name}-{hashlib.sha256(blob).hexdigest()[:12]}.data"
        with open(os.path.join(out_dir, file_name), "wb") as fh:
            fh.write(blob)
        index["bundles"][name] = {"url": f"bundles/{file_name}", "size": len(blob), "scenes": needs[name],
                                  "files": files}
    with open(os.path.join(out_dir, "index.json"), "w", encoding="utf-8") as fh:
        json.dump(index, fh, indent=1, sort_keys=True)
        fh.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--root", default=ROOT, help="the source tree")
    ap.add_argument("--core", required=True, help="the folder for the first download's files")
    ap.add_argument("--out", required=True, help="the folder for the bundles and their index")
    a = ap.parse_args()
    try:
        core, bundles, needs = split(a.pack, a.root)
        write(a.pack, a.core, a.out, core, bundles, needs)
    except (BundleError, OSError, plistlib.InvalidFileException) as e:
        print(f"make_bundles: error: {e}", file=sys.stderr)
        sys.exit(1)
    size = lambda files: sum(os.path.getsize(os.path.join(a.pack, f)) for f in files)  # noqa: E731
    print(f"make_bundles: the first download {len(core)} files, {size(core) / 2**20:.2f} MiB; " +
          ", ".join(f"{n} {size(bundles[n]) / 2**20:.2f} MiB" for n in sorted(bundles)))


if __name__ == "__main__":
    main()
