"""Hazards that come alive as the rider nears: moving, falling, swinging,
breaking. Moving parts are nodes of their own with the pivot where they turn.

The rider comes from -z. The bison faces +z like the bikes; its template
turns it round to charge down the track.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (GLOW, Rand, box, cone, cyl, ellipsoid_pts, extrude, hull, ico, lathe,  # noqa: E402
                    main, rock, rod, sphere, torus)


# --------------------------------------------------------------------------
# WheatField


def wheat_sheaf(x, z, h, seed):
    """A tied bundle of wheat: flared stalks, a band, a head of ears."""
    rnd = Rand(seed)
    out = [lathe([(0.26, 0.0), (0.2, h * 0.35), (0.14, h * 0.5), (0.2, h * 0.62), (0.28, h * 0.8),
                  (0.0, h * 0.86)], 7, "y", at=(x, 0, z), color="wheat")]
    out.append(torus(0.15, 0.035, "y", 7, 3, at=(x, h * 0.5, z), color="dgold"))
    for k in range(4):
        a = 2 * math.pi * k / 4 + rnd.f(0, 0.4)
        d = rnd.f(0.08, 0.24)
        px, pz = x + d * math.cos(a), z + d * math.sin(a)
        top = (px + 0.1 * math.cos(a), h * rnd.f(0.95, 1.08), pz + 0.1 * math.sin(a))
        out.append(rod((px, h * 0.78, pz), top, 0.012, 3, "straw"))
        out.append(sphere(0.05, 5, 3, at=top, color="gold", scale=(0.8, 2.0, 0.8)))
    return out


def wheat_group(m):
    m.node("WheatGroup", (0, 0, 0))
    for k, (x, z, h) in enumerate(((-0.8, 0.1, 1.5), (0.0, -0.2, 1.7), (0.8, 0.15, 1.45), (0.2, 0.6, 1.3))):
        m.add("WheatGroup", wheat_sheaf(x, z, h, k + 1))


# --------------------------------------------------------------------------
# Jungle


def bison(m):
    """A charging bison: humped, shaggy, head low with short horns. The legs
    are nodes pivoting at the hip for a gallop."""
    m.node("Bison", (0, 0, 0))
    # body: lighter rear, dark shaggy hump and shoulders
    rear = []
    for z, yc, rx, ry in ((-1.35, 1.05, 0.34, 0.3), (-1.0, 1.1, 0.46, 0.42), (-0.3, 1.15, 0.52, 0.47)):
        rear += [(rx * math.cos(a), yc + ry * math.sin(a), z) for a in
                 (2 * math.pi * i / 8 for i in range(8))]
    m.add("Bison", hull(rear, "fur"))
    hump = []
    for z, yc, rx, ry in ((-0.45, 1.2, 0.55, 0.5), (0.1, 1.32, 0.64, 0.62), (0.45, 1.3, 0.62, 0.6),
                          (0.85, 1.12, 0.5, 0.45)):
        hump += [(rx * math.cos(a), yc + ry * math.sin(a), z) for a in
                 (2 * math.pi * i / 8 for i in range(8))]
    hump += [(0, 1.98, 0.2), (0, 1.96, 0.35), (0, 0.55, 0.6)]
    m.add("Bison", hull(hump, "dfur"))
    # head hung low in front of the shoulders, muzzle, beard
    m.add("Bison", hull(ellipsoid_pts((0, 0.98, 1.05), (0.32, 0.36, 0.34), 8, 5), "dfur"))
    m.add("Bison", hull(ellipsoid_pts((0, 0.72, 1.32), (0.2, 0.2, 0.2), 8, 4), "dbrown"))
    m.add("Bison", hull([(0.16, 0.72, 1.0), (-0.16, 0.72, 1.0), (0.1, 0.78, 1.3), (-0.1, 0.78, 1.3),
                         (0, 0.25, 1.05), (0.05, 0.3, 1.2), (-0.05, 0.3, 1.2)], "dfur"))
    for sgn in (1, -1):
        base = (0.27 * sgn, 1.16, 1.08)
        mid = (0.48 * sgn, 1.22, 1.1)
        tip = (0.5 * sgn, 1.44, 1.04)
        m.add("Bison", rod(base, mid, 0.065, 6, "horn", r1=0.05))
        m.add("Bison", rod(mid, tip, 0.05, 6, "horn", r1=0.012))
        m.add("Bison", sphere(0.045, 6, 3, at=(0.2 * sgn, 1.02, 1.33), color="black"))
        m.add("Bison", sphere(0.02, 4, 2, at=(0.215 * sgn, 1.04, 1.365), color="white"))
        m.add("Bison", box(0.16, 0.08, 0.05, at=(0.33 * sgn, 1.12, 0.92), color="dfur", bevel=0.01).rot(
            "z", -25 * sgn, about=(0.33 * sgn, 1.12, 0.92)))
    for sgn in (1, -1):
        m.add("Bison", sphere(0.03, 4, 2, at=(0.07 * sgn, 0.74, 1.52), color="dgrey"))
    # tail with a tuft
    m.add("Bison", rod((0, 1.28, -1.36), (0, 0.8, -1.52), 0.035, 4, "fur"))
    m.add("Bison", sphere(0.08, 6, 3, at=(0, 0.72, -1.54), color="dfur", scale=(1, 1.6, 1)))
    # legs, each a node at its hip
    for name, x, z, shaggy in (("LegFrontL", -0.3, 0.55, True), ("LegFrontR", 0.3, 0.55, True),
                               ("LegBackL", -0.3, -1.0, False), ("LegBackR", 0.3, -1.0, False)):
        hip = (x, 1.0, z)
        m.node(name, hip)
        knee = (x, 0.45, z + (0.05 if shaggy else -0.08))
        m.add(name, rod(hip, knee, 0.16 if shaggy else 0.15, 6, "dfur" if shaggy else "fur", r1=0.1))
        m.add(name, rod(knee, (x, 0.1, z), 0.09, 6, "dfur" if shaggy else "fur", r1=0.075))
        m.add(name, box(0.16, 0.1, 0.2, at=(x, 0.05, z + 0.02), color="black", bevel=0.02))
        if shaggy:
            m.add(name, hull(ellipsoid_pts((x, 0.72, z), (0.2, 0.28, 0.22), 6, 3), "dfur"))


def flame_thrower(m):
    """A stone fire vent: the flame shoots straight up from "Nozzle"."""
    m.node("FlameThrower", (0, 0, 0))
    m.node("Nozzle", (0, 0.55, 0))
    rnd = Rand(5)
    n = 9
    for k in range(n):
        a = 360.0 * k / n
        st = box(0.5, rnd.f(0.38, 0.5), 0.36, at=(0, 0.2, 0.72), color="rock" if k % 2 else "drock", bevel=0.05)
        m.add("FlameThrower", st.rot("y", a))
    m.add("FlameThrower", cyl(0.55, 0.2, "y", 12, at=(0, 0.1, 0), color="drock", bevel=0.03))
    # iron burner with a glowing mouth
    m.add("FlameThrower", cyl(0.3, 0.5, "y", 10, at=(0, 0.3, 0), color="dgrey", r2=0.22, bevel=0.02))
    m.add("FlameThrower", cyl(0.25, 0.06, "y", 10, at=(0, 0.56, 0), color="black", bevel=0.0))
    m.add("FlameThrower", cyl(0.17, 0.02, "y", 10, at=(0, 0.595, 0), color="ember", bevel=0.0, mat=GLOW))
    for k in range(6):
        a = 2 * math.pi * k / 6
        m.add("FlameThrower", ico(0.07, 1, at=(0.42 * math.cos(a), 0.27, 0.42 * math.sin(a)), color="lavaglow",
                                  mat=GLOW))
    # a warning tiki post on each side
    for x in (1.25, -1.25):
        m.add("FlameThrower", box(0.34, 1.4, 0.34, at=(x, 0.7, 0), color="wood", bevel=0.04))
        for y in (0.9, 1.2):
            m.add("FlameThrower", box(0.36, 0.06, 0.36, at=(x, y, 0), color="dwood", bevel=0.0))
        m.add("FlameThrower", box(0.2, 0.06, 0.02, at=(x, 1.05, -0.18), color="ember", bevel=0.0, mat=GLOW))
        m.add("FlameThrower", cone(0.24, 0.3, "y", 4, at=(x, 1.4, 0), color="red"))


def ground_trap(m):
    """A board of sharpened stakes hinged at the ground. Modelled upright,
    stakes toward the rider (-z); the template lays "Trap" flat and it snaps
    up to this pose."""
    m.node("Base", (0, 0, 0))
    m.node("Trap", (0, 0.12, 0))
    W = 3.2
    m.add("Base", cyl(0.14, W + 0.4, "x", 8, at=(0, 0.12, 0), color="bark", bevel=0.02))
    for x in (W / 2 + 0.1, -W / 2 - 0.1):
        m.add("Base", box(0.2, 0.3, 0.5, at=(x, 0.15, 0), color="drock", bevel=0.04))
    # board of lashed poles, stakes pointing at the rider
    for k in range(9):
        x = -W / 2 + W * (k + 0.5) / 9
        m.add("Trap", cyl(0.09, 1.3, "y", 6, at=(x, 0.8, 0.05), color="wood" if k % 2 else "tan", bevel=0.0))
    for y in (0.5, 1.2):
        m.add("Trap", box(W + 0.1, 0.08, 0.08, at=(0, y, 0.16), color="dbrown", bevel=0.01))
    for row, y in enumerate((0.45, 0.85, 1.25)):
        for k in range(5 - row % 2):
            x = -W / 2 + 0.35 + (W - 0.7) * (k + 0.5 * (row % 2)) / 4
            m.add("Trap", cone(0.07, 0.5, "z", 5, at=(x, y, 0.0), color="tan").rot("x", 180, about=(x, y, 0.0)))


def broken_tree(m):
    """A great jungle tree cracked near its foot: "Tree" (pivot at the break)
    falls, the "Stump" stays."""
    m.node("Stump", (0, 0, 0))
    m.node("Tree", (0, 1.2, 0))
    rnd = Rand(9)
    m.add("Stump", lathe([(0.95, 0.0), (0.7, 0.25), (0.6, 0.9), (0.58, 1.2), (0.0, 1.3)], 9, "y", color="bark"))
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.3
        m.add("Stump", rod((0.5 * math.cos(a), 0.35, 0.5 * math.sin(a)),
                           (1.3 * math.cos(a), 0.0, 1.3 * math.sin(a)), 0.16, 5, "bark", r1=0.06))
    m.add("Stump", cyl(0.52, 0.06, "y", 9, at=(0, 1.26, 0), color="ember", bevel=0.0, mat=GLOW))
    # the trunk above the break, charred where it split
    m.add("Tree", lathe([(0.56, 1.2), (0.5, 3.0), (0.42, 5.5), (0.34, 7.4), (0.0, 7.6)], 9, "y", color="bark"))
    m.add("Tree", cyl(0.57, 0.2, "y", 9, at=(0, 1.32, 0), color="black", bevel=0.0))
    for a, h, l in ((30, 5.2, 1.6), (160, 5.8, 1.4), (260, 6.4, 1.3)):
        r = math.radians(a)
        m.add("Tree", rod((0, h, 0), (l * math.cos(r), h + 0.9, l * math.sin(r)), 0.15, 5, "bark", r1=0.07))
    # canopy blobs
    for k, (x, y, z, r) in enumerate(((0, 8.0, 0, 1.9), (1.4, 7.2, 0.6, 1.3), (-1.3, 7.4, -0.4, 1.4),
                                      (0.3, 6.8, -1.3, 1.2), (-0.4, 7.0, 1.3, 1.2))):
        blob = ico(r, 2, at=(x, y, z), color="jleaf" if k % 2 else "leaf", scale=(1.0, 0.75, 1.0))
        m.add("Tree", blob)
    for k in range(6):
        a = 2 * math.pi * k / 6
        m.add("Tree", rod((0.4 * math.cos(a), 6.6, 0.4 * math.sin(a)),
                          (1.6 * math.cos(a), 5.2 + rnd.f(0, 0.6), 1.6 * math.sin(a)), 0.03, 3, "dleaf"))


def stone_weight(m):
    """A boulder on ropes hung from a log gantry over the road. "Weight" has
    its pivot at the beam and swings across the road (about z)."""
    m.node("Frame", (0, 0, 0))
    P = 7.0
    m.node("Weight", (0, P, 0))
    X = 6.2
    for x in (X, -X):
        m.add("Frame", cyl(0.3, P + 0.6, "y", 8, at=(x, (P + 0.6) / 2, 0), color="bark", bevel=0.0))
        m.add("Frame", rock(0.8, at=(x, 0, 0), color="rock", seed=4 if x > 0 else 8, squash=0.6))
        for sgn in (1, -1):
            m.add("Frame", rod((x, 0.0, 1.5 * sgn), (x, P - 1.0, 0.0), 0.12, 6, "bark"))
    m.add("Frame", cyl(0.28, 2 * X + 0.8, "x", 8, at=(0, P + 0.1, 0), color="wood", bevel=0.0))
    for x in (X, -X):
        for y in (P - 0.1, P + 0.3):
            m.add("Frame", torus(0.33, 0.05, "y", 8, 3, at=(x, y, 0), color="tan"))
    # ropes, a lashing, and the boulder
    for sgn in (1, -1):
        m.add("Weight", rod((0.3 * sgn, P, 0), (0.5 * sgn, 2.9, 0), 0.06, 5, "tan"))
    m.add("Weight", torus(0.3, 0.06, "x", 10, 4, at=(0, P + 0.1, 0), color="tan"))
    # the boulder hangs from 0.5 m to 3.2 m above the road
    m.add("Weight", hull(ellipsoid_pts((0, 1.85, 0), (1.3, 1.35, 1.2), 9, 6), "drock").scale(
        1.0, 1.0, 1.0))
    m.add("Weight", torus(1.2, 0.09, "y", 14, 4, at=(0, 2.6, 0), color="tan"))
    m.add("Weight", torus(1.32, 0.09, "z", 14, 4, at=(0, 1.85, 0), color="tan"))
    for a in (0, 72, 144, 216, 288):
        r = math.radians(a)
        x, z = 1.2 * math.cos(r), 1.1 * math.sin(r)
        spike = cone(0.22, 0.55, "y", 5, at=(0, 0, 0), color="rock")
        spike.rot("z", -90).rot("y", -a).move(x, 1.5, z)
        m.add("Weight", spike)


# --------------------------------------------------------------------------
# Lava


def lava_tile(m, n_x, n_z, size_x, size_z, seed):
    """A slab of track split into rock plates ("Piece0".."PieceN") over a
    glowing "Lava" bed; the plates' tops are at road height y = 0."""
    rnd = Rand(seed)
    m.node("Lava", (0, -1.6, 0))
    m.add("Lava", box(size_x + 1.0, 0.3, size_z + 1.0, at=(0, -1.6, 0), color="lava", bevel=0.0, mat=GLOW))
    for x in (size_x / 2 + 0.4, -size_x / 2 - 0.4):
        m.add("Lava", box(0.8, 1.8, size_z + 1.0, at=(x, -0.9, 0), color="dbasalt", bevel=0.05))
    k = 0
    cw, cl = size_x / n_x, size_z / n_z
    for i in range(n_x):
        for j in range(n_z):
            cx = -size_x / 2 + cw * (i + 0.5)
            cz = -size_z / 2 + cl * (j + 0.5)
            name = "Piece%d" % k
            m.node(name, (cx, -0.4, cz))
            # each plate a slightly irregular slab
            pts = []
            for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                jx = rnd.f(-0.1, 0.1)
                jz = rnd.f(-0.1, 0.1)
                pts.append((cx + sx * (cw / 2 - 0.18) + jx, cz + sz * (cl / 2 - 0.18) + jz))
            top = [(x, 0.0, z) for x, z in pts]
            bot = [(x * 0.92 + cx * 0.08, -0.8, z * 0.92 + cz * 0.08) for x, z in pts]
            plate = hull(top + bot, "basalt" if (i + j) % 2 else "dbasalt")
            plate.paint("drock" if (i + j) % 2 else "rock", lambda c, n: n.y > 0.9)
            m.add(name, plate)
            k += 1
    # glowing seams between the plates
    for i in range(1, n_x):
        m.add("Lava", box(0.5, 0.05, size_z, at=(-size_x / 2 + cw * i, -0.1, 0), color="lavaglow", bevel=0.0,
                          mat=GLOW))
    for j in range(1, n_z):
        m.add("Lava", box(size_x, 0.05, 0.5, at=(0, -0.1, -size_z / 2 + cl * j), color="lavaglow", bevel=0.0,
                          mat=GLOW))
    return k


