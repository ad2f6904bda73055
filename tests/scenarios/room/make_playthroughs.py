#!/usr/bin/env python3
"""Writes the three playthroughs of the bedroom level: the same play on the
default 1136 x 640 screen, on 2160 x 1080 (the game layer 72 points right) and
on 2048 x 1536 (106 points up). Every touch goes where a child would put a
finger; the scenario files are what CTest runs.

    python3 tests/scenarios/room/make_playthroughs.py    # rewrites the .scn files
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

DUST_SPOTS = [(336, 202), (497, 217), (699, 222), (469, 416), (1013, 315), (763, 140), (389, 117), (633, 135),
              (833, 232)]
BIN_DROP = (1033, 145)   # the heap rides 55 above the finger onto the arrow at (1033, 200)
ROBOT_HOME = (971, 112)
ROBOT_SPOTS = [(744, 146), (643, 211), (498, 120), (452, 226)]   # spot 3 from the lowest drag y, 120
TOWEL_HOME = (88, 256)
JUG_HOME = (247, 286)
JUG_MOUTH = (249, 145)
PUDDLES = [(758, 225), (508, 157)]
JUG_REACH = 115          # the jug works 115 below the finger
MOP_HOME = (136, 227)
COBWEBS = [(38, 448), (278, 610), (587, 610), (1074, 598)]
MOP_REACH = (-20, 30)
SPRAY_HOME = (145, 211)
SPRAY_REACH = (65, 95)
DRY_HOME = (127, 247)
DRY_REACH = (0, 30)
GROUPS = [3, 5, 4, 4, 7, 2, 12, 9, 4, 3]
DROPS = [(427, 492), (470, 498), (448, 481), (674, 493), (706, 492), (690, 469), (744, 492), (730, 470),
         (382, 362), (414, 361), (392, 333), (426, 323), (614, 344), (686, 348), (644, 339), (673, 320),
         (893, 401), (870, 388), (837, 374), (822, 352), (860, 351), (891, 344), (853, 321), (648, 605),
         (680, 600), (871, 632), (896, 581), (911, 627), (898, 537), (956, 625), (1011, 629), (1076, 617),
         (1033, 576), (1033, 509), (1026, 544), (1074, 572), (1052, 633), (450, 624), (456, 583), (454, 544),
         (497, 623), (561, 622), (587, 586), (534, 578), (555, 542), (544, 620), (948, 260), (978, 274),
         (1027, 261), (990, 240), (159, 487), (182, 486), (170, 458)]


class Play:
    def __init__(self, dx, dy):
        self.dx, self.dy, self.lines = dx, dy, []

    def p(self, x, y):
        return f"{x + self.dx:g} {y + self.dy:g}"

    def say(self, line=""):
        self.lines.append(line)

    def touch(self, kind, x, y):
        self.say(f"{kind} {self.p(x, y)}")

    def drag(self, a, b, seconds):
        self.say(f"drag {self.p(*a)} {self.p(*b)} {seconds:g}")

    def path(self, seconds, points):
        self.say(f"path {seconds:g} " + " ".join(self.p(x, y) for x, y in points))

    def scrub(self, seconds, at, r=8):
        """Small circles over one place: the rubbing of a child's finger."""
        x, y = at
        ring = [(x + r, y), (x, y + r), (x - r, y), (x, y - r)]
        self.path(seconds, [at] + ring * int(seconds * 4) + [at])


