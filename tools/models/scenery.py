"""Road pieces and roadside scenery strips for the five themes.

Road pieces ("<Theme>/Road") run from z = 0 to z = 10 (Lava: 20), 10 m of
road centred on x = 0 with verges out to x = +-14, road top at y = 0.
Scenery strips are 60 m long, centred on their origin (z = -30 .. 30), and
fill both sides from x = +-14 outward. Railroad strips leave room for the
"Railroad/Canyon" piece on the left (-x) and "Railroad/Sea" on the right
(+x), which are centred the same way.

Output paths: assets/Models/Scenery/<Theme>/<Name>.glb.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import GLOW, Rand, box, cone, cyl, extrude, ico, main, rod, sphere  # noqa: E402
from props import (ROAD_HALF, VERGE, bamboo, barn, bush, cliff, dead_tree, drift, fence, fern,  # noqa: E402
                   field, gable_house, ground, hay_roll, lava_pool, palm, pine, rails, rocks, round_tree,
                   scarecrow, signal, silo, spire, telegraph_pole, volcano, windmill, wires)

Z0, Z1 = -30.0, 30.0
FAR = 60.0
GY = -0.05  # ground height beside the road


def sides(m, node, color, x_far=FAR, right=True, left=True):
    if right:
        m.add(node, ground(VERGE, x_far, Z0, Z1, color, y=GY))
    if left:
        m.add(node, ground(-x_far, -VERGE, Z0, Z1, color, y=GY))


def road_base(m, length, surface, verge, shoulder=None, lines="line", edge=4.6, dash=True):
    m.node("Road", (0, 0, 0))
    m.add("Road", ground(-ROAD_HALF, ROAD_HALF, 0, length, surface, y=0.0, depth=0.3))
    inner = ROAD_HALF
    if shoulder:
        for sgn in (1, -1):
            m.add("Road", ground(min(sgn * 5.0, sgn * 5.8), max(sgn * 5.0, sgn * 5.8), 0, length, shoulder,
                                 y=-0.02, depth=0.3))
        inner = 5.8
    for sgn in (1, -1):
        a, b = sorted((sgn * inner, sgn * VERGE))
        m.add("Road", ground(a, b, 0, length, verge, y=GY, depth=0.3))
    if lines:
        for x in (edge, -edge):
            m.add("Road", box(0.18, 0.02, length, at=(x, 0.005, length / 2), color=lines, bevel=0.0))
        if dash:
            # two dashes a piece: a mark passes every 5 m, which reads as speed at any pace
            for z in (1.0, 6.0):
                m.add("Road", box(0.18, 0.02, 3.0, at=(0, 0.005, z + 1.5), color=lines, bevel=0.0))


# Roadside details sit in the road piece itself, so they stream past with it at no
# extra draw call. None of them collides (the piece's only collider is its floor) and
# all stand beyond the steering limit of x = +-4.5.


def patches(length, color, seed, n=4, x_span=4.0, size=1.0):
    """Flat repairs and stains on the surface, a hair above it: small and close to the
    surface's own tone, so that none reads as something on the road to avoid."""
    rnd = Rand(seed)
    parts = []
    for k in range(n):
        w, d = size * rnd.f(0.6, 1.8), size * rnd.f(0.8, 2.4)
        x = rnd.f(-x_span, x_span)
        z = length * (k + rnd.f(0.2, 0.8)) / n
        patch = box(w, 0.01, d, at=(0, 0.003, 0), color=color, bevel=0.0)
        parts.append(patch.rot("y", rnd.f(-20, 20)).move(x, 0, z))
    return parts


def posts(x, zs, color, cap, h=1.0, w=0.14):
    """Marker posts with a coloured band at the top, at +-x."""
    parts = []
    for sgn in (1, -1):
        for z in zs:
            parts.append(box(w, h, w, at=(sgn * x, h / 2, z), color=color, bevel=0.0))
            parts.append(box(w + 0.02, 0.16, w + 0.02, at=(sgn * x, h - 0.14, z), color=cap, bevel=0.0))
    return parts


