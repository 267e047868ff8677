"""The seven bikes, Bike0 .. Bike6 in the order of the bike types:

  Bike0 Reitwagen     the old wooden riding wagon: wooden frame, cart wheels
  Bike1 Magnum        long, low cruiser: raked chrome fork, V-twin, tall bars
  Bike2 GreenMonster  tall dirt bike: knobby tyres, high fender, long forks
  Bike3 RedSprite7    sport bike: full fairing, windscreen, up-swept tail
  Bike4 BlackStorm    muscle bike: huge engine, fat tyres, twin headlights
  Bike5 LightMagic    electric bike: hubless glowing rings, smooth shell
  Bike6 HoverStar9    hover bike: no wheels, two glowing hover pads, fins

Every bike has root nodes "Body", "WheelFront", "WheelBack" (the hover bike:
"HoverFront", "HoverBack"), "Sheet" and "Exhaust". Wheel nodes sit on their
axle, so spinning them about their local x axis turns the wheel. "Sheet" is
where the rider's seat contact goes; every bike puts its grips at Sheet +
(+-0.32, 0.40, 0.50) and its foot pegs at Sheet + (+-0.20, -0.40, 0.18), so
one rider pose fits them all. "Exhaust" is where a boost trail starts.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import (GLASS, GLOW, arc_band, box, cyl, extrude, hull, lathe, loft, main,  # noqa: E402
                    rod, sphere, sym, torus)

GRIP = (0.32, 0.40, 0.50)
PEG = (0.20, -0.40, 0.18)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def grips(s):
    return [add(s, (GRIP[0], GRIP[1], GRIP[2])), add(s, (-GRIP[0], GRIP[1], GRIP[2]))]


def pegs(s):
    return [add(s, (PEG[0], PEG[1], PEG[2])), add(s, (-PEG[0], PEG[1], PEG[2]))]


# --------------------------------------------------------------------------
# shared bike pieces


def tyre(R, t, w, at, color="rubber", seg=16):
    """A tyre around the x axis: outer radius R, tread depth t, width w."""
    return torus(R - t, t, "x", seg, 6, at=(0, 0, 0), color=color).scale(w / (2 * t), 1, 1).move(*at)


def knobs(R, w, at, n=16, color="rubber"):
    out = []
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        k = box(w * 0.95, 0.05, 0.07, color=color, bevel=0.0).move(0, R - 0.01, 0)
        k.rot("x", math.degrees(a))
        out.append(k.move(*at))
    return out


def spokes(r0, r1, at, n, r=0.012, color="chrome", x=0.0, seg=4):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        p0 = (at[0] + x, at[1] + r0 * math.cos(a), at[2] + r0 * math.sin(a))
        p1 = (at[0] + x, at[1] + r1 * math.cos(a), at[2] + r1 * math.sin(a))
        out.append(rod(p0, p1, r, seg, color))
    return out


def mag_spokes(r0, r1, at, n, width, thick, color):
    out = []
    for i in range(n):
        a = 360.0 * i / n
        s = box(thick, r1 - r0 + 0.02, width, color=color, bevel=0.0).move(0, (r0 + r1) / 2, 0)
        s.rot("x", a)
        out.append(s.move(*at))
    return out


def disc_brake(r, at, x, color="lgrey"):
    return cyl(r, 0.012, "x", 14, at=(at[0] + x, at[1], at[2]), color=color, bevel=0.0)


def handlebar(s, color="black", rise=0.0, grip_color="rubber", head=None, r=0.018):
    """The bar joining both grips, bent back to them; returns parts."""
    gr, gl = grips(s)
    mid_r = (0.16, gr[1] + rise, gr[2] + 0.08)
    mid_l = (-0.16, gr[1] + rise, gr[2] + 0.08)
    parts = [rod(mid_l, mid_r, r, 6, color),
             rod(mid_r, gr, r, 6, color), rod(mid_l, gl, r, 6, color)]
    for g in (gr, gl):
        sgn = 1 if g[0] > 0 else -1
        parts.append(rod((g[0] - 0.01 * sgn, g[1], g[2]), (g[0] + 0.09 * sgn, g[1], g[2] - 0.02), 0.026, 8,
                         grip_color))
    if head is not None:
        parts.append(rod(head, (0, mid_r[1], mid_r[2]), r * 1.4, 6, color))
    return parts


def foot_pegs(s, color="dgrey"):
    out = []
    for p in pegs(s):
        sgn = 1 if p[0] > 0 else -1
        out.append(rod((p[0] - 0.1 * sgn, p[1], p[2]), (p[0] + 0.06 * sgn, p[1], p[2]), 0.02, 6, color))
    return out


def mirrors(s, color="black"):
    out = []
    for g in grips(s):
        sgn = 1 if g[0] > 0 else -1
        base = (g[0] - 0.1 * sgn, g[1], g[2] - 0.02)
        top = (g[0] - 0.02 * sgn, g[1] + 0.13, g[2] - 0.05)
        out.append(rod(base, top, 0.01, 4, color))
        out.append(sphere(0.045, 8, 4, at=top, color=color, scale=(1.3, 0.8, 0.4)))
    return out


def headlight(at, r=0.09, rim="chrome", depth=0.08):
    x, y, z = at
    return [cyl(r, depth, "z", 12, at=(x, y, z), color=rim, bevel=0.01),
            cyl(r * 0.8, 0.01, "z", 12, at=(x, y, z + depth / 2 + 0.004), color="cream", bevel=0.0, mat=GLOW)]


def tail_light(at, size=(0.12, 0.05, 0.03)):
    return box(*size, at=at, color="red", bevel=0.01, mat=GLOW)


def fork(head, axle, x, r, color):
    return [rod((x, head[1], head[2]), (x, axle[1], axle[2]), r, 8, color)
            for x in (x, -x)]


def place_nodes(m, s, front, back, exhaust, wheel_names=("WheelFront", "WheelBack")):
    m.node("Body", (0, 0, 0))
    m.node(wheel_names[0], front)
    m.node(wheel_names[1], back)
    m.node("Sheet", s)
    m.node("Exhaust", exhaust)


# --------------------------------------------------------------------------
# Bike0 Reitwagen: wooden frame, cart wheels, upright engine, tiller bars


def bike0(m):
    R = 0.43
    W = 1.42
    s = (0, 0.86, -0.18)
    front, back = (0, R, W / 2), (0, R, -W / 2)
    place_nodes(m, s, front, back, (0.16, 0.36, -0.55))
    for name, at in (("WheelFront", front), ("WheelBack", back)):
        m.add(name, tyre(R, 0.03, 0.07, at, "dgrey", seg=20))
        m.add(name, torus(R - 0.06, 0.022, "x", 20, 4, at=at, color="dwood"))
        m.add(name, spokes(0.05, R - 0.07, at, 10, 0.018, "wood", seg=4))
        m.add(name, cyl(0.07, 0.14, "x", 10, at=at, color="dwood", bevel=0.0))
        m.add(name, cyl(0.03, 0.2, "x", 8, at=at, color="brass", bevel=0.0))
    # wooden frame: two side rails and cross pieces
    rail_l = [(-0.34 * W, 0.40), (0.05, 0.44), (0.38, 0.80), (0.46, 0.86), (0.40, 0.90),
              (0.02, 0.54), (-0.34 * W, 0.50)]
    for x in (0.1, -0.1):
        m.add("Body", extrude([(z, y) for z, y in rail_l], 0.05, "zy", at=(x, 0, 0), color="wood", bevel=0.012))
    m.add("Body", box(0.26, 0.05, 0.06, at=(0, 0.45, -0.45), color="dwood", bevel=0.01))
    m.add("Body", box(0.26, 0.05, 0.06, at=(0, 0.50, 0.05), color="dwood", bevel=0.01))
    # rear fork stays from frame to the rear axle
    for x in (0.09, -0.09):
        m.add("Body", rod((x, 0.50, -0.42), (x, R, -W / 2), 0.022, 6, "dwood"))
        m.add("Body", rod((x, 0.82, -0.30), (x, R, -W / 2), 0.02, 6, "dwood"))
    # saddle on two springs
    m.add("Body", extrude([(-0.45, 0.80), (-0.05, 0.82), (0.05, 0.84), (-0.02, 0.90), (-0.40, 0.92),
                           (-0.50, 0.88)], 0.3, "zy", at=(0, 0, 0.2), color="dbrown", bevel=0.03))
    for z in (-0.25, 0.05):
        m.add("Body", cyl(0.03, 0.12, "y", 6, at=(0, 0.76, z), color="black", bevel=0.0))
    # upright single-cylinder engine with cooling fins, belt pulley
    m.add("Body", cyl(0.1, 0.34, "y", 12, at=(0, 0.62, -0.22), color="dgrey", bevel=0.0))
    for k in range(4):
        m.add("Body", cyl(0.13, 0.025, "y", 12, at=(0, 0.5 + k * 0.07, -0.22), color="black", bevel=0.0))
    m.add("Body", sphere(0.06, 8, 4, at=(0, 0.82, -0.22), color="brass"))
    m.add("Body", box(0.2, 0.16, 0.26, at=(0, 0.38, -0.22), color="brass", bevel=0.03))
    m.add("Body", cyl(0.13, 0.04, "x", 14, at=(0.16, 0.40, -0.22), color="dwood", bevel=0.01))
    m.add("Body", rod((0.16, 0.48, -0.22), (0.16, 0.45, -0.64), 0.012, 4, "black"))
    m.add("Body", rod((0.16, 0.32, -0.22), (0.16, 0.41, -0.64), 0.012, 4, "black"))
    # fuel box on the frame front
    m.add("Body", box(0.18, 0.14, 0.22, at=(0, 0.66, 0.18), color="dgreen", bevel=0.02))
    m.add("Body", cyl(0.025, 0.04, "y", 8, at=(0, 0.75, 0.18), color="brass", bevel=0.0))
    # front fork: iron straps from head to axle
    head = (0, 0.98, 0.52)
    m.add("Body", fork(head, front, 0.07, 0.02, "black"))
    m.add("Body", box(0.18, 0.04, 0.06, at=(0, 0.98, 0.52), color="black", bevel=0.01))
    # tiller: a long bent bar from the head back to the grips
    m.add("Body", handlebar(s, "black", head=head, r=0.016, grip_color="dwood"))
    m.add("Body", foot_pegs(s, "dwood"))
    # carbide lamp at the front
    m.add("Body", rod((0, 0.9, 0.55), (0, 0.88, 0.66), 0.012, 4, "black"))
    m.add("Body", cyl(0.06, 0.1, "z", 10, at=(0, 0.88, 0.7), color="brass", bevel=0.0))
    m.add("Body", cyl(0.048, 0.01, "z", 10, at=(0, 0.88, 0.755), color="cream", bevel=0.0, mat=GLOW))
    # exhaust stub behind the engine
    m.add("Body", rod((0.09, 0.5, -0.3), (0.16, 0.36, -0.55), 0.022, 6, "dgrey"))


# --------------------------------------------------------------------------
# Bike1 Magnum: low cruiser with a raked fork, teardrop tank and a V-twin


def bike1(m):
    Rf, Rb = 0.34, 0.35
    W = 1.56
    s = (0, 0.70, -0.26)
    front, back = (0, Rf, W / 2 + 0.06), (0, Rb, -W / 2 + 0.06)
    place_nodes(m, s, front, back, (0.2, 0.34, -0.95))
    m.add("WheelFront", tyre(Rf, 0.07, 0.1, front))
    m.add("WheelFront", spokes(0.05, Rf - 0.06, front, 12, 0.008, "chrome", seg=3))
    m.add("WheelFront", torus(Rf - 0.075, 0.018, "x", 16, 4, at=front, color="chrome"))
    m.add("WheelFront", cyl(0.06, 0.12, "x", 10, at=front, color="chrome", bevel=0.0))
    m.add("WheelBack", tyre(Rb, 0.1, 0.2, back))
    m.add("WheelBack", cyl(Rb - 0.09, 0.14, "x", 18, at=back, color="black", bevel=0.01))
    m.add("WheelBack", mag_spokes(0.06, Rb - 0.1, back, 5, 0.06, 0.17, "chrome"))
    m.add("WheelBack", cyl(0.07, 0.2, "x", 10, at=back, color="chrome", bevel=0.0))
    # frame: backbone, down tube and cradle
    head = (0, 0.98, 0.52)
    m.add("Body", rod(head, (0, 0.76, -0.18), 0.035, 8, "black"))
    m.add("Body", rod((0, 0.92, 0.5), (0, 0.28, 0.28), 0.035, 8, "black"))
    m.add("Body", rod((0, 0.28, 0.28), (0, 0.24, -0.30), 0.035, 8, "black"))
    for x in (0.12, -0.12):
        m.add("Body", rod((x, 0.24, -0.30), (x, Rb, back[2]), 0.03, 6, "black"))
        m.add("Body", rod((x, 0.66, -0.36), (x, Rb, back[2]), 0.028, 6, "chrome"))
    # raked chrome fork and wide headlamp
    m.add("Body", fork(head, front, 0.09, 0.03, "chrome"))
    m.add("Body", box(0.26, 0.06, 0.1, at=(0, 0.96, 0.53), color="chrome", bevel=0.02))
    m.add("Body", box(0.22, 0.05, 0.1, at=(0, 0.82, 0.58), color="chrome", bevel=0.02))
    m.add("Body", headlight((0, 0.86, 0.68), 0.1, depth=0.1))
    # teardrop tank
    tank = [(0.50, 0.90, 0.94, 0.04), (0.44, 0.84, 1.01, 0.12), (0.30, 0.81, 1.05, 0.16),
            (0.10, 0.81, 1.02, 0.15), (-0.06, 0.83, 0.95, 0.11), (-0.14, 0.86, 0.9, 0.04)]
    m.add("Body", loft(tank, 8, 0.7, color="red"))
    m.add("Body", sym(cyl(0.06, 0.02, "x", 10, at=(0.155, 0.93, 0.24), color="chrome", bevel=0.0)))
    # V-twin: two finned cylinders in a V over the crankcase
    m.add("Body", box(0.22, 0.2, 0.34, at=(0, 0.34, 0.02), color="chrome", bevel=0.04))
    for ang, z in ((-28, -0.08), (28, 0.12)):
        c = cyl(0.085, 0.3, "y", 12, at=(0, 0.0, 0), color="dgrey", bevel=0.0)
        for k in range(4):
            c2 = cyl(0.11, 0.02, "y", 12, at=(0, -0.08 + k * 0.06, 0), color="chrome", bevel=0.0)
            c2.rot("x", ang).move(0, 0.58, z)
            m.add("Body", c2)
        m.add("Body", c.rot("x", ang).move(0, 0.58, z))
    # seat: low, scooped, with a pillion and a sissy bar
    seat = [(0.02, 0.78), (-0.16, 0.70), (-0.38, 0.70), (-0.52, 0.78), (-0.62, 0.80), (-0.62, 0.72),
            (-0.40, 0.63), (-0.10, 0.64), (0.06, 0.74)]
    m.add("Body", extrude(seat, 0.34, "zy", color="black", bevel=0.04))
    for x in (0.1, -0.1):
        m.add("Body", rod((x, 0.74, -0.6), (x, 1.1, -0.72), 0.016, 6, "chrome"))
    m.add("Body", rod((0.1, 1.1, -0.72), (-0.1, 1.1, -0.72), 0.016, 6, "chrome"))
    m.add("Body", box(0.22, 0.16, 0.05, at=(0, 1.0, -0.70), color="black", bevel=0.02))
    # fenders
    m.add("Body", arc_band(Rb + 0.03, Rb + 0.07, 0.24, -125, 25, at=back, seg=10, color="red", bevel=0.015))
    m.add("Body", arc_band(Rf + 0.03, Rf + 0.06, 0.15, -45, 95, at=front, seg=8, color="red", bevel=0.01))
    m.add("Body", tail_light((0, 0.72, -0.86)))
    # tall bars and a twin exhaust on the right
    m.add("Body", handlebar(s, "chrome", rise=0.14, head=head, r=0.017))
    m.add("Body", mirrors(s, "chrome"))
    m.add("Body", foot_pegs(s, "chrome"))
    for y in (0.26, 0.36):
        m.add("Body", rod((0.13, 0.48, 0.1), (0.2, y, -0.2), 0.03, 8, "chrome"))
        m.add("Body", rod((0.2, y, -0.2), (0.2, y - 0.02, -0.92), 0.035, 8, "chrome"))


# --------------------------------------------------------------------------
# Bike2 GreenMonster: tall dirt bike


def bike2(m):
    R = 0.40
    W = 1.44
    s = (0, 0.96, -0.16)
    # the knobs stand 0.025 proud of the tyre, and they touch the ground
    front, back = (0, R - 0.025, W / 2 + 0.04), (0, R - 0.025, -W / 2)
    place_nodes(m, s, front, back, (0.2, 0.88, -0.66))
    for name, at, w in (("WheelFront", front, 0.09), ("WheelBack", back, 0.12)):
        m.add(name, tyre(R - 0.04, 0.06, w, at))
        m.add(name, knobs(R - 0.04, w + 0.02, at, 16))
        m.add(name, torus(R - 0.1, 0.015, "x", 18, 4, at=at, color="lgrey"))
        m.add(name, spokes(0.04, R - 0.1, at, 12, 0.006, "lgrey", seg=3))
        m.add(name, cyl(0.05, 0.12, "x", 10, at=at, color="lgrey", bevel=0.0))
        m.add(name, disc_brake(0.1, at, 0.065, "dgrey"))
    head = (0, 1.12, 0.46)
    # long gold forks with black lowers
    for x in (0.08, -0.08):
        top = (x, 1.16, 0.45)
        mid = (x, 0.74, front[2] - 0.1)
        m.add("Body", rod(top, mid, 0.035, 8, "gold"))
        m.add("Body", rod(mid, (x, front[1], front[2]), 0.03, 8, "black"))
    m.add("Body", box(0.24, 0.05, 0.1, at=(0, 1.12, 0.45), color="dgrey", bevel=0.015))
    # high front fender like a beak, and number plate
    m.add("Body", extrude([(0.50, 0.93), (0.86, 0.95), (1.10, 0.88), (1.06, 0.86), (0.84, 0.9),
                           (0.52, 0.88)], 0.18, "zy", color="white", bevel=0.012))
    m.add("Body", extrude([(0.5, 1.22), (0.58, 1.0), (0.5, 0.88), (0.42, 0.88), (0.42, 1.2)], 0.26, "zy",
                          color="white", bevel=0.02))
    m.add("Body", cyl(0.07, 0.01, "z", 10, at=(0, 1.06, 0.585), color="green", bevel=0.0))
    # frame, engine, swing arm, shock
    m.add("Body", rod(head, (0, 0.86, -0.2), 0.03, 6, "dgrey"))
    m.add("Body", rod((0, 1.06, 0.44), (0, 0.36, 0.18), 0.03, 6, "dgrey"))
    m.add("Body", box(0.2, 0.28, 0.28, at=(0, 0.46, -0.02), color="dgrey", bevel=0.04))
    m.add("Body", cyl(0.08, 0.2, "y", 10, at=(0, 0.68, 0.08), color="lgrey", bevel=0.0).rot(
        "x", 20, about=(0, 0.68, 0.08)))
    for k in range(3):
        m.add("Body", cyl(0.1, 0.02, "y", 10, at=(0, 0.64 + 0.05 * k, 0.08), color="dgrey",
                          bevel=0.0).rot("x", 20, about=(0, 0.68, 0.08)))
    for x in (0.1, -0.1):
        m.add("Body", rod((x, 0.42, -0.2), (x, back[1], back[2]), 0.03, 6, "lgrey"))
    m.add("Body", rod((0, 0.86, -0.26), (0, 0.46, -0.36), 0.04, 8, "yellow"))
    # flat long seat reaching the tank, side panels, rear fender
    seat = [(0.22, 1.03), (0.0, 0.99), (-0.6, 1.0), (-0.66, 0.96), (-0.2, 0.9), (0.2, 0.94)]
    m.add("Body", extrude(seat, 0.24, "zy", color="black", bevel=0.03))
    tank = [(0.42, 0.88, 1.04, 0.1), (0.30, 0.82, 1.08, 0.16), (0.12, 0.80, 1.04, 0.15),
            (0.0, 0.84, 0.98, 0.1)]
    m.add("Body", loft(tank, 8, 0.6, color="green"))
    m.add("Body", extrude([(-0.2, 0.94), (-0.5, 0.97), (-1.02, 1.08), (-0.98, 1.03), (-0.5, 0.9),
                           (-0.22, 0.82)], 0.22, "zy", color="green", bevel=0.02))
    for x in (0.13, -0.13):
        m.add("Body", extrude([(0.0, 0.92), (-0.3, 0.94), (-0.34, 0.74), (-0.08, 0.7)], 0.03, "zy",
                              at=(x, 0, 0), color="white", bevel=0.01))
    m.add("Body", tail_light((0, 1.0, -0.92), (0.08, 0.04, 0.03)))
    # radiator shrouds
    for x in (0.16, -0.16):
        m.add("Body", extrude([(0.36, 1.02), (0.1, 0.98), (0.02, 0.72), (0.2, 0.66), (0.36, 0.82)], 0.04,
                              "zy", at=(x, 0, 0), color="lime", bevel=0.012))
    # high exhaust on the right
    m.add("Body", rod((0.06, 0.72, 0.18), (0.14, 0.5, 0.25), 0.025, 6, "lgrey"))
    m.add("Body", rod((0.14, 0.5, 0.25), (0.18, 0.74, -0.2), 0.028, 6, "lgrey"))
    m.add("Body", rod((0.18, 0.74, -0.2), (0.2, 0.88, -0.62), 0.045, 8, "dgrey"))
    m.add("Body", handlebar(s, "dgrey", rise=0.02, head=(0, 1.16, 0.45)))
    m.add("Body", box(0.16, 0.05, 0.04, at=(0, s[1] + 0.44, s[2] + 0.56), color="green", bevel=0.01))
    m.add("Body", foot_pegs(s))


# --------------------------------------------------------------------------
# Bike3 RedSprite7: sport bike with a full fairing


def bike3(m):
    R = 0.32
    W = 1.4
    s = (0, 0.84, -0.2)
    front, back = (0, R, W / 2), (0, R, -W / 2)
    place_nodes(m, s, front, back, (0.14, 0.62, -0.82))
    for name, at, w in (("WheelFront", front, 0.12), ("WheelBack", back, 0.19)):
        m.add(name, tyre(R, 0.075, w, at))
        m.add(name, cyl(R - 0.07, w * 0.7, "x", 18, at=at, color="dgrey", bevel=0.01))
        m.add(name, mag_spokes(0.05, R - 0.08, at, 3, 0.05, w * 0.8, "gold"))
        m.add(name, torus(R - 0.078, 0.014, "x", 18, 4, at=at, color="gold"))
        m.add(name, cyl(0.05, w + 0.04, "x", 10, at=at, color="gold", bevel=0.0))
    m.add("WheelFront", sym(disc_brake(0.2, front, 0.075, "lgrey")))
    # fork and swing arm
    for x in (0.09, -0.09):
        m.add("Body", rod((x, 0.98, 0.48), (x, R, front[2]), 0.03, 8, "gold"))
        m.add("Body", rod((x, 0.5, -0.1), (x, R, back[2]), 0.035, 6, "dgrey"))
    # engine block under the fairing
    m.add("Body", box(0.3, 0.32, 0.44, at=(0, 0.44, 0.02), color="dgrey", bevel=0.05))
    # fairing: a pointed nose over the front wheel, flanks down to the belly pan
    fairing = [(0.84, 0.80, 0.84, 0.0), (0.76, 0.72, 0.94, 0.12), (0.58, 0.68, 1.02, 0.19),
               (0.40, 0.46, 1.04, 0.22), (0.26, 0.28, 1.0, 0.22), (0.04, 0.26, 0.9, 0.2),
               (-0.12, 0.32, 0.74, 0.15)]
    body = loft(fairing, 8, 0.55, color="red")
    body.paint("white", lambda c, n: c.y < 0.5 and abs(n.x) > 0.5 and c.z > 0.0)
    m.add("Body", body)
    m.add("Body", extrude([(0.64, 0.98), (0.40, 1.17), (0.33, 1.15), (0.44, 1.02)], 0.3, "zy",
                          color="cyan", bevel=0.012, mat=GLASS))
    for x in (0.07, -0.07):
        m.add("Body", box(0.08, 0.045, 0.03, at=(x, 0.84, 0.775), color="cream", bevel=0.01, mat=GLOW).rot(
            "x", -35, about=(x, 0.84, 0.775)))
    # tank, seat and the up-swept tail
    tank = [(0.34, 0.88, 1.06, 0.16), (0.12, 0.84, 1.04, 0.17), (-0.12, 0.80, 0.9, 0.14)]
    m.add("Body", loft(tank, 8, 0.6, color="red"))
    m.add("Body", extrude([(-0.04, 0.86), (-0.40, 0.85), (-0.44, 0.80), (-0.08, 0.78)], 0.26, "zy",
                          color="black", bevel=0.03))
    tail = [(-0.16, 0.62, 0.80, 0.12), (-0.44, 0.74, 0.88, 0.13), (-0.72, 0.86, 1.0, 0.1),
            (-0.90, 0.95, 1.04, 0.03)]
    t = loft(tail, 8, 0.6, color="red")
    t.paint("white", lambda c, n: n.y > 0.6 and c.z < -0.5)
    m.add("Body", t)
    m.add("Body", tail_light((0, 0.97, -0.88), (0.1, 0.03, 0.04)))
    m.add("Body", rod((0, 0.82, -0.74), (0, 0.62, -0.92), 0.012, 4, "black"))
    m.add("Body", box(0.18, 0.1, 0.01, at=(0, 0.58, -0.93), color="white", bevel=0.0))
    # clip-ons, pegs, under-seat exhaust canister on the right
    m.add("Body", handlebar(s, "dgrey", rise=-0.02, head=(0, 1.0, 0.5)))
    m.add("Body", foot_pegs(s))
    m.add("Body", rod((0.1, 0.32, 0.1), (0.14, 0.34, -0.3), 0.03, 6, "lgrey"))
    m.add("Body", cyl(0.06, 0.36, "z", 10, at=(0.14, 0.5, -0.56), color="lgrey", bevel=0.0).rot(
        "x", -28, about=(0.14, 0.5, -0.56)))
    m.add("Body", rod((0.14, 0.34, -0.3), (0.14, 0.44, -0.42), 0.03, 6, "lgrey"))


# --------------------------------------------------------------------------
# Bike4 BlackStorm: muscle bike, big engine, fat tyres, twin lamps


def bike4(m):
    Rf, Rb = 0.34, 0.36
    W = 1.46
    s = (0, 0.80, -0.22)
    front, back = (0, Rf, W / 2 + 0.02), (0, Rb, -W / 2)
    place_nodes(m, s, front, back, (0, 0.66, -0.9))
    m.add("WheelFront", tyre(Rf, 0.08, 0.16, front))
    m.add("WheelFront", cyl(Rf - 0.08, 0.12, "x", 18, at=front, color="black", bevel=0.01))
    m.add("WheelFront", mag_spokes(0.06, Rf - 0.09, front, 5, 0.05, 0.15, "yellow"))
    m.add("WheelFront", sym(disc_brake(0.12, front, 0.085, "lgrey")))
    m.add("WheelBack", tyre(Rb, 0.1, 0.28, back))
    m.add("WheelBack", cyl(Rb - 0.1, 0.22, "x", 18, at=back, color="black", bevel=0.01))
    m.add("WheelBack", mag_spokes(0.07, Rb - 0.1, back, 5, 0.06, 0.24, "yellow"))
    for at, w in ((front, 0.16), (back, 0.26)):
        name = "WheelFront" if at is front else "WheelBack"
        m.add(name, cyl(0.06, w, "x", 10, at=at, color="dgrey", bevel=0.0))
    # chunky upside-down fork
    for x in (0.11, -0.11):
        m.add("Body", rod((x, 1.0, 0.46), (x, 0.62, 0.62), 0.045, 8, "black"))
        m.add("Body", rod((x, 0.66, 0.60), (x, Rf, front[2]), 0.032, 8, "gold"))
    m.add("Body", box(0.3, 0.06, 0.12, at=(0, 0.98, 0.47), color="dgrey", bevel=0.02))
    # twin round headlights in a small cowl
    for x in (0.085, -0.085):
        m.add("Body", headlight((x, 0.88, 0.62), 0.07, rim="black", depth=0.09))
    m.add("Body", extrude([(0.58, 0.8), (0.62, 0.98), (0.5, 1.06), (0.44, 0.82)], 0.34, "zy",
                          color="purple", bevel=0.02))
    # huge engine: block, four finned cylinders, chrome covers
    m.add("Body", box(0.38, 0.26, 0.5, at=(0, 0.34, 0.04), color="dgrey", bevel=0.05))
    for z in (-0.06, 0.16):
        for x in (0.1, -0.1):
            m.add("Body", cyl(0.08, 0.22, "y", 10, at=(x, 0.58, z), color="dgrey", bevel=0.0))
            for k in range(3):
                m.add("Body", box(0.2, 0.02, 0.2, at=(x, 0.52 + 0.06 * k, z), color="chrome", bevel=0.0))
    m.add("Body", sym(cyl(0.12, 0.05, "x", 14, at=(0.2, 0.36, 0.08), color="chrome", bevel=0.015)))
    # fat tank with a lightning stripe, short seat, stubby tail
    tank = [(0.46, 0.96), (0.30, 1.06), (0.0, 1.04), (-0.14, 0.86), (0.0, 0.72), (0.42, 0.76)]
    m.add("Body", extrude(tank, 0.46, "zy", color="black", bevel=0.07))
    bolt = [(0.34, 1.0), (0.14, 0.92), (0.18, 0.9), (0.02, 0.8), (0.24, 0.88), (0.2, 0.9)]
    m.add("Body", sym(extrude(bolt, 0.02, "zy", at=(0.235, 0, 0), color="yellow", bevel=0.0)))
    m.add("Body", extrude([(-0.06, 0.82), (-0.42, 0.80), (-0.46, 0.74), (-0.1, 0.72)], 0.32, "zy",
                          color="purple", bevel=0.03))
    m.add("Body", extrude([(-0.38, 0.84), (-0.72, 0.90), (-0.74, 0.84), (-0.5, 0.7), (-0.36, 0.72)],
                          0.24, "zy", color="black", bevel=0.03))
    m.add("Body", tail_light((0, 0.86, -0.74), (0.14, 0.04, 0.03)))
    m.add("Body", arc_band(Rb + 0.03, Rb + 0.06, 0.25, -110, 10, at=back, seg=6, color="purple", bevel=0.01))
    for x in (0.13, -0.13):
        m.add("Body", rod((x, 0.36, -0.16), (x, Rb, back[2]), 0.04, 6, "dgrey"))
    # twin up-swept pipes under the tail
    for x in (0.08, -0.08):
        m.add("Body", rod((x * 1.6, 0.32, 0.18), (x * 1.6, 0.24, -0.18), 0.03, 6, "chrome"))
        m.add("Body", rod((x * 1.6, 0.24, -0.18), (x, 0.62, -0.62), 0.032, 6, "chrome"))
        m.add("Body", cyl(0.045, 0.24, "z", 10, at=(x, 0.66, -0.74), color="dgrey", bevel=0.0).rot(
            "x", -25, about=(x, 0.66, -0.74)))
    m.add("Body", handlebar(s, "black", rise=0.04, head=(0, 1.0, 0.46), r=0.02))
    m.add("Body", mirrors(s, "black"))
    m.add("Body", foot_pegs(s))


# --------------------------------------------------------------------------
# Bike5 LightMagic: electric bike with hubless glowing wheels


def bike5(m):
    R = 0.36
    W = 1.46
    s = (0, 0.84, -0.2)
    front, back = (0, R, W / 2), (0, R, -W / 2)
    place_nodes(m, s, front, back, (0, 0.7, -0.9))
    for name, at, w in (("WheelFront", front, 0.12), ("WheelBack", back, 0.16)):
        m.add(name, tyre(R, 0.055, w, at))
        m.add(name, torus(R - 0.085, 0.035, "x", 20, 4, at=at, color="cyan", mat=GLOW).scale(
            w * 0.8 / 0.07, 1, 1, about=at))
        m.add(name, torus(R - 0.125, 0.012, "x", 20, 4, at=at, color="white").scale(w * 0.6 / 0.024, 1, 1,
                                                                                   about=at))
    # shell body: one slim streamlined spine from nose to tail, above both rings
    shell = [(0.66, 0.80, 0.84, 0.0), (0.56, 0.70, 0.98, 0.11), (0.34, 0.50, 1.02, 0.17),
             (0.06, 0.38, 0.92, 0.17), (-0.28, 0.48, 0.86, 0.15), (-0.60, 0.72, 0.92, 0.1),
             (-0.88, 0.88, 0.96, 0.0)]
    body = loft(shell, 8, 0.55, color="white")
    body.paint("navy", lambda c, n: n.y < -0.5)
    m.add("Body", body)
    # glowing strips along both flanks
    strip = [(0.56, 0.78), (0.30, 0.62), (-0.30, 0.64), (-0.62, 0.8), (-0.60, 0.84), (-0.30, 0.70),
             (0.30, 0.68), (0.52, 0.82)]
    m.add("Body", sym(extrude(strip, 0.02, "zy", at=(0.16, 0, 0), color="cyan", bevel=0.0, mat=GLOW)))
    # battery core, dark belly and the seat
    m.add("Body", box(0.3, 0.16, 0.5, at=(0, 0.42, 0.02), color="navy", bevel=0.05))
    m.add("Body", extrude([(0.04, 0.92), (-0.40, 0.88), (-0.44, 0.82), (0.02, 0.86)], 0.28, "zy",
                          color="navy", bevel=0.03))
    # single-sided arms out to both hubless rings
    m.add("Body", extrude([(0.46, 0.66), (0.74, R + 0.06), (0.74, R - 0.06), (0.40, 0.56)], 0.05, "zy",
                          at=(0.12, 0, 0), color="lgrey", bevel=0.015))
    m.add("Body", extrude([(-0.36, 0.58), (-0.74, R + 0.06), (-0.74, R - 0.06), (-0.30, 0.46)], 0.05,
                          "zy", at=(-0.12, 0, 0), color="lgrey", bevel=0.015))
    # visor, lamp bar and tail bar
    m.add("Body", extrude([(0.56, 0.94), (0.46, 1.12), (0.32, 1.1), (0.36, 1.0)], 0.3, "zy", color="cyan",
                          bevel=0.015, mat=GLASS))
    m.add("Body", box(0.16, 0.03, 0.04, at=(0, 0.8, 0.62), color="cyan", bevel=0.01, mat=GLOW))
    m.add("Body", box(0.14, 0.03, 0.04, at=(0, 0.91, -0.82), color="magenta", bevel=0.01, mat=GLOW))
    m.add("Body", handlebar(s, "lgrey", rise=-0.02, head=(0, 1.02, 0.44), grip_color="navy"))
    m.add("Body", foot_pegs(s, "lgrey"))


# --------------------------------------------------------------------------
# Bike6 HoverStar9: hover bike with two pads and fins


def bike6(m):
    s = (0, 0.88, -0.18)
    hf, hb = (0, 0.36, 0.6), (0, 0.36, -0.6)
    place_nodes(m, s, hf, hb, (0, 0.68, -1.04), ("HoverFront", "HoverBack"))
    for name, at in (("HoverFront", hf), ("HoverBack", hb)):
        x, y, z = at
        m.add(name, lathe([(0.0, -0.14), (0.26, -0.12), (0.34, -0.05), (0.32, 0.04), (0.2, 0.1), (0.0, 0.1)],
                          14, "y", at=at, color="dgrey"))
        m.add(name, torus(0.3, 0.035, "y", 14, 4, at=(x, y - 0.1, z), color="cyan", mat=GLOW))
        m.add(name, cyl(0.2, 0.02, "y", 12, at=(x, y - 0.14, z), color="cyan", bevel=0.0, mat=GLOW))
        m.add(name, torus(0.34, 0.03, "y", 14, 4, at=(x, y - 0.02, z), color="yellow"))
    # hull: a long dart from the nose to the jet
    body = [(0.98, 0.62), (0.70, 0.86), (0.36, 0.98), (0.10, 0.92), (-0.40, 0.90), (-0.80, 0.84),
            (-1.0, 0.72), (-0.96, 0.56), (-0.5, 0.48), (0.3, 0.46), (0.8, 0.5)]
    m.add("Body", extrude(body, 0.44, "zy", color="purple", bevel=0.08))
    m.add("Body", extrude([(0.96, 0.62), (0.7, 0.7), (0.2, 0.62), (-0.6, 0.6), (-0.6, 0.54), (0.3, 0.5),
                           (0.8, 0.52)], 0.46, "zy", color="yellow", bevel=0.02))
    # side pods linking the hull to the pads
    for at in (hf, hb):
        m.add("Body", sym(rod((0.16, 0.56, at[2]), (0.3, 0.42, at[2]), 0.05, 6, "lgrey")))
        m.add("Body", box(0.3, 0.12, 0.2, at=(0, 0.5, at[2]), color="lgrey", bevel=0.03))
    # fins and a tail wing
    fin = [(-0.5, 0.86), (-0.92, 1.22), (-1.02, 1.22), (-0.92, 0.80)]
    m.add("Body", extrude(fin, 0.04, "zy", color="yellow", bevel=0.01))
    for sgn in (1, -1):
        w = extrude([(0.0, 0.0), (0.5, 0.0), (0.55, 0.08), (0.1, 0.12)], 0.3, "xz", color="purple",
                    bevel=0.01)
        w.move(0, 0, 0)
        wing = hull([(0.2, 0.66, -0.5), (0.2, 0.72, -0.88), (0.62, 0.6, -0.86), (0.62, 0.56, -0.72),
                     (0.2, 0.6, -0.5), (0.2, 0.66, -0.88), (0.62, 0.58, -0.86), (0.62, 0.54, -0.74)],
                    color="purple", bevel=0.01)
        if sgn < 0:
            wing.mirror_x()
        m.add("Body", wing)
        m.add("Body", box(0.04, 0.04, 0.2, at=(0.6 * sgn, 0.57, -0.8), color="cyan", bevel=0.01, mat=GLOW))
    # jet nozzle at the back, glowing
    m.add("Body", cyl(0.16, 0.22, "z", 12, at=(0, 0.68, -0.96), color="dgrey", r2=0.12, bevel=0.02))
    m.add("Body", cyl(0.11, 0.02, "z", 12, at=(0, 0.68, -1.075), color="orange", bevel=0.0, mat=GLOW))
    # canopy, seat, lamp
    m.add("Body", extrude([(0.66, 0.88), (0.5, 1.1), (0.30, 1.12), (0.34, 0.96)], 0.32, "zy", color="cyan",
                          bevel=0.015, mat=GLASS))
    m.add("Body", extrude([(0.06, 0.93), (-0.40, 0.91), (-0.44, 0.86), (0.04, 0.88)], 0.28, "zy",
                          color="black", bevel=0.03))
    m.add("Body", box(0.3, 0.05, 0.04, at=(0, 0.66, 0.96), color="cream", bevel=0.01, mat=GLOW))
    m.add("Body", handlebar(s, "dgrey", rise=-0.02, head=(0, 1.0, 0.46)))
    m.add("Body", foot_pegs(s))


BUILDERS = {"Bike0": bike0, "Bike1": bike1, "Bike2": bike2, "Bike3": bike3, "Bike4": bike4,
            "Bike5": bike5, "Bike6": bike6}

if __name__ == "__main__":
    main(BUILDERS)
