"""The garage of the menu scene, used by make_menu.py: the showroom in 3D (the
camera, the light, the floor and the row of seven bikes on turning stands, 4
units apart in BikeType order), the garage's widgets over it (name, arrows,
page dots, the stage-list, unlock and lock buttons, the touch area that drags
the row), the upgrade bar of the four properties with the panel that covers it
for a locked bike, and the property detail panel
(assets/Prefab/Screens/PropertyDetailUI.json).

The camera looks along +z at the row standing on z = 0; the garage's drag
turns the finger into world x at that depth.
"""

import json
import os

from make_screens import (ROOT, FONT, WHITE, NAVY, PALE, rect, stretch, obj, image, label,
                          button, header, backdrop, write)

GOLD_TEXT = "#FFE27A"
SHORT_TEXT = "#FF8A80"  # a price the player cannot pay yet
BIKES = 7
SPACING = 4.0

# the bar's four cards, left to right: the property, its field prefix, icon and title key
PROPERTIES = [("engine", "engine", "upgrade_engine", "Upgrade_Engine"),
              ("handling", "handling", "upgrade_handling", "Upgrade_Steering"),
              ("boost", "boost", "upgrade_boost", "Upgrade_Turbo"),
              ("extraGold", "gold", "upgrade_gold", "Upgrade_Gold")]

MATERIALS = {
    "Floor": {"shader": "Lit", "colors": {"_BaseColor": "#1A2440"}},
    "Stand": {"shader": "Lit", "colors": {"_BaseColor": "#2E3752"}},
    "StandTop": {"shader": "Lit", "colors": {"_BaseColor": "#5E6A8A"}},
    "Ring": {"shader": "Unlit", "colors": {"_BaseColor": "#5CE1FF"}},
    "Glow": {"shader": "Unlit/Additive", "colors": {"_BaseColor": "#2A6FA8"},
             "textures": {"_MainTex": "Sprites/FX/soft_dot"}},
}


def write_materials():
    folder = os.path.join(ROOT, "assets", "Materials", "Garage")
    os.makedirs(folder, exist_ok=True)
    for name, doc in MATERIALS.items():
        path = os.path.join(folder, name + ".mat")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


def number(name, r, size, color=WHITE, text="0", align="MiddleCenter"):
    return obj(name, [r, {"class": "Text", "text": text, "font": FONT, "fontSize": size,
                          "alignment": align, "color": color, "raycastTarget": False,
                          "outline": True, "outlineColor": NAVY, "outlineWidth": 2.5,
                          "resizeTextForBestFit": True, "resizeTextMinSize": size // 2,
                          "resizeTextMaxSize": size}])


def mesh(name, shape, material, position, scale, rotation=None, children=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"class": "MeshRenderer", "mesh": shape,
                         "materials": ["Materials/Garage/" + material]}]}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


# --- the showroom ---------------------------------------------------------------------------

def garage_settings():
    return {"ambientLight": "#66708C", "skyTopColor": "#0B1430",
            "skyHorizonColor": "#2C4A8C", "skyBottomColor": "#101C3C"}


def garage_camera():
    return {"name": "Main Camera", "position": [0, 1.41, -9.5], "rotation": [7, 0, 0],
            "components": [{"class": "Camera", "fieldOfView": 36, "nearClipPlane": 0.3,
                            "farClipPlane": 200, "clearFlags": "Sky"}]}


def garage_light():
    return {"name": "GarageLight", "rotation": [38, -35, 0],
            "components": [{"class": "Light", "color": "#FFF1DC", "intensity": 1.15}]}


def bike_stand(k):
    """One bike on its stand: the stand turns slowly and carries the model."""
    model = {"name": "Model", "position": [0, 0.24, 0],
             "components": [{"class": "ModelInstance", "model": "Models/Bikes/Bike%d" % k},
                            {"class": "MenuBikeMaterialController"}]}
    turntable = {"name": "Turntable", "rotation": [0, -125 + 40 * k, 0],
                 "components": [{"class": "GarageTurntable", "degreesPerSecond": 10}],
                 "children": [mesh("Stand", "Cylinder", "Stand", [0, 0.1, 0], [2.6, 0.2, 2.6]),
                              mesh("Top", "Cylinder", "StandTop", [0, 0.21, 0],
                                   [2.4, 0.04, 2.4]),
                              model]}
    ring = mesh("Ring", "Torus", "Ring", [0, 0.05, 0], [2.9, 0.5, 2.9])
    glow = mesh("Glow", "Quad", "Glow", [0, 0.02, 0], [6.5, 6.5, 1], rotation=[90, 0, 0])
    return {"name": "Bike%d" % k, "position": [SPACING * k, 0, 0],
            "children": [glow, ring, turntable]}