def kerb(x0, x1, length, base, stripe, step=2.0):
    """A low kerb on both shoulders, striped every `step` metres."""
    parts = []
    for sgn in (1, -1):
        a, b = sorted((sgn * x0, sgn * x1))
        parts.append(box(b - a, 0.05, length, at=((a + b) / 2, 0.0, length / 2), color=base, bevel=0.0))
        for k in range(int(length / step / 2)):
            z = (2 * k + 0.5) * step
            parts.append(box(b - a + 0.01, 0.06, step, at=((a + b) / 2, 0.0, z + step / 2), color=stripe,
                             bevel=0.0))
    return parts


# --------------------------------------------------------------------------
# WheatField


def wf_road(m):
    road_base(m, 10.0, "asphalt", "grass", shoulder="sand")
    m.add("Road", patches(10.0, "dgrey", seed=11))
    m.add("Road", kerb(5.0, 5.6, 10.0, "white", "red"))
    m.add("Road", posts(6.6, (2.5,), "white", "red"))
    # a low paddock fence with a post every 2.5 m
    for sgn in (1, -1):
        for z in (0.0, 2.5, 5.0, 7.5):
            m.add("Road", box(0.14, 1.0, 0.14, at=(sgn * 9.0, 0.5, z + 1.25), color="wood", bevel=0.0))
        m.add("Road", box(0.06, 0.14, 10.0, at=(sgn * 9.0, 0.75, 5.0), color="dwood", bevel=0.0))
    m.add("Road", fern(11.5, 3.0, 0.6, "dgrass", seed=1), fern(-11.0, 7.5, 0.7, "dgrass", seed=2))


def wf_fields(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "grass")
    m.add("Scenery", fence(14.6, Z0, Z1), fence(-14.6, Z0, Z1))
    m.add("Scenery", field(17, 38, -27, 27, 7), field(-44, -17, -27, 10, 8, "gold", "wheat"))
    m.add("Scenery", barn(47.0, -8.0, face=1), silo(46.0, 8.0))
    m.add("Scenery", hay_roll(-22, 18), hay_roll(-25, 21), hay_roll(-20, 24))
    m.add("Scenery", round_tree(-30, 20, 6, 2.4, seed=3), round_tree(42, 22, 5, 2.0, seed=4))


def wf_farm(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "grass")
    m.add("Scenery", fence(14.6, Z0, Z1, "red"), fence(-14.6, Z0, Z1, "red"))
    tower, hub, blades = windmill(-26.0, 5.0, 10.0)
    m.add("Scenery", tower)
    m.node("Blades", hub)
    m.add("Blades", blades)
    m.add("Scenery", gable_house(30.0, -6.0, 7.0, 9.0, 3.6, 2.6, "cream", "red", face=1))
    m.add("Scenery", field(17, 26, 4, 28, 4), field(36, 52, -28, 28, 6, "lime", "green", 0.5))
    m.add("Scenery", field(-50, -32, -26, 26, 6), field(-22, -17, -26, -6, 2, "gold", "wheat"))
    for z in (-20, -14, 14):
        m.add("Scenery", hay_roll(22, z))
    m.add("Scenery", round_tree(24, -20, 6, 2.2, seed=5), round_tree(-20, 18, 5, 1.8, seed=6))


def wf_orchard(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "grass")
    m.add("Scenery", fence(14.6, Z0, Z1), fence(-14.6, Z0, Z1))
    for i, x in enumerate((19, 26, 33)):
        for j, z in enumerate((-24, -12, 0, 12, 24)):
            m.add("Scenery", round_tree(x, z + (i % 2) * 6 - 3, 4.5, 1.7, leaf="leaf" if j % 2 else "lime",
                                        seed=i * 5 + j))
    for i, x in enumerate((-20, -27)):
        for j, z in enumerate((-22, -8, 6, 20)):
            m.add("Scenery", round_tree(x, z + i * 5, 4.5, 1.7, leaf="dleaf" if j % 2 else "leaf", seed=30 + j))
    m.add("Scenery", scarecrow(-36, 0), field(-52, -33, -27, 27, 6))
    m.add("Scenery", gable_house(45.0, 5.0, 5.0, 6.0, 3.0, 2.0, "white", "blue", face=1))


