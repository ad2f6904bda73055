#!/usr/bin/env python3
"""Writes the three playthroughs of the toy-washing level: the same play of a
child on 1136 x 640, on 2160 x 1080 (the game 72 points right) and on
2048 x 1536 (the game 106 points up). Run it after changing the play:
    python3 tests/scenarios/toywash/make_playthroughs.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Toy j (1..3) of group i on the shelf.
LEFT_X, RIGHT_X = (270, 390, 510), (630, 750, 870)
SHELF_Y = (515, 335, 150)
TOYS = [[((LEFT_X if i % 2 == 0 else RIGHT_X)[j], SHELF_Y[i // 2]) for j in range(3)] for i in range(6)]

BOTTLE, SHOWER, TOWEL = (152, 252), (156, 196), (148, 181)
HAND = (577, 319)

# The hand rubs across the toy and back, row by row, inside the rub area.
RUB_ROWS = [(480, 210), (660, 230), (480, 260), (660, 290), (480, 320), (660, 350),
            (480, 380), (660, 410), (480, 440), (660, 450)]
RUB = (RUB_ROWS + RUB_ROWS[-2::-1]) * 4
# The shower's jet lands 50 left of the finger: rows 40 apart over the bubbles.
SHOWER_ROWS = []
for k, y in enumerate(range(210, 451, 40)):
    xs = (520, 720) if k % 2 == 0 else (720, 520)
    SHOWER_ROWS += [(xs[0], y), (xs[1], y)]
# The towel down and up over the drops, six times.
TOWEL_ROWS = [(440, 190), (710, 190), (710, 320), (440, 320), (440, 450), (710, 450),
              (710, 320), (440, 320), (440, 190)] * 6


def wash(k, p, pts, halfway_shot=False):
    """Lines that wash toy k (1..6, group k - 1) as a child would: its group's
    three toys tapped, then the bottle, the hand, the shower and the towel."""
    g = k - 1
    out = ["", f"# --- toy {k}: every toy of group {g} tapped (only the dirty one flies in)"]
    out += [f"tap {p(*t)}" for t in TOYS[g]]
    out += [f"expect members.groupIndex == {g}",
            "expect members.popupOpen == true",
            "wait 1.3",
            "# the soap bottle onto the toy; the hand comes 2.6 s later",
            f"drag {p(*BOTTLE)} {p(520, 320)} 0.4",
            f"up {p(520, 320)}",
            "wait 3",
            "expect nodes.soapPuddle.opacity == 255",
            "expect nodes.rubHand.opacity == 255",
            "# the hand rubs the dirt off, back and forth",
            f"drag {p(*HAND)} {p(*RUB[0])} 0.2"]
    if halfway_shot:
        out += [f"path 9 {pts(RUB[:40])}",
                "expect nodes.bigToyDirt.opacity < 205",
                "expect nodes.bigToyDirt.opacity > 150",
                "shot toywash_rub_halfway.png",
                f"path 11 {pts(RUB[39:])}"]
    else:
        out.append(f"path 20 {pts(RUB)}")
    out += [f"up {p(*RUB[-1])}",
            "expect nodes.bigToyDirt.opacity < 98",
            "expect members.bubbleCount == 155",
            "wait 1.2",
            "expect members.toolIndex == 2",
            "# the shower over every bubble",
            f"drag {p(*SHOWER)} {p(*SHOWER_ROWS[0])} 0.3",
            f"path 4 {pts(SHOWER_ROWS)}",
            f"up {p(*SHOWER_ROWS[-1])}",
            "expect members.bubbleCount == 0",
            "wait 1.2",
            "expect members.toolIndex == 3",
            "# the towel over every drop",
            f"drag {p(*TOWEL)} {p(*TOWEL_ROWS[0])} 0.3",
            f"path 9 {pts(TOWEL_ROWS)}",
            f"up {p(*TOWEL_ROWS[-1])}",
            "expect members.dropCount == 0",
            "wait 2.2",
            f"expect members.cleanedCount == {k}",
            "expect members.popupOpen == false",
            "expect members.toolIndex == 1"]
    out += [f"expect nodes.shelfToys[{g}][{j}].visible == true" for j in (1, 2, 3)]
    out += [f"expect nodes.shelfDirt[{g}][{j}].visible == false" for j in (1, 2, 3)]
    return out


def writer(dx, dy):
    def p(x, y):
        return f"{x + dx} {y + dy}"

    def pts(points):
        return " ".join(p(x, y) for x, y in points)
    return p, pts


def write(name, header, lines):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join([l.strip() for l in header.strip().splitlines()] + lines) + "\n")


COMPLETE = ["",
            "# --- complete: the cheer, the panel open, the leave button pulsing",
            "expect globals.countViewDone == 1",
            "expect globals.isToyViewComplete == true",
            'expect audio.played has "cheer.mp3"',
            "expect nodes.settingsButton.opacity == 254"]


def play(name, screen, dx, dy, header, tablet=False):
    p, pts = writer(dx, dy)
    out = ["option --start ToyCleanView", "option --seed 1"]
    if screen:
        out.append(f"option --screen {screen}")
    out += ["",
            "# the toys pop in; their dirt shows 2 s in",
            "wait 2.2",
            "expect nodes.shelfDirt[1][3].visible == true"]
    if tablet:
        out += ["expect nodes.background.box[1] <= -106",
                "expect nodes.background.box[3] >= 852",
                "shot toywash_tablet.png"]
    for k in range(1, 7):
        out += wash(k, p, pts, halfway_shot=(k == 1 and not screen))
    out += COMPLETE
    if not screen:
        out.append("shot toywash_complete.png")
    out += ["wait 5",
            "expect scene == ToyCleanView",
            "expect nodes.leaveButton.actions >= 1"]
    write(name, header, out)


def from_the_map():
    p, pts = writer(0, 0)
    out = ["option --start LevelScreen",
           "option --seed 1",
           "",
           "# the entry scroll, then the strip dragged to level 5's vignette",
           "wait 3.2",
           "drag 1000 300 100 300 0.5",
           "up 100 300",
           "drag 1000 300 100 300 0.5",
           "up 100 300",
           "expect nodes.mapStrip.x ~= -1800",
           "expect nodes.v5Toys[1].picture == LS_V5_Toys_Item_1.png",
           "# the vignette's hit area (strip point (2365, 355))",
           "tap 565 355",
           "wait 2.1",
           "expect scene == ToyCleanView",
           "expect transitioning == false",
           'expect ads has "analytics.log Level5"',
           "wait 2.2"]
    for k in range(1, 7):
        out += wash(k, p, pts)
    out += COMPLETE
    out += ["",
            "# --- the leave button: the loading screen, then the map at vignette 5",
            "tap 176 580",
            "wait 0.5",
            "expect scene == Loding_Screen",
            "wait 3.6",
            "expect scene == LevelScreen",
            "expect nodes.mapStrip.x ~= -1800",
            "expect globals.isToyViewComplete == true"]
    out += [f"expect nodes.v5Toys[{k}].picture == LS_V5_Clean_Toys_Item_{k}.png" for k in range(1, 6)]
    out += ["expect nodes.v5Toys[6].picture == LS_V5_Toys_Item_6.png",
            "expect nodes.v5Toys[9].picture == LS_V5_Toys_Item_9.png",
            "shot toywash_map_clean.png",
            "",
            "# --- played again: six dirty toys, the map's flag still set",
            "tap 565 355",
            "wait 2.1",
            "expect scene == ToyCleanView",
            "wait 2.2",
            "expect members.cleanedCount == 0",
            "expect globals.isToyViewComplete == true"]
    out += [f"expect nodes.shelfToys[{g}][{j}].scale_x == 1" for g in range(6) for j in (1, 2, 3)]
    out += DIRTY_AGAIN
    write("from_the_map.scn", """
