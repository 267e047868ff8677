#!/usr/bin/python3
"""Writes the rider's content: the seven bike templates, the rider figure, its
ragdoll, the shield and the finger indicator, and their animation clips and
controllers.

  /usr/bin/python3 tools/rider/make_rider_content.py [ASSETS_DIR]

The numbers that depend on a model (wheel and seat positions, the size of the
bike's colliders, where the ragdoll parts sit) are read from the .glb files
under assets/Models, so a rebuilt model only needs this script run again. The
output is committed; a second run writes the same bytes. The script exits 1
when two ragdoll or wreck colliders would start inside each other (they would
push each other apart the moment the ragdoll wakes).
"""

import json
import math
import os
import struct
import sys

# --- the bikes, by BikeType value -------------------------------------------

# lean: degrees the bike banks at a full steering lean ("MovementX" ±1).
# rider: the figure's riding style on it (see RiderStyle).
BIKES = [
    {"name": "Reitwagen", "lean": 10},
    {"name": "Magnum", "lean": 14},
    {"name": "GreenMonster", "lean": 20},
    {"name": "RedSprite7", "lean": 26},
    {"name": "BlackStorm", "lean": 16},
    {"name": "LightMagic", "lean": 22},
    {"name": "HoverStar9", "lean": 28},
]

# How the figure sits on each bike. pitch: the torso's forward tilt (degrees,
# the arms turn back by as much so the hands stay near the grips); lift: the
# pelvis raised off the seat (a dirt rider half stands); bob: the up-and-down
# of the ride (metres) and its period (seconds); lean: the torso's extra bank
# into a turn (degrees); shift: the hips moved toward the inside of a turn.
RIDER_STYLES = [
    {"pitch": -3, "lift": 0.0, "bob": 0.012, "period": 0.45, "lean": 6, "shift": 0.02},
    {"pitch": -6, "lift": 0.0, "bob": 0.006, "period": 0.9, "lean": 8, "shift": 0.02},
    {"pitch": 8, "lift": 0.03, "bob": 0.018, "period": 0.35, "lean": 12, "shift": 0.03},
    {"pitch": 12, "lift": 0.0, "bob": 0.004, "period": 0.7, "lean": 16, "shift": 0.06},
    {"pitch": 4, "lift": 0.0, "bob": 0.008, "period": 0.6, "lean": 10, "shift": 0.03},
    {"pitch": 6, "lift": 0.0, "bob": 0.003, "period": 1.0, "lean": 12, "shift": 0.04},
    {"pitch": 10, "lift": 0.0, "bob": 0.02, "period": 1.2, "lean": 14, "shift": 0.03},
]

BIKE_MASS = 150
SPIN_SECONDS = 0.5
HOVER_PERIOD = 0.8
HOVER_BOB = 0.025

# The ragdoll: the five bodies the rider throws, each with a collider fitted
# inside its part (rider space: origin at the seat contact) so that no two
# start inside each other. Boxes are (centre, size); the head is a sphere.
# A fast body sweeps a sphere of 0.45 × its smallest extent from its centre
# and stops at the first collider in the way, even one flying along with it;
# so the pelvis, which has the thighs ahead of it and the torso above, is a
# flat plate (a small sphere), and the thighs sit outside its path.
RAGDOLL_BODIES = {
    "Bip001 Pelvis": {"mass": 12, "box": ((0.0, 0.06, -0.02), (0.32, 0.08, 0.26))},
    "Bip001 L Thigh": {"mass": 6, "box": ((-0.175, -0.05, 0.33), (0.15, 0.6, 0.2))},
    "Bip001 R Thigh": {"mass": 6, "box": ((0.175, -0.05, 0.33), (0.15, 0.6, 0.2))},
    "Bip001 Spine": {"mass": 15, "box": ((0.0, 0.405, 0.075), (0.36, 0.29, 0.3))},
    "Bip001 Head": {"mass": 5, "sphere": ((0.0, 0.72, 0.33), 0.14)},
}
# The wreck collider of a bike stays this far below the seat, under the legs.
WRECK_BELOW_SEAT = 0.36
RUN_COLLIDER_ABOVE_SEAT = 0.85
ROAD_CLEARANCE = 0.05


