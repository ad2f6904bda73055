#!/usr/bin/env python3
"""Writes whole_game.scn: the whole game from its launch, as a child plays it
on the default 1136 x 640 screen. The splash, the menu's play button, the
map's entry scroll; then each of the ten levels in the map's order, reached
by dragging the strip until its vignette is in view and tapping the
vignette's hit area, played to its completion with the touches of the
level's own playthrough, and left through the panel's leave button and the
loading screen back to the map. The map's rate popup is answered "later"
whenever it comes; the clean toys and plates are checked on the map after
levels 5 and 6.

    python3 tests/scenarios/game/make_whole_game.py    # rewrites whole_game.scn

The levels' touches come from their playthrough files (the LEVELS table), the
vignettes' hit areas from the map's own kHitAreas table in
scenes/front/LevelScreen.cpp. A playthrough file missing, or a line of one
that the whole run cannot take, stops the script with its reason.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.dirname(HERE)
ROOT = os.path.dirname(os.path.dirname(SCENARIOS))
OUT = os.path.join(HERE, "whole_game.scn")

# Level number, scene class, what the child tidies there, and the playthrough
# whose touches it takes (relative to tests/scenarios), in the map's order.
LEVELS = [
    (1, "RoomCleaningView", "the bedroom", "room/playthrough.scn"),
    (2, "KitchenClean_View", "the kitchen", "kitchen/playthrough.scn"),
    (3, "RefrigeratorView", "the refrigerator", "fridge/playthrough.scn"),
    (4, "ToiletClean", "the toilet", "toilet/playthrough.scn"),
    (5, "ToyCleanView", "the toy washing", "toywash/playthrough.scn"),
    (6, "phase_4_plates_cleaning", "the plate washing", "plates/playthrough.scn"),
    (7, "DinningTableView", "the dining table", "dining/playthrough.scn"),
    (8, "RoomDecoration", "the room decoration", "roomdeco/playthrough.scn"),
    (9, "Toy_DecorationView", "the toy decoration", "toydeco/playthrough.scn"),
    (10, "CottonCandyView", "the cotton-candy stall", "cotton/playthrough.scn"),
]

# The map: the strip's x runs from 0 (left end) to -4500 (right end); a
# vignette is tapped with the strip where it stands near the screen's middle.
STRIP_LEFT, STRIP_RIGHT = 0.0, -4500.0
SCREEN_MIDDLE = 568
LEVEL1_STRIP_X = -100          # the strip starts at its left end: a short drag
DRAG_Y = 300
LONGEST_DRAG = 900             # one sweep of the finger across the screen
DRAG_SECONDS = 0.4

# Times (s). The map starts a level 1 s after the tap with a 1 s fade; the
# level runs from the fade's middle, so it is 1.5 s behind the tap.
LEVEL_BEHIND_TAP = 1.5
ENTRY_WAIT = 2.1               # after the tap: the fade is over
LEAVE_TO_LOADING = 0.45
LOADING_TO_MAP = 3.6
RATE_POPUP_IN = 0.9
RATE_POPUP_OUT = 1.1
RATE_LOCK = 1.1                # the map's lock after a rate button

RATE_LATER = (700, 115)
LEAVE_BUTTON = (176, 580)
RATE_AT = 5                    # the map offers the rate popup at exactly this count

# Checks of a playthrough that hold for its own seed only: the whole game's
# random draws differ, so they are left out (the touches do not depend on them).
SEED_BOUND = {
    "toywash/playthrough.scn": [(r"expect nodes\.shelfDirt\[\d+\]\[\d+\]\.visible == true",
                                 "which toy of a group is dirty is a random draw")],
}

TOUCHES = ("down", "move", "up", "tap", "drag", "path", "touch", "key")


def fail(message):
    sys.stderr.write(f"make_whole_game.py: {message}\n")
    sys.exit(1)


def hit_areas():
    """The vignettes' hit areas on the strip, read from the map's table."""
    source = os.path.join(ROOT, "scenes", "front", "LevelScreen.cpp")
    with open(source, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"kHitAreas\[[^\]]*\]\s*=\s*\{(.*?)\};", text, re.S)
    if not m:
        fail(f"no kHitAreas table in {source}")
    points = [(float(x), float(y)) for x, y in re.findall(r"\{\s*([-\d.]+)\s*,\s*([-\d.]+)\s*\}", m.group(1))]
    if len(points) != len(LEVELS):
        fail(f"kHitAreas has {len(points)} points, not {len(LEVELS)}")
    return points


def num(v):
    return f"{v:g}"


def strip_x_for(level, hit):
    if level == 1:
        return float(LEVEL1_STRIP_X)
    return max(STRIP_RIGHT, min(STRIP_LEFT, SCREEN_MIDDLE - hit[0]))


def drags(from_x, to_x):
    """Finger sweeps that carry the strip from from_x to to_x."""
    out = []
    left = to_x - from_x
    while abs(left) > 0.001:
        step = max(-LONGEST_DRAG, min(LONGEST_DRAG, left))
        x1 = 1000 if step < 0 else 136
        x2 = x1 + step
        out += [f"drag {num(x1)} {DRAG_Y} {num(x2)} {DRAG_Y} {DRAG_SECONDS}", f"up {num(x2)} {DRAG_Y}"]
        left -= step
    return out


def is_leave_tap(words):
    return (len(words) == 3 and words[0] == "tap" and abs(float(words[1]) - LEAVE_BUTTON[0]) < 1
            and float(words[2]) == LEAVE_BUTTON[1])


def read_playthrough(path, cls):
    """The level's part of a playthrough, and the level's time (s since the
    level began) where that part starts. A playthrough starts either in the
    level ('option --start CLASS') or on the map, whose vignette it taps: its
    part then starts after its check that the level runs. It ends before the
    panel's leave button, which the whole game taps itself."""
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    stripped = [l.strip() for l in lines]
    if f"option --start {cls}" in stripped:
        first, level_time = 0, 0.0
    elif "option --start LevelScreen" in stripped and f"expect scene == {cls}" in stripped:
        at = stripped.index(f"expect scene == {cls}")
        taps = [i for i in range(at) if stripped[i].split()[:1] in (["tap"], ["up"])]
        if not taps:
            fail(f"{path}: no tap on the map before the level")
        since = sum(float(w.split()[1]) for w in stripped[taps[-1]:at] if w.startswith("wait "))
        first, level_time = at + 1, since - LEVEL_BEHIND_TAP
    else:
        fail(f"{path} starts neither in {cls} nor on the map before it")
    body, started = [], False
    for l in lines[first:]:
        s = l.strip()
        if not started:
            # the file's head comment and its options are the playthrough's own
            if s.startswith("option") or s.startswith("#") or not s:
                continue
            started = True
        if is_leave_tap(s.split()):
            break
        body.append(l)
    while body and (not body[-1].strip() or body[-1].strip().startswith("#")):
        body.pop()
    return body, level_time


