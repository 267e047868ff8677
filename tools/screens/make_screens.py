#!/usr/bin/python3
"""Writes the ride's screen templates under assets/Prefab/Screens/ (the shop,
which the menu shares, comes from make_menu.py).

Run: /usr/bin/python3 tools/screens/make_screens.py
The layouts are on the 750 x 1334 canvas; every label carries a
LocalizationTextSetting so it shows its key's text in the font of the
language in use. Sprites are described in tools/sprites/README.md.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "Prefab", "Screens")

FONT = "Font/Russo_One"
WHITE = [1, 1, 1, 1]
NAVY = "#1C2444"
PALE = "#CFE0FF"
BACKDROP = [0.02, 0.04, 0.1, 0.62]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"class": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max if anchor_max else anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect(pos=pos, size=(-inset[0], -inset[1]), anchor=(0, 0), anchor_max=(1, 1))


def obj(name, components, children=None, active=True, scale=None, position=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(sprite=None, sliced=False, color=None, raycast=False, aspect=False):
    c = {"class": "Image"}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type"] = "Sliced"
    if color is not None:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    c["raycastTarget"] = raycast
    return c


def label(name, key, r, size, color=WHITE, align="MiddleCenter", outline=True, min_size=None):
    """A localised label; long translations shrink down to min_size."""
    text = {"class": "Text", "text": key, "font": FONT, "fontSize": size,
            "alignment": align, "color": color, "raycastTarget": False,
            "resizeTextForBestFit": True, "resizeTextMinSize": min_size or max(16, size * 3 // 5),
            "resizeTextMaxSize": size}
    if outline:
        text.update({"outline": True, "outlineColor": NAVY, "outlineWidth": 2.5})
    return obj(name, [r, text, {"class": "LocalizationTextSetting", "key": key}])


def button(name, sprite, pos, size, key=None, icon=None, font=40, active=True):
    """A 9-sliced button; its caption is the child "Text" (centred above the lip)."""
    w, h = size
    children = []
    text_left = 24
    if icon:
        children.append(obj("Icon", [rect(pos=(24 + 36, 6), size=(72, 72), anchor=(0, 0.5)),
                                     image("Sprites/UI/" + icon)]))
        text_left = 24 + 72 + 8
    if key:
        children.append(label("Text", key, rect(pos=((text_left - 24) / 2, 7),
                                                size=(w - text_left - 24, h - 34)), font))
    return obj(name, [rect(pos=pos, size=size), image("Sprites/UI/" + sprite, sliced=True,
                                                      raycast=True), {"class": "Button"}],
               children, active=active)


def round_button(name, sprite, pos, size, glyphs):
    """A round button with glyph children (name, sprite) 7 px above its centre."""
    g = size * 0.6
    children = [obj(n, [rect(pos=(0, size * 7 / 128), size=(g, g)), image("Sprites/UI/" + s)])
                for n, s in glyphs]
    return obj(name, [rect(pos=pos, size=(size, size)), image("Sprites/UI/" + sprite,
                                                              raycast=True), {"class": "Button"}],
               children)


def header(key, width):
    """The title ribbon across the panel's top edge."""
    return obj("Header", [rect(pos=(0, 6), size=(width, 116), anchor=(0.5, 1)),
                          image("Sprites/UI/panel_header", sliced=True)],
               [label("Title", key, rect(pos=(0, 9), size=(width - 200, 70)), 46)])


def backdrop():
    # a dim veil over the ride that takes the pointer: nothing under a screen reacts
    return obj("Backdrop", [stretch(), image(color=BACKDROP, raycast=True)])


def page_dots(active_index):
    dots = []
    for i in range(2):
        dots.append(obj("Dot%d" % i, [rect(pos=(-22 + 44 * i, 0), size=(26, 26)),
                                      image("Sprites/UI/page_dot",
                                            color=WHITE if i == active_index
                                            else [0.45, 0.52, 0.7, 1])]))
    return obj("Dots", [rect(pos=(0, -262), size=(120, 30))], dots)