def play(dx, dy):
    s = Play(dx, dy)
    s.say("# --- the heaps: each from its spot onto the arrow over the dustbin, a second apart")
    s.say("wait 1.6")
    for k, spot in enumerate(DUST_SPOTS, 1):
        s.drag(spot, BIN_DROP, 0.4)
        s.touch("up", *BIN_DROP)
        s.say("wait 1.1")
        if k == 1:
            s.say("expect nodes.dustPiles[1].x == 100000")
            s.say("expect nodes.binDust[1].visible == true")
    s.say("expect members.pilesThrown == 0")
    s.say("expect audio.played has \"put in dust bin.mp3\"")
    s.say("wait 2")
    s.say("expect members.robotPopupOpen == true")
    s.say()
    s.say("# --- the popup: a choice for each kind, a second between taps, then done")
    for kind, (kx, ky), choice in ((1, (207, 505), 2), (2, (207, 319), 3), (3, (207, 134), 1)):
        if kind > 1:
            s.touch("tap", kx, ky)
            s.say("wait 1.1")
            s.say(f"expect members.robotCategory == {kind}")
        s.touch("tap", 359, [540, 430, 320, 210, 100][choice - 1])
        s.say("wait 1.1")
        s.say(f"expect nodes.robotItems[{kind}].picture == RoomClean_Robot_UseItems_{kind}_{choice}.png")
    s.say("expect nodes.doneButton.visible == true")
    s.touch("tap", 972, 586)
    s.say("wait 2.2")
    s.say("expect members.robotPopupOpen == false")
    s.say("expect nodes.robot.x == 971")
    s.say("expect nodes.robot.opacity == 255")
    s.say()
    s.say("# --- the robot: held and rubbed over each spot, about 5 s of path each")
    s.touch("down", *ROBOT_HOME)
    prev = ROBOT_HOME
    for k, spot in enumerate(ROBOT_SPOTS, 1):
        s.path(0.3, [prev, spot])
        s.scrub(5, spot)
        prev = spot
    s.touch("up", *prev)
    for k in range(1, 5):
        s.say(f"expect nodes.robotDusts[{k}].opacity == 0")
    s.say("wait 1.2")
    s.say("expect nodes.robotDustParticle.active == false")
    s.say("expect nodes.floorTowel.opacity == 255")
    s.say()
    s.say("# --- tool 1: the towel wipes the dolls and goes into the jug")
    s.touch("tap", *TOWEL_HOME)
    s.say("wait 1.8")
    s.say("expect members.towelDraggable == true")
    s.drag(TOWEL_HOME, JUG_MOUTH, 0.5)
    s.touch("up", *JUG_MOUTH)
    s.say("expect nodes.tools[1].picture == RoomClean_Tool_FloorWater_2.png")
    s.say("wait 0.6")
    s.say("# the jug pours on the floor, puddle 2 first, then puddle 1")
    for k in (2, 1):
        px, py = PUDDLES[k - 1]
        s.drag(JUG_HOME, (px, py + JUG_REACH), 0.5)
        s.touch("up", px, py + JUG_REACH)
        s.say("wait 1.2")
        s.say(f"expect nodes.puddles[{k}].visible == true")
    s.say("expect members.puddlesPoured == true")
    s.say("wait 1")
    s.say("expect nodes.floorTowel.opacity == 255")
    s.say("# the towel is soaked, goes into the jug again, the dolls leave")
    s.touch("tap", *TOWEL_HOME)
    s.say("wait 1.7")
    s.drag(TOWEL_HOME, JUG_MOUTH, 0.5)
    s.touch("up", *JUG_MOUTH)
    s.say("wait 0.6")
    s.say("expect nodes.dolls[1].x == -409")
    s.say("expect nodes.dollWaterParticle.active == false")
    s.say("# the jug mops both puddles away")
    s.touch("down", *JUG_HOME)
    prev = JUG_HOME
    for k in (1, 2):
        px, py = PUDDLES[k - 1]
        target = (px, py + JUG_REACH)
        s.path(0.3, [prev, target])
        s.scrub(5, target)
        prev = target
    s.touch("up", *prev)
    s.say("expect nodes.puddles[1].visible == false")
    s.say("expect nodes.puddles[2].visible == false")
    s.say("wait 1.1")
    s.say("expect members.toolStage == 2")
    s.say()
    s.say("# --- tool 2: the spider mop over the four cobwebs (it works 20 left, 30 up)")
    s.say("wait 0.1")
    s.touch("down", *MOP_HOME)
    prev = MOP_HOME
    for web in COBWEBS:
        target = (web[0] - MOP_REACH[0], web[1] - MOP_REACH[1])
        s.path(0.3, [prev, target])
        s.scrub(5, target)
        prev = target
    s.touch("up", *prev)
    for k in range(1, 5):
        s.say(f"expect nodes.cobwebs[{k}].visible == false")
    s.say("wait 1.1")
    s.say("expect members.toolStage == 3")
    s.say()
    s.say("# --- tool 3: the spray over the ten stains in turn, a pass over each drop (it works 65 right, 95 up)")
    s.say("wait 0.1")
    s.touch("down", *SPRAY_HOME)
    prev = SPRAY_HOME
    first = 0
    for stain, count in enumerate(GROUPS, 1):
        for d in DROPS[first:first + count]:
            target = (d[0] - SPRAY_REACH[0], d[1] - SPRAY_REACH[1])
            s.path(0.2, [prev, target])
            s.scrub(0.3, target, r=4)
            prev = target
        first += count
        if stain == 5:
            s.say("# halfway: the sofa is clean, its drops showing")
            s.say("expect members.stainIndex == 6")
            s.say("expect members.dropCount == 23")
            s.say("wait 5")
            s.say("shot room_halfway.png")
    s.touch("up", *prev)
    s.say("expect nodes.sprayParticle.active == false")
    s.say("wait 1.1")
    s.say("expect members.toolStage == 4")
    s.say("expect members.dropCount == 0")
    s.say()
    s.say("# --- tool 4: the drying towel over every drop")
    s.say("wait 0.1")
    s.touch("down", *DRY_HOME)
    prev = DRY_HOME
    for d in DROPS:
        target = (d[0] - DRY_REACH[0], d[1] - DRY_REACH[1])
        s.path(0.15, [prev, target])
        prev = target
    s.touch("up", *prev)
    s.say("wait 1")
    s.say()
    s.say("# --- complete: the count, the cheer, the panel open and its leave button pulsing")
    s.say("expect globals.countViewDone == 1")
    s.say("expect audio.played has \"cheer.mp3\"")
    s.say("expect nodes.settingsButton.opacity == 254")
    s.say("expect nodes.leaveButton.actions > 0")
    s.say("expect nodes.confettiParticle.active == true")
    s.say("expect scene == RoomCleaningView")
    s.say("wait 3")
    s.say("shot room_complete.png")
    s.say("expect scene == RoomCleaningView")
    s.say("expect globals.countViewDone == 1")
    return s.lines


SCREENS = [
    ("playthrough.scn", None, 0, 0,
     "on the default 1136 x 640 screen"),
    ("playthrough_wide.scn", "2160x1080", 72, 0,
     "on a 2160 x 1080 screen: the visible view is 1280 x 640 and the game\n# layer sits 72 points right, so every touch is 72 points further right"),
    ("playthrough_tablet.scn", "2048x1536", 0, 106,
     "on a 2048 x 1536 tablet: the visible view is 1136 x 852 and the game\n# layer sits 106 points up, so every touch is 106 points higher"),
]

if __name__ == "__main__":
    for name, screen, dx, dy, where in SCREENS:
        head = [
            "# Written by make_playthroughs.py: edit that, not this file.",
            f"# The whole bedroom level played as a child would, {where}.",
            "option --start RoomCleaningView",
            "option --seed 1",
        ]
        if screen:
            head.append(f"option --screen {screen}")
        with open(os.path.join(HERE, name), "w") as f:
            f.write("\n".join(head + [""] + play(dx, dy)) + "\n")