# --- reading the models -----------------------------------------------------

def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF" or version != 2 or length != len(data):
        raise ValueError("%s: not a glTF 2.0 binary" % path)
    off, doc, blob = 12, None, b""
    while off < length:
        clen, ctype = struct.unpack_from("<II", data, off)
        chunk = data[off + 8: off + 8 + clen]
        if ctype == 0x4E4F534A:
            doc = json.loads(chunk)
        elif ctype == 0x004E4942:
            blob = chunk
        off += 8 + clen
    return doc, blob


class Model:
    """Node positions (local and in model space) and mesh bounds of a .glb."""

    def __init__(self, path):
        doc, blob = read_glb(path)
        nodes = doc["nodes"]
        parent = {}
        for i, n in enumerate(nodes):
            for c in n.get("children", []):
                parent[c] = i
        self.local = {}
        self.world = {}
        self.parent = {}
        self.lo = [1e9] * 3
        self.hi = [-1e9] * 3
        self.order = []
        self.meshes = set()
        for i, n in enumerate(nodes):
            name = n["name"]
            self.order.append(name)
            self.local[name] = tuple(n.get("translation", [0.0, 0.0, 0.0]))
            self.parent[name] = nodes[parent[i]]["name"] if i in parent else None
            w, j = [0.0, 0.0, 0.0], i
            while j is not None:
                w = [a + b for a, b in zip(w, nodes[j].get("translation", [0, 0, 0]))]
                j = parent.get(j)
            self.world[name] = tuple(w)
            if "mesh" not in n:
                continue
            self.meshes.add(name)
            for prim in doc["meshes"][n["mesh"]]["primitives"]:
                acc = doc["accessors"][prim["attributes"]["POSITION"]]
                view = doc["bufferViews"][acc["bufferView"]]
                start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
                stride = view.get("byteStride", 12)
                for k in range(acc["count"]):
                    v = struct.unpack_from("<3f", blob, start + k * stride)
                    for a in range(3):
                        self.lo[a] = min(self.lo[a], v[a] + w[a])
                        self.hi[a] = max(self.hi[a], v[a] + w[a])


# --- small helpers ----------------------------------------------------------

def r(x):
    """Rounds for the files: 4 decimals, no -0."""
    v = round(x, 4)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def vec(v):
    return [r(x) for x in v]


def write_json(root, rel, value):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")


