"""Scenery pieces shared by the theme scripts: trees, fences, buildings,
rocks, rails. Each function returns a list of parts placed in model space
(x across the road, y up, z along the road), standing on y = 0 unless told.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (GLOW, Rand, box, cone, cyl, extrude, hull, ico, lathe, rock, rod, sphere,  # noqa: E402
                    taper)

# every road piece is 10 m wide between its edges; its verges reach this far
ROAD_HALF = 5.0
VERGE = 14.0


def ground(x0, x1, z0, z1, color, y=0.0, depth=0.3):
    """A slab whose top is at height y, spanning x0..x1 and z0..z1."""
    return box(x1 - x0, depth, z1 - z0, at=((x0 + x1) / 2, y - depth / 2, (z0 + z1) / 2), color=color, bevel=0.0)


def both_sides(fn):
    """Calls fn(sign) for the right (+1) and left (-1) side; joins the parts."""
    return fn(1) + fn(-1)


# --------------------------------------------------------------------------
# plants


def round_tree(x, z, h=5.0, r=1.8, leaf="leaf", trunk="bark", seed=1):
    rnd = Rand(seed)
    parts = [cyl(0.22 * h / 5, h * 0.55, "y", 6, at=(x, h * 0.275, z), color=trunk, bevel=0.0)]
    parts.append(ico(r, 2 if r > 2.2 else 1, at=(x, h * 0.55 + r * 0.7, z), color=leaf, scale=(1, 0.9, 1)))
    parts.append(ico(r * 0.6, 1, at=(x + rnd.f(-0.6, 0.6) * r, h * 0.55 + r * 0.3, z + rnd.f(-0.6, 0.6) * r),
                     color=leaf))
    return parts


def pine(x, z, h=7.0, color="pine", snowy=False, seed=1):
    rnd = Rand(seed)
    parts = [cyl(0.2 * h / 7, h * 0.3, "y", 5, at=(x, h * 0.15, z), color="bark", bevel=0.0)]
    tiers = 3
    for k in range(tiers):
        base = h * (0.2 + 0.24 * k)
        rr = h * (0.3 - 0.07 * k)
        hh = h * (0.42 - 0.04 * k)
        rot = rnd.f(0, 60)
        c = cone(rr, hh, "y", 7, at=(x, base, z), color=color).rot("y", rot, about=(x, 0, z))
        parts.append(c)
        if snowy:
            cap = cone(rr * 0.55, hh * 0.5, "y", 7, at=(x, base + hh * 0.52, z), color="snow")
            parts.append(cap.rot("y", rot, about=(x, 0, z)))
    return parts


def palm(x, z, h=7.0, lean=(0.8, 0.3), seed=1):
    rnd = Rand(seed)
    parts = []
    n = 4
    prev = (x, 0.0, z)
    for k in range(1, n + 1):
        t = k / n
        p = (x + lean[0] * t * t, h * t, z + lean[1] * t * t)
        parts.append(rod(prev, p, 0.22 - 0.04 * t, 6, "tan" if k % 2 else "wood", r1=0.2 - 0.04 * t))
        prev = p
    top = prev
    for k in range(7):
        a = 2 * math.pi * k / 7 + rnd.f(0, 0.3)
        L = rnd.f(2.6, 3.4)
        leaf = extrude([(0.0, -0.05), (L * 0.45, -0.35), (L, -0.02), (L * 0.45, 0.35)], 0.05, "xz",
                       color="jleaf" if k % 2 else "leaf", bevel=0.0)
        leaf.rot("z", -rnd.f(20, 40)).rot("y", -math.degrees(a)).move(*top)
        parts.append(leaf)
    parts.append(ico(0.35, 1, at=top, color="dwood"))
    return parts


def fern(x, z, s=1.0, color="fern", seed=1):
    rnd = Rand(seed)
    parts = []
    for k in range(6):
        a = 360.0 * k / 6 + rnd.f(0, 30)
        L = s * rnd.f(1.0, 1.5)
        leaf = extrude([(0.0, -0.04), (L * 0.5, -0.22 * s), (L, 0.0), (L * 0.5, 0.22 * s)], 0.04, "xz",
                       color=color, bevel=0.0)
        leaf.rot("z", rnd.f(25, 45)).rot("y", a).move(x, 0.05, z)
        parts.append(leaf)
    return parts


def bush(x, z, r=1.0, color="dleaf", seed=1):
    rnd = Rand(seed)
    return [ico(r, 1, at=(x, r * 0.6, z), color=color, scale=(1.2, 0.8, 1.0)),
            ico(r * 0.7, 1, at=(x + rnd.f(-0.8, 0.8) * r, r * 0.4, z + rnd.f(-0.8, 0.8) * r), color=color)]


def bamboo(x, z, h=6.0, seed=1):
    rnd = Rand(seed)
    parts = []
    for k in range(5):
        px, pz = x + rnd.f(-0.6, 0.6), z + rnd.f(-0.6, 0.6)
        hh = h * rnd.f(0.7, 1.1)
        tip = (px + rnd.f(-0.5, 0.5), hh, pz + rnd.f(-0.5, 0.5))
        parts.append(rod((px, 0, pz), tip, 0.08, 5, "lime"))
        parts.append(ico(0.5, 1, at=tip, color="leaf", scale=(1.2, 0.6, 1.2)))
    return parts


def dead_tree(x, z, h=5.0, color="dbasalt", seed=1):
    rnd = Rand(seed)
    parts = [rod((x, 0, z), (x + 0.3, h, z), 0.25, 5, color, r1=0.08)]
    for k in range(3):
        y = h * rnd.f(0.4, 0.8)
        a = rnd.f(0, 2 * math.pi)
        parts.append(rod((x + 0.3 * y / h, y, z), (x + 1.5 * math.cos(a), y + 1.0, z + 1.5 * math.sin(a)), 0.08, 4,
                         color, r1=0.03))
    return parts


# --------------------------------------------------------------------------
# farm


def fence(x, z0, z1, color="white", post="wood", step=3.0, h=1.1):
    n = max(1, int(round((z1 - z0) / step)))
    parts = []
    for k in range(n + 1):
        z = z0 + (z1 - z0) * k / n
        parts.append(box(0.14, h, 0.14, at=(x, h / 2, z), color=post, bevel=0.0))
    for y in (h * 0.45, h * 0.85):
        parts.append(box(0.06, 0.12, z1 - z0, at=(x, y, (z0 + z1) / 2), color=color, bevel=0.0))
    return parts


def gable_house(x, z, w, d, h, roof_h, wall, roof, door="dwood", face=1, trim="white"):
    """A house with a gable roof; its ridge runs along z, its door faces the road.

    face: +1 if the road is toward +x of the house, -1 toward -x."""
    parts = [box(w, h, d, at=(x, h / 2, z), color=wall, bevel=0.06)]
    prof = [(-w / 2 - 0.3, h - 0.1), (w / 2 + 0.3, h - 0.1), (0.0, h + roof_h)]
    parts.append(extrude(prof, d + 0.6, "xy", at=(x, 0, z), color=roof, bevel=0.04))
    tri = [(-w / 2, h), (w / 2, h), (0.0, h + roof_h - 0.2)]
    for sgn in (1, -1):
        parts.append(extrude(tri, 0.1, "xy", at=(x, 0, z + sgn * d / 2), color=wall, bevel=0.0))
    fx = x - face * (w / 2 + 0.03)
    parts.append(box(0.08, h * 0.55, min(2.0, d * 0.3), at=(fx, h * 0.275, z), color=door, bevel=0.0))
    for dz in (-d * 0.3, d * 0.3):
        parts.append(box(0.08, 0.9, 0.9, at=(fx, h * 0.6, z + dz), color="cyan", bevel=0.0))
        parts.append(box(0.1, 1.0, 0.12, at=(fx, h * 0.6, z + dz), color=trim, bevel=0.0))
    return parts


def barn(x, z, face=1):
    w, d, h = 8.0, 10.0, 5.0
    parts = [box(w, h, d, at=(x, h / 2, z), color="red", bevel=0.08)]
    prof = [(-w / 2 - 0.4, h - 0.1), (w / 2 + 0.4, h - 0.1), (w / 2 - 1.0, h + 2.0), (0.0, h + 3.2),
            (-w / 2 + 1.0, h + 2.0)]
    parts.append(extrude(prof, d + 0.6, "xy", at=(x, 0, z), color="dgrey", bevel=0.05))
    fx = x - face * (w / 2 + 0.04)
    parts.append(box(0.1, 3.6, 3.4, at=(fx, 1.8, z), color="white", bevel=0.0))
    parts.append(box(0.12, 3.2, 3.0, at=(fx, 1.7, z), color="dred", bevel=0.0))
    for sgn in (1, -1):
        brace = box(0.14, 4.3, 0.18, at=(fx, 1.7, z), color="white", bevel=0.0)
        parts.append(brace.rot("x", 43 * sgn, about=(fx, 1.7, z)))
    parts.append(box(0.12, 1.0, 1.0, at=(fx, h + 0.9, z), color="white", bevel=0.0))
    return parts


def silo(x, z, h=9.0, r=1.8):
    parts = [cyl(r, h, "y", 12, at=(x, h / 2, z), color="lgrey", bevel=0.05)]
    for y in (h * 0.3, h * 0.6):
        parts.append(cyl(r + 0.05, 0.2, "y", 12, at=(x, y, z), color="grey", bevel=0.0))
    parts.append(lathe([(r + 0.1, 0.0), (r * 0.7, r * 0.5), (0.0, r * 0.8)], 12, "y", at=(x, h, z), color="red"))
    return parts


def windmill(x, z, h=9.0):
    """A farm windmill tower; the blades are returned apart, centred on the
    hub, so they can go on a node of their own."""
    tower = [extrude([(-1.6, 0.0), (1.6, 0.0), (0.5, h), (-0.5, h)], 0.3, "xy", at=(x, 0, z + dz),
                     color="white", bevel=0.0) for dz in (-1.2, 1.2)]
    tower.append(taper((3.2, 2.6), (1.0, 1.0), h, at=(x, 0, z), color="white", bevel=0.05))
    tower.append(box(1.6, 1.2, 1.6, at=(x, h + 0.6, z), color="red", bevel=0.08))
    hub = (x - 0.9 * (1 if x > 0 else -1), h + 0.6, z)
    blades = [cyl(0.3, 0.4, "x", 8, at=hub, color="dgrey", bevel=0.0)]
    for k in range(4):
        b = box(0.1, 3.6, 0.7, at=(0, 2.1, 0), color="cream", bevel=0.02)
        b.rot("x", 90 * k + 20).move(*hub)
        blades.append(b)
    return tower, hub, blades


def hay_roll(x, z, r=0.8):
    b = cyl(r, 1.3, "x", 10, at=(x, r, z), color="straw", bevel=0.06)
    b.paint("wheat", lambda c, n: abs(n.x) > 0.9)
    return [b]


def field(x0, x1, z0, z1, rows=6, a="wheat", b="gold", h=0.7):
    """Rows of standing crop with furrows between."""
    parts = []
    w = (x1 - x0) / rows
    for k in range(rows):
        cx = x0 + w * (k + 0.5)
        parts.append(box(w * 0.8, h, z1 - z0, at=(cx, h / 2, (z0 + z1) / 2), color=a if k % 2 else b, bevel=0.12))
    return parts


def scarecrow(x, z):
    return [rod((x, 0, z), (x, 2.4, z), 0.06, 5, "wood"),
            rod((x, 1.8, z - 0.9), (x, 1.8, z + 0.9), 0.05, 5, "wood"),
            box(0.4, 0.7, 0.9, at=(x, 1.55, z), color="blue", bevel=0.05),
            sphere(0.25, 8, 4, at=(x, 2.3, z), color="tan"),
            cyl(0.45, 0.06, "y", 8, at=(x, 2.5, z), color="straw", bevel=0.0),
            cyl(0.22, 0.3, "y", 8, at=(x, 2.65, z), color="straw", bevel=0.0)]


# --------------------------------------------------------------------------
# rock, ice, lava


def rocks(x, z, r, color="rock", seed=1, n=3, squash=0.7):
    rnd = Rand(seed)
    parts = [rock(r, at=(x, 0, z), color=color, seed=seed, squash=squash)]
    for k in range(n - 1):
        a = rnd.f(0, 2 * math.pi)
        parts.append(rock(r * rnd.f(0.35, 0.6), at=(x + r * 1.1 * math.cos(a), 0, z + r * 1.1 * math.sin(a)),
                          color=color, seed=seed * 7 + k, squash=squash))
    return parts


def spire(x, z, h, r, color="basalt", seed=1):
    rnd = Rand(seed)
    pts = []
    for k in range(6):
        a = 2 * math.pi * k / 6 + rnd.f(0, 0.5)
        pts.append((x + r * math.cos(a), 0.0, z + r * math.sin(a)))
        pts.append((x + r * 0.45 * math.cos(a + 0.4), h * rnd.f(0.6, 0.8), z + r * 0.45 * math.sin(a + 0.4)))
    pts.append((x + rnd.f(-0.3, 0.3) * r, h, z))
    return [hull(pts, color)]


def volcano(x, z, h, r, seed=1):
    parts = [lathe([(r, 0.0), (r * 0.55, h * 0.55), (r * 0.22, h), (r * 0.14, h * 0.96), (0.0, h * 0.9)], 12, "y",
                   at=(x, 0, z), color="dbasalt")]
    parts.append(cyl(r * 0.15, 0.1, "y", 10, at=(x, h * 0.93, z), color="lava", bevel=0.0, mat=GLOW))
    rnd = Rand(seed)
    for k in range(3):
        a = rnd.f(0, 2 * math.pi)
        flow = box(r * 0.06, h * 0.5, r * 0.05, at=(0, 0, 0), color="lava", bevel=0.0, mat=GLOW)
        flow.move(0, h * 0.25, 0).rot("x", -math.degrees(math.atan2(r * 0.5, h * 0.55)) + 0).move(0, h * 0.45, r * 0.2)
        parts.append(flow.rot("y", math.degrees(a)).move(x, 0, z))
    return parts


def lava_pool(x, z, rx, rz, seed=1):
    rnd = Rand(seed)
    n = 10
    outer = [(rx * (1 + rnd.f(-0.2, 0.2)) * math.cos(2 * math.pi * i / n),
              rz * (1 + rnd.f(-0.2, 0.2)) * math.sin(2 * math.pi * i / n)) for i in range(n)]
    parts = [extrude(outer, 0.1, "xz", at=(x, 0.02, z), color="lava", bevel=0.0, mat=GLOW)]
    parts.append(extrude([(a * 0.5, b * 0.5) for a, b in outer], 0.1, "xz", at=(x, 0.04, z), color="lavaglow",
                         bevel=0.0, mat=GLOW))
    rim = [(a * 1.2, b * 1.2) for a, b in outer]
    parts.append(extrude(rim, 0.14, "xz", at=(x, 0.0, z), color="dbasalt", bevel=0.0))
    return parts


def drift(x, z, r, color="snow", seed=1):
    rnd = Rand(seed)
    return [ico(r, 1, at=(x, 0.0, z), color=color, scale=(1.4, 0.45, 1.0)),
            ico(r * 0.6, 1, at=(x + rnd.f(-1, 1) * r, 0.0, z + rnd.f(-1, 1) * r), color=color, scale=(1.3, 0.5, 1))]


# --------------------------------------------------------------------------
# railway


def rails(x, z0, z1, sleeper_step=1.5):
    parts = [box(3.4, 0.3, z1 - z0, at=(x, 0.15, (z0 + z1) / 2), color="dconcrete", bevel=0.0)]
    n = int((z1 - z0) / sleeper_step)
    for k in range(n):
        z = z0 + sleeper_step * (k + 0.5)
        parts.append(box(2.6, 0.12, 0.3, at=(x, 0.36, z), color="dwood", bevel=0.0))
    for dx in (-0.72, 0.72):
        parts.append(box(0.1, 0.16, z1 - z0, at=(x + dx, 0.5, (z0 + z1) / 2), color="lgrey", bevel=0.0))
    return parts


def telegraph_pole(x, z):
    return [cyl(0.14, 7.0, "y", 6, at=(x, 3.5, z), color="wood", bevel=0.0),
            box(1.8, 0.14, 0.14, at=(x, 6.6, z), color="dwood", bevel=0.0),
            box(1.2, 0.12, 0.12, at=(x, 6.0, z), color="dwood", bevel=0.0)]


def wires(x, z0, z1):
    return [box(0.03, 0.03, z1 - z0, at=(x + dx, y, (z0 + z1) / 2), color="black", bevel=0.0)
            for dx, y in ((-0.8, 6.72), (0.8, 6.72), (-0.5, 6.1), (0.5, 6.1))]


def signal(x, z):
    return [cyl(0.1, 4.5, "y", 6, at=(x, 2.25, z), color="dgrey", bevel=0.0),
            box(0.5, 1.2, 0.3, at=(x, 4.6, z), color="black", bevel=0.05),
            cyl(0.14, 0.05, "z", 8, at=(x, 4.9, z - 0.16), color="red", bevel=0.0, mat=GLOW),
            cyl(0.14, 0.05, "z", 8, at=(x, 4.4, z - 0.16), color="green", bevel=0.0, mat=GLOW),
            box(1.2, 0.1, 0.1, at=(x, 3.0, z), color="white", bevel=0.0)]


def cliff(x0, x1, z0, z1, h, color="redrock", color2="dredrock", seed=1, n=6):
    """A wall of rough rock blocks between x0 and x1 (x0 nearer the road)."""
    rnd = Rand(seed)
    parts = []
    step = (z1 - z0) / n
    for k in range(n):
        zc = z0 + step * (k + 0.5)
        hh = h * rnd.f(0.7, 1.15)
        pts = []
        for dz in (-step * 0.65, step * 0.65):
            for dx, dy in ((0.0, 0.0), (0.15, 0.55), (0.35, 1.0), (1.0, 1.0), (1.0, 0.0)):
                px = x0 + (x1 - x0) * dx + rnd.f(-1.0, 1.0) * (1 - dy)
                pts.append((px, hh * dy * rnd.f(0.9, 1.05), zc + dz + rnd.f(-0.8, 0.8)))
        parts.append(hull(pts, color if k % 2 else color2))
    return parts
