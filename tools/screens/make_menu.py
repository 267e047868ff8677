#!/usr/bin/python3
"""Writes the menu scene and the panels it shares: assets/Scenes/MenuScene.json,
assets/Prefab/Screens/ShopUI.json (the shop of the menu and of the ride),
assets/Prefab/Screens/AdRewardUI.json (the popup of a watched video's reward),
assets/Prefab/Screens/StageSelectUI.json (the stage select), through
garage_pieces.py the garage's showroom, its upgrade bar and
assets/Prefab/Screens/PropertyDetailUI.json with the materials of the stands, and
the settings with their own panels: SettingUI.json, LanguageSelectUI.json (each
language's own name in its own font, read from assets/Localization) and
UserSupportUI.json (the user id, the help centre and the reward door).

Run: /usr/bin/python3 tools/screens/make_menu.py
Layouts are on the 750 x 1334 canvas; the top bar hangs from the top edge and
the play button stands on the bottom edge, so a taller or wider window spreads
them apart and the middle, where the bikes stand in 3D, grows. The canvas has
no backdrop picture: the garage's sky and floor show through.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screens import (ROOT, OUT, FONT, WHITE, NAVY, PALE, rect, stretch, obj, image,  # noqa
                          label, button, round_button, header, backdrop, write)
import xml.etree.ElementTree as ET
import garage_pieces  # noqa: E402

GOLD_TEXT = "#FFE27A"
CASH_TEXT = "#A8F5C4"

# the four gold packs: pack art, the gold received (shown on the art), the name's key
PACKS = [("Menu/pack_gold_1", 5000, "Shop_Pack2_Item1"),
         ("Menu/pack_gold_2", 22000, "Shop_Pack2_Item2"),
         ("Menu/pack_gold_3", 65000, "Shop_Pack2_Item3"),
         ("Menu/pack_gold_4", 200000, "Shop_Pack2_Item4")]


def number(name, r, size, color=WHITE, align="MiddleCenter", text="0"):
    """A label of digits (not localised): a currency or an amount."""
    return obj(name, [r, {"class": "Text", "text": text, "font": FONT, "fontSize": size,
                          "alignment": align, "color": color, "raycastTarget": False,
                          "outline": True, "outlineColor": NAVY, "outlineWidth": 2.5,
                          "resizeTextForBestFit": True, "resizeTextMinSize": size // 2,
                          "resizeTextMaxSize": size}])


def close_button():
    return obj("CloseButton", [rect(pos=(-14, -14), size=(96, 96), anchor=(1, 1)),
                               image("Sprites/UI/btn_close", raycast=True), {"class": "Button"}])


def currency_pill(name, icon, pos, width, color, plus):
    """A counter plate with its icon on the left; with plus it is a button to the shop."""
    children = [obj("Icon", [rect(pos=(30, 2), size=(76, 76), anchor=(0, 0.5)),
                             image("Sprites/UI/" + icon)]),
                number("Value", rect(pos=(12 if plus else 22, 2),
                                     size=(-(120 if plus else 90), -14), anchor=(0, 0),
                                     anchor_max=(1, 1)), 36, color)]
    comps = [rect(pos=pos, size=(width, 72)),
             image("Sprites/UI/pill", sliced=True, raycast=plus)]
    if plus:
        children.append(obj("Plus", [rect(pos=(-26, 2), size=(50, 50), anchor=(1, 0.5)),
                                     image("Sprites/UI/btn_plus")]))
        comps.append({"class": "Button"})
    return obj(name, comps, children)


def currency_row(y, prefix):
    """Gold, cash and stars side by side (the top bar, and the shop's own labels)."""
    return [currency_pill(prefix + "Gold", "icon_gold", (-236, y), 240, GOLD_TEXT,
                          prefix == "Top"),
            currency_pill(prefix + "Cash", "icon_cash", (14, y), 220, CASH_TEXT,
                          prefix == "Top"),
            currency_pill(prefix + "Star", "icon_star", (250, y), 190, WHITE, False)]


def round_icon_button(name, backing, icon, pos, key, size=112):
    """A round button with a glyph and a caption under it."""
    g = size * 0.62
    return obj(name, [rect(pos=pos, size=(size, size)),
                      image("Sprites/UI/" + backing, raycast=True), {"class": "Button"}],
               [obj("Icon", [rect(pos=(0, size * 7 / 128), size=(g, g)),
                             image("Sprites/UI/" + icon)]),
                label("Caption", key, rect(pos=(0, -size / 2 - 14), size=(196, 40)), 26,
                      min_size=16)])


def reward_button():
    """The rewarded-video button: a yellow plate with the TV icon, the reward on it,
    and the sparkle that twinkles around it."""
    sparkles = []
    for i, (x, y, s) in enumerate(((-118, 40, 44), (112, 46, 36), (-92, -44, 30),
                                   (124, -36, 40), (6, 62, 28))):
        sparkles.append(obj("Twinkle%d" % i, [rect(pos=(x, y), size=(s, s)),
                                               image("Sprites/Menu/twinkle")]))
    text = obj("RewardText", [rect(pos=(44, 8), size=(-110, -30), anchor=(0, 0),
                                   anchor_max=(1, 1)),
                              {"class": "Text", "text": "+*", "font": FONT, "fontSize": 40,
                               "alignment": "MiddleCenter", "color": WHITE,
                               "raycastTarget": False, "outline": True, "outlineColor": NAVY,
                               "outlineWidth": 2.5, "resizeTextForBestFit": True,
                               "resizeTextMinSize": 20, "resizeTextMaxSize": 40},
                              {"class": "LocalizationTextSetting", "key": "Button_AD_Gold"}])
    return obj("RewardButton", [rect(pos=(-180, 478), size=(300, 110), anchor=(0.5, 0)),
                                image("Sprites/UI/btn_yellow", sliced=True, raycast=True),
                                {"class": "Button"}],
               [obj("Icon", [rect(pos=(58, 8), size=(84, 84), anchor=(0, 0.5)),
                             image("Sprites/UI/icon_ad")]),
                text,
                obj("RewardParticle", [rect(size=(300, 110)), {"class": "RewardSparkle"}],
                    sparkles)])


def menu_canvas():
    top = obj("TopBar", [rect(pos=(0, -16), size=(750, 96), anchor=(0.5, 1), pivot=(0.5, 1))],
              currency_row(0, "Top"))
    side_left = obj("LeftColumn", [rect(pos=(90, -190), size=(150, 200), anchor=(0, 1))],
                    [round_icon_button("ShopButton", "btn_round_yellow", "icon_shop", (0, 20),
                                       "Menu_Shop", 124)])
    side_right = obj("RightColumn", [rect(pos=(-84, -330), size=(150, 480), anchor=(1, 1))],
                     [round_icon_button("SettingButton", "btn_round_blue", "icon_settings",
                                        (0, 160), "Menu_Settings"),
                      round_icon_button("MoreGamesButton", "btn_round_blue", "icon_more_games",
                                        (0, 0), "Menu_MoreGames"),
                      round_icon_button("AchievementButton", "btn_round_blue", "icon_trophy",
                                        (0, -160), "Menu_Achievements")])
    def title_line(name, text, y, size, color):
        return obj(name, [rect(pos=(0, y), size=(640, size * 1.6)),
                          {"class": "Text", "text": text, "font": FONT, "fontSize": size,
                           "alignment": "MiddleCenter", "color": color, "outline": True,
                           "outlineColor": "#10203A", "outlineWidth": 4,
                           "raycastTarget": False}])
    title = obj("Title", [rect(pos=(0, -190), size=(420, 150), anchor=(0.5, 1))],
                [title_line("Name", "VONDREL", 22, 58, WHITE),
                 title_line("Moto", "MOTO", -36, 40, GOLD_TEXT)])
    # rides the chosen stage at once; the garage's stage-list button chooses another
    play = obj("PlayButton", [rect(pos=(0, 84), size=(420, 128), anchor=(0.5, 0)),
                              image("Sprites/UI/btn_green", sliced=True, raycast=True),
                              {"class": "Button"}],
               [obj("Icon", [rect(pos=(70, 8), size=(90, 90), anchor=(0, 0.5)),
                             image("Sprites/UI/icon_play")]),
                label("Label", "Menu_Play", rect(pos=(40, 8), size=(300, 100)), 68)])
    # shown once a run when the data folder cannot be written: progress is not kept
    notice = obj("StoreNotice", [rect(pos=(0, 290), size=(680, 140), anchor=(0.5, 0),
                                      pivot=(0.5, 0)),
                                 image("Sprites/UI/pill", sliced=True,
                                       color=[0.75, 0.18, 0.16, 0.92])],
                 [label("Text", "Notice_StoreReadOnly", stretch(inset=(40, 20)), 28,
                        min_size=18)])
    m = "MenuCanvas/"
    t = m + "TopBar/"
    return {"name": "MenuCanvas", "components": [
        stretch(), {"class": "Canvas"},
        {"class": "MainTopUIController",
         "goldText": t + "TopGold/Value", "cashText": t + "TopCash/Value",
         "starText": t + "TopStar/Value",
         "goldButton": t + "TopGold", "cashButton": t + "TopCash",
         "shopButton": m + "LeftColumn/ShopButton", "rewardButton": m + "RewardButton",
         "settingButton": m + "RightColumn/SettingButton",
         "moregameButton": m + "RightColumn/MoreGamesButton",
         "archievementButton": m + "RightColumn/AchievementButton",
         "rewardParticleSystem": m + "RewardButton/RewardParticle",
         "adButtonRewardText": m + "RewardButton/RewardText"},
        {"class": "MainMenuUIController", "playButton": m + "PlayButton",
         "storeNotice": m + "StoreNotice"}],
        # the garage first: its touch area lies under every other control
        "children": [garage_pieces.garage_widgets(), title, top, side_left, side_right,
                     garage_pieces.upgrade_bar(), reward_button(), play, notice]}


def pack_card(i, art, gold, key, price):
    """One gold pack: its art with the gold amount, its name, the buy button with the price."""
    n = i + 1
    x = -132 if i % 2 == 0 else 132
    y = -150 if i < 2 else -440
    return obj("Pack%d" % n, [rect(pos=(x, y), size=(252, 278), anchor=(0.5, 0.5)),
                              image("Sprites/UI/panel_inner", sliced=True)],
               [obj("Art", [rect(pos=(0, 50), size=(200, 156)), image("Sprites/" + art)]),
                number("Amount", rect(pos=(0, -30), size=(230, 44)), 36, GOLD_TEXT, text="%d" % gold),
                label("Name", key, rect(pos=(0, -61), size=(230, 36)), 22, color=PALE,
                      outline=False, min_size=14),
                obj("BuyButton", [rect(pos=(0, -110), size=(220, 80)),
                                  image("Sprites/UI/btn_yellow", sliced=True, raycast=True),
                                  {"class": "Button"}],
                    [obj("Icon", [rect(pos=(34, 6), size=(46, 46), anchor=(0, 0.5)),
                                  image("Sprites/UI/icon_cash")]),
                     obj("Price", [rect(pos=(22, 6), size=(150, 52)),
                                   {"class": "Text", "text": "%d" % price, "font": FONT,
                                    "fontSize": 28, "alignment": "MiddleCenter", "color": WHITE,
                                    "raycastTarget": False, "outline": True,
                                    "outlineColor": NAVY, "outlineWidth": 2,
                                    "resizeTextForBestFit": True, "resizeTextMinSize": 14,
                                    "resizeTextMaxSize": 28},
                                   # the shop writes "50 " and the cash name when it opens
                                   {"class": "LocalizationTextSetting",
                                    "key": "Shop_Pack1_Item1"}])])])


def shop_ui():
    """The shop: the player's currencies, then a list whose first half is the cash
    section and whose second half holds the four gold packs."""
    view_h = 620
    cash_section = [
        label("CashTitle", "Shop_Pack1_Title", rect(pos=(0, -50), size=(520, 60),
                                                   anchor=(0.5, 1)), 40),
        obj("CashArt", [rect(pos=(0, -220), size=(220, 220), anchor=(0.5, 1)),
                        image("Sprites/Menu/reward_rays", color=[1, 1, 1, 0.6])],
            [obj("Icon", [rect(size=(150, 150)), image("Sprites/UI/icon_cash")])]),
        label("CashInfo", "Shop_Pack1_Info", rect(pos=(0, -430), size=(500, 170),
                                                 anchor=(0.5, 1)), 32, outline=False,
              min_size=18),
        obj("ScrollHint", [rect(pos=(0, -570), size=(64, 64), anchor=(0.5, 1)),
                           {"class": "Image", "sprite": "Sprites/UI/icon_arrow_right",
                            "raycastTarget": False}], scale=None)]
    gold_section = [label("GoldTitle", "Shop_Pack2_Title",
                          rect(pos=(0, -view_h - 32), size=(520, 50), anchor=(0.5, 1)), 36)]
    cards = [pack_card(i, art, gold, key, price)
             for i, ((art, gold, key), price) in enumerate(zip(PACKS, (50, 200, 500, 1000)))]
    for c in cards:  # the cards stand in the second half of the content
        c["components"][0]["anchorMin"] = [0.5, 1]
        c["components"][0]["anchorMax"] = [0.5, 1]
        c["components"][0]["anchoredPosition"][1] -= view_h
        c["components"][0]["anchoredPosition"][1] -= 36
    items = obj("Items", [rect(size=(0, 2 * view_h), anchor=(0, 1), anchor_max=(1, 1),
                               pivot=(0.5, 1))], cash_section + gold_section + cards)
    # the hint arrow points down
    items["children"][3]["rotation"] = [0, 0, -90]
    view = obj("List", [rect(pos=(0, -78), size=(560, view_h)),
                        image("Sprites/UI/panel_inner", sliced=True, raycast=True),
                        {"class": "RectMask2D"},
                        {"class": "ScrollRect", "content": "./Items", "horizontal": False,
                         "vertical": True}], [items])
    wallet = obj("Wallet", [rect(pos=(0, 312), size=(600, 80))],
                 [currency_pill(n, icon, (x, 0), w, color, False)
                  for n, icon, x, w, color in (("ShopGold", "icon_gold", -190, 220, GOLD_TEXT),
                                               ("ShopCash", "icon_cash", 20, 190, CASH_TEXT),
                                               ("ShopStar", "icon_star", 210, 170, WHITE))])
    popup = obj("Popup", [rect(size=(660, 1000)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Shop_Title", 500), wallet, view, close_button()], scale=[0, 0, 0])
    p = "./Popup/"
    c = p + "List/Items/"
    fields = {"class": "ShopUIController", "closeButton": p + "CloseButton",
              "goldText": p + "Wallet/ShopGold/Value", "cashText": p + "Wallet/ShopCash/Value",
              "starText": p + "Wallet/ShopStar/Value", "itemScrollContent": p + "List/Items"}
    for i in range(4):
        fields["goldItem_%dBuyButton" % (i + 1)] = c + "Pack%d/BuyButton" % (i + 1)
        fields["gold%dText" % (i + 1)] = c + "Pack%d/BuyButton/Price" % (i + 1)
    return obj("ShopUI", [stretch(), {"class": "CanvasGroup", "alpha": 0}, fields],
               [backdrop(), popup], position=[5000, 0, 0])


def ad_reward_ui():
    ok = button("CloseButton", "btn_green", (0, -205), (320, 110), "Button_Ok")
    popup = obj("Popup", [rect(size=(600, 640)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("AdReward_Title", 440),
                 obj("Rays", [rect(pos=(0, 70), size=(420, 420)),
                              image("Sprites/Menu/reward_rays")]),
                 obj("RewardImage", [rect(pos=(0, 80), size=(180, 180)),
                                     image("Sprites/UI/icon_gold")]),
                 number("Amount", rect(pos=(0, -40), size=(420, 80)), 64, GOLD_TEXT),
                 label("Info", "AdReward_Info", rect(pos=(0, -112), size=(500, 50)), 30,
                       color=PALE, outline=False, min_size=18),
                 ok], scale=[0, 0, 0])
    return obj("AdRewardUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "AdRewardUIController", "closeButton": "./Popup/CloseButton",
         "rewardImage": "./Popup/RewardImage", "rewardGoldSprite": "Sprites/UI/icon_gold",
         "rewardCashSprite": "Sprites/UI/icon_cash", "rewardAmountText": "./Popup/Amount"}],
        [backdrop(), popup], position=[5000, 0, 0])


# --- settings, the language panel and user support -------------------------------------

# LanguageType order: the language panel's buttons are indexed by it
LANGUAGE_CODES = ["en", "ko", "ja", "zh-Hans", "zh-Hant", "de", "it", "es", "fr", "id", "pt",
                  "vi", "tr", "th", "ru", "hi"]


def language_names():
    """(own name, font, code) of each language, from its table's Texts element."""
    names = []
    for code in LANGUAGE_CODES:
        path = os.path.join(ROOT, "assets", "Localization", "Bike_%s.xml" % code)
        texts = next(ET.parse(path).getroot().iter("Texts"))
        names.append((texts.get("name"), texts.get("font"), code))
    return names


def fixed_text(name, text, r, size, font=FONT, language="", color=WHITE):
    """A label whose text the game writes (a number, a version, a language's own name)."""
    t = {"class": "Text", "text": text, "font": font, "fontSize": size,
         "alignment": "MiddleCenter", "color": color, "raycastTarget": False,
         "outline": True, "outlineColor": NAVY, "outlineWidth": 2.5,
         "resizeTextForBestFit": True, "resizeTextMinSize": 24, "resizeTextMaxSize": size}
    if language:
        t["language"] = language
    return obj(name, [r, t])


def setting_switch(name, x, key, on, off):
    """A round switch with its on and off glyphs (one shown) and its caption."""
    return [round_button(name + "Button", "btn_round_blue", (x, 0), 128,
                         [("On", on), ("Off", off)]),
            label(name + "Label", key, rect(pos=(x, -92), size=(270, 48)), 30, color=PALE)]


def settings_ui():
    """The settings: switches, the language line, four pages, cloud save and the version."""
    switches = obj("Switches", [rect(pos=(0, 395), size=(600, 200))],
                   setting_switch("Music", -140, "Setting_Music", "icon_music_on",
                                  "icon_music_off") +
                   setting_switch("Sound", 140, "Setting_Sound", "icon_sound_on",
                                  "icon_sound_off"))
    language = obj("LanguageButton", [rect(pos=(0, 218), size=(560, 104)),
                                      image("Sprites/UI/btn_blue", sliced=True, raycast=True),
                                      {"class": "Button"}],
                   [obj("Icon", [rect(pos=(60, 6), size=(72, 72), anchor=(0, 0.5)),
                                 image("Sprites/UI/icon_globe")]),
                    label("Caption", "Setting_Language", rect(pos=(-30, 7), size=(220, 64)), 32,
                          min_size=24),
                    fixed_text("LangType", "English", rect(pos=(150, 7), size=(200, 64)), 34)])
    # one a row: the longest translations need the width
    pages = [button(name, "btn_green", (0, y), (560, 88), key, icon, font=30)
             for name, y, key, icon in (("HelpButton", 108, "Setting_Help", "icon_help"),
                                        ("SocialButton", 10, "Setting_Social", "icon_social"),
                                        ("SupportButton", -88, "Setting_Support", "icon_support"),
                                        ("GDPRButton", -186, "Setting_Privacy", "icon_list"))]
    cloud = obj("Cloud", [rect(pos=(0, -350), size=(600, 230)),
                          image("Sprites/UI/panel_inner", sliced=True)],
                # the cloud heading becomes "Save_Title" with the time once a save is known
                [label("LastSaveTime", "Setting_Cloud", rect(pos=(0, 72), size=(560, 56)), 30,
                       color=PALE, min_size=24),
                 obj("SaveLoadSlot", [rect(pos=(0, -30), size=(600, 110))],
                     [button("SaveButton", "btn_yellow", (-146, 0), (280, 100), "Button_Save",
                             font=32),
                      button("LoadButton", "btn_blue", (146, 0), (280, 100), "Button_Load",
                             font=32)])])
    version = fixed_text("Version", "v 0.0.0", rect(pos=(0, -510), size=(300, 44)), 26,
                         color=PALE)
    popup = obj("Popup", [rect(size=(660, 1190)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Setting_Title", 500), switches, language] + pages +
                [cloud, version, close_button()], scale=[0, 0, 0])
    p = "./Popup/"
    return obj("SettingUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "SettingUIController", "closeButton": p + "CloseButton",
         "languageButton": p + "LanguageButton", "helpButton": p + "HelpButton",
         "socialButton": p + "SocialButton", "supportButton": p + "SupportButton",
         "GDPRButton": p + "GDPRButton",
         "bgmMuteButton": p + "Switches/MusicButton", "sfxMuteButton": p + "Switches/SoundButton",
         "bgmOn": p + "Switches/MusicButton/On", "bgmOff": p + "Switches/MusicButton/Off",
         "sfxOn": p + "Switches/SoundButton/On", "sfxOff": p + "Switches/SoundButton/Off",
         "dataSaveButton": p + "Cloud/SaveLoadSlot/SaveButton",
         "dataLoadButton": p + "Cloud/SaveLoadSlot/LoadButton",
         "versionText": p + "Version", "langTypeText": p + "LanguageButton/LangType",
         "lastSaveTimeText": p + "Cloud/LastSaveTime", "saveLoadSlot": p + "Cloud/SaveLoadSlot"}],
        [backdrop(), popup], position=[5000, 0, 0])


def language_select_ui():
    """Sixteen buttons in two columns, in LanguageType order, each with its own name."""
    buttons = []
    for i, (name, font, code) in enumerate(language_names()):
        x = -142 if i % 2 == 0 else 142
        y = 335 - (i // 2) * 106
        buttons.append(obj("Language%d" % i, [rect(pos=(x, y), size=(270, 94)),
                                              image("Sprites/UI/btn_blue", sliced=True,
                                                    raycast=True), {"class": "Button"}],
                           [fixed_text("Text", name, rect(pos=(0, 6), size=(240, 62)), 32,
                                       font=font, language=code)]))
    popup = obj("Popup", [rect(size=(640, 1000)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Language_Title", 500)] + buttons + [close_button()], scale=[0, 0, 0])
    return obj("LanguageSelectUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "LanguageSelectUIController", "closeButton": "./Popup/CloseButton",
         "languageButtons": ["./Popup/Language%d" % i for i in range(len(LANGUAGE_CODES))]}],
        [backdrop(), popup], position=[5000, 0, 0])


def user_support_ui():
    """The user id to quote, the help centre, and the reward door."""
    popup = obj("Popup", [rect(size=(620, 800)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("Support_Title", 500),
                 obj("Art", [rect(pos=(0, 200), size=(150, 150)),
                             image("Sprites/UI/icon_support")]),
                 label("Info", "Support_Info", rect(pos=(0, 50), size=(520, 110)), 30,
                       color=PALE, outline=False, min_size=24),
                 obj("IdPlate", [rect(pos=(0, -50), size=(540, 76)),
                                 image("Sprites/UI/pill", sliced=True)],
                     [label("UserId", "User_ID", stretch(inset=(30, 10)), 32, min_size=24)]),
                 button("SupportButton", "btn_blue", (0, -170), (460, 104), "Support_Help",
                        "icon_help", font=32),
                 button("ProcessButton", "btn_yellow", (0, -292), (460, 104), "Support_Reward",
                        "icon_gift", font=32),
                 close_button()], scale=[0, 0, 0])
    p = "./Popup/"
    return obj("UserSupportUI", [
        stretch(), {"class": "CanvasGroup", "alpha": 0},
        {"class": "UserSupportPopupUIController", "closeButton": p + "CloseButton",
         "processButton": p + "ProcessButton", "supportButton": p + "SupportButton",
         "userIdText": p + "IdPlate/UserId"}],
        [backdrop(), popup], position=[5000, 0, 0])


def settings_templates():
    """The settings' panels on the menu's screens canvas, over the menu and under the
    dialog: the settings first, then what they open over themselves."""
    return [{"template": "Prefab/Screens/SettingUI"},
            {"template": "Prefab/Screens/TutorialUI"},
            {"template": "Prefab/Screens/LanguageSelectUI"},
            {"template": "Prefab/Screens/UserSupportUI"}]


def write_settings_templates():
    write("SettingUI", settings_ui())
    write("LanguageSelectUI", language_select_ui())
    write("UserSupportUI", user_support_ui())


# --- the stage select -------------------------------------------------------

THEMES = ["WheatField", "Jungle", "Railroad", "Lava", "Snow"]
DIFFICULTIES = ["Easy", "Normal", "Hard"]
STAGE_BUTTON = 104  # the 144 px stage sprites drawn at this size
STAGE_SCALE = STAGE_BUTTON / 144.0


def stage_button(i):
    """Stage i + 1: its locked, open and cleared looks, each with the number where
    the sprite leaves room for it, and the cleared look's three star slots."""
    def at(y_from_top):  # a point of the 144 px sprite, from its centre
        return (72 - y_from_top) * STAGE_SCALE

    def look(name, sprite, number_y, size, extra=()):
        return obj(name, [stretch(), image("Sprites/Stage/" + sprite)],
                   [number("Number", rect(pos=(0, at(number_y)), size=(80, size + 8)), size)] +
                   list(extra))
    stars = [obj("Star%d" % k, [rect(pos=((38 + 34 * k - 72) * STAGE_SCALE, at(99)),
                                     size=(28, 28)),
                                image("Sprites/Stage/star_small_on")]) for k in range(3)]
    col, row = i % 5, i // 5
    return obj("Stage%d" % (i + 1),
               [rect(pos=(-232 + 116 * col, -62 - 120 * row), size=(STAGE_BUTTON, STAGE_BUTTON),
                     anchor=(0.5, 1)),
                image(color=[1, 1, 1, 0], raycast=True), {"class": "Button"},
                {"class": "StageButtonController",
                 "lockButtonImage": "./Lock", "unlockButtonImage": "./Open",
                 "clearButtonImage": "./Clear", "lockStageIndex": "./Lock/Number",
                 "unlockStageIndex": "./Open/Number", "clearButtonIndex": "./Clear/Number",
                 "stars": ["./Clear/Star%d" % k for k in range(3)]}],
               [look("Lock", "stage_locked", 40, 28), look("Open", "stage_open", 64, 44),
                look("Clear", "stage_cleared", 46, 34, stars)])


def difficulty_button(d, name):
    """A difficulty tab with its name; its lock overlay dims it and shows the lock."""
    lock = obj("Locked", [stretch(inset=(8, 8)),
                          image("Sprites/UI/pill", sliced=True, color=[0.05, 0.07, 0.16, 0.72])],
               [obj("Icon", [rect(pos=(-12, 4), size=(40, 40), anchor=(1, 0.5)),
                             image("Sprites/UI/icon_lock")])])
    return obj("Difficulty" + name,
               [rect(pos=(-212 + 212 * d, 36), size=(200, 80)),
                image("Sprites/Stage/tab_off", sliced=True, raycast=True), {"class": "Button"}],
               [label("Text", "Difficult_" + name, rect(pos=(-10, 6), size=(150, 56)), 32,
                      min_size=18), lock])


def theme_arrow(name, icon, x):
    return obj(name, [rect(pos=(x, 340), size=(84, 84)),
                      image("Sprites/UI/btn_round_blue", raycast=True), {"class": "Button"}],
               [obj("Icon", [rect(pos=(0, 5), size=(52, 52)), image("Sprites/UI/" + icon)])])


def stage_select_ui():
    """The stage select: the theme's picture between the paging arrows, its name,
    the five page dots, the difficulty tabs, the 20 stages and the clear count."""
    picture = obj("ThemePicture", [rect(pos=(0, 340), size=(500, 250)),
                                   image("Sprites/Stage/banner_WheatField")],
                  [obj("Ribbon", [rect(pos=(0, -92), size=(380, 64)),
                                  image("Sprites/UI/pill", sliced=True,
                                        color=[0.06, 0.1, 0.24, 0.85])],
                       [label("ThemeName", "Stage_Theme1", rect(pos=(0, 3), size=(350, 56)),
                              38, min_size=22)])])
    dots = obj("Pages", [rect(pos=(0, 190), size=(240, 30))],
               [obj("Dot%d" % t, [rect(pos=(-88 + 44 * t, 0), size=(24, 24)),
                                  image("Sprites/UI/page_dot")]) for t in range(5)])
    stage_line = label("StageName", "Stage_Text", rect(pos=(0, 148), size=(600, 46)), 32,
                       min_size=20)
    difficulty_line = label("DifficultyName", "Stage_Difficult",
                            rect(pos=(0, 104), size=(600, 42)), 28, color=PALE, min_size=18)
    tabs = obj("Difficulties", [rect(size=(660, 100))],
               [difficulty_button(d, n) for d, n in enumerate(DIFFICULTIES)])
    content = obj("Stages", [rect(size=(0, 490), anchor=(0, 1), anchor_max=(1, 1),
                                  pivot=(0.5, 1))],
                  [stage_button(i) for i in range(20)])
    view = obj("List", [rect(pos=(0, -274), size=(600, 490)),
                        image("Sprites/UI/panel_inner", sliced=True, raycast=True),
                        {"class": "RectMask2D"},
                        {"class": "ScrollRect", "content": "./Stages", "horizontal": False,
                         "vertical": True}], [content])
    count = obj("ClearCount", [rect(pos=(0, -556), size=(380, 64)),
                               image("Sprites/UI/pill", sliced=True)],
                [obj("Icon", [rect(pos=(34, 2), size=(44, 44), anchor=(0, 0.5)),
                              image("Sprites/UI/icon_check")]),
                 label("Caption", "Stage_Cleared", rect(pos=(-26, 2), size=(170, 48)), 28,
                       min_size=18),
                 number("Value", rect(pos=(110, 2), size=(120, 48)), 32, GOLD_TEXT,
                        text="1 / 20")])
    # the debug clear of the frontier stage: the controller hides it without --debug
    cheat = obj("StageCheatButton", [rect(pos=(-288, -556), size=(72, 72)),
                                     image("Sprites/UI/btn_round_red", raycast=True),
                                     {"class": "Button"}],
                [obj("Icon", [rect(pos=(0, 4), size=(44, 44)), image("Sprites/UI/icon_next")])])
    popup = obj("Popup", [rect(size=(680, 1200)), image("Sprites/UI/panel", sliced=True,
                                                        raycast=True)],
                [header("Stage_Select_Title", 520), picture,
                 theme_arrow("LeftButton", "icon_arrow_left", -296),
                 theme_arrow("RightButton", "icon_arrow_right", 296), dots, stage_line,
                 difficulty_line, tabs, view, count, cheat, close_button()], scale=[0, 0, 0])
    p = "./Popup/"
    fields = {"class": "StageSelectUIController", "closeButton": p + "CloseButton",
              "stageLeftButton": p + "LeftButton", "stageRightButton": p + "RightButton",
              "stagePageImage": [p + "Pages/Dot%d" % t for t in range(5)],
              "stageThemeSprite": ["Sprites/Stage/banner_" + t for t in THEMES],
              "stageThemeImage": p + "ThemePicture", "stageCollection": p + "List/Stages",
              "difficultyModeButton": [p + "Difficulties/Difficulty" + n for n in DIFFICULTIES],
              "difficultyModeLocked": [p + "Difficulties/Difficulty%s/Locked" % n
                                       for n in DIFFICULTIES],
              "buttonBlueSprite": "Sprites/Stage/tab_on",
              "buttonGraySprite": "Sprites/Stage/tab_off",
              "themeNameText": p + "ThemePicture/Ribbon/ThemeName",
              "stageNameText": p + "StageName", "stageDifficultyText": p + "DifficultyName",
              "stageClearCountText": p + "ClearCount/Value",
              "stageCheatButton": p + "StageCheatButton"}
    return obj("StageSelectUI", [stretch(), {"class": "CanvasGroup", "alpha": 0}, fields],
               [backdrop(), popup], position=[5000, 0, 0])


# --- the debug panel -----------------------------------------------------------

def cheat_panel():
    """Five small buttons down the left edge, shown only with --debug: +gold,
    +cash, +stars, clear every stage, reset all data."""
    def cheat_button(name, backing, icon, y, amount=None):
        children = [obj("Icon", [rect(pos=(0, 8 if amount else 4), size=(44, 44)),
                                 image("Sprites/UI/" + icon)])]
        if amount:
            children.append(number("Amount", rect(pos=(0, -30), size=(96, 28)), 22,
                                   text=amount))
        return obj(name, [rect(pos=(0, y), size=(84, 84)),
                          image("Sprites/UI/" + backing, raycast=True), {"class": "Button"}],
                   children)
    buttons = [cheat_button("AddGold", "btn_round_yellow", "icon_gold", 200, "+1000000"),
               cheat_button("AddCash", "btn_round_green", "icon_cash", 100, "+1000"),
               cheat_button("AddStar", "btn_round_blue", "icon_star", 0, "+100"),
               cheat_button("ClearAll", "btn_round_green", "icon_check", -100),
               cheat_button("Reset", "btn_round_red", "icon_retry", -200)]
    c = "MenuCanvas/CheatPanel/"
    return obj("CheatPanel", [rect(pos=(70, 40), size=(110, 500), anchor=(0, 0.5)),
                              {"class": "CheatController", "addGoldButton": c + "AddGold",
                               "addCashButton": c + "AddCash", "addStarButton": c + "AddStar",
                               "stageClearButton": c + "ClearAll",
                               "dataResetButton": c + "Reset"}], buttons)


def menu_scene():
    screens = {"name": "ScreensCanvas", "components": [stretch(), {"class": "Canvas",
                                                                   "sortingOrder": 10}],
               "children": [{"template": "Prefab/Screens/ShopUI"},
                            {"template": "Prefab/Screens/AdRewardUI"},
                            {"template": "Prefab/Screens/PropertyDetailUI"},
                            {"template": "Prefab/Screens/StageSelectUI"}] +
               settings_templates() + [{"template": "Prefab/Screens/PopupUI"}]}
    canvas = menu_canvas()
    canvas["children"].append(cheat_panel())
    return {"settings": garage_pieces.garage_settings(), "objects": [
        {"name": "VondrelManager", "components": [{"class": "VondrelManager"}]},
        {"name": "SceneLoader", "components": [{"class": "SceneLoader"}]},
        {"name": "LocalizationParsingManager",
         "components": [{"class": "LocalizationParsingManager"}]},
        # the achievements service (the intro's survives; this one serves --scene runs)
        {"name": "GPGSAchievement", "components": [{"class": "GPGSAchievement"}]},
        {"template": "Prefab/UI/LoadingOverlay", "name": "LoadingOverlay"},
        *garage_pieces.garage_world(),
        canvas, screens,
        # the more-games page (the intro's survives; this one serves --scene runs) and the
        # privacy pages the settings open (tools/screens/make_consent_screens.py)
        {"template": "Prefab/UI/MoreGamesUI", "name": "MoreGamesUI"},
        {"name": "PrivacyCanvas", "components": [{"class": "Canvas", "sortingOrder": 20}],
         "children": [{"template": "Prefab/Screens/SettingGDPRPolicyUI",
                       "name": "SettingGDPRPolicyUI"},
                      {"template": "Prefab/Screens/SettingGDPRNoticeUI",
                       "name": "SettingGDPRNoticeUI"}]}]}


def main():
    write("ShopUI", shop_ui())
    write("AdRewardUI", ad_reward_ui())
    garage_pieces.write_garage_files()
    write("StageSelectUI", stage_select_ui())
    write_settings_templates()
    path = os.path.join(ROOT, "assets", "Scenes", "MenuScene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(menu_scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