def dumps(value, indent=0, width=100, lead=0):
    """JSON with anything short on one line: rows of keys, vectors, small objects.
    lead: characters before the value on its first line (its key)."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if indent + lead + len(flat) <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dumps(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, v in value.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        items.append(pad + key + dumps(v, indent + 2, width, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def sine_keys(base, amp, period, phase=0.0):
    """Hermite keys of base + amp × sin(2π(t / period + phase)) over one period."""
    keys = []
    for q in range(5):
        t = period * q / 4
        a = 2 * math.pi * (t / period + phase)
        v = base + amp * math.sin(a)
        s = amp * 2 * math.pi / period * math.cos(a)
        keys.append([r(t), r(v), r(s), r(s)])
    return keys


def const_keys(value, length):
    return [[0, r(value)], [r(length), r(value)]]


def clip(name, length, curves, wrap="Loop"):
    return {"name": name, "wrapMode": wrap, "length": r(length), "curves": curves}


def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop}
    if interpolation:
        c["interpolation"] = interpolation
    c["keys"] = keys
    return c


def aabb_box(center, size):
    return tuple(c - s / 2 for c, s in zip(center, size)), tuple(
        c + s / 2 for c, s in zip(center, size))


def aabb_sphere(center, radius):
    return tuple(c - radius for c in center), tuple(c + radius for c in center)


def overlap(a, b):
    return all(a[0][i] < b[1][i] and b[0][i] < a[1][i] for i in range(3))


# --- bikes ------------------------------------------------------------------

def bike_animations(out, index, bike, model):
    base = "Animations/Bike/Bike%d" % index
    lean = bike["lean"]
    # a positive turn about z lifts the right side: the bike leans left
    poses = {"LeanLeft": lean, "Upright": 0, "LeanRight": -lean}
    for name, angle in poses.items():
        write_json(out, "%s/%s.anim" % (base, name),
                   clip(name, 1, [curve("", "rotation.z", const_keys(angle, 1))]))
    layers = [{
        "name": "Base", "weight": 1, "defaultState": "Ride",
        "states": [
            {"name": "Ride", "speedParameter": "Speed",
             "blend": {"parameter": "MovementX", "motions": [
                 {"clip": base + "/LeanLeft", "threshold": -1},
                 {"clip": base + "/Upright", "threshold": 0},
                 {"clip": base + "/LeanRight", "threshold": 1}]}},
            {"name": "Spin", "clip": "Animations/Bike/Spin"}],
        "transitions": [
            {"from": "Any", "to": "Spin", "conditions": [{"parameter": "IsHitRotation"}]},
            {"from": "Spin", "to": "Ride", "exitTime": 1, "duration": 0.1}]}]
    if "HoverFront" in model.local:
        # the pads float up and down out of step; they are never spun
        curves = []
        for node, phase in (("HoverFront", 0.0), ("HoverBack", 0.5)):
            y = model.local[node][1]
            curves.append(curve(node, "position.y",
                                sine_keys(y, HOVER_BOB, HOVER_PERIOD, phase), "hermite"))
        write_json(out, "%s/Hover.anim" % base, clip("Hover", HOVER_PERIOD, curves))
        layers.append({"name": "Hover", "weight": 1, "defaultState": "Hover",
                       "states": [{"name": "Hover", "clip": base + "/Hover"}]})
    controller = {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 1},
            {"name": "MovementX", "type": "float"},
            {"name": "IsHitRotation", "type": "trigger"}],
        "layers": layers}
    write_json(out, base + ".controller", controller)


def spin_animation(out):
    # one turn about y while the hit lasts; the figure on the seat turns with it
    write_json(out, "Animations/Bike/Spin.anim",
               clip("Spin", SPIN_SECONDS,
                    [curve("", "rotation.y", [[0, 0], [SPIN_SECONDS, 360]])], wrap="Once"))


def bike_template(index, model):
    seat = model.world["Sheet"]
    wide = model.hi[0] - model.lo[0] > 1.0  # the hover bike
    run_top = seat[1] + RUN_COLLIDER_ABOVE_SEAT
    run = aabb_box(((0.0, (ROAD_CLEARANCE + run_top) / 2, (model.lo[2] + model.hi[2]) / 2)),
                   (1.1 if wide else 0.8, run_top - ROAD_CLEARANCE, model.hi[2] - model.lo[2]))
    wreck_top = seat[1] - WRECK_BELOW_SEAT
    wreck_len = model.hi[2] - model.lo[2] - 0.1
    wreck_center = (0.0, (ROAD_CLEARANCE + wreck_top) / 2, (model.lo[2] + model.hi[2]) / 2)
    wreck_size = (1.0 if wide else 0.4, wreck_top - ROAD_CLEARANCE, wreck_len)
    components = [
        {"class": "ModelInstance", "model": "Models/Bikes/Bike%d" % index},
        {"class": "Animator", "runtimeAnimatorController": "Animations/Bike/Bike%d" % index},
        {"class": "Rigidbody", "mass": BIKE_MASS, "constraints": "FreezeAll"},
        {"class": "BoxCollider",
         "center": vec([(a + b) / 2 for a, b in zip(*run)]),
         "size": vec([b - a for a, b in zip(*run)])},
        {"class": "RiderPhysicsCollisionController", "localRigidbody": ".",
         "runCollider": ".", "ragdollCollider": "./Wreck"},
    ]
    if "WheelFront" in model.local:
        components.append({"class": "BikeWheelSpin", "wheels": ["./WheelFront", "./WheelBack"]})
    doc = {
        "name": "Bike%d" % index,
        "components": components,
        "children": [
            {"name": "Wreck", "components": [
                {"class": "BoxCollider", "enabled": False, "center": vec(wreck_center),
                 "size": vec(wreck_size)}]},
            # the effects and the motor sound, shared by every bike
            {"template": "Prefab/InGame/RiderFx", "name": "Fx"},
        ],
    }
    return doc, aabb_box(wreck_center, wreck_size), seat


# --- the rider --------------------------------------------------------------

def rider_animations(out, index, style, rider):
    base = "Animations/Rider/Bike%d" % index
    period = style["period"]
    pelvis = rider.local["Bip001 Pelvis"]
    clips = {}
    for name, side in (("LeanLeft", -1), ("Ride", 0), ("LeanRight", 1)):
        bank = -side * style["lean"]  # leaning right turns the torso's top toward +x
        curves = [
            curve("Bip001/Bip001 Pelvis", "position.x",
                  const_keys(pelvis[0] + side * style["shift"], period)),
            curve("Bip001/Bip001 Pelvis", "position.y",
                  sine_keys(pelvis[1] + style["lift"], style["bob"], period), "hermite"),
            curve("Bip001/Bip001 Pelvis/Bip001 Spine", "rotation.x",
                  const_keys(style["pitch"], period)),
            curve("Bip001/Bip001 Pelvis/Bip001 Spine", "rotation.z", const_keys(bank, period)),
            # the head looks down the road and keeps the horizon level
            curve("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head", "rotation.x",
                  const_keys(-0.8 * style["pitch"], period)),
            curve("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Neck/Bip001 Head", "rotation.z",
                  const_keys(-0.6 * bank, period)),
        ]
        # the arms undo the torso's tilt so the hands stay on the grips
        for arm in ("Bip001 L UpperArm", "Bip001 R UpperArm"):
            path = "Bip001/Bip001 Pelvis/Bip001 Spine/" + arm
            curves.append(curve(path, "rotation.x", const_keys(-style["pitch"], period)))
            curves.append(curve(path, "rotation.z", const_keys(-0.8 * bank, period)))
        clips[name] = base + "/" + name
        write_json(out, "%s/%s.anim" % (base, name), clip(name, period, curves))
    controller = {
        "parameters": [
            {"name": "Speed", "type": "float", "default": 1},
            {"name": "MovementX", "type": "float"}],
        "layers": [{
            "name": "Base", "weight": 1, "defaultState": "Ride",
            "states": [{"name": "Ride", "speedParameter": "Speed",
                        "blend": {"parameter": "MovementX", "motions": [
                            {"clip": clips["LeanLeft"], "threshold": -1},
                            {"clip": clips["Ride"], "threshold": 0},
                            {"clip": clips["LeanRight"], "threshold": 1}]}}]}]}
    write_json(out, base + ".controller", controller)


def rider_template():
    return {
        "name": "RiderFigure",
        "components": [
            {"class": "ModelInstance", "model": "Models/Rider/Rider"},
            {"class": "Animator", "runtimeAnimatorController": "Animations/Rider/Bike0"},
            {"class": "RiderAnimatorSelector",
             "animatorCtrl": ["Animations/Rider/Bike%d" % i for i in range(len(BIKES))]},
        ],
    }


def ragdoll_template(rider):
    """The figure's parts as objects of their own, each body on its part's node."""

    def node(name):
        entry = {"name": name}
        if rider.local[name] != (0.0, 0.0, 0.0):
            entry["position"] = vec(rider.local[name])
        components = []
        if name in rider.meshes:
            components.append({"class": "MeshRenderer", "mesh": "Models/Rider/Rider:" + name,
                               "materials": ["Materials/Track/Vondrel"]})
        body = RAGDOLL_BODIES.get(name)
        if body is not None:
            components.append({"class": "Rigidbody", "mass": body["mass"], "drag": 0.1,
                               "angularDrag": 0.5})
            w = rider.world[name]
            if "box" in body:
                center, size = body["box"]
                components.append({"class": "BoxCollider",
                                   "center": vec([c - o for c, o in zip(center, w)]),
                                   "size": vec(size)})
            else:
                center, radius = body["sphere"]
                components.append({"class": "SphereCollider",
                                   "center": vec([c - o for c, o in zip(center, w)]),
                                   "radius": radius})
        if components:
            entry["components"] = components
        children = [c for c in rider.order if rider.parent[c] == name]
        if children:
            entry["children"] = [node(c) for c in children]
        return entry

    return {"name": "RiderRagdoll", "children": [node("Bip001")]}


def ragdoll_aabbs():
    boxes = {}
    for name, body in RAGDOLL_BODIES.items():
        boxes[name] = aabb_box(*body["box"]) if "box" in body else aabb_sphere(*body["sphere"])
    return boxes


# --- shield and finger indicator --------------------------------------------

def shield(out):
    write_json(out, "Animations/Rider/ShieldTurn.anim",
               clip("ShieldTurn", 6, [curve("", "rotation.y", [[0, 0], [6, 360]])]))
    return {
        "name": "Shield",
        "children": [
            {"name": "Model", "components": [
                {"class": "ModelInstance", "model": "Models/Pickups/Shield"},
                {"class": "Animation", "clip": "Animations/Rider/ShieldTurn"}]}],
    }


def finger_indicator(out):
    write_json(out, "Animations/Rider/FingerPulse.anim",
               clip("FingerPulse", 0.8, [
                   curve("", "scale.x", sine_keys(1.0, 0.08, 0.8), "hermite"),
                   curve("", "scale.z", sine_keys(1.0, 0.08, 0.8), "hermite")]))
    return {
        "name": "FingerIndicator",
        "children": [
            {"name": "Model", "components": [
                {"class": "ModelInstance", "model": "Models/Pickups/FingerIndicator"},
                {"class": "Animation", "clip": "Animations/Rider/FingerPulse"}]}],
    }


# --- main -------------------------------------------------------------------

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    out = os.path.normpath(out)
    models = os.path.join(out, "Models")
    rider = Model(os.path.join(models, "Rider", "Rider.glb"))
    problems = []

    parts = ragdoll_aabbs()
    names = sorted(parts)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            if overlap(parts[a], parts[b]):
                problems.append("ragdoll colliders %s and %s overlap" % (a, b))

    spin_animation(out)
    for index, bike in enumerate(BIKES):
        model = Model(os.path.join(models, "Bikes", "Bike%d.glb" % index))
        doc, wreck, seat = bike_template(index, model)
        write_json(out, "Prefab/Bike/Bike%d.json" % index, doc)
        bike_animations(out, index, bike, model)
        rider_animations(out, index, RIDER_STYLES[index], rider)
        for name, (lo, hi) in parts.items():
            moved = (tuple(a + b for a, b in zip(lo, seat)), tuple(a + b for a, b in zip(hi, seat)))
            if overlap(moved, wreck):
                problems.append("Bike%d: the wreck collider overlaps the ragdoll's %s"
                                % (index, name))

    write_json(out, "Prefab/Rider/RiderFigure.json", rider_template())
    write_json(out, "Prefab/Rider/RiderRagdoll.json", ragdoll_template(rider))
    write_json(out, "Prefab/Rider/Shield.json", shield(out))
    write_json(out, "Prefab/Rider/FingerIndicator.json", finger_indicator(out))

    for p in problems:
        print("make_rider_content: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