def lava_break_track(m):
    """A 10 m x 6 m stretch whose plates break up and sink; "Stone" is a
    loose rock on it."""
    lava_tile(m, 3, 2, 10.0, 6.0, 21)
    m.node("Stone", (2.5, 0, 1.2))
    m.add("Stone", rock(0.45, at=(2.5, 0, 1.2), color="basalt", seed=31))


def lava_collapse_track(m):
    """A 10 m x 12 m stretch that collapses in two waves: the front plates
    ("Piece" with even z row) then the rest."""
    lava_tile(m, 2, 4, 10.0, 12.0, 22)


# --------------------------------------------------------------------------
# Snow


def manhole(m):
    """A manhole in a patch of frozen road; "Cover" can be thrown off by the
    geyser, which rises from "Outlet"."""
    m.node("Manhole", (0, 0, 0))
    m.node("Cover", (0, 0.06, 0))
    m.node("Outlet", (0, 0.05, 0))
    m.add("Manhole", cyl(1.05, 0.06, "y", 14, at=(0, 0.03, 0), color="lgrey", bevel=0.015))
    m.add("Manhole", torus(0.8, 0.06, "y", 14, 4, at=(0, 0.06, 0), color="dgrey"))
    m.add("Manhole", cyl(0.72, 0.01, "y", 12, at=(0, 0.061, 0), color="black", bevel=0.0))
    cover = cyl(0.7, 0.06, "y", 14, at=(0, 0.08, 0), color="grey", bevel=0.015)
    m.add("Cover", cover)
    for k in range(-2, 3):
        m.add("Cover", box(1.0 - 0.12 * abs(k), 0.02, 0.06, at=(0, 0.115, k * 0.2), color="dgrey", bevel=0.0))
    # crusted snow and ice around the rim
    rnd = Rand(2)
    for k in range(7):
        a = 2 * math.pi * k / 7 + rnd.f(0, 0.5)
        r = rnd.f(1.0, 1.3)
        m.add("Manhole", ico(rnd.f(0.18, 0.3), 1, at=(r * math.cos(a), 0.02, r * math.sin(a)),
                             color="snow" if k % 3 else "ice", scale=(1.3, 0.45, 1.0)))


