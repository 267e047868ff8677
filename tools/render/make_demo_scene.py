#!/usr/bin/python3
"""Writes assets/Scenes/DemoScene.json: the renderer's showcase and test scene.

A road of boxes receding along +z under a curved world, grass on both sides,
a few coloured primitives beside the road, sparks and snow, fog that melts the
far road into the sky's horizon colour. The top of the screen is left to sky
for the UI's panel.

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
        ],
    }


def main():
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