# --------------------------------------------------------------------------
# Jungle


def jg_road(m):
    road_base(m, 10.0, "brown", "dgrass", shoulder="dbrown", lines=None)
    for x in (-2.2, 2.2):
        m.add("Road", box(0.9, 0.02, 10.0, at=(x, 0.005, 5.0), color="dbrown", bevel=0.0))
    # a grass crown between the ruts, broken every few metres
    for z in (0.4, 3.6, 6.9):
        m.add("Road", box(0.5, 0.02, 2.4, at=(0, 0.006, z + 1.2), color="dgrass", bevel=0.0))
    m.add("Road", extrude([(-0.6, -0.4), (0.7, -0.5), (0.9, 0.3), (-0.2, 0.6), (-0.8, 0.2)], 0.02, "xz",
                          at=(3.3, 0.01, 6.0), color="water", bevel=0.0))
    m.add("Road", patches(10.0, "dbrown", seed=12, n=3, size=0.7))
    # bamboo stakes lashed in pairs along both edges
    for sgn in (1, -1):
        for z in (1.0, 6.0):
            m.add("Road", cyl(0.07, 1.3, "y", 5, at=(sgn * 6.4, 0.65, z), color="lime", bevel=0.0),
                  cyl(0.07, 1.0, "y", 5, at=(sgn * 6.55, 0.5, z + 0.25), color="dwood", bevel=0.0))
    m.add("Road", fern(9.5, 2.0, 0.9, seed=3), fern(-10.0, 7.0, 1.0, "jleaf", seed=4), bush(12.5, 8.0, 1.0, seed=5))


def undergrowth(m, rnd, n=6):
    """Bushes and tall trees further out, to make the jungle feel dense."""
    for sgn in (1, -1):
        for k in range(n):
            m.add("Scenery", bush(sgn * rnd.f(15, 40), rnd.f(Z0 + 2, Z1 - 2), rnd.f(0.8, 1.8),
                                  "dleaf" if k % 2 else "jleaf", seed=k + 11 * sgn))
        for k, z in enumerate((-20, 0, 20)):
            m.add("Scenery", round_tree(sgn * rnd.f(32, 40), z + rnd.f(-5, 5), rnd.f(12, 15), rnd.f(3.5, 4.5),
                                        leaf="dleaf" if k % 2 else "leaf", seed=90 + k + 3 * sgn))


def jg_trees(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "dgrass")
    rnd = Rand(40)
    undergrowth(m, rnd, 4)
    for sgn in (1, -1):
        for k, z in enumerate((-24, -9, 6, 21)):
            x = sgn * rnd.f(18, 24)
            m.add("Scenery", round_tree(x, z, 11, 3.4, leaf="jleaf" if k % 2 else "leaf", seed=k * 3 + sgn))
            m.add("Scenery", rod((x + 1.5, 9.0, z), (x + 1.6, 4.0, z + 0.4), 0.05, 3, "dleaf"))
        for k in range(5):
            m.add("Scenery", fern(sgn * rnd.f(15, 19), rnd.f(Z0 + 2, Z1 - 2), rnd.f(0.9, 1.4), seed=k + 10 * sgn))
        for k, z in enumerate((-18, 0, 15)):
            m.add("Scenery", bush(sgn * rnd.f(28, 36), z, rnd.f(1.5, 2.4), "dleaf", seed=k + 20))
        m.add("Scenery", round_tree(sgn * 44, -5, 14, 5.0, leaf="dleaf", seed=50 + sgn))
        m.add("Scenery", round_tree(sgn * 50, 20, 13, 4.5, leaf="jleaf", seed=60 + sgn))


