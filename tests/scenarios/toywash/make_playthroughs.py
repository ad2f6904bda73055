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


def play(name, screen, dx, dy, extra_header, tablet=False):
    def p(x, y):
        return f"{x + dx} {y + dy}"

    def pts(points):
        return " ".join(p(x, y) for x, y in points)

    out = [extra_header.strip(), "option --start ToyCleanView", "option --seed 1"]
    if screen:
        out.append(f"option --screen {screen}")
    out += ["",
            "# the toys pop in; their dirt shows 2 s in",
            "wait 2.2"]
    if tablet:
        out += ["expect nodes.background.box[1] <= -106",
                "expect nodes.background.box[3] >= 852",
                "shot toywash_tablet.png"]
    for k in range(1, 7):
        g = k - 1
        out += ["",
                f"# --- toy {k}: every toy of group {g} tapped (only the dirty one flies in)"]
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
        if k == 1:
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
                "expect members.toolIndex == 1",
                f"expect nodes.shelfToys[{g}][1].visible == true",
                f"expect nodes.shelfToys[{g}][2].visible == true",
                f"expect nodes.shelfToys[{g}][3].visible == true"]
    out += ["",
            "# --- complete: the cheer, the panel open, the leave button pulsing",
            "expect globals.countViewDone == 1",
            "expect globals.isToyViewComplete == true",
            'expect audio.played has "cheer.mp3"',
            "expect nodes.settingsButton.opacity == 254",
            ]
    if not screen:
        out.append("shot toywash_complete.png")
    out += ["wait 5",
            "expect scene == ToyCleanView",
            "expect nodes.leaveButton.actions >= 1"]
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(out) + "\n")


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
