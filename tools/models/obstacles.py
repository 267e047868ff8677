"""Solid obstacles: light ones that hop when struck, the heavy block, the
truck and its trailer, and one light obstacle in the look of each theme.

The rider comes from -z, so an obstacle's face toward the rider is its -z
side; obstacles are symmetric front to back unless noted. The truck faces +z
like the bikes; its template turns it round to charge down the track.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (GLASS, GLOW, box, cone, cyl, extrude, ico, lathe, main, rock, rod,  # noqa: E402
                    sphere, sym, torus)


# --------------------------------------------------------------------------
# light obstacles


def cone_model(m):
    m.node("Cone", (0, 0, 0))
    m.add("Cone", box(0.56, 0.05, 0.56, at=(0, 0.025, 0), color="orange", bevel=0.015))
    prof = [(0.2, 0.05), (0.165, 0.22), (0.15, 0.3), (0.12, 0.44), (0.105, 0.52), (0.05, 0.75), (0.0, 0.77)]
    c = lathe(prof, 12, "y", color="orange")
    c.paint("white", lambda p, n: 0.22 < p.y < 0.3 or 0.44 < p.y < 0.52)
    m.add("Cone", c)


def barrier(m):
    m.node("Barrier", (0, 0, 0))
    W = 2.0
    for y in (0.62, 0.95):
        seg = 6
        for k in range(seg):
            x = -W / 2 + W * (k + 0.5) / seg
            m.add("Barrier", box(W / seg, 0.22, 0.06, at=(x, y, 0), color="red" if k % 2 == 0 else "white",
                                 bevel=0.0))
        m.add("Barrier", box(W + 0.04, 0.24, 0.05, at=(0, y, 0), color="white", bevel=0.01).scale(1, 1, 0.8))
    for x in (W / 2 - 0.18, -W / 2 + 0.18):
        for z in (0.3, -0.3):
            m.add("Barrier", rod((x, 1.08, 0.0), (x, 0.0, z), 0.035, 6, "lgrey"))
        m.add("Barrier", box(0.1, 0.08, 0.75, at=(x, 0.04, 0), color="dgrey", bevel=0.015))
    # warning lamp on top
    m.add("Barrier", cyl(0.07, 0.1, "y", 8, at=(W / 2 - 0.18, 1.13, 0), color="dgrey", bevel=0.0))
    m.add("Barrier", sphere(0.09, 8, 4, at=(W / 2 - 0.18, 1.24, 0), color="yellow", mat=GLOW))


def barrel(m):
    m.node("Barrel", (0, 0, 0))
    m.add("Barrel", cyl(0.32, 0.92, "y", 12, at=(0, 0.46, 0), color="blue", bevel=0.03))
    for y in (0.25, 0.67):
        m.add("Barrel", cyl(0.335, 0.05, "y", 12, at=(0, y, 0), color="navy", bevel=0.0))
    band = cyl(0.327, 0.16, "y", 12, at=(0, 0.46, 0), color="yellow", bevel=0.0)
    m.add("Barrel", band)
    m.add("Barrel", cyl(0.06, 0.03, "y", 8, at=(0.15, 0.93, 0.05), color="dgrey", bevel=0.0))


def heavy_block(m):
    """A concrete road block; hazard stripes on both long faces."""
    m.node("HeavyBlock", (0, 0, 0))
    L = 3.0
    prof = [(-0.4, 0.0), (0.4, 0.0), (0.4, 0.1), (0.2, 0.34), (0.13, 1.05), (-0.13, 1.05), (-0.2, 0.34),
            (-0.4, 0.1)]
    blk = extrude(prof, L, "zy", color="concrete", bevel=0.03)
    m.add("HeavyBlock", blk)
    # yellow and black chevrons on the slopes facing both ways
    n = 6
    for k in range(n):
        x = -L / 2 + L * (k + 0.5) / n
        for sgn in (1, -1):
            s = box(L / n * 0.5, 0.5, 0.02, at=(0, 0, 0), color="yellow" if k % 2 == 0 else "black", bevel=0.0)
            s.rot("z", 35).rot("x", 6 * sgn).move(x, 0.68, 0.165 * sgn)
            m.add("HeavyBlock", s)
    for x in (-L / 2 + 0.3, L / 2 - 0.3):
        m.add("HeavyBlock", box(0.3, 0.1, 0.9, at=(x, 0.05, 0), color="dconcrete", bevel=0.01))
    m.add("HeavyBlock", torus(0.08, 0.025, "x", 8, 4, at=(0, 1.09, 0), color="rust"))


# --------------------------------------------------------------------------
# truck and trailer


def wheel_pair(x, y, z, r, w, color="rubber", hub="lgrey"):
    out = []
    for sx in (x, -x):
        out.append(cyl(r, w, "x", 10, at=(sx, y, z), color=color, bevel=0.0))
        out.append(cyl(r * 0.55, w + 0.04, "x", 8, at=(sx, y, z), color=hub, bevel=0.0))
        out.append(cyl(r * 0.2, w + 0.08, "x", 6, at=(sx, y, z), color="dgrey", bevel=0.0))
    return out


def hay_bale(at, size=(1.1, 0.6, 0.7), color="straw"):
    x, y, z = at
    b = box(*size, at=(x, y + size[1] / 2, z), color=color, bevel=0.0)
    ties = [box(0.03, size[1] + 0.02, size[2] + 0.02, at=(x + dx, y + size[1] / 2, z), color="tan", bevel=0.0)
            for dx in (-size[0] * 0.25, size[0] * 0.25)]
    return [b] + ties


def truck(m):
    """A toy farm truck: bonnet, cab, flatbed with hay. Faces +z; rear hitch
    at (0, 0.75, -2.6)."""
    m.node("Truck", (0, 0, 0))
    m.add("Truck", box(2.0, 0.35, 5.0, at=(0, 0.8, 0.05), color="dgrey", bevel=0.04))
    # bonnet and grille
    m.add("Truck", box(2.1, 0.9, 1.3, at=(0, 1.4, 2.0), color="red", bevel=0.12))
    m.add("Truck", box(1.4, 0.6, 0.06, at=(0, 1.35, 2.66), color="chrome", bevel=0.0))
    for k in range(4):
        m.add("Truck", box(1.3, 0.04, 0.07, at=(0, 1.15 + 0.12 * k, 2.68), color="dgrey", bevel=0.0))
    for x in (0.8, -0.8):
        m.add("Truck", cyl(0.16, 0.1, "z", 10, at=(x, 1.45, 2.62), color="chrome", bevel=0.0))
        m.add("Truck", cyl(0.12, 0.02, "z", 10, at=(x, 1.45, 2.675), color="cream", bevel=0.0, mat=GLOW))
    m.add("Truck", box(2.3, 0.22, 0.2, at=(0, 0.85, 2.72), color="chrome", bevel=0.0))
    # cab with windows and a roof lamp
    m.add("Truck", box(2.3, 1.6, 1.5, at=(0, 1.85, 0.7), color="red", bevel=0.12))
    m.add("Truck", box(2.0, 0.7, 0.06, at=(0, 2.25, 1.45), color="cyan", bevel=0.0, mat=GLASS))
    for x in (1.155, -1.155):
        m.add("Truck", box(0.06, 0.6, 1.0, at=(x, 2.25, 0.75), color="cyan", bevel=0.0, mat=GLASS))
    m.add("Truck", box(2.36, 0.12, 1.56, at=(0, 2.66, 0.7), color="white", bevel=0.0))
    m.add("Truck", box(0.5, 0.14, 0.2, at=(0, 2.78, 0.9), color="orange", bevel=0.0, mat=GLOW))
    # exhaust stack behind the cab
    m.add("Truck", cyl(0.08, 1.6, "y", 8, at=(0.95, 2.3, -0.15), color="chrome", bevel=0.0))
    # fenders and wheels
    for z in (1.9, -1.4):
        for x in (1.0, -1.0):
            m.add("Truck", box(0.45, 0.12, 1.2, at=(x, 1.2, z), color="dgrey", bevel=0.0))
    m.add("Truck", wheel_pair(0.95, 0.5, 1.9, 0.5, 0.38))
    m.add("Truck", wheel_pair(0.95, 0.5, -1.4, 0.5, 0.5))
    # flatbed with side boards and hay bales
    m.add("Truck", box(2.3, 0.16, 2.4, at=(0, 1.06, -1.2), color="wood", bevel=0.0))
    for x in (1.12, -1.12):
        m.add("Truck", box(0.08, 0.4, 2.4, at=(x, 1.34, -1.2), color="dwood", bevel=0.0))
    m.add("Truck", box(2.3, 0.4, 0.08, at=(0, 1.34, -2.38), color="dwood", bevel=0.0))
    m.add("Truck", hay_bale((0.5, 1.14, -0.7)), hay_bale((-0.5, 1.14, -0.7)), hay_bale((0.0, 1.14, -1.6)))
    m.add("Truck", hay_bale((0.0, 1.74, -1.1), color="wheat"))
    m.add("Truck", rod((0, 0.75, -2.45), (0, 0.75, -2.62), 0.06, 6, "dgrey"))
    for x in (0.9, -0.9):
        m.add("Truck", box(0.2, 0.1, 0.04, at=(x, 1.0, -2.44), color="red", bevel=0.0, mat=GLOW))


def trailer(m):
    """A hay trailer; its drawbar eye (0, 0.75, 2.75) hooks to the truck's
    hitch or to the hitch (0, 0.75, -2.6) of the trailer in front."""
    m.node("Trailer", (0, 0, 0))
    m.add("Trailer", box(2.3, 0.18, 4.0, at=(0, 1.0, 0), color="wood", bevel=0.03))
    m.add("Trailer", box(1.8, 0.2, 3.8, at=(0, 0.82, 0), color="dgrey", bevel=0.03))
    for x in (1.12, -1.12):
        m.add("Trailer", box(0.08, 0.34, 4.0, at=(x, 1.24, 0), color="green", bevel=0.02))
    for z in (2.0, -2.0):
        m.add("Trailer", box(2.3, 0.34, 0.08, at=(0, 1.24, z * 0.98), color="green", bevel=0.02))
    m.add("Trailer", wheel_pair(1.0, 0.46, -0.4, 0.46, 0.36))
    for x in (1.0, -1.0):
        m.add("Trailer", box(0.46, 0.1, 1.1, at=(x, 1.0, -0.4), color="dgreen", bevel=0.03))
    # drawbar: a V from the bed to the hook eye
    for x in (0.6, -0.6):
        m.add("Trailer", rod((x, 0.82, 1.85), (0, 0.75, 2.7), 0.05, 6, "dgrey"))
    m.add("Trailer", torus(0.07, 0.025, "y", 8, 4, at=(0, 0.75, 2.75), color="dgrey"))
    m.add("Trailer", rod((0, 0.82, 1.7), (0, 0.0, 1.7), 0.05, 6, "dgrey"))
    # a hitch at the back like the truck's, for the next trailer
    m.add("Trailer", rod((0, 0.82, -1.9), (0, 0.75, -2.6), 0.05, 6, "dgrey"))
    # a load of bales, two layers
    for z in (1.3, 0.0, -1.3):
        m.add("Trailer", hay_bale((0.55, 1.09, z), (1.0, 0.6, 1.2)), hay_bale((-0.55, 1.09, z), (1.0, 0.6, 1.2)))
    for z in (0.65, -0.65):
        m.add("Trailer", hay_bale((0.0, 1.69, z), (1.0, 0.6, 1.2), "wheat"))
    for x in (0.9, -0.9):
        m.add("Trailer", box(0.2, 0.1, 0.04, at=(x, 0.95, -2.02), color="red", bevel=0.01, mat=GLOW))


# --------------------------------------------------------------------------
# a light obstacle for each theme


def hay_bale_model(m):
    m.node("HayBale", (0, 0, 0))
    b = cyl(0.7, 1.2, "x", 14, at=(0, 0.7, 0), color="straw", bevel=0.08)
    b.paint("wheat", lambda c, n: abs(n.x) > 0.9)
    m.add("HayBale", b)
    for x in (-0.35, 0.35):
        m.add("HayBale", torus(0.71, 0.025, "x", 14, 4, at=(x, 0.7, 0), color="tan"))
    for r in (0.22, 0.45):
        m.add("HayBale", sym(torus(r, 0.025, "x", 12, 3, at=(0.6, 0.7, 0), color="tan")))


def log(m):
    m.node("Log", (0, 0, 0))
    lg = cyl(0.38, 3.2, "x", 10, at=(0, 0.38, 0), color="bark", bevel=0.05)
    lg.paint("tan", lambda c, n: abs(n.x) > 0.9)
    m.add("Log", lg)
    for r in (0.15, 0.27):
        m.add("Log", sym(torus(r, 0.02, "x", 10, 3, at=(1.6, 0.38, 0), color="wood")))
    m.add("Log", rod((0.6, 0.62, 0.1), (0.8, 1.0, 0.25), 0.07, 6, "bark"))
    m.add("Log", sphere(0.22, 8, 4, at=(0.82, 1.1, 0.26), color="leaf", scale=(1.2, 0.7, 1.2)))
    for x, z in ((-0.9, 0.32), (-0.4, -0.34), (1.1, -0.3)):
        m.add("Log", sphere(0.14, 8, 4, at=(x, 0.62, z), color="dleaf", scale=(1.4, 0.5, 1.0)))


def crate(m):
    m.node("Crate", (0, 0, 0))
    S = 1.1
    m.add("Crate", box(S, S, S, at=(0, S / 2, 0), color="wood", bevel=0.04))
    for sgn in (1, -1):
        for ax in ("x", "z"):
            for d in (-S / 2 + 0.07, S / 2 - 0.07):
                if ax == "x":
                    m.add("Crate", box(0.12, S + 0.02, 0.04, at=(d, S / 2, sgn * S / 2), color="dwood", bevel=0.0))
                else:
                    m.add("Crate", box(0.04, S + 0.02, 0.12, at=(sgn * S / 2, S / 2, d), color="dwood", bevel=0.0))
        brace = box(0.12, S * 1.3, 0.04, at=(0, S / 2, sgn * S / 2), color="dwood", bevel=0.0)
        m.add("Crate", brace.rot("z", 45 * sgn, about=(0, S / 2, sgn * S / 2)))
    m.add("Crate", box(0.5, 0.3, 0.02, at=(0, 0.85, -S / 2 - 0.02), color="red", bevel=0.0))


def lava_rock(m):
    m.node("LavaRock", (0, 0, 0))

    def cracks(c, n):
        # a scatter of facets glows as if the rock were cracked open
        return int(abs(c.x * 9.0) + abs(c.z * 7.0) + c.y * 5.0) % 4 == 0

    r = rock(0.9, color="basalt", seed=11, squash=1.0, n=18)
    r.paint("lava", cracks, mat=GLOW)
    m.add("LavaRock", r)
    for k, (x, z, s) in enumerate(((0.85, 0.45, 0.35), (-0.8, -0.45, 0.3))):
        p = rock(s, at=(x, 0, z), color="dbasalt", seed=20 + k, squash=0.9)
        m.add("LavaRock", p.paint("ember", lambda c, n: n.y < -0.2, mat=GLOW))


def snowman(m):
    m.node("Snowman", (0, 0, 0))
    for y, r in ((0.45, 0.5), (1.15, 0.36), (1.67, 0.25)):
        m.add("Snowman", ico(r, 2, at=(0, y, 0), color="snow"))
    m.add("Snowman", cone(0.05, 0.3, "z", 6, at=(0, 1.66, 0.23), color="orange"))
    for x in (0.09, -0.09):
        m.add("Snowman", sphere(0.035, 6, 3, at=(x, 1.76, 0.21), color="black"))
    for y in (1.05, 1.2, 1.35):
        m.add("Snowman", sphere(0.04, 6, 3, at=(0, y, 0.35 - abs(y - 1.2) * 0.4), color="black"))
    m.add("Snowman", torus(0.24, 0.06, "y", 12, 4, at=(0, 1.44, 0), color="red"))
    m.add("Snowman", box(0.12, 0.35, 0.05, at=(0.16, 1.28, 0.25), color="red", bevel=0.01).rot(
        "x", -15, about=(0.16, 1.28, 0.25)))
    m.add("Snowman", cyl(0.22, 0.04, "y", 10, at=(0, 1.88, 0), color="black", bevel=0.0))
    m.add("Snowman", cyl(0.15, 0.26, "y", 10, at=(0, 2.0, 0), color="black", bevel=0.0))
    for sgn in (1, -1):
        m.add("Snowman", rod((0.3 * sgn, 1.2, 0), (0.75 * sgn, 1.5, 0.05), 0.03, 4, "bark"))


BUILDERS = {
    "Cone": cone_model, "Barrier": barrier, "Barrel": barrel, "HeavyBlock": heavy_block,
    "Truck": truck, "Trailer": trailer, "HayBale": hay_bale_model, "Log": log, "Crate": crate,
    "LavaRock": lava_rock, "Snowman": snowman,
}

if __name__ == "__main__":
    main(BUILDERS)