def jg_palms(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "dgrass")
    rnd = Rand(41)
    undergrowth(m, rnd, 3)
    for sgn in (1, -1):
        for k, z in enumerate((-25, -13, -2, 10, 23)):
            m.add("Scenery", palm(sgn * rnd.f(16, 22), z, rnd.f(6, 9), (sgn * rnd.f(0.4, 1.2), rnd.f(-0.5, 0.5)),
                                  seed=k + 7 * sgn))
        for k in range(4):
            m.add("Scenery", fern(sgn * rnd.f(15, 26), rnd.f(Z0 + 2, Z1 - 2), rnd.f(0.8, 1.3), "jleaf", seed=k))
        m.add("Scenery", rocks(sgn * 30, 12 * sgn, 1.6, "drock", seed=3 + sgn))
    m.add("Scenery", extrude([(-6, -9), (5, -11), (8, 2), (3, 10), (-5, 8), (-8, -1)], 0.1, "xz",
                             at=(34, -0.02, -4), color="water", bevel=0.0))
    m.add("Scenery", palm(40, 6, 8, (-1.0, 0.2), seed=30), palm(-38, -10, 9, (1.2, 0.0), seed=31))
    m.add("Scenery", round_tree(-46, 14, 13, 4.5, leaf="dleaf", seed=70), round_tree(48, 22, 12, 4.0, seed=71))


def tiki(x, z, face):
    parts = [box(1.4, 3.2, 1.2, at=(x, 1.6, z), color="rock", bevel=0.12)]
    fx = x - face * 0.62
    parts.append(box(0.12, 0.3, 0.9, at=(fx, 2.4, z), color="drock", bevel=0.0))
    for dz in (-0.3, 0.3):
        parts.append(box(0.14, 0.25, 0.25, at=(fx, 2.1, z + dz), color="black", bevel=0.0))
    parts.append(box(0.14, 0.3, 0.7, at=(fx, 1.3, z), color="black", bevel=0.0))
    parts.append(box(1.6, 0.3, 1.4, at=(x, 3.3, z), color="dgrass", bevel=0.06))
    return parts


def jg_ruins(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "dgrass")
    rnd = Rand(42)
    undergrowth(m, rnd, 4)
    for sgn in (1, -1):
        m.add("Scenery", tiki(sgn * 16.5, -12 * sgn, sgn), tiki(sgn * 16.5, 14 * sgn, sgn))
        for k in range(3):
            z = rnd.f(-24, 24)
            m.add("Scenery", bamboo(sgn * rnd.f(19, 24), z, rnd.f(5, 7), seed=k + 3 * sgn))
        m.add("Scenery", fern(sgn * 15.5, 0, 1.2, seed=5 + sgn))
    # a stepped temple on the right, broken columns on the left
    for k in range(4):
        s = 16 - 3.5 * k
        m.add("Scenery", box(s, 2.2, s, at=(40, 1.1 + 2.2 * k, 4), color="rock" if k % 2 else "drock", bevel=0.15))
    m.add("Scenery", box(3.5, 2.5, 3.5, at=(40, 10.0, 4), color="dgrass", bevel=0.1))
    for k, z in enumerate((-20, -10, 0, 10, 20)):
        h = rnd.f(2, 6)
        m.add("Scenery", cyl(0.8, h, "y", 8, at=(-32, h / 2, z), color="rock", bevel=0.05))
        m.add("Scenery", box(2.0, 0.5, 2.0, at=(-32, 0.25, z), color="drock", bevel=0.05))
    m.add("Scenery", round_tree(-46, -6, 13, 4.5, leaf="jleaf", seed=80), round_tree(26, -22, 10, 3.2, seed=81))


# --------------------------------------------------------------------------
# Railroad


def rr_road(m):
    road_base(m, 10.0, "concrete", "tan", shoulder="sand", lines="yellow")
    # the slabs' joints across the road, every 2.5 m
    for z in (0.0, 2.5, 5.0, 7.5):
        m.add("Road", box(9.0, 0.01, 0.08, at=(0, 0.003, z + 0.04), color="dconcrete", bevel=0.0))
    m.add("Road", patches(10.0, "dconcrete", seed=13, n=3, size=0.6))
    # a guard rail on both sides, its posts every 2.5 m
    for sgn in (1, -1):
        for z in (0.0, 2.5, 5.0, 7.5):
            m.add("Road", box(0.12, 0.7, 0.12, at=(sgn * 6.6, 0.35, z + 1.25), color="grey", bevel=0.0))
        m.add("Road", box(0.06, 0.3, 10.0, at=(sgn * 6.5, 0.6, 5.0), color="chrome", bevel=0.0))
    m.add("Road", posts(7.6, (5.0,), "white", "orange", h=1.1))