def garage_world():
    """Everything 3D of the garage, as scene objects."""
    row = {"name": "BikeRow",
           "components": [{"class": "BikeViewTouchController", "bikeCollection": "BikeRow",
                           "bikes": ["BikeRow/Bike%d" % k for k in range(BIKES)],
                           "touchArea": "MenuCanvas/Garage/TouchArea"}],
           "children": [bike_stand(k) for k in range(BIKES)]}
    floor = mesh("Floor", "Plane", "Floor", [0, 0, 20], [200, 1, 60])
    return [garage_camera(), garage_light(), floor, row]


# --- the garage's widgets -------------------------------------------------------------------

def arrow_button(name, icon, x):
    # x > 0: from the left edge, x < 0: from the right edge
    return obj(name, [rect(pos=(x, 0), size=(104, 104), anchor=(0 if x > 0 else 1, 0.5)),
                      image("Sprites/UI/btn_round_blue", raycast=True), {"class": "Button"}],
               [obj("Icon", [rect(pos=(0, 7), size=(62, 62)), image("Sprites/UI/" + icon)])])


def state_button(name, sprite, children, active):
    """The stage-list, unlock and lock buttons share one place right of the reward button."""
    return obj(name, [rect(pos=(180, 478), size=(320, 104), anchor=(0.5, 0)),
                      image("Sprites/UI/" + sprite, sliced=True, raycast=True),
                      {"class": "Button"}], children, active=active)


def icon_and_caption(icon, key):
    return [obj("Icon", [rect(pos=(46, 6), size=(64, 64), anchor=(0, 0.5)),
                         image("Sprites/UI/" + icon)]),
            label("Text", key, rect(pos=(36, 6), size=(200, 64)), 34, min_size=18)]


def garage_widgets():
    """The garage over the showroom; its touch area lies under every other control."""
    dots = [obj("Dot%d" % i, [rect(pos=(-120 + 40 * i, 0), size=(24, 24)),
                              image("Sprites/UI/page_dot")]) for i in range(BIKES)]
    hint = obj("HintMarker", [rect(pos=(11, 33), size=(44, 44)),
                              image("Sprites/UI/badge_alert")], active=False)
    right = arrow_button("RightArrow", "icon_arrow_right", -70)
    right["children"].append(hint)
    left = arrow_button("LeftArrow", "icon_arrow_left", 70)
    # the arrows stand beside the stand, a little under the middle
    for a in (left, right):
        a["components"][0]["anchoredPosition"][1] = -30
    # the caption on the left, the threshold after a star on the right
    buy = state_button("BuyButton", "btn_yellow", [
        label("Text", "Garage_Unlock", rect(pos=(-50, 6), size=(180, 64)), 34, min_size=18),
        obj("Star", [rect(pos=(-96, 6), size=(48, 48), anchor=(1, 0.5)),
                     image("Sprites/UI/icon_star")]),
        number("Need", rect(pos=(-40, 6), size=(64, 56), anchor=(1, 0.5)), 34, GOLD_TEXT)],
        False)
    stage_list = state_button("PlayButton", "btn_green", icon_and_caption("icon_list",
                                                                         "Result_Stage"), True)
    lock = state_button("LockButton", "btn_grey", icon_and_caption("icon_lock", "Garage_Locked"),
                        False)
    name = label("BikeName", "Bike_Name1", rect(pos=(0, -300), size=(440, 84), anchor=(0.5, 1)),
                 56, min_size=30)
    touch = obj("TouchArea", [rect(pos=(0, 100), size=(0, 500), anchor=(0, 0.5),
                                   anchor_max=(1, 0.5)),
                              image(color=[1, 1, 1, 0], raycast=True), {"class": "EventTrigger"}])
    page = obj("PageDots", [rect(pos=(0, 556), size=(290, 30), anchor=(0.5, 0))], dots)
    g = "./"
    fields = {"class": "MainMiddleUIController",
              "leftArrowButton": g + "LeftArrow", "rightArrowButton": g + "RightArrow",
              "playButton": g + "PlayButton", "lockButton": g + "LockButton",
              "buyButton": g + "BuyButton", "unlockAvaliableImage": g + "RightArrow/HintMarker",
              "bikeNameText": g + "BikeName",
              "bikePageImage": [g + "PageDots/Dot%d" % i for i in range(BIKES)],
              "bikeUnlockStarText": g + "BuyButton/Need",
              "upgradeUnlockPanel": "MenuCanvas/UpgradeBar/UnlockPanel",
              "upgradeUnlockPanelText": "MenuCanvas/UpgradeBar/UnlockPanel/Text",
              "bikeCollection": "BikeRow", "bikeCollectionController": "BikeRow"}
    return obj("Garage", [stretch(), fields],
               [touch, name, left, right, page, stage_list, buy, lock])