def adapt(body, base, src_time, game_time, seed_bound):
    """The playthrough's lines for the whole game: its first waits shortened
    by the time the level has already run, its counts raised by the levels
    finished before it. Left out, each with a comment line where it stood:
    checks the whole run cannot hold (the ad calls counted from the launch,
    a sound never played since the launch, a random draw of the playthrough's
    seed). Its screenshots are its own and go too. Returns the lines and the
    count the level adds."""
    out, t_src, t_game, touched, added = [], src_time, game_time, False, None
    for l in body:
        s = l.strip()
        words = s.split()
        if not words or s.startswith("#"):
            out.append(l)
            continue
        cmd = words[0]
        if cmd in ("shot", "option"):
            continue
        if cmd in ("set", "scene", "background", "foreground", "host", "host-missing", "online", "ad"):
            fail(f"a playthrough line the whole game cannot take: {s}")
        if cmd == "expect" and words[1] == "ads.length":
            out.append(f"# (not checked here, the ad calls are counted from the launch: {s[7:]})")
            continue
        if cmd == "expect" and words[1] == "audio.played" and words[2] == "lacks":
            out.append(f"# (not checked here, the earlier levels have played their sounds: {s[7:]})")
            continue
        bound = [why for pattern, why in seed_bound if re.fullmatch(pattern, s)]
        if bound:
            out.append(f"# (not checked here: {bound[0]})")
            continue
        if cmd == "expect" and words[1] == "globals.countViewDone":
            if len(words) != 4 or not re.fullmatch(r"\d+", words[3]):
                fail(f"a count check the whole game cannot shift: {s}")
            n = int(words[3])
            added = n if added is None else max(added, n)
            out.append(f"expect globals.countViewDone {words[2]} {n + base}")
            continue
        if not touched:
            if cmd == "wait":
                t_src += float(words[1])
                if t_src > t_game + 0.001:
                    out.append(f"wait {num(round(t_src - t_game, 3))}")
                    t_game = t_src
                continue
            if cmd in TOUCHES:
                touched = True
        out.append(l)
    if added is None:
        fail("the playthrough never checks countViewDone")
    return out, added


