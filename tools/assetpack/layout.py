"""Where the pictures meet the layout, for the pack's checks (tools/check_pack.py layout).

FILLS: the pictures meant to reach their canvas's edge: they fill the screen
or a band of it, or tile with a neighbour.  Every other picture keeps its
opaque pixels off its canvas's edge, so nothing on screen looks cut.

LEVEL_BACKGROUNDS: each level's background, at least 1440 x 920 (the design
frame at frame scale with the margins a 2:1 phone and a 4:3 tablet show).

The generator (pictures.py) draws a picture that reaches an edge a little
smaller, so a new recipe that overflows still comes out inside; the check
then finds what that could not mend.
"""
import fnmatch

FILLS = {
    "*_BG.png": "a level's background",
    "*_bg.png": "a level's background",
    "*_Bg.png": "a level's or a front scene's background",
    "*_Background.png": "a level's background",
    "ToyClean_background.png": "the toy washing's background",
    "LS_Background_*.png": "the map's five landscape pieces, edge to edge",
    "SplashScreen.png": "the splash, the whole screen",
    "CotonCandy_BGFront.png": "the stall's counter across the screen's foot",
    "DDBlack_Part.png": "the black strip below the design frame",
    "transparentblack.png": "the dimming behind a popup, the whole screen",
    "ToyView_UseItem_3_*.png": "a garland hooked at both ends of the shelf",
    "ToyView_UseItem_4_*.png": "a frame round the whole shelf",
    "particle_fruit_*.png": "a small particle texture, drawn edge to edge",
}

LEVEL_BACKGROUNDS = [
    "RoomClean_Bg.png", "KitchenClean_BG.png", "Refregrator_BG.png", "Toilet_BG.png", "ToyClean_background.png",
    "p4_bg.png", "Dinning_BG.png", "RoomDeco_Background.png", "ToyView_Background.png", "CotonCandy_BG.png",
]
MIN_BACKGROUND = (1440, 920)

# An edge pixel at least this opaque counts as the art reaching the edge.
EDGE_ALPHA = 128


def fills(name):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in FILLS)


def art_box(surf):
    """The first and last column and row of a cairo ARGB32 surface that hold
    art (a pixel at least EDGE_ALPHA opaque): (left, right, top, bottom), or
    None for a picture with no art."""
    w, h, row = surf.get_width(), surf.get_height(), surf.get_stride() // 4
    alpha = bytes(surf.get_data())[3::4]  # ARGB32 in memory: B, G, R, A
    cols = [x for x in range(w) if max(alpha[x:h * row:row]) >= EDGE_ALPHA]
    if not cols:
        return None
    rows = [y for y in range(h) if max(alpha[y * row:y * row + w]) >= EDGE_ALPHA]
    return cols[0], cols[-1], rows[0], rows[-1]


def edges_of(box, w, h):
    """The canvas edges ('top', 'bottom', 'left', 'right') an art_box touches."""
    if box is None:
        return []
    left, right, top, bottom = box
    return [side for side, hit in (("top", top == 0), ("bottom", bottom == h - 1),
                                   ("left", left == 0), ("right", right == w - 1)) if hit]