# --- the upgrade bar ------------------------------------------------------------------------

def gauge(pip, spacing, count=5):
    """Empty pips with a lit pip over each; the lit ones are the gauge pictures."""
    off = []
    x0 = -spacing * (count - 1) / 2
    for i in range(count):
        off.append(obj("Pip%d" % i, [rect(pos=(x0 + spacing * i, 0), size=(pip, pip)),
                                     image("Sprites/UI/pip_off")],
                       [obj("On", [stretch(), image("Sprites/UI/pip_on")])]))
    return off


def property_card(i, prop, prefix, icon, key):
    x = -273 + 182 * i
    price_plate = lambda name, sprite, color, button_too: obj(  # noqa: E731
        name, [rect(pos=(0, -82), size=(164, 66)), image("Sprites/UI/" + sprite, sliced=True,
                                                         raycast=button_too)]
        + ([{"class": "Button"}] if button_too else []),
        [obj("Coin", [rect(pos=(30, 5), size=(40, 40), anchor=(0, 0.5)),
                      image("Sprites/UI/icon_gold")]),
         number("Price", rect(pos=(20, 5), size=(100, 46)), 30, color)])
    affordable = price_plate("Affordable", "btn_yellow", WHITE, True)
    maximum = obj("Maximum", [rect(pos=(0, -82), size=(164, 66)),
                              image("Sprites/UI/pill", sliced=True)],
                  [label("Text", "Upgrade_Max", rect(pos=(0, 2), size=(140, 50)), 34,
                         color=GOLD_TEXT, min_size=20)], active=False)
    short = price_plate("NotEnough", "btn_grey", SHORT_TEXT, False)
    short["active"] = False
    detail = obj("DetailButton", [rect(pos=(-30, -30), size=(56, 56), anchor=(1, 1)),
                                  image("Sprites/UI/btn_round_blue", raycast=True),
                                  {"class": "Button"}],
                 [obj("Icon", [rect(pos=(0, 3), size=(36, 36)), image("Sprites/UI/icon_help")])])
    gauge_row = obj("Gauge", [rect(pos=(24, -14), size=(110, 24))], gauge(20, 22))
    return obj("Card%d" % i, [rect(pos=(x, 0), size=(176, 252)),
                              image("Sprites/UI/panel_inner", sliced=True)],
               [obj("Icon", [rect(pos=(-16, 88), size=(64, 64)), image("Sprites/UI/" + icon)]),
                label("Title", key, rect(pos=(0, 32), size=(170, 48)), 26, min_size=24),
                number("Level", rect(pos=(-54, -14), size=(60, 30)), 22, GOLD_TEXT, text="LV0"),
                gauge_row, affordable, maximum, short, detail])


def upgrade_bar():
    cards = [property_card(i, *p) for i, p in enumerate(PROPERTIES)]
    content = obj("Content", [rect(size=(730, 250))], cards)
    cover = obj("UnlockPanel", [rect(size=(736, 256)),
                                image("Sprites/UI/panel", sliced=True, raycast=True,
                                      color=[1, 1, 1, 0.96])],
                [obj("Lock", [rect(pos=(80, 0), size=(96, 96), anchor=(0, 0.5)),
                              image("Sprites/UI/icon_lock")]),
                 label("Text", "Unlock_Info", rect(pos=(60, 0), size=(520, 180)), 34,
                       min_size=20)], active=False)
    c = "./Content/"
    fields = {"class": "MainBottomUIController", "bikeComponentContent": "./Content"}
    for i, (prop, prefix, icon, key) in enumerate(PROPERTIES):
        card = c + "Card%d/" % i
        fields[prefix + "LevelText"] = card + "Level"
        fields[prefix + "State"] = [card + "Gauge/Pip%d/On" % k for k in range(5)]
        fields[prefix + "BuyInfo"] = [card + "Affordable", card + "Maximum", card + "NotEnough"]
        fields[prefix + "Price"] = [card + "Affordable/Price", card + "NotEnough/Price"]
        fields[prefix + "BuyButton"] = card + "Affordable"
        fields[prefix + "DetailButton"] = card + "DetailButton"
    return obj("UpgradeBar", [rect(pos=(0, 290), size=(736, 256), anchor=(0.5, 0)), fields],
               [content, cover])


