#!/usr/bin/python3
"""Writes the ride's backdrop content: the road piece of each theme, the
scenery props and pieces cut from the 60 m scenery strips, the Railroad canyon
and sea, the weather effects and the windmill's spin.

  /usr/bin/python3 tools/background/make_background.py [--check]

Output (resource paths under assets/):

  Prefab/Background/<Theme>/Road          a road piece with its floor and steering surface
  Prefab/Background/<Theme>/RoadApron     the road's model alone, laid behind the start
  Prefab/Background/WheatField/<Strip>    props (Fields, Farm, Orchard)
  Prefab/Background/Railroad/<Strip>      props (Track, Station, WaterTower)
  Prefab/Background/Railroad/Canyon, Sea  hung under every Railroad prop
  Prefab/Background/<Theme>/Prop          Jungle, Lava, Snow: the prop that picks a piece
  Prefab/Background/<Theme>/<Strip>       Jungle, Lava, Snow: the scenery pieces
  Prefab/Background/Weather/<Effect>      Rain, RainFog, Ripple, LavaFog, Snow, SnowFog
  Animations/Background/WindmillBlades    the farm's windmill
  Scenes/InGameScene                      its BackgroundManager, BackgroundLighting and
                                          PlayerFollowFx objects and sky and fog settings
                                          (the rest of the scene is left as it is)

A prop covers z .. z + 60 from its origin; the strips are centred on theirs,
so each sits at local z = 30. The stage builder turns the hung pieces (canyon,
sea) and the Jungle, Lava and Snow pieces; their templates hold the model in a
child that undoes that turn, so the models stand as they were built.

--check writes nothing and exits 1 when a file on disk differs.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
ASSETS = ROOT / "assets"

LIT = "Materials/Track/Vondrel"
GLOW = "Materials/Track/VondrelGlow"
SMOKE = "Materials/Track/FxSmoke"
SPARK = "Materials/Track/FxGlow"

# sub-mesh materials of each model, in the order of its primitives
MODEL_MATERIALS = {
    "Lava/Road": [LIT, GLOW],
    "Lava/Rocks": [LIT, GLOW],
    "Lava/Volcanoes": [LIT, GLOW],
    "Lava/DeadWood": [LIT, GLOW],
    "Railroad/Sea": [LIT, GLOW],
    "Railroad/Station": [LIT, GLOW],
}

ROAD_LENGTH = {"WheatField": 10, "Jungle": 10, "Railroad": 10, "Lava": 20, "Snow": 10}
# the steering surface: the swipe ray lands on it wherever a finger can point at
# the ground; it is also the floor of anything knocked off the road
FLOOR_WIDTH = 240.0
FLOOR_THICKNESS = 1.0

STRIPS = {
    "WheatField": ["Fields", "Farm", "Orchard"],
    "Jungle": ["Trees", "Palms", "Ruins"],
    "Railroad": ["Track", "Station", "WaterTower"],
    "Lava": ["Rocks", "Volcanoes", "DeadWood"],
    "Snow": ["Pines", "Cabin", "Ice"],
}
# the themes whose props pick a piece, the controller and the turn it gives the piece
PIECE_THEMES = {
    "Jungle": ("JungleThemeBgController", [-90, 0, 0]),
    "Lava": ("LavaThemeBgController", [-90, 0, 0]),
    "Snow": ("SnowThemeBgController", [-90, 180, 0]),
}
HUNG_TURN = [-90, 180, 0]  # the Railroad canyon and sea


def undo(turn):
    """The child rotation that undoes a piece's turn (x, then y; no z)."""
    if turn == [-90, 0, 0]:
        return [90, 0, 0]
    if turn == [-90, 180, 0]:
        return [-90, 180, 0]  # Ry(180)·Rx(−90) is its own inverse
    raise ValueError(turn)


def mesh_renderer(model, mesh=None):
    name = "Models/Scenery/" + model + (":" + mesh if mesh else "")
    return {"class": "MeshRenderer", "mesh": name, "materials": MODEL_MATERIALS.get(model, [LIT])}


def model_child(theme, strip, position=None, rotation=None):
    model = theme + "/" + strip
    child = {"name": "Model"}
    if position:
        child["position"] = position
    if rotation:
        child["rotation"] = rotation
    if model == "WheatField/Farm":
        child["components"] = [mesh_renderer(model, "Scenery")]
        child["children"] = [{
            "name": "Blades", "position": [-25.1, 10.6, 5.0],
            "components": [mesh_renderer(model, "Blades"),
                           {"class": "Animation", "clip": "Animations/Background/WindmillBlades"}]}]
    else:
        child["components"] = [mesh_renderer(model)]
    return child


def road(theme):
    length = ROAD_LENGTH[theme]
    return {
        "name": "Road", "layer": "StaticBackground",
        "components": [{"class": "BoxCollider",
                        "center": [0, -FLOOR_THICKNESS / 2, length / 2],
                        "size": [FLOOR_WIDTH, FLOOR_THICKNESS, length]}],
        "children": [model_child(theme, "Road")],
    }


