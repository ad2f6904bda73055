#!/usr/bin/env python3
"""Writes the bedroom level's scenarios: the three playthroughs (the same play
on the default 1136 x 640 screen, on 2160 x 1080 with the game layer 72 points
right and on 2048 x 1536 with it 106 points up) and the edge cases, which start
from the playthrough's phases. Every touch goes where a child would put a
finger; the .scn files are what CTest runs.

    python3 tests/scenarios/room/make_scenarios.py    # rewrites the .scn files
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

DUST_SPOTS = [(336, 202), (497, 217), (699, 222), (469, 416), (1013, 315), (763, 140), (389, 117), (633, 135),
              (833, 232)]
BIN_DROP = (1033, 145)   # the heap rides 55 above the finger onto the arrow at (1033, 200)
ROBOT_HOME = (971, 112)
ROBOT_SPOTS = [(744, 146), (643, 211), (498, 120), (452, 226)]   # spot 3 from the lowest drag y, 120
KIND_BUTTONS = [(207, 505), (207, 319), (207, 134)]
CHOICE_BUTTONS = [(359, 540), (359, 430), (359, 320), (359, 210), (359, 100)]
DONE_BUTTON = (972, 586)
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


# --- the level's phases, as the playthroughs play them; the edge cases start from them

def heaps(s):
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


def popup(s, done=True):
    s.say("# --- the popup: a choice for each kind, a second between taps" + (", then done" if done else ""))
    for kind, (kx, ky), choice in ((1, KIND_BUTTONS[0], 2), (2, KIND_BUTTONS[1], 3), (3, KIND_BUTTONS[2], 1)):
        if kind > 1:
            s.touch("tap", kx, ky)
            s.say("wait 1.1")
            s.say(f"expect members.robotCategory == {kind}")
        s.touch("tap", *CHOICE_BUTTONS[choice - 1])
        s.say("wait 1.1")
        s.say(f"expect nodes.robotItems[{kind}].picture == RoomClean_Robot_UseItems_{kind}_{choice}.png")
    s.say("expect nodes.doneButton.visible == true")
    if not done:
        return
    s.touch("tap", *DONE_BUTTON)
    s.say("wait 2.2")
    s.say("expect members.robotPopupOpen == false")
    s.say("expect nodes.robot.x == 971")
    s.say("expect nodes.robot.opacity == 255")
    s.say()


def robot(s):
    s.say("# --- the robot: held and rubbed over each spot, about 5 s of path each")
    s.touch("down", *ROBOT_HOME)
    prev = ROBOT_HOME
    for spot in ROBOT_SPOTS:
        s.path(0.3, [prev, spot])
        s.scrub(5, spot)
        prev = spot
    s.touch("up", *prev)
    for k in range(1, 5):
        s.say(f"expect nodes.robotDusts[{k}].opacity == 0")
    s.say("wait 1.2")
    s.say("# its dust cloud has ended with it")
    s.say("expect nodes.robotDustParticle.active == false")
    s.say("expect nodes.floorTowel.opacity == 255")
    s.say()


def towel_into_jug(s):
    s.drag(TOWEL_HOME, JUG_MOUTH, 0.5)
    s.touch("up", *JUG_MOUTH)


def pour(s, k):
    px, py = PUDDLES[k - 1]
    s.drag(JUG_HOME, (px, py + JUG_REACH), 0.5)
    s.touch("up", px, py + JUG_REACH)


def tool1(s):
    s.say("# --- tool 1: the towel wipes the dolls and goes into the jug")
    s.touch("tap", *TOWEL_HOME)
    s.say("wait 1.8")
    s.say("expect members.towelDraggable == true")
    towel_into_jug(s)
    s.say("expect nodes.tools[1].picture == RoomClean_Tool_FloorWater_2.png")
    s.say("wait 0.6")
    s.say("# the jug pours on the floor, puddle 2 first, then puddle 1")
    for k in (2, 1):
        pour(s, k)
        s.say("wait 1.2")
        s.say(f"expect nodes.puddles[{k}].visible == true")
    s.say("expect members.puddlesPoured == true")
    s.say("wait 1")
    s.say("expect nodes.floorTowel.opacity == 255")
    s.say("# the towel is soaked, goes into the jug again, the dolls leave")
    s.touch("tap", *TOWEL_HOME)
    s.say("wait 1.7")
    towel_into_jug(s)
    s.say("wait 0.6")
    s.say("expect nodes.dolls[1].x == -409")
    s.say("# no more water runs where the dolls were")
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


def tool2(s):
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


def spray_target(d):
    return (d[0] - SPRAY_REACH[0], d[1] - SPRAY_REACH[1])


def spray_stains(s, stains, prev, shots=None):
    """A pass over each drop of the given stains, in order; returns where the finger is."""
    for stain in stains:
        first = sum(GROUPS[:stain - 1])
        for d in DROPS[first:first + GROUPS[stain - 1]]:
            target = spray_target(d)
            s.path(0.2, [prev, target])
            s.scrub(0.3, target, r=4)
            prev = target
        if stain == 5 and shots:
            s.say("# halfway: the sofa is clean, its drops showing")
            s.say("expect members.stainIndex == 6")
            s.say("expect members.dropCount == 23")
            s.say("wait 5")
            s.say(f"shot {shots}_halfway.png")
    return prev


def tool3(s, shots=None):
    s.say("# --- tool 3: the spray over the ten stains in turn, a pass over each drop (it works 65 right, 95 up)")
    s.say("wait 0.1")
    s.touch("down", *SPRAY_HOME)
    prev = spray_stains(s, range(1, 11), SPRAY_HOME, shots)
    s.touch("up", *prev)
    s.say("# the spray has stopped with the last drop, though the bottle left without a lift")
    s.say("expect nodes.sprayParticle.active == false")
    s.say("wait 1.1")
    s.say("expect members.toolStage == 4")
    s.say("expect members.dropCount == 0")
    s.say("# every stain is gone, the last ones too, though they were still fading when the bottle left")
    for k in (1, 9, 10):
        s.say(f"expect nodes.stains[{k}].opacity == 0")
    s.say("wait 1")
    s.say("expect nodes.stains[10].opacity == 0")
    s.say()


def tool4(s):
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


def play(dx, dy, shots):
    s = Play(dx, dy)
    heaps(s)
    popup(s)
    robot(s)
    tool1(s)
    tool2(s)
    tool3(s, shots)
    tool4(s)
    s.say("# --- complete: the count, the cheer, the panel open and its leave button pulsing")
    s.say("expect globals.countViewDone == 1")
    s.say("expect audio.played has \"cheer.mp3\"")
    s.say("expect nodes.settingsButton.opacity == 254")
    s.say("expect nodes.leaveButton.actions > 0")
    s.say("expect nodes.confettiParticle.active == true")
    s.say("expect scene == RoomCleaningView")
    s.say("wait 3")
    s.say(f"shot {shots}_complete.png")
    s.say("expect scene == RoomCleaningView")
    s.say("expect globals.countViewDone == 1")
    return s.lines


# --- the edge cases -----------------------------------------------------------------------

def heap_locks():
    s = Play(0, 0)
    s.say("# before the dustbin starts rolling in (1 s) no heap is taken")
    s.say("wait 0.9")
    s.say("expect nodes.dustPiles[1].y == 202")
    s.say("expect nodes.dustPiles[1].opacity == 254")
    s.touch("down", 336, 202)
    s.say("expect members.pileDragging == false")
    s.touch("up", 336, 202)
    s.say("wait 0.2")
    s.say("expect nodes.dustPiles[1].opacity == 255")
    s.say("# dropped short: back on its spot at once, under the heaps still lying there")
    s.drag((336, 202), (600, 330), 0.3)
    s.say("expect members.pileDragging == true")
    s.say("expect nodes.dustPiles[1].z == 15")
    s.say("expect nodes.arrow.opacity == 255")
    s.touch("up", 600, 330)
    s.say("expect members.pileDragging == false")
    s.say("expect nodes.dustPiles[1].x == 336")
    s.say("expect nodes.dustPiles[1].y == 202")
    s.say("expect nodes.dustPiles[1].z == 2")
    s.say("expect nodes.arrow.opacity == 0")
    s.say("expect nodes.roundIndicators[1].visible == true")
    s.say("# within 0.5 s of a drop short no heap is taken; after it, one is")
    s.say("wait 0.4")
    s.touch("down", 497, 217)
    s.say("expect members.pileDragging == false")
    s.touch("up", 497, 217)
    s.say("wait 0.15")
    s.touch("down", 497, 217)
    s.say("expect members.pileDragging == true")
    s.say("expect members.selectedPile == 2")
    s.say("# thrown onto the arrow, not onto the dustbin's box (which it overlaps first)")
    s.path(0.3, [(497, 217), (1000, 50), (1033, 145)])
    s.say("expect members.pilesThrown == 1")
    s.say("expect nodes.dustPiles[2].x == 100000")
    s.touch("up", 1033, 145)
    s.say("# within 1 s of a throw no heap is taken; after it, one is")
    s.say("wait 0.6")
    s.touch("down", 336, 202)
    s.say("expect members.pileDragging == false")
    s.touch("up", 336, 202)
    s.say("wait 0.4")
    s.touch("down", 336, 202)
    s.say("expect members.pileDragging == true")
    s.say("expect members.selectedPile == 1")
    s.say()
    s.say("# --- a heap caught while it still falls stays in the hand, and goes to its spot when let go")
    s.say("scene RoomCleaningView")
    s.say("wait 1.05")
    s.say("expect nodes.dustPiles[8].y ~= 335")
    s.touch("down", 633, 340)
    s.say("expect members.selectedPile == 8")
    s.say("wait 0.3")
    s.say("expect nodes.dustPiles[8].y == 420")
    s.touch("up", 633, 340)
    s.say("wait 0.3")
    s.say("expect nodes.dustPiles[8].x == 633")
    s.say("expect nodes.dustPiles[8].y == 135")
    return s.lines


def popup_choices():
    s = Play(0, 0)
    heaps(s)
    s.say("# --- the popup opens on kind 1, its button selected; no done button yet")
    s.say("expect members.robotCategory == 1")
    s.say("expect nodes.kindButtons[1].opacity == 254")
    s.say("expect nodes.kindButtons[1].color == [100, 150, 200]")
    s.say("expect nodes.doneButton.visible == false")
    s.touch("tap", *CHOICE_BUTTONS[1])
    s.say("expect nodes.popupItems[1].visible == true")
    s.say("expect nodes.popupItems[1].picture == RoomClean_Robot_UseItems_1_2.png")
    s.say("expect nodes.robotItems[1].picture == RoomClean_Robot_UseItems_1_2.png")
    s.say("expect nodes.choiceButtons[2].opacity == 254")
    s.say("# a tap within the 1 s lock does nothing")
    s.touch("tap", *KIND_BUTTONS[1])
    s.say("expect members.robotCategory == 1")
    s.say("wait 1.1")
    s.say("# the same choice again does nothing: no lock, no sound, no praise")
    s.touch("tap", *CHOICE_BUTTONS[1])
    s.say("expect nodes.background.actions == 0")
    s.say("expect nodes.choiceButtons[2].opacity == 254")
    s.say("# another kind shows its five choices; the accessory chosen for kind 1 stays")
    s.touch("tap", *KIND_BUTTONS[1])
    s.say("expect members.robotCategory == 2")
    s.say("expect nodes.kindButtons[1].opacity == 255")
    s.say("expect nodes.kindButtons[1].color == [255, 255, 255]")
    s.say("expect nodes.kindButtons[2].opacity == 254")
    s.say("expect nodes.choiceButtons[1].picture == RoomClean_Robot_SubPanelTool_2_1.png")
    s.say("expect nodes.choiceButtons[5].picture == RoomClean_Robot_SubPanelTool_2_5.png")
    s.say("expect nodes.choiceButtons[2].opacity == 255")
    s.say("expect nodes.popupItems[1].picture == RoomClean_Robot_UseItems_1_2.png")
    s.say("wait 1.1")
    s.touch("tap", *CHOICE_BUTTONS[3])
    s.say("expect nodes.robotItems[2].picture == RoomClean_Robot_UseItems_2_4.png")
    s.say("expect nodes.robotItems[1].picture == RoomClean_Robot_UseItems_1_2.png")
    s.say("# two kinds of three: still no done button")
    s.say("expect nodes.doneButton.visible == false")
    s.say("wait 1.1")
    s.say("# back to kind 1: its choices again, both accessories kept")
    s.touch("tap", *KIND_BUTTONS[0])
    s.say("expect nodes.choiceButtons[1].picture == RoomClean_Robot_SubPanelTool_1_1.png")
    s.say("expect nodes.popupItems[2].picture == RoomClean_Robot_UseItems_2_4.png")
    s.say("expect nodes.popupItems[1].visible == true")
    s.say("wait 1.1")
    s.say("# the third kind chosen: the done button shows")
    s.touch("tap", *KIND_BUTTONS[2])
    s.say("wait 1.1")
    s.touch("tap", *CHOICE_BUTTONS[4])
    s.say("expect nodes.robotItems[3].picture == RoomClean_Robot_UseItems_3_5.png")
    s.say("expect nodes.doneButton.visible == true")
    s.say("# done within the lock does nothing")
    s.touch("tap", *DONE_BUTTON)
    s.say("expect nodes.doneButton.opacity == 255")
    s.say("wait 1.1")
    s.touch("tap", *DONE_BUTTON)
    s.say("expect nodes.doneButton.opacity == 254")
    s.say("wait 2.2")
    s.say("expect members.robotPopupOpen == false")
    s.say("expect nodes.robot.x == 971")
    return s.lines


def popup_closing():
    s = Play(0, 0)
    cases = [
        ("an unselected kind, 0.3 s after done", 0.3, KIND_BUTTONS[1]),
        ("choice 4, unselected and still near full size, 0.6 s after done", 0.6, CHOICE_BUTTONS[3]),
        ("choice 5, unselected and still near full size, 0.6 s after done", 0.6, CHOICE_BUTTONS[4]),
    ]
    for n, (what, after, (x, y)) in enumerate(cases, 1):
        if n > 1:
            s.say("scene RoomCleaningView")
        s.say(f"# --- case {n}: {what}")
        heaps(s)
        popup(s, done=False)
        s.touch("tap", *DONE_BUTTON)
        s.say(f"wait {after:g}")
        s.touch("tap", x, y)
        s.say("wait 3")
        s.say("expect members.robotPopupOpen == false")
        for k in range(1, 6):
            s.say(f"expect nodes.choiceButtons[{k}].scale_x == 0")
        for k in range(1, 4):
            s.say(f"expect nodes.kindButtons[{k}].scale_x == 0")
        s.say("expect nodes.doneButton.visible == false")
        s.say("expect nodes.robotItems[1].picture == RoomClean_Robot_UseItems_1_2.png")
        s.say()
    return s.lines


def robot_steering():
    s = Play(0, 0)
    heaps(s)
    popup(s, done=False)
    s.touch("tap", *DONE_BUTTON)
    s.say("# --- a tap on the robot as it comes into view does nothing: it drives on to its place")
    s.say("wait 1.6")
    s.say("expect nodes.robot.x < 1240")
    s.say("expect nodes.robot.x > 1060")
    s.touch("down", 1150, 112)
    s.say("expect nodes.robot.tag == 0")
    s.say("wait 0.6")
    s.say("expect nodes.robot.x == 971")
    s.touch("up", 1150, 112)
    s.say("wait 0.4")
    s.say("expect nodes.robot.x == 971")
    s.say("expect nodes.robot.y == 112")
    s.say("expect nodes.robot.opacity == 255")
    s.say("# --- held still, it changes nothing; its marks show on the four spots")
    s.touch("down", *ROBOT_HOME)
    s.say("expect nodes.robot.tag == 1")
    s.say("expect nodes.robot.scale_x == 0.5")
    s.say("wait 2")
    for k in range(1, 5):
        s.say(f"expect nodes.robotDusts[{k}].opacity == 255")
        s.say(f"expect nodes.roundIndicators[{k}].visible == true")
    s.say("expect audio.played lacks HV_towel.mp3")
    s.say("# --- rubbed for a while over spot 1, then let go: back on its place, the progress kept")
    s.path(0.3, [ROBOT_HOME, ROBOT_SPOTS[0]])
    s.scrub(1, ROBOT_SPOTS[0])
    s.say("expect nodes.robotDusts[1].opacity < 200")
    s.say("expect nodes.robotDusts[1].opacity > 100")
    s.say("expect nodes.roundIndicators[1].visible == false")
    s.say("expect audio.played has HV_towel.mp3")
    s.touch("up", *ROBOT_SPOTS[0])
    s.say("expect nodes.robot.x == 971")
    s.say("expect nodes.robot.y == 112")
    s.say("expect nodes.robot.tag == 0")
    s.say("expect nodes.robot.actions == 1")
    s.say("expect nodes.roundIndicators[2].visible == false")
    s.say("wait 2")
    s.say("expect nodes.robotDusts[1].opacity < 200")
    s.say("expect nodes.robotDusts[1].opacity > 100")
    s.say("# its dust cloud puffs only while it rubs")
    s.say("expect nodes.robotDustParticle.active == false")
    return s.lines


def jug_locks():
    s = Play(0, 0)
    heaps(s)
    popup(s)
    robot(s)
    s.say("# --- the jug cannot be taken before the towel is in")
    s.say("expect nodes.tools[1].opacity == 254")
    s.touch("down", *JUG_HOME)
    s.say("expect nodes.tools[1].tag == 0")
    s.touch("up", *JUG_HOME)
    s.say("# --- the towel wipes the dolls; dropped anywhere but the jug it goes home, the hand shows the way again")
    s.touch("tap", *TOWEL_HOME)
    s.say("wait 1.8")
    s.say("expect nodes.hand.actions == 1")
    s.drag(TOWEL_HOME, (600, 400), 0.4)
    s.say("expect nodes.floorTowel.tag == 1")
    s.say("expect nodes.hand.x == 100000")
    s.touch("up", 600, 400)
    s.say("expect nodes.floorTowel.x == 88")
    s.say("expect nodes.floorTowel.y == 256")
    s.say("expect nodes.floorTowel.tag == 0")
    s.say("expect nodes.hand.actions == 1")
    s.say("expect nodes.tools[1].opacity == 254")
    towel_into_jug(s)
    s.say("# in the jug: the lift that ended the drag puts nothing back and starts no hand")
    s.say("expect nodes.tools[1].opacity == 255")
    s.say("expect nodes.floorTowel.opacity == 0")
    s.say("expect nodes.floorTowel.x != 88")
    s.say("expect nodes.hand.x == 100000")
    s.say("expect nodes.hand.actions == 0")
    s.say("wait 0.6")
    s.say("# --- nor during a pour: a tap on it over the puddle does nothing")
    pour(s, 2)
    s.say("expect nodes.tools[1].opacity == 254")
    s.touch("tap", PUDDLES[1][0], PUDDLES[1][1] + 150)
    s.say("expect nodes.tools[1].tag == 0")
    s.say("wait 1.2")
    s.say("expect nodes.tools[1].x == 247")
    s.say("expect nodes.tools[1].opacity == 255")
    pour(s, 1)
    s.say("wait 1.2")
    s.say("# --- nor between the second pour and the second drop of the towel")
    s.say("expect members.puddlesPoured == true")
    s.say("expect nodes.tools[1].picture == RoomClean_Tool_FloorWater_1.png")
    s.touch("down", *JUG_HOME)
    s.say("expect nodes.tools[1].tag == 0")
    s.touch("up", *JUG_HOME)
    s.say("wait 1")
    s.touch("tap", *TOWEL_HOME)
    s.say("expect nodes.waterRemoveParticle.active == true")
    s.say("wait 1.7")
    s.say("expect nodes.waterRemoveParticle.active == false")
    s.say("expect nodes.floorTowel.picture == RoomClean_FloorWaterTowel.png")
    s.touch("down", *JUG_HOME)
    s.say("expect nodes.tools[1].tag == 0")
    s.touch("up", *JUG_HOME)
    towel_into_jug(s)
    s.say("expect nodes.tools[1].opacity == 255")
    s.say("wait 0.6")
    s.touch("down", *JUG_HOME)
    s.say("expect nodes.tools[1].tag == 1")
    s.say("# its marks are on the two puddles to mop")
    s.say("expect nodes.roundIndicators[1].visible == true")
    s.say("expect nodes.roundIndicators[2].visible == true")
    s.touch("up", *JUG_HOME)
    s.say("expect nodes.tools[1].x == 247")
    s.say("expect nodes.roundIndicators[1].visible == false")
    return s.lines


def spray_rules():
    s = Play(0, 0)
    heaps(s)
    popup(s)
    robot(s)
    tool1(s)
    tool2(s)
    s.say("# --- the spray held: its hiss loops, its mark on stain 1")
    s.touch("down", *SPRAY_HOME)
    s.say("expect audio.played has Spray.mp3")
    s.say("expect nodes.sprayParticle.active == true")
    s.say("expect nodes.roundIndicators[1].x == 466")
    s.say("expect nodes.probe.scale_x == 3")
    s.say("# over stain 2 while stain 1 is current: nothing shows")
    s.path(0.3, [SPRAY_HOME, (609, 300)])
    prev = (609, 300)
    for d in DROPS[3:8]:
        s.path(0.3, [prev, spray_target(d)])
        prev = spray_target(d)
    s.scrub(1, prev)
    for k in range(4, 9):
        s.say(f"expect nodes.waterDrops[{k}].visible == false")
    s.say("expect members.dropCount == 0")
    s.say("# over stain 1: one drop per move")
    s.path(0.3, [prev, (prev[0], 465), (401, 465)])
    s.say("expect members.dropCount == 0")
    s.touch("move", *spray_target(DROPS[0]))
    s.say("expect members.dropCount == 1")
    s.touch("move", *spray_target(DROPS[0]))
    s.say("expect members.dropCount == 2")
    s.say("expect members.stainDrops[1] == 2")
    s.say("# let go: the hiss and the mist stop, the bottle is home, the progress kept")
    s.touch("up", *spray_target(DROPS[0]))
    s.say("expect audio.effects.length == 0")
    s.say("expect nodes.sprayParticle.active == false")
    s.say("expect nodes.tools[3].x == 145")
    s.say("expect nodes.tools[3].y == 211")
    s.say("expect nodes.probe.x == 100000")
    s.say("expect members.dropCount == 2")
    s.say("# --- one hold over stains 1 to 3: the mark moves on from stain to stain, spinning once")
    s.touch("down", *SPRAY_HOME)
    prev = spray_stains(s, [1, 2], SPRAY_HOME)
    s.say("expect members.stainIndex == 3")
    s.say("expect nodes.stains[1].opacity < 255")
    s.say("expect nodes.roundIndicators[1].x == 430")
    s.say("expect nodes.roundIndicators[1].actions == 1")
    s.touch("move", *spray_target(DROPS[8]))
    s.say("expect members.stainDrops[3] == 1")
    s.say("expect nodes.roundIndicators[1].actions == 1")
    s.say("expect nodes.roundIndicators[1].visible == true")
    s.touch("up", *spray_target(DROPS[8]))
    return s.lines


def wipe_sound():
    s = Play(0, 0)
    heaps(s)
    popup(s)
    robot(s)
    tool1(s)
    tool2(s)
    tool3(s)
    s.say("# --- the drying towel: its whole box wipes, the sound at most once per 0.8 s")
    s.say("wait 0.1")
    s.touch("down", *DRY_HOME)
    s.say("# (194 effects played since the start of the level; the wipe is the 195th)")
    s.say("expect audio.played.length == 194")
    s.path(0.3, [DRY_HOME, (DROPS[0][0], DROPS[0][1] - DRY_REACH[1])])
    s.say("expect members.dropCount >= 3")
    s.say("expect audio.played.length == 195")
    s.say("expect audio.played[194] == HV_towel.mp3")
    s.say("# 0.3 s more of wiping over stain 3's drops: they go, without a sound")
    s.path(0.3, [(DROPS[0][0], DROPS[0][1] - DRY_REACH[1]), (DROPS[8][0], DROPS[8][1] - DRY_REACH[1])])
    s.say("expect members.dropCount >= 7")
    s.say("expect audio.played.length == 195")
    s.say("expect nodes.background.actions == 1")
    s.say("# 0.8 s after the first, the next wipe sounds again")
    s.say("wait 0.3")
    s.path(0.1, [(DROPS[8][0], DROPS[8][1] - DRY_REACH[1]), (DROPS[12][0], DROPS[12][1] - DRY_REACH[1])])
    s.say("expect members.dropCount >= 10")
    s.say("expect audio.played.length == 196")
    s.say("expect audio.played[195] == HV_towel.mp3")
    prev = (DROPS[12][0], DROPS[12][1] - DRY_REACH[1])
    for d in DROPS:
        target = (d[0] - DRY_REACH[0], d[1] - DRY_REACH[1])
        s.path(0.15, [prev, target])
        prev = target
    s.touch("up", *prev)
    s.say("wait 1")
    s.say("expect globals.countViewDone == 1")
    s.say("# --- after the end, more drags change nothing")
    s.drag((127, 247), (600, 300), 0.5)
    s.touch("up", 600, 300)
    s.drag((971, 112), (500, 300), 0.5)
    s.touch("up", 500, 300)
    s.say("wait 2")
    s.say("expect globals.countViewDone == 1")
    s.say("expect scene == RoomCleaningView")
    return s.lines


EDGES = [
    ("heap_locks.scn", "The heaps: the locks before the dustbin, after a drop short and after a throw;\n"
     "# a heap dropped short goes back to its spot, under the others.", heap_locks),
    ("popup_choices.scn", "The robot popup: the same choice twice, another kind, the done button only\n"
     "# once every kind has an accessory, the 1 s lock of each tap.", popup_choices),
    ("popup_closing.scn", "Taps on the popup while it folds away after done: none of them brings a\n"
     "# button back; a table of three cases, each from a fresh level.", popup_closing),
    ("robot_steering.scn", "The robot: not to be taken while it drives in; held still it cleans nothing;\n"
     "# let go it is back on its place with the spots' progress kept.", robot_steering),
    ("jug_locks.scn", "Tool 1: when the jug cannot be taken, and the towel dropped anywhere but the jug.", jug_locks),
    ("spray_rules.scn", "Tool 3: only the current stain takes the spray, one drop per move; letting go\n"
     "# stops the hiss; the mark moves from stain to stain without spinning faster.", spray_rules),
    ("wipe_sound.scn", "Tool 4: the wipe sound at most once per 0.8 s; after the end the level stays\n"
     "# complete, whatever the child drags.", wipe_sound),
]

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
            f.write("\n".join(head + [""] + play(dx, dy, "room_" + name[:-4])) + "\n")
    for name, about, make in EDGES:
        head = [
            "# Written by make_scenarios.py: edit that, not this file.",
            f"# {about}",
            "option --start RoomCleaningView",
            "option --seed 1",
        ]
        with open(os.path.join(HERE, name), "w") as f:
            f.write("\n".join(head + [""] + make()) + "\n")