def rr_track_base(m):
    m.node("Scenery", (0, 0, 0))
    m.add("Scenery", ground(VERGE, 26.0, Z0, Z1, "tan", y=GY), ground(-18.0, -VERGE, Z0, Z1, "tan", y=GY))
    m.add("Scenery", rails(19.0, Z0, Z1))


def rr_track(m):
    rr_track_base(m)
    for z in (-20.0, 0.0, 20.0):
        m.add("Scenery", telegraph_pole(22.5, z))
    m.add("Scenery", wires(22.5, Z0, Z1))
    m.add("Scenery", bush(24.5, -8, 0.7, "dgrass", seed=1), bush(-16.5, 12, 0.8, "dgrass", seed=2))
    m.add("Scenery", rocks(-16.0, -18, 0.8, "redrock", seed=4))


def rr_station(m):
    rr_track_base(m)
    m.add("Scenery", box(3.0, 1.0, 26.0, at=(22.5, 0.5, 0.0), color="concrete", bevel=0.05))
    m.add("Scenery", box(0.3, 0.05, 26.0, at=(21.2, 1.02, 0.0), color="yellow", bevel=0.0))
    m.add("Scenery", gable_house(24.0, 0.0, 3.0, 8.0, 3.0, 1.5, "cream", "green", face=1))
    m.add("Scenery", signal(16.5, -22.0), signal(16.5, 24.0))
    for z in (-10.0, 10.0):
        m.add("Scenery", cyl(0.08, 3.2, "y", 6, at=(22.0, 2.6, z), color="dgrey", bevel=0.0),
              box(0.5, 0.3, 0.5, at=(22.0, 4.2, z), color="cream", bevel=0.02, mat=GLOW))
    m.add("Scenery", box(1.6, 0.5, 0.5, at=(23.5, 1.25, -5.5), color="wood", bevel=0.04))


def rr_water_tower(m):
    rr_track_base(m)
    for dx in (-1.2, 1.2):
        for dz in (-1.2, 1.2):
            m.add("Scenery", cyl(0.15, 6.0, "y", 6, at=(23.5 + dx, 3.0, 6.0 + dz), color="dwood", bevel=0.0))
    m.add("Scenery", cyl(2.2, 3.2, "y", 12, at=(23.5, 7.6, 6.0), color="wood", bevel=0.08))
    m.add("Scenery", cone(2.5, 1.4, "y", 12, at=(23.5, 9.2, 6.0), color="dgrey"))
    m.add("Scenery", rod((21.5, 8.0, 6.0), (20.0, 5.5, 6.0), 0.18, 6, "dgrey"))
    for k, (x, z) in enumerate(((22.5, -12.0), (24.0, -13.2), (23.2, -12.6))):
        m.add("Scenery", box(1.2, 1.2, 1.2, at=(x, 0.6 + (1.2 if k == 2 else 0), z), color="wood", bevel=0.05))
    m.add("Scenery", telegraph_pole(22.5, 22.0), telegraph_pole(22.5, -24.0))
    m.add("Scenery", rocks(-16.0, 6, 1.0, "redrock", seed=5))


def rr_canyon(m):
    """Cliffs on the left of the road, 16 m to 46 m out."""
    m.node("Canyon", (0, 0, 0))
    m.add("Canyon", ground(-46.0, -18.0, Z0, Z1, "redrock", y=GY))
    m.add("Canyon", cliff(-19.0, -30.0, Z0, Z1, 14.0, seed=3, n=5))
    m.add("Canyon", cliff(-30.0, -46.0, Z0, Z1, 24.0, "dredrock", "redrock", seed=4, n=4))
    m.add("Canyon", rocks(-20.0, -14.0, 1.2, "dredrock", seed=6), rocks(-20.5, 16.0, 0.9, "redrock", seed=7))


