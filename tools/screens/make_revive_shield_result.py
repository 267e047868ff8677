#!/usr/bin/python3
"""Writes the ride screens' layouts: the revive offer, the shield offer and the
result screen, as templates under assets/Prefab/Screens/.

Run: /usr/bin/python3 tools/screens/make_revive_shield_result.py
The layouts are on the 750 x 1334 canvas and use the sprites of
tools/sprites (README.md there); every word on them is a localised label.
"""

import json
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Prefab", "Screens")

FONT = "Font/Russo_One"
NAVY = "#1C2444"
WHITE = [1, 1, 1, 1]
GOLD_TEXT = "#FFD54A"
PARKED = [5000, 0, 0]


def english():
    """The English table: the text a label shows before the tables are read."""
    tree = ET.parse(os.path.join(ROOT, "assets", "Localization", "Bike_en.xml"))
    return {e.tag: (e.text or "") for e in tree.getroot().find("Texts")}


ENGLISH = english()


# --- building blocks -------------------------------------------------------

def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0)):
    return {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [-inset[0], -inset[1]]}


def node(name, components, children=None, **extra):
    n = {"name": name}
    n.update(extra)
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(name, sprite, size, pos=(0, 0), sliced=False, color=None, children=None,
          raycast=False, **extra):
    img = {"class": "Image", "sprite": sprite, "raycastTarget": raycast}
    if sliced:
        img["type"] = "Sliced"
    else:
        img["preserveAspect"] = True
    if color is not None:
        img["color"] = color
    return node(name, [rect(size, pos, **extra)] + [img], children)


