"""Where the pictures meet the layout, for the pack's checks (tools/check_pack.py layout).

FILLS: the pictures meant to reach their canvas's edge: they fill the screen
or a band of it, or tile with a neighbour.  Every other picture keeps its
opaque pixels off its canvas's edge, so nothing on screen looks cut.

LEVEL_BACKGROUNDS: each level's background, at least 1440 x 920 (the design
frame at frame scale with the margins a 2:1 phone and a 4:3 tablet show).

NOT_YET_INSIDE: pictures still drawn out to an edge, to be redrawn; the check
fails when one of them no longer touches its edge, so this list only shrinks.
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

NOT_YET_INSIDE = [
    "Bill_Card_3.png",
    "Dinning_Popup_MainThumb_1.png",
    "Dinning_Popup_MainThumb_2.png",
    "Dinning_Popup_MainThumb_3.png",
    "Dinning_PanelGlass_4.png",
    "Dinning_UseGlass_4.png",
    "MS_Play.png",
    "LS_V1_DustbinItem_5.png",
    "LS_V1_Magnifier.png",
    "LS_V1_WaterDall_1.png",
    "LS_V3_Dustbin_Item_1.png",
    "LS_V3_Dustbin_Item_2.png",
    "LS_V3_Dustbin_Item_3.png",
    "LS_V3_Dustbin_Item_4.png",
    "LS_V3_Dustbin_Item_5.png",
    "LS_V3_Dustbin_Item_6.png",
    "LS_V3_Dustbin_Item_7.png",
    "LS_V3_Dustbin_Item_8.png",
    "LS_V3_Dustbin_Item_9.png",
    "LS_V3_Dustbin_Item_10.png",
    "LS_V3_Dustbin_Item_11.png",
    "LS_V3_Dustbin_Item_12.png",
    "LS_V4_Toilet_Item_6.png",
    "LS_V7_Spoon.png",
    "LS_V10_Bottols_1.png",
    "LS_V10_Bottols_2.png",
    "LS_V10_Bottols_3.png",
    "LS_V10_Bottols_4.png",
    "LS_V10_Bottols_5.png",
    "LS_V10_Bottols_6.png",
    "LS_V10_Bottols_7.png",
    "Clean_Soap_Dirt_1.png",
    "Clean_Soap_Dirt_2.png",
    "Clean_Soap_Dirt_5.png",
    "Cleaning_DustbinItem_5.png",
    "Common_hand.png",
    "particle_drop.png",
    "p4_liquid_panle.png",
    "p4_liquid_panle_1.png",
    "p4_dirt_plate.png",
    "RoomClean_Robot_UseItems_1_3.png",
    "RoomClean_Robot_UseItems_3_5.png",
    "RoomClean_Tool_Spider_Mop_2.png",
    "RoomClean_Floor_Water_2.png",
    "RoolClean_Spider.png",
    "RoomDeco_UseItem_1_3.png",
    "RoomDeco_UseItem_1_4.png",
    "RoomDeco_UseItem_1_7.png",
    "RoomDeco_UseItem_1_9.png",
    "RoomDeco_UseItem_2_2.png",
    "RoomDeco_UseItem_2_6.png",
    "Toilet_Germ_1.png",
    "Toilet_Germ_2.png",
    "Toilet_Germ_3.png",
    "Toilet_Germ_4.png",
    "Toilet_Liquide_Anim_4.png",
    "Toilet_Liquide_Anim_5.png",
    "Referegrator_Tool_Clean_Anim_1.png",
    "Referegrator_Tool_Clean_Anim_2.png",
    "Toilet_Tool_2.png",
    "Toilet_Tool_3.png",
    "Toilet_Tool_4.png",
    "Toilet_Tool_5.png",
    "Toilet_UseTool_2.png",
    "Toilet_UseTool_3.png",
    "Toilet_UseTool_4.png",
    "Toilet_UseTool_5.png",
    "Toilet_UseTool_5_1.png",
    "Toilet_UseTool_6_2.png",
    "Toilet_Dustbin_Item_6.png",
    "Toilet_Dustbin_2.png",
    "Toilet_Pin_1.png",
    "ToyClean_Panel_1.png",
    "ToyClean_UseTool_3.png",
]


def fills(name):
    return any(fnmatch.fnmatchcase(name, pattern) for pattern in FILLS)