def main():
    hits = hit_areas()
    out = [
        "# Written by make_whole_game.py: edit that, not this file",
        "# (python3 tests/scenarios/game/make_whole_game.py rewrites it).",
        "# The whole game from its launch as a child plays it, on the default",
        "# 1136 x 640 screen: the splash, the menu's play button, the map; then each",
        "# of the ten levels in the map's order, reached by dragging the strip until",
        "# the level's vignette is in view and tapping its hit area, played to its",
        "# completion (the touches of the level's playthrough), and left through the",
        "# panel's leave button and the loading screen back to the map, which shows",
        "# the strip where the level was chosen. The rate popup comes when the map",
        "# is entered from a level with exactly 5 finished levels counted, and it",
        "# is answered \"later\": in one run that is after level 5 only, since the",
        "# cotton-candy stall counts each of its stages 4, 5 and 6 and so takes the",
        "# count past 5 before the map sees it.",
        "# The clean toys and plates are checked on the map after levels 5 and 6.",
        "option --seed 1",
        "",
        "# --- the splash, the menu's play button, the map's entry scroll",
        "expect scene == SplashScreen",
        "wait 6.2",
        "expect scene == MainScreen",
        "expect transitioning == false",
        "tap 754 161",
        "wait 1.1",
        "expect scene == LevelScreen",
        "expect ads has \"analytics.log LevelScreen\"",
        "wait 3.2",
        "expect nodes.mapStrip.actions == 0",
        "expect nodes.mapStrip.x == 0",
        "expect globals.countViewDone == 0",
        "expect nodes.v5Toys[1].picture == LS_V5_Toys_Item_1.png",
        "expect nodes.v6DustPlates[1].picture == LS_V6_DustPlat_1.png",
    ]
    count, strip_x = 0, STRIP_LEFT
    for (level, cls, what, rel), hit in zip(LEVELS, hits):
        target = strip_x_for(level, hit)
        on_screen = (hit[0] + target, hit[1])
        path = os.path.join(SCENARIOS, rel)
        if not os.path.exists(path):
            fail(f"level {level} has no playthrough {rel}")
        out += ["", "", f"# ===== level {level}: {what} ({cls})"]
        out.append(f"# the strip dragged until vignette {level} (strip point ({num(hit[0])}, {num(hit[1])})) is in view")
        out += drags(strip_x, target)
        strip_x = target
        out += [f"expect nodes.mapStrip.x ~= {num(target)}",
                f"expect nodes.levelHitAreas[{level - 1}].world_x ~= {num(on_screen[0])}",
                f"tap {num(on_screen[0])} {num(on_screen[1])}",
                f"expect nodes.playParticle.x == {num(hit[0])}",
                f"expect globals.GetLevelPos ~= {num(target)}",
                f"wait {ENTRY_WAIT}"]
        out += [f"expect scene == {cls}",
                "expect transitioning == false",
                f"expect ads has \"analytics.log Level{level}\"",
                f"expect globals.countViewDone == {count}"]
        body, src_time = read_playthrough(path, cls)
        body, added = adapt(body, count, src_time, ENTRY_WAIT - LEVEL_BEHIND_TAP, SEED_BOUND.get(rel, []))
        out += body
        count += added
        out += ["",
                f"# level {level} done: the panel's leave button, the loading screen, the map at vignette {level}",
                f"expect scene == {cls}",
                f"expect globals.countViewDone == {count}",
                "expect nodes.leaveButton.actions > 0",
                f"tap {LEAVE_BUTTON[0]} {LEAVE_BUTTON[1]}",
                f"wait {LEAVE_TO_LOADING}",
                "expect scene == Loding_Screen",
                f"wait {LOADING_TO_MAP}",
                "expect scene == LevelScreen",
                "expect transitioning == false",
                "expect nodes.mapStrip.actions == 0",
                f"expect nodes.mapStrip.x ~= {num(target)}",
                f"expect nodes.levelHitAreas[{level - 1}].world_x ~= {num(on_screen[0])}"]
        if count == RATE_AT:
            out += ["# five finished levels counted: the rate popup, answered \"later\"; no",
                    "# sound of the level goes on, only the popup's",
                    "expect audio.effects.length == 1",
                    "expect audio.effects[0].file == \"pop up Window open.mp3\"",
                    "expect members.ratePopupOpen == true",
                    "expect globals.countViewDone == 0",
                    "expect settings lacks RateDone",
                    f"wait {RATE_POPUP_IN}",
                    f"tap {RATE_LATER[0]} {RATE_LATER[1]}",
                    f"wait {RATE_POPUP_OUT}",
                    "expect members.ratePopupOpen == false",
                    "expect nodes.ratePopupLayer.y == 1500",
                    "expect urls.length == 0",
                    "expect settings lacks RateDone",
                    f"wait {RATE_LOCK}"]
            count = 0
        else:
            out += [f"# finished levels counted: {count}; no rate popup, no sound of the level goes on",
                    "expect audio.effects.length == 0",
                    "expect nodes.ratePopupLayer == null",
                    f"expect globals.countViewDone == {count}"]
        if level == 5:
            out += ["# the toy-washing vignette: its first five toys clean, the plates still dirty",
                    "expect globals.isToyViewComplete == true",
                    "expect globals.isKitchenViewComplet == false"]
            out += [f"expect nodes.v5Toys[{k}].picture == LS_V5_Clean_Toys_Item_{k}.png" for k in range(1, 6)]
            out += [f"expect nodes.v5Toys[{k}].picture == LS_V5_Toys_Item_{k}.png" for k in range(6, 10)]
            out += [f"expect nodes.v6DustPlates[{k}].picture == LS_V6_DustPlat_{k}.png" for k in range(1, 6)]
            out.append("shot whole_game_map_after_5.png")
        if level == 6:
            out += ["# the plate-washing vignette: its five plates clean, the toys still clean",
                    "expect globals.isKitchenViewComplet == true",
                    "expect globals.isToyViewComplete == true"]
            out += [f"expect nodes.v6DustPlates[{k}].picture == LS_V6_CleanPlat_{k}.png" for k in range(1, 6)]
            out += [f"expect nodes.v5Toys[{k}].picture == LS_V5_Clean_Toys_Item_{k}.png" for k in range(1, 6)]
            out.append("shot whole_game_map_after_6.png")
    out += ["", "", "# ===== the end: every level played, the map showing the last vignette",
            "expect globals.isToyViewComplete == true",
            "expect globals.isComeFromLevel == false",
            "expect audio.music == BGMusic.mp3",
            "shot whole_game_end.png"]
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
