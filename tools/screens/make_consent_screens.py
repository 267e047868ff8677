#!/usr/bin/python3
"""Writes the consent panels, the privacy settings pages and the more-games page.

Run: /usr/bin/python3 tools/screens/make_consent_screens.py
Writes assets/Prefab/Screens/GDPRUI.json, TermsOfServiceUI.json,
SettingGDPRPolicyUI.json, SettingGDPRNoticeUI.json and
assets/Prefab/UI/MoreGamesUI.json, in the style of make_screens.py (same
helpers, same palette). The more-games page holds no pictures of its own: the
content server sends them, so its images start empty.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_screens as ms  # noqa: E402
from make_screens import obj, rect, stretch, image, label, button, header, backdrop  # noqa: E402

UI_OUT = os.path.join(ms.ROOT, "assets", "Prefab", "UI")


def close_button():
    return obj("CloseButton", [rect(pos=(-14, -14), size=(96, 96), anchor=(1, 1)),
                               image("Sprites/UI/btn_close", raycast=True), {"class": "Button"}])


def text_block(name, key, pos, size, font=32):
    return label(name, key, rect(pos=pos, size=size), font, outline=False, min_size=18)


def panel_root(name, controller, popup):
    return obj(name, [stretch(), {"class": "CanvasGroup", "alpha": 0}, controller],
               [backdrop(), popup], position=[5000, 0, 0])


def gdpr_ui():
    popup = obj("Popup", [rect(size=(640, 900)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("GDPR_Title", 480),
                 obj("Shield", [rect(pos=(0, 250), size=(150, 150)),
                                image("Sprites/UI/icon_shield")]),
                 obj("TextWell", [rect(pos=(0, -20), size=(560, 360)),
                                  image("Sprites/UI/panel_inner", sliced=True)],
                     [text_block("Text", "GDPR_Text", (0, 0), (510, 320), 32)]),
                 button("AgreeButton", "btn_green", (0, -270), (440, 112), "GDPR_Agree",
                        "icon_check"),
                 button("LearnMoreButton", "btn_blue", (0, -385), (360, 90), "GDPR_Learn",
                        font=32),
                 close_button()],
                scale=[0, 0, 0])
    return panel_root("GDPRUI", {"class": "GDPRUIController",
                                 "closeButton": "./Popup/CloseButton",
                                 "agreeButton": "./Popup/AgreeButton",
                                 "learnMoreButton": "./Popup/LearnMoreButton"}, popup)


def check_row(name, key, y):
    box = obj("Box", [rect(pos=(40, 0), size=(72, 72), anchor=(0, 0.5)),
                      image("Sprites/UI/checkbox")],
              [obj("Check", [rect(pos=(4, 6), size=(76, 76)), image("Sprites/UI/icon_check")],
                   active=False)])
    caption = label("Label", key, rect(pos=(46, 0), size=(-110, 0), anchor=(0, 0),
                                       anchor_max=(1, 1)), 28, outline=False, align="MiddleLeft",
                    min_size=16)
    return obj(name, [rect(pos=(0, y), size=(560, 86)),
                      image("Sprites/UI/panel_inner", sliced=True, raycast=True),
                      {"class": "Button"}], [box, caption])


def terms_ui():
    text = label("Text", "Terms_Text", rect(pos=(0, -14), size=(-30, 0), anchor=(0, 0),
                                            anchor_max=(1, 1)),
                 26, outline=False, align="UpperLeft", min_size=26)
    # the label grows the content to its text when the panel opens
    text["components"][1].update({"resizeTextForBestFit": False, "verticalOverflow": "Overflow",
                                  "color": ms.PALE})
    content = obj("Content", [rect(pos=(0, 0), size=(0, 1400), anchor=(0, 1), anchor_max=(1, 1),
                                   pivot=(0.5, 1))], [text])
    scroll = obj("ScrollView", [rect(pos=(0, 150), size=(560, 520)),
                                image("Sprites/UI/panel_inner", sliced=True, raycast=True),
                                {"class": "RectMask2D"},
                                {"class": "ScrollRect", "content": "./Content",
                                 "horizontal": False, "vertical": False}],
                 [content])
    popup = obj("Popup", [rect(size=(660, 1120)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Terms_Title", 500), scroll,
                 check_row("PrivacyButton", "Terms_Privacy", -190),
                 check_row("TermsButton", "Terms_Service", -290),
                 text_block("Info", "Terms_Info", (0, -400), (560, 90), 28)],
                scale=[0, 0, 0])
    p = "./Popup/"
    return panel_root("TermsOfServiceUI", {
        "class": "TermsOfServiceUIController",
        "privacyButton": p + "PrivacyButton", "termsButton": p + "TermsButton",
        "privacyCheck": p + "PrivacyButton/Box/Check", "termsCheck": p + "TermsButton/Box/Check",
        "scrollView": p + "ScrollView", "scrollContent": p + "ScrollView/Content"}, popup)


def policy_ui():
    popup = obj("Popup", [rect(size=(640, 860)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("GDPR_Policy_Title", 480),
                 obj("Shield", [rect(pos=(0, 250), size=(130, 130)),
                                image("Sprites/UI/icon_shield")]),
                 text_block("Text", "GDPR_Policy_Text", (0, 40), (540, 250), 32),
                 button("AgreeButton", "btn_green", (0, -150), (440, 104), "GDPR_Agree",
                        "icon_check"),
                 button("LearnButton", "btn_blue", (0, -262), (440, 96), "GDPR_Learn", font=34),
                 button("DisagreeButton", "btn_red", (0, -368), (440, 96), "GDPR_Disagree",
                        font=34),
                 close_button()],
                scale=[0, 0, 0])
    p = "./Popup/"
    return panel_root("SettingGDPRPolicyUI", {
        "class": "SettingGDPRPolicyController", "closeButton": p + "CloseButton",
        "learnButton": p + "LearnButton", "agreeButton": p + "AgreeButton",
        "disagreeButton": p + "DisagreeButton"}, popup)


def notice_ui():
    popup = obj("Popup", [rect(size=(620, 700)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("GDPR_Notice_Title", 460),
                 text_block("Text", "GDPR_Notice_Text", (0, 90), (520, 280), 34),
                 button("YesButton", "btn_red", (-138, -140), (260, 104), "Button_Yes"),
                 button("NoButton", "btn_green", (138, -140), (260, 104), "Button_No"),
                 button("LearnButton", "btn_blue", (0, -262), (400, 92), "GDPR_Learn", font=32)],
                scale=[0, 0, 0])
    p = "./Popup/"
    return panel_root("SettingGDPRNoticeUI", {
        "class": "SettingGDPRNoticeController", "yesButton": p + "YesButton",
        "noButton": p + "NoButton", "learnButton": p + "LearnButton"}, popup)


def raw(color=None, raycast=False):
    c = {"class": "RawImage", "raycastTarget": raycast}
    if color is not None:
        c["color"] = color
    return c


GAME_SLOTS = [(-150, 190), (150, 190), (-150, -130), (150, -130)]


def game_button(i, pos):
    badge = obj("GotItImage", [rect(pos=(-10, -10), size=(96, 96), anchor=(1, 1),
                                    pivot=(1, 1)), raw()], active=False)
    icon = obj("GameImage", [rect(size=(220, 220)), raw()], [badge])
    return obj("GameButton%d" % i, [rect(pos=pos, size=(260, 260)), raw(raycast=True),
                                    {"class": "Button"}], [icon])


def more_games_ui():
    games = [game_button(i, pos) for i, pos in enumerate(GAME_SLOTS)]
    more_anchor = obj("MoreButtonAnchor", [rect(pos=(-160, 130), size=(10, 10), anchor=(0.5, 0))],
                      [obj("MoreButton", [rect(size=(260, 110)), raw(raycast=True),
                                          {"class": "Button"}])])
    start_anchor = obj("StartButtonAnchor", [rect(pos=(160, 130), size=(10, 10),
                                                  anchor=(0.5, 0))],
                       [obj("StartButton", [rect(size=(260, 110)), raw(raycast=True),
                                            {"class": "Button"}])])
    close = obj("CloseButton", [rect(pos=(-20, -20), size=(110, 110), anchor=(1, 1),
                                     pivot=(1, 1)), raw(raycast=True), {"class": "Button"}])
    return obj("MoreGamesUI", [
        {"class": "Canvas", "enabled": False, "sortingOrder": 800},
        {"class": "MoreGamesUIController", "canvas": ".",
         "bgImage": "./Background", "closeButtonImage": "./CloseButton",
         "moreButtonImage": "./MoreButtonAnchor/MoreButton",
         "startButtonImage": "./StartButtonAnchor/StartButton",
         "moreButtonAnchor": "./MoreButtonAnchor", "startButtonAnchor": "./StartButtonAnchor",
         "closeButton": "./CloseButton", "moreButton": "./MoreButtonAnchor/MoreButton",
         "startButton": "./StartButtonAnchor/StartButton",
         "gameButtons": ["./Games/GameButton%d" % i for i in range(len(GAME_SLOTS))],
         "developerPageUrl": "market://dev?id=vondrel.studio",
         "webSiteUrl": "https://vondrel.example.com/"}],
        [obj("Shade", [stretch(), image(color=[0.02, 0.04, 0.1, 0.9], raycast=True)]),
         obj("Background", [stretch(), raw()]),
         obj("Games", [rect(pos=(0, 60), size=(620, 660))], games),
         more_anchor, start_anchor, close])


def write(folder, name, doc):
    out = ms.OUT
    ms.OUT = folder
    try:
        ms.write(name, doc)
    finally:
        ms.OUT = out


def main():
    write(ms.OUT, "GDPRUI", gdpr_ui())
    write(ms.OUT, "TermsOfServiceUI", terms_ui())
    write(ms.OUT, "SettingGDPRPolicyUI", policy_ui())
    write(ms.OUT, "SettingGDPRNoticeUI", notice_ui())
    write(UI_OUT, "MoreGamesUI", more_games_ui())
    return 0


if __name__ == "__main__":
    sys.exit(main())