def rr_sea(m):
    """A beach beyond the railway on the right and the sea out to 140 m."""
    m.node("Sea", (0, 0, 0))
    m.add("Sea", extrude([(26.0, GY), (32.0, -0.6), (32.0, -1.2), (26.0, -1.2)], Z1 - Z0, "xy",
                         at=(0, 0, 0), color="sand", bevel=0.0))
    m.add("Sea", box(0.8, 0.05, Z1 - Z0, at=(31.4, -0.5, 0.0), color="foam", bevel=0.0))
    m.add("Sea", ground(31.0, 140.0, Z0, Z1, "sea", y=-0.55, depth=0.2))
    m.add("Sea", rocks(45.0, -10.0, 2.0, "drock", seed=9), rocks(70.0, 14.0, 3.0, "rock", seed=10))
    # a red and white buoy
    m.add("Sea", cyl(0.5, 1.2, "y", 8, at=(38.0, 0.0, 18.0), color="red", bevel=0.05),
          cyl(0.52, 0.3, "y", 8, at=(38.0, 0.2, 18.0), color="white", bevel=0.0),
          sphere(0.2, 6, 3, at=(38.0, 0.8, 18.0), color="yellow", mat=GLOW))


# --------------------------------------------------------------------------
# Lava


def lv_road(m):
    L = 20.0
    m.node("Road", (0, 0, 0))
    for k in range(4):
        for i in range(2):
            x = -2.5 + 5.0 * i
            z = 2.5 + 5.0 * k
            m.add("Road", box(4.9, 0.3, 4.9, at=(x, -0.15, z), color="rock" if (i + k) % 2 else "drock",
                              bevel=0.04))
    m.add("Road", box(10.0, 0.1, L, at=(0, -0.12, L / 2), color="lava", bevel=0.0, mat=GLOW))
    for sgn in (1, -1):
        m.add("Road", ground(min(sgn * 5.0, sgn * 6.2), max(sgn * 5.0, sgn * 6.2), 0, L, "lava", y=-0.25,
                             depth=0.2).paint("lava", mat=GLOW))
        m.add("Road", ground(min(sgn * 6.2, sgn * VERGE), max(sgn * 6.2, sgn * VERGE), 0, L, "dbasalt", y=GY))
        m.add("Road", rocks(sgn * 9.0, 6.0 if sgn > 0 else 14.0, 0.7, "basalt", seed=4 + sgn, n=2))
        # basalt bollards with glowing tops close to the road, every 5 m
        for z in (2.5, 7.5, 12.5, 17.5):
            m.add("Road", box(0.4, 0.9, 0.4, at=(sgn * 6.9, 0.45, z), color="basalt", bevel=0.0),
                  box(0.42, 0.14, 0.42, at=(sgn * 6.9, 0.85, z), color="lavaglow", bevel=0.0, mat=GLOW))
    # glowing studs down the middle, one every 2.5 m
    for k in range(8):
        m.add("Road", box(0.3, 0.04, 0.5, at=(0, 0.02, 1.25 + 2.5 * k), color="flame", bevel=0.0, mat=GLOW))


def lv_ground(m, seed=1):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "dbasalt")
    # glowing cracks across the dark ground
    rnd = Rand(seed)
    for sgn in (1, -1):
        for k in range(7):
            x, z = sgn * rnd.f(16, 55), rnd.f(Z0 + 3, Z1 - 3)
            crack = box(0.25, 0.06, rnd.f(3, 8), at=(0, 0, 0), color="lava" if k % 2 else "ember", bevel=0.0,
                        mat=GLOW)
            m.add("Scenery", crack.rot("y", rnd.f(-60, 60)).move(x, GY + 0.01, z))


def lv_rocks(m):
    lv_ground(m, 2)
    rnd = Rand(50)
    for sgn in (1, -1):
        for k in range(4):
            m.add("Scenery", spire(sgn * rnd.f(18, 30), rnd.f(-26, 26), rnd.f(5, 11), rnd.f(1.5, 2.5), "basalt",
                                   seed=k + 4 * sgn))
        m.add("Scenery", rocks(sgn * 17, rnd.f(-20, 20), 1.2, "basalt", seed=2 + sgn))
        m.add("Scenery", lava_pool(sgn * 26, rnd.f(-15, 15), 4.0, 6.0, seed=7 + sgn))
        m.add("Scenery", spire(sgn * 45, rnd.f(-20, 20), 22, 7, "dbasalt", seed=20 + sgn))


