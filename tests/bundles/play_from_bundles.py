#!/usr/bin/python3
"""Plays each level from only the files the browser would have for it: the
first download, the levels' shared bundle and the level's own (the split of
platform/web/make_bundles.py), and the front scenes' whole loop (into the
toilet level and back to the map) the same way. A file the game asks for
that its bundles lack is a "missing asset" line: a fault.

  play_from_bundles.py --binary build/tidyhome --pack build/assets --root SRC
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "platform", "web"))

import make_bundles  # noqa: E402

# (bundles besides the first download, scenario) for each run
FRONT = (("levels", "toilet"), "tests/scenarios/front/full_loop.scn")


def runs(root, bundles):
    out = [FRONT]
    for level in sorted(b for b in bundles if b != make_bundles.SHARED):
        out.append(((make_bundles.SHARED, level), f"tests/scenarios/{level}/playthrough.scn"))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--pack", required=True)
    ap.add_argument("--root", default=ROOT)
    a = ap.parse_args()
    core, bundles, _ = make_bundles.split(a.pack, a.root)
    faults = []
    env = {**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"}
    for wanted, scenario in runs(a.root, bundles):
        path = os.path.join(a.root, scenario)
        if not os.path.isfile(path):
            faults.append(f"{scenario}: no such scenario to play {wanted[-1]} with")
            continue
        with tempfile.TemporaryDirectory() as work:
            assets = os.path.join(work, "assets")
            os.makedirs(assets)
            for f in core.union(*(bundles[b] for b in wanted)):
                os.symlink(os.path.abspath(os.path.join(a.pack, f)), os.path.join(assets, f))
            r = subprocess.run([a.binary, "--headless", "--scenario", path, "--assets", assets,
                                "--data-dir", os.path.join(work, "data")],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env, cwd=work)
        missing = [line.strip() for line in r.stdout.splitlines() if "missing asset" in line]
        faults += [f"{scenario} from {' + '.join(('first download',) + wanted)}: {m}" for m in missing]
        if r.returncode != 0:
            faults.append(f"{scenario}: exit status {r.returncode}\n{r.stdout[-2000:]}")
        print(f"play_from_bundles: {scenario}: {len(missing)} missing")
    for f in faults:
        print(f"play_from_bundles: {f}")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