# --- the property detail panel --------------------------------------------------------------

def property_detail_ui():
    def value(name, x, color, caption_key=None, active=True):
        children = []
        if caption_key:
            children.append(label("Caption", caption_key, rect(pos=(0, 62), size=(220, 40)), 28,
                                  color=PALE, outline=False, min_size=16))
        o = number(name, rect(pos=(x, 40), size=(220, 84)), 60, color)
        if children:
            o["children"] = children
        if not active:
            o["active"] = False
        return o
    pips = obj("Gauge", [rect(pos=(0, 190), size=(340, 56))], gauge(52, 66))
    money = lambda name, color, extra=None, active=True: obj(  # noqa: E731
        name, [rect(pos=(0, -90), size=(400, 70))],
        [obj("Coin", [rect(pos=(-80, 0), size=(56, 56)), image("Sprites/UI/icon_gold")]),
         number("Price", rect(pos=(30, 0), size=(180, 64)), 46, color)] + (extra or []),
        active=active)
    short_note = [label("Note", "Upgrade_NoGold", rect(pos=(0, -48), size=(440, 40)), 28,
                        color=SHORT_TEXT, outline=False, min_size=16)]
    upgrade_max = obj("UpgradeMax", [rect(pos=(0, -90), size=(480, 80))],
                      [label("Text", "Upgrade_MaxLevel", stretch(), 40, color=GOLD_TEXT,
                             min_size=22)], active=False)
    popup = obj("Popup", [rect(size=(620, 760)), image("Sprites/UI/panel", sliced=True,
                                                       raycast=True)],
                [header("Upgrade_Engine", 460), pips,
                 value("Current", -170, WHITE, "Upgrade_Current"),
                 obj("Arrow", [rect(pos=(0, 40), size=(76, 76)),
                               image("Sprites/UI/icon_arrow_right")]),
                 value("Next", 170, "#9CF59A", "Upgrade_Next"),
                 value("Max", 0, GOLD_TEXT, active=False),
                 money("EnoughMoney", WHITE), money("NotEnoughMoney", SHORT_TEXT, short_note,
                                                     active=False),
                 upgrade_max,
                 button("UpgradeButton", "btn_green", (0, -250), (360, 116), "Upgrade_Button",
                        font=44),
                 obj("CloseButton", [rect(pos=(-14, -14), size=(96, 96), anchor=(1, 1)),
                                     image("Sprites/UI/btn_close", raycast=True),
                                     {"class": "Button"}])],
                scale=[0, 0, 0])
    p = "./Popup/"
    fields = {"class": "PropertyDetailController", "closeButton": p + "CloseButton",
              "upgradeButton": p + "UpgradeButton",
              "starStat": [p + "Gauge/Pip%d/On" % k for k in range(5)],
              "propertyTitleText": p + "Header/Title",
              "propertyCurrentScriptText": p + "Current", "propertyUpgradeScriptText": p + "Next",
              "propertyMaxScriptText": p + "Max",
              "enoughPriceText": p + "EnoughMoney/Price",
              "notEnoughPriceText": p + "NotEnoughMoney/Price",
              "enoughMoney": p + "EnoughMoney", "notEnoughMoney": p + "NotEnoughMoney",
              "upgradeMax": p + "UpgradeMax", "arrow": p + "Arrow"}
    return obj("PropertyDetailUI", [stretch(), {"class": "CanvasGroup", "alpha": 0}, fields],
               [backdrop(), popup], position=[5000, 0, 0])


def write_garage_files():
    write_materials()
    write("PropertyDetailUI", property_detail_ui())
