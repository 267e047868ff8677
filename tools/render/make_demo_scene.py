#!/usr/bin/python3
"""Writes assets/Scenes/DemoScene.json: the renderer's showcase and test scene.

A road of boxes receding along +z under a curved world, grass on both sides,
a few coloured primitives beside the road, sparks and snow, fog that melts the
far road into the sky's horizon colour. The top of the screen is sky, with the
UI's panel in it: a button and a label in English, Korean, Japanese, Thai and Hindi.

  /usr/bin/python3 tools/render/make_demo_scene.py
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "Scenes", "DemoScene.json")

PIECE = 10.0      # road piece length
PIECES = 30
ROAD_WIDTH = 6.0


def mesh(name, primitive, material, position, scale=(1, 1, 1), rotation=(0, 0, 0)):
    return {
        "name": name,
        "position": list(position),
        "rotation": list(rotation),
        "scale": list(scale),
        "components": [{"class": "MeshRenderer", "mesh": primitive,
                        "materials": ["Materials/Demo/" + material]}],
    }


def road():
    pieces = []
    for i in range(PIECES):
        z = i * PIECE
        piece = mesh("Piece%02d" % i, "Box", "RoadDark" if i % 2 == 0 else "RoadLight",
                     (0, -0.1, z), (ROAD_WIDTH, 0.2, PIECE))
        piece["children"] = [
            # a dash in the middle of the piece, in the piece's own (scaled) units
            mesh("Dash", "Box", "Line", (0, 0.55, 0), (0.05, 0.2, 0.4)),
        ]
        pieces.append(piece)
        for side in (-1, 1):
            pieces.append(mesh("Grass%02d%s" % (i, "L" if side < 0 else "R"), "Box", "Grass",
                               (side * (ROAD_WIDTH / 2 + 6), -0.15, z), (12, 0.2, PIECE)))
    return {"name": "Road", "children": pieces}


def props():
    return {"name": "Props", "children": [
        mesh("RedBall", "Sphere", "Red", (2.2, 0.9, 9), (1.6, 1.6, 1.6)),
        mesh("BlueColumn", "Cylinder", "Blue", (-2.4, 1.0, 12), (1.0, 2.0, 1.0)),
        mesh("YellowCone", "Cone", "Yellow", (3.6, 0.8, 20), (1.4, 1.6, 1.4)),
        mesh("GreenRing", "Torus", "Green", (-3.2, 1.2, 24), (2.0, 2.0, 2.0), (90, 0, 0)),
        mesh("PurpleRamp", "Wedge", "Purple", (0, 0.4, 34), (3.0, 0.8, 3.0)),
        mesh("GlowCapsule", "Capsule", "Glow", (-4.0, 1.0, 40), (1.2, 2.0, 1.2)),
        mesh("RedBox", "Box", "Red", (4.5, 1.0, 48), (1.5, 2.0, 1.5), (0, 30, 0)),
    ]}


def bouncing_ball():
    # a body dropped onto a patch of the road: physics in the demo
    floor = {"name": "BounceFloor", "position": [-1.0, -0.5, 6.0],
             "components": [{"class": "BoxCollider", "size": [3.0, 1.0, 3.0]}]}
    ball = mesh("BouncingBall", "Sphere", "Yellow", (-1.0, 5.0, 6.0), (0.8, 0.8, 0.8))
    ball["components"] += [
        {"class": "SphereCollider", "radius": 0.5, "bounciness": 0.85},
        {"class": "Rigidbody", "mass": 1.0},
    ]
    return [floor, ball]


def music():
    # the menu loop, so a run with a sound device is heard
    return {"name": "Music", "components": [
        {"class": "AudioSource", "clip": "Sounds/BGM/BGM_Main", "loop": True,
         "playOnAwake": True, "volume": 0.8}]}


def effects():
    sparks = {
        "name": "Sparks", "position": [0, 0.2, 16], "rotation": [-90, 0, 0],
        "components": [{
            "class": "ParticleSystem", "materials": ["Materials/Demo/Sparks"],
            "rateOverTime": 90, "bursts": [{"time": 0, "count": 40}],
            "startLifetime": [0.8, 1.4], "startSpeed": [5, 8], "startSize": [0.35, 0.6],
            "gravityModifier": 0.8, "shape": "Cone", "angle": 20, "radius": 0.2,
            "sizeOverLifetime": [1, 0.2], "endColor": [1, 0.4, 0.1, 0],
            "simulationSpace": "World", "prewarm": True,
        }],
    }
    snow = {
        "name": "Snow", "position": [0, 9, 18], "rotation": [90, 0, 0],
        "components": [{
            "class": "ParticleSystem", "materials": ["Materials/Demo/Snow"],
            "rateOverTime": 120, "startLifetime": 4, "startSpeed": [1.5, 2.5],
            "startSize": [0.06, 0.12], "shape": "Box", "boxSize": [16, 30, 1],
            "startColor": [1, 1, 1, 0.85], "simulationSpace": "World",
            "prewarm": True, "maxParticles": 800,
        }],
    }
    return {"name": "Effects", "children": [sparks, snow]}


def ui_element(name, position, size, components, anchor=(0.5, 0.5), pivot=(0.5, 0.5),
               children=()):
    rect = {"class": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}
    return {"name": name, "components": [rect] + components, "children": list(children)}


def label(name, text, font, language, position, size=(320, 70), outline=False):
    text_component = {"class": "Text", "text": text, "language": language, "fontSize": 40,
                      "alignment": "MiddleCenter", "resizeTextForBestFit": True,
                      "resizeTextMinSize": 20, "resizeTextMaxSize": 40,
                      "color": "#FFFFFF", "raycastTarget": False}
    if font:
        text_component["font"] = font
    if outline:
        text_component.update({"outline": True, "outlineColor": "#1B2A55", "outlineWidth": 3})
    return ui_element(name, position, size, [text_component])


def ui_panel():
    """The UI's demo: a 9-sliced panel in the sky with a label in five scripts and a
    button, kept above the horizon (the renderer's test reads the sky and fog there)."""
    panel = ui_element("Panel", (0, -30), (700, 290), [
        {"class": "Image", "sprite": "Sprites/UI/panel", "type": "Sliced"},
    ], anchor=(0.5, 1), pivot=(0.5, 1), children=[
        label("English", "Stage Clear!", "Font/Russo_One", "en", (-170, 80), outline=True),
        label("Korean", "스테이지 클리어", "Font/BMDOHYEON_ttf", "ko", (170, 80)),
        label("Japanese", "ステージクリア", "Arial.ttf", "ja", (-170, 0)),
        label("Thai", "ผ่านด่านแล้ว", "Font/NotoSansThai-Regular", "th", (170, 0)),
        label("Hindi", "स्टेज पूरा हुआ", "Arial.ttf", "hi", (-170, -80)),
        ui_element("PlayButton", (170, -80), (280, 80), [
            {"class": "Image", "sprite": "Sprites/UI/btn_green", "type": "Sliced"},
            {"class": "Button"},
        ], children=[
            label("Label", "PLAY", "Font/Russo_One", "en", (0, 4), (240, 60), outline=True),
        ]),
    ])
    return ui_element("Canvas", (0, 0), (0, 0), [{"class": "Canvas"}],
                      anchor=(0, 0), children=[panel])


def scene():
    return {
        "settings": {
            "ambientLight": "#6C7488",
            "fog": True, "fogColor": "#C9DCEB", "fogDensity": 0.016,
            "skyTopColor": "#3F7FD0", "skyHorizonColor": "#C9DCEB",
            "skyBottomColor": "#C9DCEB",
        },
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4.5, -8],
             "rotation": [15, 0, 0],
             "components": [{"class": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3,
                             "farClipPlane": 400, "clearFlags": "Sky"}]},
            {"name": "Sun", "rotation": [50, -30, 0],
             "components": [{"class": "Light", "color": "#FFF4E0", "intensity": 0.9}]},
            road(),
            props(),
            effects(),
            *bouncing_ball(),
            music(),
            ui_panel(),
        ],
    }


def main():
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