def water_tank(m):
    """A dented metal water tank on short legs, leaking into a frozen puddle."""
    m.node("WaterTank", (0, 0, 0))
    R, H = 0.95, 1.9
    body = cyl(R, H, "y", 14, at=(0, 0.45 + H / 2, 0), color="teal", bevel=0.06)
    body.paint("cyan", lambda c, n: 1.2 < c.y < 1.5)
    m.add("WaterTank", body)
    for y in (0.75, 2.05):
        m.add("WaterTank", cyl(R + 0.03, 0.08, "y", 14, at=(0, y, 0), color="dgrey", bevel=0.0))
    m.add("WaterTank", cyl(R * 0.9, 0.3, "y", 14, at=(0, 0.45 + H + 0.15, 0), color="teal", r2=0.2, bevel=0.0))
    m.add("WaterTank", cyl(0.15, 0.12, "y", 8, at=(0, 0.45 + H + 0.36, 0), color="dgrey", bevel=0.0))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        x, z = 0.7 * math.cos(a), 0.7 * math.sin(a)
        m.add("WaterTank", box(0.14, 0.5, 0.14, at=(x, 0.25, z), color="dgrey", bevel=0.02))
    # the crack and its frozen spill toward the rider, with icicles
    m.add("WaterTank", box(0.08, 0.5, 0.04, at=(0.25, 0.9, -R + 0.01), color="navy", bevel=0.0).rot(
        "z", 20, about=(0.25, 0.9, -R)))
    m.add("WaterTank", extrude([(-0.6, -0.7), (0.9, -0.9), (1.2, -1.9), (0.1, -2.3), (-0.9, -1.6)], 0.05,
                               "xz", at=(0, 0.025, 0), color="ice", bevel=0.0))
    for x in (-0.5, -0.2, 0.15, 0.5):
        m.add("WaterTank", cone(0.05, 0.25, "y", 4, at=(x, 0.45, -0.72), color="ice").rot(
            "x", 180, about=(x, 0.45, -0.72)))
    m.add("WaterTank", box(0.5, 0.3, 0.02, at=(0, 1.6, -R - 0.005), color="white", bevel=0.0))


BUILDERS = {
    "WheatGroup": wheat_group, "Bison": bison, "FlameThrower": flame_thrower, "GroundTrap": ground_trap,
    "BrokenTree": broken_tree, "StoneWeight": stone_weight, "LavaBreakTrack": lava_break_track,
    "LavaCollapseTrack": lava_collapse_track, "Manhole": manhole, "WaterTank": water_tank,
}

if __name__ == "__main__":
    main(BUILDERS)
