#!/usr/bin/env python3
"""Every screen shape from 4:3 to 20:9, played headless.

For each shape of the table: the menu (after its buttons have flown out), the
map (after its entry scroll) and its rate popup, and every level at its start
and with its setting panel folded out. Every button there must lie inside
the visible view, its box taken from the state dump; every level's start
shot must have no black band at an edge (tools/check_shots.py).

    shapes_test.py GAME OUTDIR
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_shots  # noqa: E402

SHAPES = [  # pixels: what kind of screen
    ("1136x640", "16:9, the design frame"),
    ("1280x800", "16:10 tablet or laptop"),
    ("1920x1200", "16:10 tablet or laptop"),
    ("2400x1080", "20:9 phone"),
    ("2160x1080", "2:1 phone"),
    ("2048x1536", "4:3 tablet"),
]

LEVELS = ["RoomCleaningView", "KitchenClean_View", "RefrigeratorView", "ToiletClean", "ToyCleanView",
          "phase_4_plates_cleaning", "DinningTableView", "RoomDecoration", "Toy_DecorationView", "CottonCandyView"]

# Where each view is looked at, and its buttons (named nodes of the dump).
MENU_BUTTONS = ["playButton", "shareButton", "rateButton", "musicButton", "moreGamesButton", "privacyButton"]
MAP_BUTTONS = ["homeButton"]
RATE_BUTTONS = ["rateNowButton", "rateLaterButton"]
PANEL_BUTTONS = ["settingsButton", "leaveButton", "soundButton"]


def run(game, out, shape, name, lines):
    """Plays a scenario of `lines` at `shape`; the dumps and shots land in out/."""
    path = os.path.join(out, f"{name}.scn")
    with open(path, "w") as f:
        f.write(f"option --screen {shape}\noption --seed 1\n" + "\n".join(lines) + "\n")
    r = subprocess.run([game, "--headless", "--scenario", path], cwd=out, capture_output=True, text=True)
    if r.returncode != 0 or "missing asset" in r.stdout + r.stderr:
        sys.exit(f"{name}: the run failed ({r.returncode}):\n{r.stdout[-2000:]}{r.stderr[-2000:]}")


def view_box(node):
    """The node's box in the view: its parent's box moved by where the parent sits."""
    x, y, w, h = node["box"]
    dx, dy = node["world_x"] - node["x"], node["world_y"] - node["y"]
    return x + dx, y + dy, x + dx + w, y + dy + h


def outside(dump, names, where):
    """The buttons of `names` whose box reaches past the visible view."""
    vw, vh = dump["globals"]["ViewResolutionSize"]
    faults = []
    for name in names:
        node = dump["nodes"].get(name)
        if not node or node.get("box") is None:
            faults.append(f"{where}: no {name} in the dump")
            continue
        x0, y0, x1, y1 = view_box(node)
        if x1 - x0 <= 0 or y1 - y0 <= 0:
            faults.append(f"{where}: {name} is not shown (box {node['box']})")
        elif x0 < -0.5 or y0 < -0.5 or x1 > vw + 0.5 or y1 > vh + 0.5:
            faults.append(f"{where}: {name} spans x {x0:.0f}..{x1:.0f}, y {y0:.0f}..{y1:.0f} "
                          f"of a {vw:.0f} x {vh:.0f} view")
    return faults


def load(out, name):
    with open(os.path.join(out, name)) as f:
        return json.load(f)


def main():
    game, out = sys.argv[1:3]
    os.makedirs(out, exist_ok=True)
    faults, shots = [], []
    for shape, kind in SHAPES:
        tag = shape
        # the front scenes and every level's start, in one run
        lines = ["option --start MainScreen", "wait 4", f"dump menu_{tag}.json",
                 "scene LevelScreen", "wait 4", f"dump map_{tag}.json",
                 "set countViewDone 5", "set isComeFromLevel true", "scene LevelScreen", "wait 2",
                 f"dump rate_{tag}.json"]
        for level in LEVELS:
            lines += [f"scene {level}", "wait 1", f"shot {level}_{tag}.png", f"dump {level}_{tag}.json"]
        run(game, out, shape, f"front_{tag}", lines)
        where = f"{shape} ({kind})"
        faults += outside(load(out, f"menu_{tag}.json"), MENU_BUTTONS, f"{where} menu")
        faults += outside(load(out, f"map_{tag}.json"), MAP_BUTTONS, f"{where} map")
        faults += outside(load(out, f"rate_{tag}.json"), RATE_BUTTONS, f"{where} rate popup")
        # each level's panel folded out, tapped where its settings button is drawn
        lines = []
        for level in LEVELS:
            x0, y0, x1, y1 = view_box(load(out, f"{level}_{tag}.json")["nodes"]["settingsButton"])
            lines += [f"scene {level}", "wait 2.5", f"tap {(x0 + x1) / 2:.1f} {(y0 + y1) / 2:.1f}", "wait 1",
                      f"dump {level}_panel_{tag}.json"]
        run(game, out, shape, f"panels_{tag}", lines)
        for level in LEVELS:
            faults += outside(load(out, f"{level}_panel_{tag}.json"), PANEL_BUTTONS, f"{where} {level} panel")
            shots.append(os.path.join(out, f"{level}_{tag}.png"))
    for shot in shots:
        w, h, found = check_shots.bands(shot)
        faults += [f"{shot} ({w} x {h}): a black band at the {side} ({share:.0%} of the edge line)"
                   for side, share in found]
    for fault in faults:
        print("FAIL:", fault)
    print(f"{len(SHAPES)} shapes, {len(shots)} level starts: {'no fault' if not faults else f'{len(faults)} faults'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