def road_apron(theme):
    """The road's model alone, laid under the camera behind the start: the first
    frame of a ride shows road to the bottom of the window, with nothing to collide."""
    return {"name": "RoadApron", "children": [model_child(theme, "Road")]}


def strip_prop(theme, strip):
    return {"name": strip, "children": [model_child(theme, strip, position=[0, 0, 30])]}


def piece(theme, strip, turn):
    return {"name": strip, "children": [model_child(theme, strip, rotation=undo(turn))]}


def picking_prop(theme, controller):
    return {"name": theme + "Prop", "components": [{
        "class": controller,
        "bgObj": ["Prefab/Background/%s/%s" % (theme, s) for s in STRIPS[theme]]}]}


# --- weather ------------------------------------------------------------------
# Each effect hangs under the scene's PlayerFollowFx, which stays level with the
# rider at x = 0, y = 0; the emitters sit ahead of the rider, where the camera
# looks. Emission shapes point along +z: (90, 0, 0) aims them down, (-90, 0, 0) up.

def fx(name, position, rotation, material, **fields):
    system = {"class": "ParticleSystem", "playOnAwake": False, "looping": True,
              "simulationSpace": "World", "materials": [material]}
    system.update(fields)
    return {"name": name, "position": position, "rotation": rotation, "components": [system]}


WEATHER = {
    # streaks falling across a 40 × 60 m box from 14 m up
    "Rain": fx("Rain", [0, 14, 22], [90, 0, 0], SMOKE,
               duration=1, prewarm=True, rateOverTime=900, maxParticles=1400,
               startLifetime=[0.55, 0.7], startSpeed=[22, 26], startSize=0.05,
               startColor=[0.78, 0.84, 0.9, 0.55], shape="Box", boxSize=[40, 60, 1],
               renderMode="Stretched", lengthScale=1, velocityScale=0.05),
    # low grey-green banks of mist ahead of the rider
    "RainFog": fx("RainFog", [0, 1.5, 40], [0, 0, 0], SMOKE,
                  duration=2, prewarm=True, rateOverTime=18, maxParticles=80,
                  startLifetime=[2.5, 3.5], startSpeed=[0.2, 0.6], startSize=[9, 15],
                  startColor=[0.62, 0.7, 0.64, 0.16], shape="Box", boxSize=[50, 3, 60],
                  sizeOverLifetime=[0.7, 1.2], endColor=[1, 1, 1, 0]),
    # splashes on the road where drops land
    "Ripple": fx("Ripple", [0, 0.05, 18], [-90, 0, 0], SMOKE,
                 duration=1, prewarm=True, rateOverTime=140, maxParticles=200,
                 startLifetime=[0.3, 0.45], startSpeed=[0.2, 0.8], startSize=[0.15, 0.3],
                 startColor=[0.85, 0.9, 0.95, 0.5], shape="Box", boxSize=[14, 36, 0.1],
                 sizeOverLifetime=[0.3, 1.6], endColor=[1, 1, 1, 0]),
    # embers drifting up from the lava in the haze
    "LavaFog": fx("LavaFog", [0, 0.5, 30], [-90, 0, 0], SPARK,
                  duration=2, prewarm=True, rateOverTime=120, maxParticles=400,
                  startLifetime=[1.8, 3.0], startSpeed=[0.8, 2.6], startSize=[0.08, 0.3],
                  startColor=[1.0, 0.45, 0.12, 0.9], shape="Box", boxSize=[44, 50, 1],
                  gravityModifier=-0.05, sizeOverLifetime=[1, 0.3], endColor=[1, 0.3, 0.1, 0]),
    # flakes drifting down over a 40 × 60 m box
    "Snow": fx("Snow", [0, 12, 24], [90, 0, 0], SMOKE,
               duration=2, prewarm=True, rateOverTime=320, maxParticles=1400,
               startLifetime=[2.5, 3.2], startSpeed=[3, 4.5], startSize=[0.1, 0.22],
               startColor=[1, 1, 1, 0.9], shape="Box", boxSize=[40, 60, 1]),
    # pale drifts of blown snow
    "SnowFog": fx("SnowFog", [0, 1.5, 40], [0, 0, 0], SMOKE,
                  duration=2, prewarm=True, rateOverTime=16, maxParticles=80,
                  startLifetime=[2.5, 3.5], startSpeed=[0.5, 1.5], startSize=[8, 14],
                  startColor=[0.93, 0.96, 1, 0.18], shape="Box", boxSize=[50, 3, 60],
                  sizeOverLifetime=[0.7, 1.2], endColor=[1, 1, 1, 0]),
}

WINDMILL = {
    "name": "WindmillBlades", "wrapMode": "Loop", "length": 6,
    "curves": [{"path": "", "property": "rotation",
                "keys": [[t, [60 * t, 0, 0]] for t in range(7)]}],
}