def lv_volcanoes(m):
    lv_ground(m, 3)
    m.add("Scenery", volcano(46, 6, 28, 14, seed=1), volcano(-50, -12, 22, 12, seed=2))
    m.add("Scenery", lava_pool(22, -18, 3.5, 5.0, seed=3), lava_pool(-24, 16, 4.0, 4.0, seed=4))
    m.add("Scenery", rocks(17, 10, 1.3, "basalt", seed=5), rocks(-17, -6, 1.1, "basalt", seed=6))
    m.add("Scenery", spire(-30, 14, 8, 2, seed=8), spire(28, 24, 7, 1.8, seed=9))


def lv_dead_wood(m):
    lv_ground(m, 4)
    rnd = Rand(51)
    # a river of lava running alongside on the right, with banks
    m.add("Scenery", box(8.0, 0.1, Z1 - Z0, at=(28.0, -0.02, 0.0), color="lava", bevel=0.0, mat=GLOW))
    m.add("Scenery", box(3.0, 0.1, Z1 - Z0, at=(28.0, 0.0, 0.0), color="lavaglow", bevel=0.0, mat=GLOW))
    for x in (23.5, 32.5):
        m.add("Scenery", box(1.2, 0.6, Z1 - Z0, at=(x, 0.2, 0.0), color="basalt", bevel=0.1))
    for sgn in (1, -1):
        for k in range(5):
            x = sgn * rnd.f(16, 21) if sgn < 0 or k % 2 else sgn * rnd.f(36, 44)
            m.add("Scenery", dead_tree(x, rnd.f(-26, 26), rnd.f(4, 7), seed=k + 3 * sgn))
    m.add("Scenery", rocks(-30, 0, 2.0, "basalt", seed=11), spire(-44, 18, 16, 5, "dbasalt", seed=12))


# --------------------------------------------------------------------------
# Snow


def sn_road(m):
    road_base(m, 10.0, "lgrey", "snow", shoulder="ice", lines=None)
    for x in (-2.0, 2.0):
        m.add("Road", box(0.8, 0.02, 10.0, at=(x, 0.005, 5.0), color="grey", bevel=0.0))
    m.add("Road", patches(10.0, "white", seed=14, n=3, size=0.6))
    # snow blown onto the road's edges
    for sgn in (1, -1):
        for z in (1.5, 6.5):
            m.add("Road", box(0.5, 0.03, 2.2, at=(sgn * 4.75, 0.01, z + 1.1), color="snow", bevel=0.0))
    # striped snow poles marking the edges, every 5 m
    for sgn in (1, -1):
        for z in (2.5, 7.5):
            m.add("Road", cyl(0.06, 1.8, "y", 5, at=(sgn * 6.3, 0.9, z), color="red", bevel=0.0))
            for y in (0.5, 1.2):
                m.add("Road", cyl(0.07, 0.3, "y", 5, at=(sgn * 6.3, y, z), color="white", bevel=0.0))
        m.add("Road", drift(sgn * 7.6, 3.0 if sgn > 0 else 7.0, 1.2, seed=2 + sgn))


def sn_pines(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "snow")
    rnd = Rand(60)
    for sgn in (1, -1):
        for k in range(8):
            x = sgn * rnd.f(16, 40)
            m.add("Scenery", pine(x, rnd.f(-27, 27), rnd.f(6, 11), "pine" if k % 2 else "dpine", snowy=True,
                                  seed=k + 9 * sgn))
        for k in range(3):
            m.add("Scenery", drift(sgn * rnd.f(15, 30), rnd.f(-25, 25), rnd.f(1.2, 2.0), seed=k + 20 * sgn))
        m.add("Scenery", pine(sgn * 50, rnd.f(-20, 20), 16, "dpine", snowy=True, seed=40 + sgn))


