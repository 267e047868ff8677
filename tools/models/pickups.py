"""Pickups and pads on the track.

Floating pickups (Coin, Star, BoostCharger) have their origin at their own
centre, since they are placed at a height and spin about their vertical axis;
everything else stands on the ground with the origin at its footprint centre.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (GLASS, GLOW, Rand, box, cyl, extrude, ico, lathe, main, mesh_part,  # noqa: E402
                    rod, sphere, torus)


def star_outline(r_out, r_in, n=5, phase=90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(phase + 180.0 * i / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def puffy_star(r_out, r_in, edge, bulge, color, at=(0, 0, 0), mat=0, shade=None):
    """A star in the xy plane, faceted like a cut gem: a rim of thickness
    2*edge and apexes `bulge` in front of and behind the centre."""
    pts = star_outline(r_out, r_in)
    n = len(pts)
    verts = [(x, y, edge) for x, y in pts] + [(x, y, -edge) for x, y in pts]
    verts += [(0, 0, bulge), (0, 0, -bulge)]
    faces = []
    for i in range(n):
        j = (i + 1) % n
        faces.append((i, j, n + j, n + i))
        faces.append((j, i, 2 * n))
        faces.append((n + i, n + j, 2 * n + 1))
    p = mesh_part(verts, faces, color, mat)
    # every other facet a lighter shade, like a cut gem
    light = set()
    for i in range(0, n, 2):
        light.update((3 * i + 1, 3 * i + 2))
    p.bm.faces.ensure_lookup_table()
    cid = p._cid(shade) if shade else None
    if cid is not None:
        for k in light:
            p.bm.faces[k][p.col_layer] = cid
    return p.move(*at)


def coin(m):
    m.node("Coin", (0, 0, 0))
    prof = [(0.0, -0.045), (0.33, -0.045), (0.37, -0.07), (0.44, -0.07), (0.47, -0.035), (0.47, 0.035),
            (0.44, 0.07), (0.37, 0.07), (0.33, 0.045), (0.0, 0.045)]
    m.add("Coin", lathe(prof, 16, "z", color="gold"))
    for z in (0.05, -0.05):
        m.add("Coin", extrude(star_outline(0.24, 0.1), 0.03, "xy", at=(0, 0, z), color="dgold", bevel=0.0))


def star(m):
    m.node("Star", (0, 0, 0))
    m.add("Star", puffy_star(0.72, 0.32, 0.09, 0.28, "gold", shade="yellow"))


def boost_charger(m):
    m.node("BoostCharger", (0, 0, 0))
    bolt = [(0.12, 0.62), (-0.26, 0.02), (-0.02, 0.02), (-0.14, -0.6), (0.28, 0.1), (0.04, 0.1), (0.2, 0.62)]
    m.add("BoostCharger", extrude(bolt, 0.16, "xy", color="flame", bevel=0.03, mat=GLOW))
    m.add("BoostCharger", extrude(bolt, 0.08, "xy", color="orange", bevel=0.0).scale(1.15, 1.1, 1))
    m.add("BoostCharger", torus(0.72, 0.07, "z", 20, 6, color="cyan", mat=GLOW))
    m.add("BoostCharger", torus(0.72, 0.1, "z", 20, 4, color="blue").scale(1, 1, 0.6))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        m.add("BoostCharger", ico(0.08, 1, at=(0.72 * math.cos(a), 0.72 * math.sin(a), 0), color="white",
                                  mat=GLOW))


def ramp_profile(length, height, n):
    zs = [-length / 2 + length * i / n for i in range(n + 1)]
    ys = [height * ((z + length / 2) / length) ** 1.25 for z in zs]
    return zs, ys


def jump_board(m):
    m.node("JumpBoard", (0, 0, 0))
    L, H, W = 5.0, 1.3, 4.0
    zs, ys = ramp_profile(L, H, 6)
    for i in range(6):
        poly = [(zs[i], 0.0), (zs[i + 1], 0.0), (zs[i + 1], ys[i + 1]), (zs[i], ys[i])]
        if i == 0:
            poly = [(zs[0], 0.0), (zs[1], 0.0), (zs[1], ys[1])]
        m.add("JumpBoard", extrude(poly, W, "zy", color="yellow" if i % 2 == 0 else "orange", bevel=0.0))
    # blue side rails and a front lip
    for x in (W / 2 + 0.12, -W / 2 - 0.12):
        pts = [(zs[0], 0.0), (zs[-1], 0.0), (zs[-1], H + 0.12)] + [(z, y + 0.12) for z, y in
                                                                     zip(zs[::-1][1:], ys[::-1][1:])]
        m.add("JumpBoard", extrude(pts, 0.2, "zy", at=(x, 0, 0), color="blue", bevel=0.03))
    m.add("JumpBoard", box(W + 0.44, H + 0.1, 0.2, at=(0, H / 2 + 0.05, L / 2 - 0.08), color="blue", bevel=0.03))
    # white arrows up the slope
    slope = math.degrees(math.atan2(H, L))
    for k, z in enumerate((-1.0, 0.6)):
        y = H * ((z + L / 2) / L) ** 1.25 + 0.02
        arrow = extrude([(-0.9, -0.3), (0.0, 0.45), (0.9, -0.3), (0.9, 0.1), (0.0, 0.85), (-0.9, 0.1)],
                        0.04, "xz", color="white", bevel=0.0)
        m.add("JumpBoard", arrow.rot("x", -slope).move(0, y, z))


def oil(m):
    m.node("Oil", (0, 0, 0))
    rnd = Rand(7)

    def blob(r, n, seed_scale=0.25):
        return [(r * (1 + rnd.f(-seed_scale, seed_scale)) * math.cos(2 * math.pi * i / n),
                 r * (1 + rnd.f(-seed_scale, seed_scale)) * 1.3 * math.sin(2 * math.pi * i / n)) for i in range(n)]

    m.add("Oil", extrude(blob(1.3, 16), 0.03, "xz", at=(0, 0.015, 0), color="black", bevel=0.0))
    m.add("Oil", extrude(blob(0.5, 9), 0.01, "xz", at=(0.3, 0.034, 0.4), color="purple", bevel=0.0))
    m.add("Oil", extrude(blob(0.35, 8), 0.01, "xz", at=(-0.4, 0.034, -0.5), color="navy", bevel=0.0))
    m.add("Oil", extrude(blob(0.18, 6), 0.012, "xz", at=(0.1, 0.036, -0.1), color="cyan", bevel=0.0))
    for x, z, r in ((1.55, 1.2, 0.22), (-1.4, 1.5, 0.16), (1.2, -1.7, 0.14)):
        m.add("Oil", cyl(r, 0.03, "y", 8, at=(x, 0.015, z), color="black", bevel=0.0))
    # the tipped barrel it came from, off to one side
    m.add("Oil", cyl(0.32, 0.9, "x", 12, at=(-1.9, 0.32, 0.3), color="red", bevel=0.03))
    for x in (-2.15, -1.65):
        m.add("Oil", cyl(0.335, 0.05, "x", 12, at=(x, 0.32, 0.3), color="dgrey", bevel=0.0))
    m.add("Oil", cyl(0.12, 0.02, "x", 10, at=(-1.44, 0.32, 0.3), color="black", bevel=0.0))


def trap_board(m):
    """A rickety plank ramp on a crate: "TrapObj" is the ramp that falls."""
    m.node("Base", (0, 0, 0))
    L, H, W = 4.0, 1.1, 4.0
    m.node("TrapObj", (0, H / 2, 0))
    slope = math.degrees(math.atan2(H, L))
    rnd = Rand(3)
    n = 7
    for i in range(n):
        z = -L / 2 + (i + 0.5) * L / n
        plank = box(W + rnd.f(-0.2, 0.2), 0.08, L / n - 0.07, at=(rnd.f(-0.1, 0.1), 0, z),
                    color="wood" if i % 3 else "tan", bevel=0.015)
        plank.rot("y", rnd.f(-2, 2), about=(0, 0, z))
        m.add("TrapObj", plank.rot("x", -slope).move(0, H / 2, 0))
    for x in (-W / 2 + 0.3, W / 2 - 0.3, 0.0):
        beam = box(0.16, 0.12, math.hypot(L, H), at=(x, -0.09, 0), color="dwood", bevel=0.02)
        m.add("TrapObj", beam.rot("x", -slope).move(0, H / 2, 0))
    # red warning ribbon across the top end
    m.add("TrapObj", box(W + 0.2, 0.1, 0.12, at=(0, H + 0.04, L / 2 - 0.1), color="red", bevel=0.02))
    # the crate stack and a barrel it leans on
    for x in (-1.3, 1.3):
        m.add("Base", box(1.0, H - 0.1, 0.9, at=(x, (H - 0.1) / 2, L / 2 - 0.45), color="tan", bevel=0.04))
        for dx in (-0.35, 0.35):
            m.add("Base", box(0.12, H - 0.06, 0.94, at=(x + dx, (H - 0.1) / 2, L / 2 - 0.45), color="dwood",
                              bevel=0.02))
    m.add("Base", cyl(0.38, H - 0.1, "y", 12, at=(0, (H - 0.1) / 2, L / 2 - 0.45), color="rust", bevel=0.03))


def dangerous_overtake(m):
    m.node("DangerousOvertake", (0, 0, 0))
    W, L = 3.0, 6.0
    m.add("DangerousOvertake", box(W, 0.04, L, at=(0, 0.02, 0), color="red", bevel=0.015))
    for x in (W / 2 - 0.1, -W / 2 + 0.1):
        m.add("DangerousOvertake", box(0.2, 0.05, L, at=(x, 0.025, 0), color="yellow", bevel=0.01))
    chevron = [(-1.1, -0.35), (0.0, 0.45), (1.1, -0.35), (1.1, 0.1), (0.0, 0.9), (-1.1, 0.1)]
    for z in (-2.2, -0.9, 0.4, 1.7):
        m.add("DangerousOvertake", extrude(chevron, 0.02, "xz", at=(0, 0.05, z), color="white", bevel=0.0,
                                           mat=GLOW))


def end_point(m):
    m.node("Gate", (0, 0, 0))
    X, H = 5.9, 5.2
    for x in (X, -X):
        m.add("Gate", box(0.8, H, 0.8, at=(x, H / 2, 0), color="red", bevel=0.08))
        for y in (1.0, 2.2, 3.4):
            m.add("Gate", box(0.84, 0.35, 0.84, at=(x, y, 0), color="white", bevel=0.0))
        m.add("Gate", box(1.1, 0.3, 1.1, at=(x, 0.15, 0), color="dgrey", bevel=0.0))
        m.add("Gate", sphere(0.35, 8, 4, at=(x, H + 0.3, 0), color="yellow"))
        m.add("Gate", rod((x, H + 0.5, 0), (x, H + 1.6, 0), 0.04, 6, "dgrey"))
        flag = extrude([(0, 0), (0.9, 0.2), (0, 0.5)], 0.03, "xy", at=(0, H + 1.05, 0), color="green", bevel=0.0)
        if x < 0:
            flag.mirror_x()
        m.add("Gate", flag.move(x, 0, 0))
    # chequered banner: two rows of squares on each face
    cells = 12
    cw = 2 * X / cells
    for row in range(2):
        for c in range(cells):
            col = "black" if (row + c) % 2 else "white"
            m.add("Gate", box(cw, 0.5, 0.3, at=(-X + cw * (c + 0.5), H - 0.25 - 0.5 * row, 0), color=col,
                              bevel=0.0))
    m.add("Gate", box(2 * X + 0.2, 0.16, 0.36, at=(0, H + 0.08, 0), color="yellow", bevel=0.04))
    m.add("Gate", box(2 * X + 0.2, 0.16, 0.36, at=(0, H - 1.08, 0), color="yellow", bevel=0.04))
    # chequered line across the road
    cells = 10
    for row in range(2):
        for c in range(cells):
            col = "black" if (row + c) % 2 else "white"
            m.add("Gate", box(1.0, 0.02, 0.5, at=(-5.0 + c + 0.5, 0.01, -0.25 + 0.5 * row), color=col,
                              bevel=0.0))


def shield(m):
    m.node("Shield", (0, 0, 0))
    bubble = ico(1.0, 3, at=(0, 0, 0), color="cyan", mat=GLASS).scale(1.15, 1.05, 1.45).move(0, 1.0, 0)
    k = [0]

    def every_fifth(c, n):
        k[0] += 1
        return k[0] % 5 == 0

    bubble.paint("white", every_fifth)
    m.add("Shield", bubble)


def finger_indicator(m):
    m.node("FingerIndicator", (0, 0, 0))
    m.add("FingerIndicator", torus(0.52, 0.07, "y", 20, 4, at=(0, 0.02, 0), color="cyan", mat=GLOW).scale(
        1, 0.3, 1))
    m.add("FingerIndicator", extrude([(-0.28, -0.1), (0.0, 0.3), (0.28, -0.1), (0.0, 0.02)], 0.03, "xz",
                                     at=(0, 0.03, 0), color="white", bevel=0.0, mat=GLOW))


BUILDERS = {
    "Coin": coin, "Star": star, "BoostCharger": boost_charger, "JumpBoard": jump_board, "Oil": oil,
    "TrapBoard": trap_board, "DangerousOvertake": dangerous_overtake, "EndPoint": end_point,
    "Shield": shield, "FingerIndicator": finger_indicator,
}

if __name__ == "__main__":
    main(BUILDERS)