def documents():
    docs = {}
    for theme, strips in STRIPS.items():
        base = "Prefab/Background/%s/" % theme
        docs[base + "Road.json"] = road(theme)
        docs[base + "RoadApron.json"] = road_apron(theme)
        if theme in PIECE_THEMES:
            controller, turn = PIECE_THEMES[theme]
            docs[base + "Prop.json"] = picking_prop(theme, controller)
            for strip in strips:
                docs[base + strip + ".json"] = piece(theme, strip, turn)
        else:
            for strip in strips:
                docs[base + strip + ".json"] = strip_prop(theme, strip)
    for hung in ("Canyon", "Sea"):
        docs["Prefab/Background/Railroad/%s.json" % hung] = piece("Railroad", hung, HUNG_TURN)
    for name, doc in WEATHER.items():
        docs["Prefab/Background/Weather/%s.json" % name] = doc
    docs["Animations/Background/WindmillBlades.anim"] = WINDMILL
    return docs


# --- the ride scene ------------------------------------------------------------

THEMES = ["WheatField", "Jungle", "Railroad", "Lava", "Snow"]
FX_NAMES = ["Rain", "RainFog", "Ripple", "LavaFog", "Snow", "SnowFog"]


def prop_list(theme):
    if theme in PIECE_THEMES:
        return ["Prefab/Background/%s/Prop" % theme]
    return ["Prefab/Background/%s/%s" % (theme, s) for s in STRIPS[theme]]


BACKGROUND_MANAGER = {"name": "BackgroundManager", "components": [dict(
    [("class", "BackgroundManager"),
     ("roadObj", ["Prefab/Background/%s/Road" % t for t in THEMES]),
     ("roadApronObj", ["Prefab/Background/%s/RoadApron" % t for t in THEMES])] +
    [(t[0].lower() + t[1:] + "PropObj", prop_list(t)) for t in THEMES] +
    [("railroadCanyonObj", "Prefab/Background/Railroad/Canyon"),
     ("railroadSeaObj", "Prefab/Background/Railroad/Sea"),
     ("endPointObj", "Prefab/Track/EndPoint"),
     ("mainCam", "Main Camera")] +
    [(n[0].lower() + n[1:] + "Fx", "PlayerFollowFx/" + n) for n in FX_NAMES] +
    [("playerFollowFx", "PlayerFollowFx")])]}

# by theme: WheatField (sunny), Jungle (rain), Railroad (dry, warm), Lava (dusk
# red), Snow (overcast). Jungle, Lava and Snow clear to their fog colour.
BACKGROUND_LIGHTING = {"name": "BackgroundLighting", "components": [{
    "class": "BackgroundLightingController", "light": "Sun",
    "ambientLightColor": ["#8E949E", "#5C6B60", "#948E88", "#5E3C36", "#A9B4C6"],
    "isDirectionLightOn": [True, True, True, True, True],
    "directionLightColor": ["#FFF1D8", "#C9D6C2", "#FFE2BC", "#FF9C70", "#E6EEFF"],
    "directionLightIntencity": [1.0, 0.6, 1.0, 0.8, 0.75],
    "directionLightRot": [[50, -30, 0], [62, 20, 0], [38, -55, 0], [55, 30, 0], [48, -20, 0]],
    "fogColor": ["#CFE1EE", "#6E8376", "#DCD3C3", "#4A241C", "#D6E0EC"],
    "fogDensity": [0.0035, 0.011, 0.0035, 0.0075, 0.011]}]}

PLAYER_FOLLOW_FX = {"name": "PlayerFollowFx", "children": [
    {"template": "Prefab/Background/Weather/" + n, "name": n} for n in FX_NAMES]}

# the sky of WheatField and Railroad
SCENE_SETTINGS = {"fog": True, "skyTopColor": "#3F7CC9", "skyHorizonColor": "#CFE1EE",
                  "skyBottomColor": "#CFE1EE"}


def wired_scene(scene):
    """The ride scene with the backdrop's objects in place of any earlier ones."""
    ours = [BACKGROUND_MANAGER, BACKGROUND_LIGHTING, PLAYER_FOLLOW_FX]
    names = {o["name"] for o in ours}
    objects = scene["objects"]
    at = next((i for i, o in enumerate(objects) if o.get("name") in names), len(objects))
    rest = [o for o in objects if o.get("name") not in names]
    at = min(at, len(rest))
    scene["objects"] = rest[:at] + ours + rest[at:]
    scene.setdefault("settings", {}).update(SCENE_SETTINGS)
    return scene


def dump(value, indent=0):
    """JSON with lists of plain values and small objects on one line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 96 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    check = "--check" in sys.argv[1:]
    differ = []
    for relative, doc in sorted(documents().items()):
        path = ASSETS / relative
        text = dump(doc) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                differ.append(relative)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)
    # the ride scene is shared with other content: only our objects are rewritten
    scene_path = ASSETS / "Scenes/InGameScene.json"
    text = json.dumps(wired_scene(json.loads(scene_path.read_text())), indent=1) + "\n"
    if scene_path.read_text() != text:
        if check:
            differ.append("Scenes/InGameScene.json")
        else:
            scene_path.write_text(text)
    if differ:
        print("out of date: " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