def pause_ui():
    stars = []
    for i, x in enumerate((-170, 0, 170)):
        y = 18 if i == 1 else 0
        stars.append(obj("Slot%d" % i, [rect(pos=(x, y), size=(150, 150)),
                                         image("Sprites/UI/star_big_off")],
                         [obj("On", [stretch(), image("Sprites/UI/star_big_on")], active=False)]))
    switches = []
    for name, x, key, on, off in (("Music", -140, "Setting_Music", "icon_music_on",
                                   "icon_music_off"),
                                  ("Sound", 140, "Setting_Sound", "icon_sound_on",
                                   "icon_sound_off")):
        switches.append(round_button(name + "Button", "btn_round_blue", (x, -330), 128,
                                     [("On", on), ("Off", off)]))
        switches.append(label(name + "Label", key, rect(pos=(x, -428), size=(250, 50)), 30,
                              color=PALE))
    panel = obj("Panel", [rect(size=(640, 1010)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Pause_Title", 560),
                 obj("Stars", [rect(pos=(0, 332), size=(520, 170))], stars),
                 obj("Progress", [rect(pos=(0, 205), size=(560, 48)),
                                  image("Sprites/HUD/progress_track")],
                     [obj("Cursor", [rect(pos=(-250, 13.72), size=(64, 80), pivot=(0.5, 0.3)),
                                     image("Sprites/HUD/progress_cursor")])]),
                 button("ResumeButton", "btn_green", (0, 75), (440, 112), "Pause_Resume",
                        "icon_play"),
                 button("RestartButton", "btn_blue", (0, -55), (440, 112), "Pause_Restart",
                        "icon_retry"),
                 button("StageListButton", "btn_red", (0, -185), (440, 112), "Pause_Exit",
                        "icon_home")] + switches,
                scale=[0, 0, 0])
    p = "./Panel/"
    return obj("PauseUI", [
        stretch(),
        {"class": "PauseUIController", "panel": "./Panel",
         "starImage": [p + "Stars/Slot%d/On" % i for i in range(3)],
         "progressCursorImage": p + "Progress/Cursor",
         "resumeButton": p + "ResumeButton", "restartButton": p + "RestartButton",
         "goToMainButton": p + "StageListButton",
         "bgmButton": p + "MusicButton", "bgmOnImage": p + "MusicButton/On",
         "bgmOffImage": p + "MusicButton/Off",
         "sfxButton": p + "SoundButton", "sfxOnImage": p + "SoundButton/On",
         "sfxOffImage": p + "SoundButton/Off"}],
        [backdrop(), panel], position=[5000, 0, 0])


def tutorial_page(name, key, pictures, dot, button_child, active):
    well = obj("Picture", [rect(pos=(0, 140), size=(540, 330)),
                           image("Sprites/UI/panel_inner", sliced=True)], pictures)
    text = label("Text", key, rect(pos=(0, -135), size=(540, 200)), 36, outline=False,
                 min_size=22)
    return obj(name, [stretch()], [well, text, page_dots(dot), button_child], active=active)


def tutorial_ui():
    page1 = tutorial_page(
        "FirstPhase", "Tutorial_Page1",
        [obj("Swipe", [rect(pos=(0, 80), size=(256, 96)), image("Sprites/UI/tutorial_swipe")]),
         obj("Finger", [rect(pos=(0, -55), size=(120, 156)),
                        image("Sprites/UI/tutorial_finger")])],
        0, button("NextButton", "btn_green", (0, -360), (360, 110), "Button_Next"), True)
    icons = [obj("Gold", [rect(pos=(-160, 30), size=(120, 120)), image("Sprites/UI/icon_gold")]),
             obj("Star", [rect(pos=(0, 30), size=(120, 120)), image("Sprites/UI/icon_star")]),
             obj("Clock", [rect(pos=(160, 30), size=(120, 120)),
                           image("Sprites/UI/icon_clock")]),
             obj("Boost", [rect(pos=(0, -95), size=(360, 64)),
                           image("Sprites/HUD/boost_frame", sliced=True)],
                 [obj("Fill", [rect(pos=(52, -17), size=(210, 30), anchor=(0, 1), pivot=(0, 1)),
                               image("Sprites/HUD/boost_fill", sliced=True)])])]
    page2 = tutorial_page("SecondPhase", "Tutorial_Page2", icons, 1,
                          button("CloseButton", "btn_green", (0, -360), (360, 110),
                                 "Button_Close"), False)
    popup = obj("Popup", [rect(size=(640, 900)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("Tutorial_Title", 520), page1, page2], scale=[0, 0, 0])
    return obj("TutorialUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "TutorialUIController", "firstPhaseObj": "./Popup/FirstPhase",
         "secondPhaseObj": "./Popup/SecondPhase",
         "nextButton": "./Popup/FirstPhase/NextButton",
         "closeButton": "./Popup/SecondPhase/CloseButton"}],
        [backdrop(), popup], position=[5000, 0, 0])


def popup_ui():
    close = obj("CloseButton", [rect(pos=(-14, -14), size=(96, 96), anchor=(1, 1)),
                                image("Sprites/UI/btn_close", raycast=True), {"class": "Button"}])
    popup = obj("Popup", [rect(size=(620, 580)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("Popup_Quit", 440),
                 label("Script", "Popup_Quit_Text", rect(pos=(0, 40), size=(520, 250)), 36,
                       outline=False, min_size=20),
                 obj("SingleButtonAnchor", [rect(pos=(0, -185), size=(260, 104))]),
                 button("OkButton", "btn_green", (-138, -185), (260, 104), "Button_Yes"),
                 button("CancelButton", "btn_red", (138, -185), (260, 104), "Button_No"),
                 close,
                 button("MoreGamesButton", "btn_blue", (0, -370), (400, 104), "Menu_MoreGames",
                        "icon_more_games", active=False)],
                scale=[0, 0, 0])
    return obj("PopupUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "PopupUIController", "titleText": "./Popup/Header/Title",
         "scriptText": "./Popup/Script", "okButton": "./Popup/OkButton",
         "cancelButton": "./Popup/CancelButton", "closeButton": "./Popup/CloseButton",
         "moreGamesButton": "./Popup/MoreGamesButton",
         "singleButtonAnchor": "./Popup/SingleButtonAnchor"}],
        [backdrop(), popup], position=[5000, 0, 0])


def write(name, doc):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("PauseUI", pause_ui())
    write("TutorialUI", tutorial_ui())
    write("PopupUI", popup_ui())
    return 0


if __name__ == "__main__":
    sys.exit(main())