def label(name, key, size, pos=(0, 0), font_size=36, color=None, align="MiddleCenter",
          outline=True, best_fit=True, text=None, **extra):
    """A localised label: the template text is the English one, for --check-assets and
    runs without the tables; LocalizationTextSetting replaces it."""
    if text is None:
        text = ENGLISH[key]  # a key missing from the table fails here
    t = {"class": "Text", "text": text, "font": FONT,
         "fontSize": font_size, "alignment": align,
         "color": color if color is not None else WHITE, "raycastTarget": False}
    if outline:
        t.update({"outline": True, "outlineColor": NAVY, "outlineWidth": 3})
    if best_fit:
        t.update({"resizeTextForBestFit": True, "resizeTextMinSize": max(14, font_size // 2),
                  "resizeTextMaxSize": font_size})
    comps = [rect(size, pos, **extra), t]
    if key is not None:
        comps.append({"class": "LocalizationTextSetting", "key": key})
    return node(name, comps)


def number(name, text, size, pos=(0, 0), font_size=40, color=None, align="MiddleCenter",
           **extra):
    """A label of digits ("x250"): no words, so nothing to localise."""
    return label(name, None, size, pos, font_size, color, align, best_fit=False, text=text,
                 **extra)


def button(name, sprite, size, pos, key, icon=None, interactable=True):
    """A 9-sliced button with its label centred on the face (8 px above the lip)."""
    children = []
    label_pos = (0, 8)
    label_width = size[0] - 60
    if icon is not None:
        children.append(image("Icon", icon, (64, 64), (-size[0] / 2 + 58, 8)))
        label_pos = (34, 8)
        label_width = size[0] - 130
    # room for two lines: a long caption wraps before it shrinks below the readable size
    children.append(label("Label", key, (label_width, 76), label_pos, font_size=38))
    comps = [rect(size, pos),
             {"class": "Image", "sprite": sprite, "type": "Sliced"},
             {"class": "Button", "interactable": interactable}]
    return node(name, comps, children)


def shade():
    """A dim layer over the whole window that takes the pointer."""
    return node("Shade", [stretch(),
                          {"class": "Image", "color": [0.02, 0.04, 0.1, 0.55],
                           "raycastTarget": True}])


def header(key, width, y):
    return image("Header", "Sprites/UI/panel_header", (width, 116), (0, y), sliced=True,
                 anchor=(0.5, 1), children=[
                     label("Title", key, (width - 140, 70), (0, 9), font_size=46)])


def screen_root(name, screen):
    """A screen is placed on the ride's screens canvas: its root is the object the
    controller shows and hides."""
    screen["name"] = name
    return screen


# --- the revive offer --------------------------------------------------------

def revive():
    stars = []
    for i, x in enumerate((-150, 0, 150)):
        stars.append(image(f"Slot{i}", "Sprites/UI/star_big_off", (130, 130), (x, 0),
                           children=[image("Star", "Sprites/UI/star_big_on", (130, 130))]))
    track = image("Track", "Sprites/HUD/progress_track", (560, 48), (0, -40), children=[
        image("Cursor", "Sprites/HUD/progress_cursor", (64, 80), (-250, 13.72),
              pivot=(0.5, 0.125)),
    ])
    panel = image("Panel", "Sprites/UI/panel", (640, 820), (0, 20), sliced=True, children=[
        header("Revive_Title", 540, 40),
        image("Clock", "Sprites/UI/icon_clock", (120, 120), (-110, 240)),
        label("AddedTime", "Revive_AddTime", (240, 90), (60, 240), font_size=60,
              color=GOLD_TEXT),
        node("Stars", [rect((460, 140), (0, 90))], stars),
        node("Progress", [rect((560, 120), (0, -40))], [track]),
        label("Info", "Revive_Info", (540, 80), (0, -140), font_size=34),
        button("ReviveButton", "Sprites/UI/btn_yellow", (300, 110), (-160, -290),
               "Revive_Button", icon="Sprites/UI/icon_cash", interactable=False),
        button("SkipButton", "Sprites/UI/btn_red", (260, 110), (170, -290), "Revive_Skip",
               interactable=False),
    ])
    panel["scale"] = [0, 0, 0]
    offer = node("Offer", [
        stretch(),
        {"class": "ReviveUIController", "panel": "./Panel",
         "starImage": [f"./Panel/Stars/Slot{i}/Star" for i in range(3)],
         "progressCursorImage": "./Panel/Progress/Track/Cursor",
         "skipButton": "./Panel/SkipButton", "reviveButton": "./Panel/ReviveButton",
         "reviveAddedTimeText": "./Panel/AddedTime"},
    ], [shade(), panel], position=PARKED)
    return screen_root("ReviveUI", offer)


# --- the shield offer --------------------------------------------------------

def shield():
    popup = image("Popup", "Sprites/UI/panel", (620, 700), (0, 20), sliced=True, children=[
        header("Shield_Title", 480, 40),
        image("Icon", "Sprites/UI/icon_shield", (220, 220), (0, 150)),
        label("Info", "Shield_Info", (540, 170), (0, -60), font_size=36),
        button("ShowButton", "Sprites/UI/btn_green", (330, 110), (-130, -230), "Shield_Watch",
               icon="Sprites/UI/icon_ad"),
        button("NoButton", "Sprites/UI/btn_red", (220, 110), (168, -230), "Shield_No"),
    ])
    popup["scale"] = [0, 0, 0]
    panel = node("Panel", [
        stretch(),
        {"class": "CanvasGroup", "alpha": 0},
        {"class": "ShieldUIController", "showButton": "./Popup/ShowButton",
         "noButton": "./Popup/NoButton"},
    ], [shade(), popup], position=PARKED)
    # the shade sits behind the framed content, which the panel base finds by its name
    return screen_root("ShieldUI", panel)


# --- the result screen -------------------------------------------------------

def mission_row(i, y):
    check = image("Box", "Sprites/UI/checkbox", (72, 72), (-250, 0), children=[
        image("Check", "Sprites/UI/icon_check", (84, 84), (6, 6))])
    return image(f"Mission{i}", "Sprites/UI/panel_inner", (600, 104), (0, y), sliced=True,
                 children=[
                     check,
                     image("Star", "Sprites/UI/star_mission_on", (56, 56), (-178, 0)),
                     label("Text", f"Result_Mission{i + 1}", (300, 70), (-0, 0), font_size=30,
                           align="MiddleLeft", outline=False),
                     image("Gold", "Sprites/UI/icon_gold", (48, 48), (168, 0)),
                     # "x1000" ends well inside the row's right edge
                     number("Reward", "x250", (96, 60), (242, 0), font_size=30,
                            align="MiddleLeft"),
                     label("Done", "Result_Achieved", (156, 72), (214, 0), font_size=32,
                           color="#8BE06A"),
                 ])


def result():
    stars = []
    for i, (x, y, s) in enumerate(((-170, -10, 150), (0, 20, 180), (170, -10, 150))):
        stars.append(image(f"Slot{i}", "Sprites/UI/star_big_off", (s, s), (x, y),
                           children=[image("Star", "Sprites/UI/star_big_on", (s, s))]))
    rows = [mission_row(i, y) for i, y in enumerate((114, 4, -106))]
    total = image("Total", "Sprites/UI/pill", (420, 84), (0, -200), sliced=True, children=[
        label("Caption", "Result_Total", (200, 76), (-85, 0), font_size=30),
        image("Gold", "Sprites/UI/icon_gold", (64, 64), (50, 0)),
        number("Value", "x0", (140, 64), (150, 0), font_size=40, color=GOLD_TEXT),
    ])
    panel = image("Panel", "Sprites/UI/panel", (680, 1020), (0, 10), sliced=True, children=[
        header("Result_Title", 560, 40),
        node("Stars", [rect((520, 200), (0, 320))], stars),
        node("Missions", [rect((600, 350), (0, 20))], rows),
        total,
        button("StageButton", "Sprites/UI/btn_green", (460, 110), (0, -305), "Result_Next",
               icon="Sprites/UI/icon_next", interactable=False),
        button("RetryButton", "Sprites/UI/btn_blue", (270, 100), (-140, -425), "Result_Retry",
               icon="Sprites/UI/icon_retry", interactable=False),
        button("UpgradeButton", "Sprites/UI/btn_yellow", (270, 100), (140, -425),
               "Result_Upgrade", interactable=False),
    ])
    panel["scale"] = [0, 0, 0]
    rows_path = "./Panel/Missions/Mission"
    screen = node("Screen", [
        stretch(),
        {"class": "ResultUIController", "panel": "./Panel",
         "resultText": "./Panel/Header/Title",
         "starImage": [f"./Panel/Stars/Slot{i}/Star" for i in range(3)],
         "checkImage": [f"{rows_path}{i}/Box/Check" for i in range(3)],
         "missionStarImage": [f"{rows_path}{i}/Star" for i in range(3)],
         "missionText": [f"{rows_path}{i}/Text" for i in range(3)],
         "rewardImage": [f"{rows_path}{i}/Gold" for i in range(3)],
         "rewardText": [f"{rows_path}{i}/Reward" for i in range(3)],
         "missionClearText": [f"{rows_path}{i}/Done" for i in range(3)],
         "totalRewardText": "./Panel/Total/Value",
         "retryButton": "./Panel/RetryButton", "goToMainButton": "./Panel/StageButton",
         "goToBikeUpgrade": "./Panel/UpgradeButton",
         "stageButtonText": "./Panel/StageButton/Label",
         "stageButtonIcon": "./Panel/StageButton/Icon",
         "nextStageSprite": "Sprites/UI/icon_next", "stageListSprite": "Sprites/UI/icon_list"},
    ], [shade(), panel], position=PARKED)
    return screen_root("ResultUI", screen)


def dump(n, pad=""):
    """An object per block, a component per line: compact and still readable in a diff."""
    inner = pad + "  "
    head = ", ".join(f"{json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}"
                     for k, v in n.items() if k not in ("components", "children"))
    parts = [head] if head else []
    if n.get("components"):
        comps = (",\n" + inner + "  ").join(json.dumps(c, ensure_ascii=False)
                                            for c in n["components"])
        parts.append(f'"components": [\n{inner}  {comps}]')
    if n.get("children"):
        kids = (",\n").join(inner + "  " + dump(c, inner + "  ") for c in n["children"])
        parts.append(f'"children": [\n{kids}]')
    return "{" + (",\n" + inner).join(parts) + "}"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, build in (("ReviveUI", revive), ("ShieldUI", shield), ("ResultUI", result)):
        path = os.path.join(OUT, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(dump(build()) + "\n")
        print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