def sn_cabin(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "snow")
    m.add("Scenery", gable_house(26.0, 2.0, 6.0, 8.0, 3.0, 2.6, "wood", "snow", door="dbrown", face=1, trim="dwood"))
    m.add("Scenery", box(0.9, 3.0, 0.9, at=(27.5, 5.2, 4.5), color="drock", bevel=0.05))
    for k in range(3):
        m.add("Scenery", box(0.1, 0.12, 8.0, at=(22.96, 0.6 + 0.8 * k, 2.0), color="dwood", bevel=0.0))
    m.add("Scenery", fence(15.0, Z0, Z1, "dwood", "dwood"), fence(-15.0, Z0, Z1, "dwood", "dwood"))
    # a snowman in the garden
    for y, r in ((0.45, 0.5), (1.15, 0.36), (1.67, 0.25)):
        m.add("Scenery", ico(r, 1, at=(19.0, y, -8.0), color="snow"))
    m.add("Scenery", cone(0.05, 0.3, "x", 6, at=(18.75, 1.67, -8.0), color="orange"))
    rnd = Rand(61)
    for sgn in (1, -1):
        for k in range(4 if sgn > 0 else 7):
            x = sgn * rnd.f(34 if sgn > 0 else 17, 48 if sgn > 0 else 40)
            m.add("Scenery", pine(x, rnd.f(-27, 27), rnd.f(6, 10), "pine", snowy=True, seed=k + 5 * sgn))
    m.add("Scenery", drift(-18, 10, 1.6, seed=3), drift(18, 20, 1.4, seed=4))


def sn_ice(m):
    m.node("Scenery", (0, 0, 0))
    sides(m, "Scenery", "snow")
    m.add("Scenery", extrude([(-8, -14), (6, -16), (12, -2), (8, 14), (-6, 16), (-11, 2)], 0.06, "xz",
                             at=(30, -0.01, 0), color="ice", bevel=0.0))
    rnd = Rand(62)
    for k in range(5):
        x, z = rnd.f(-40, -17), rnd.f(-26, 26)
        h = rnd.f(2, 5)
        m.add("Scenery", cone(h * 0.35, h, "y", 5, at=(x, 0, z), color="ice").rot("z", rnd.f(-15, 15),
                                                                                   about=(x, 0, z)))
    for sgn in (1, -1):
        for k in range(3):
            m.add("Scenery", rocks(sgn * rnd.f(16, 22), rnd.f(-25, 25), rnd.f(0.6, 1.2), "lgrey", seed=k + 3 * sgn))
            m.add("Scenery", drift(sgn * rnd.f(15, 26), rnd.f(-25, 25), rnd.f(1.0, 1.8), seed=k + 7 * sgn))
    for k in range(4):
        m.add("Scenery", pine(rnd.f(44, 52), rnd.f(-26, 26), rnd.f(7, 11), "dpine", snowy=True, seed=k))
    for z in (-24, -12, 0, 12, 24):
        m.add("Scenery", cyl(0.08, 1.2, "y", 5, at=(14.8, 0.6, z), color="red", bevel=0.0),
              cyl(0.08, 1.2, "y", 5, at=(-14.8, 0.6, z), color="red", bevel=0.0))


BUILDERS = {
    "WheatField/Road": wf_road, "WheatField/Fields": wf_fields, "WheatField/Farm": wf_farm,
    "WheatField/Orchard": wf_orchard,
    "Jungle/Road": jg_road, "Jungle/Trees": jg_trees, "Jungle/Palms": jg_palms, "Jungle/Ruins": jg_ruins,
    "Railroad/Road": rr_road, "Railroad/Track": rr_track, "Railroad/Station": rr_station,
    "Railroad/WaterTower": rr_water_tower, "Railroad/Canyon": rr_canyon, "Railroad/Sea": rr_sea,
    "Lava/Road": lv_road, "Lava/Rocks": lv_rocks, "Lava/Volcanoes": lv_volcanoes, "Lava/DeadWood": lv_dead_wood,
    "Snow/Road": sn_road, "Snow/Pines": sn_pines, "Snow/Cabin": sn_cabin, "Snow/Ice": sn_ice,
}

if __name__ == "__main__":
    main(BUILDERS)
