"""The rider: a helmeted figure in riding pose, built from rigid parts.

Node tree (biped names; every node without rotation, placed at its joint):

  Bip001                         the root, at the seat contact (goes on "Sheet")
    Bip001 Pelvis                hips
      Bip001 L Thigh             left thigh, shin and boot in one piece
      Bip001 R Thigh             right thigh, shin and boot
      Bip001 Spine               torso
        Bip001 Neck              (empty) base of the neck
          Bip001 Head            helmet with visor
        Bip001 L UpperArm        left arm and glove in one piece
        Bip001 R UpperArm        right arm and glove

The ragdoll gives bodies to Pelvis, both thighs, Spine and Head. The figure's
left ("L") is on -x, since the game's +x is its right. The pose fits the
bikes' common layout: grips at (+-0.32, 0.40, 0.50), pegs at (+-0.20, -0.40,
0.18) from the seat contact.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import box, extrude, hull, ellipsoid_pts, main, rod, sphere, taper  # noqa: E402
from mathutils import Vector  # noqa: E402

SUIT, SUIT2, GLOVE, BOOT = "blue", "white", "black", "black"
HELMET, VISOR, STRIPE = "white", "navy", "red"

HIP = (0.1, 0.1, -0.02)
KNEE = (0.19, 0.17, 0.38)
ANKLE = (0.2, -0.30, 0.15)
LEAN = 38.0                      # torso lean forward from upright, degrees
WAIST = (0.0, 0.18, -0.06)
TORSO = 0.46                     # waist to shoulders


def _up(d):
    """Point d metres up the leaning torso axis from the waist."""
    a = math.radians(LEAN)
    return (0.0, WAIST[1] + d * math.cos(a), WAIST[2] + d * math.sin(a))


SHOULDER = (0.19,) + _up(TORSO - 0.05)[1:]
GRIP = (0.32, 0.40, 0.50)
NECK = _up(TORSO + 0.03)
HEAD = (0.0, NECK[1] + 0.15, NECK[2] + 0.08)


def elbow(s, g, l1, l2, hint):
    """Elbow position for a two-bone arm from s to g, bent toward `hint`."""
    s, g, hint = Vector(s), Vector(g), Vector(hint).normalized()
    d = g - s
    L = min(d.length, l1 + l2 - 1e-3)
    a = (l1 * l1 - l2 * l2 + L * L) / (2 * L)
    h = math.sqrt(max(l1 * l1 - a * a, 0.0))
    u = d.normalized()
    perp = (hint - u * hint.dot(u)).normalized()
    return tuple(s + u * a + perp * h)


def side(p, sgn):
    return (p[0] * sgn, p[1], p[2])


def leg(sgn):
    hip, knee, ankle = side(HIP, sgn), side(KNEE, sgn), side(ANKLE, sgn)
    parts = [rod(hip, knee, 0.085, 8, SUIT, r1=0.07),
             sphere(0.07, 8, 4, at=knee, color=SUIT2),
             rod(knee, ankle, 0.065, 8, SUIT, r1=0.055)]
    # boot: shin cuff and foot along +z, sole on the peg
    x, y, z = ankle
    parts.append(rod((x, y + 0.1, z - 0.01), (x, y - 0.04, z - 0.01), 0.065, 8, BOOT))
    parts.append(extrude([(-0.07, -0.06), (0.16, -0.08), (0.18, -0.03), (0.1, 0.02), (-0.05, 0.04)], 0.1,
                         "zy", at=(x, y - 0.02, z), color=BOOT, bevel=0.015))
    return parts


def arm(sgn):
    sh, gr = side(SHOULDER, sgn), side(GRIP, sgn)
    el = elbow(sh, gr, 0.25, 0.25, (0.9 * sgn, 0.4, -0.2))
    parts = [sphere(0.07, 8, 4, at=sh, color=SUIT2),
             rod(sh, el, 0.058, 8, SUIT, r1=0.052),
             sphere(0.052, 8, 4, at=el, color=SUIT),
             rod(el, gr, 0.05, 8, SUIT, r1=0.045)]
    # glove wrapped round the grip, with a cuff
    g = Vector(gr)
    d = (g - Vector(el)).normalized()
    parts.append(rod(tuple(g - d * 0.09), tuple(g - d * 0.03), 0.06, 8, GLOVE))
    parts.append(sphere(0.055, 8, 4, at=gr, color=GLOVE, scale=(1.0, 0.9, 1.2)))
    return parts


def helmet():
    cx, cy, cz = HEAD
    shell = hull(ellipsoid_pts((cx, cy, cz), (0.15, 0.155, 0.17), 10, 6), HELMET)
    shell.paint(STRIPE, lambda c, n: abs(c.x - cx) < 0.05 and n.y > 0.2 and n.z < 0.6)
    # visor: a dark band across the front of the shell
    visor = hull(ellipsoid_pts((cx, cy + 0.005, cz + 0.035), (0.13, 0.07, 0.15), 10, 4), VISOR)
    visor.paint("cyan", lambda c, n: n.y > 0.55 and n.z > 0.3)
    chin = hull(ellipsoid_pts((cx, cy - 0.085, cz + 0.06), (0.125, 0.07, 0.13), 8, 3), STRIPE)
    return [shell, visor, chin]


def torso():
    # a tapered block leaning forward 30 degrees from the waist
    # a tapered block leaning forward from the waist, white across the shoulders
    t = taper((0.3, 0.22), (0.42, 0.26), TORSO, at=(0, 0.0, 0), color=SUIT, bevel=0.05)
    t.paint(SUIT2, lambda c, n: n.y > 0.7)
    t.rot("x", LEAN).move(*WAIST)
    # back protector and a number on the back
    back = box(0.26, 0.26, 0.05, at=(0, 0.25, -0.13), color=SUIT2, bevel=0.02)
    back.rot("x", LEAN).move(*WAIST)
    number = box(0.12, 0.12, 0.01, at=(0, 0.25, -0.158), color="yellow", bevel=0.0)
    number.rot("x", LEAN).move(*WAIST)
    neck = rod(_up(TORSO - 0.04), NECK, 0.06, 8, SUIT2)
    return [t, back, number, neck]


def rider(m):
    m.node("Bip001", (0, 0, 0))
    m.node("Bip001 Pelvis", (0, 0.1, -0.02), "Bip001")
    m.node("Bip001 L Thigh", side(HIP, -1), "Bip001 Pelvis")
    m.node("Bip001 R Thigh", side(HIP, 1), "Bip001 Pelvis")
    m.node("Bip001 Spine", WAIST, "Bip001 Pelvis")
    m.node("Bip001 Neck", NECK, "Bip001 Spine")
    m.node("Bip001 Head", (0, NECK[1] + 0.04, NECK[2] + 0.02), "Bip001 Neck")
    m.node("Bip001 L UpperArm", side(SHOULDER, -1), "Bip001 Spine")
    m.node("Bip001 R UpperArm", side(SHOULDER, 1), "Bip001 Spine")
    m.add("Bip001 Pelvis", box(0.34, 0.2, 0.3, at=(0, 0.1, -0.02), color=SUIT, bevel=0.05))
    m.add("Bip001 Pelvis", box(0.36, 0.05, 0.31, at=(0, 0.2, -0.02), color="black", bevel=0.015))
    m.add("Bip001 L Thigh", leg(-1))
    m.add("Bip001 R Thigh", leg(1))
    m.add("Bip001 Spine", torso())
    m.add("Bip001 Head", helmet())
    m.add("Bip001 L UpperArm", arm(-1))
    m.add("Bip001 R UpperArm", arm(1))


BUILDERS = {"Rider": rider}

if __name__ == "__main__":
    main(BUILDERS)