# Level 5 from the map: the strip dragged to its vignette, a tap on the
# vignette's hit area, the level played to its end, the leave button, the
# loading screen, and the map back where the level was chosen, its first five
# toys clean; the level entered again has six dirty toys while the map's flag
# stays set. Written by make_playthroughs.py.
""", out)


def leave_early():
    p, pts = writer(0, 0)
    out = ["option --start ToyCleanView",
           "option --seed 1",
           "expect globals.isToyViewComplete == false",
           "wait 2.2"]
    for k in range(1, 6):
        out += wash(k, p, pts)
    out += ["",
            "# --- five toys washed: leave through the panel",
            "tap 65 580",
            "wait 0.7",
            "tap 176 580",
            "wait 0.5",
            "expect scene == Loding_Screen",
            "expect globals.isToyViewComplete == false",
            "expect globals.countViewDone == 0",
            "wait 3.6",
            "expect scene == LevelScreen"]
    out += [f"expect nodes.v5Toys[{k}].picture == LS_V5_Toys_Item_{k}.png" for k in range(1, 6)]
    write("leave_early.scn", """
# Leaving after five of the six toys: the level is not complete, the map's
# flag stays false and the map shows its dirty toys. Written by
# make_playthroughs.py.
""", out)


# Which toy of each group is dirty when the level is entered again in
# from_the_map.scn (the shared generator has moved on by then).
DIRTY_AGAIN = [f"expect nodes.shelfDirt[{g}][{j}].visible == true"
               for g, j in enumerate((1, 1, 2, 3, 2, 1))]


if __name__ == "__main__":
    play("playthrough.scn", None, 0, 0, """
    # The whole toy-washing level played as a child would on the default 1136 x 640
    # screen: each group's three toys tapped (seed 1 makes toy 3 the dirty one of
    # groups 1 to 3), then the soap bottle, the hand, the shower and the towel,
    # six times. Written by make_playthroughs.py.
    """)
    play("playthrough_wide.scn", "2160x1080", 72, 0, """
    # The playthrough of playthrough.scn on a 2160 x 1080 screen: the visible view
    # is 1280 x 640 and the game layer sits 72 points right, so every touch of the
    # same play is 72 points further right. Written by make_playthroughs.py.
    """)
    play("playthrough_tablet.scn", "2048x1536", 0, 106, """
    # The playthrough of playthrough.scn on a 2048 x 1536 tablet: the visible view
    # is 1136 x 852 and the game layer sits 106 points up, so every touch of the
    # same play is 106 points higher; the room covers the bands above and below.
    # Written by make_playthroughs.py.
    """, tablet=True)
    from_the_map()
    leave_early()
