"""Shared helpers for the model scripts: palette, primitives, nodes, export.

Every script in this folder builds its models in *game coordinates*:
x right, y up, z forward (the track runs along +z), metres, with the origin
at the object's ground contact centre. Only when a node is written into
Blender are the coordinates turned into Blender's own (x, -z, y), so that the
glTF exporter, which maps Blender (x, y, z) to glTF (x, z, -y), writes them
back out unchanged: glTF +Y up, the front of the object toward glTF +Z.

A model is a set of named nodes (each one mesh or an empty) with parents.
Nodes never carry a rotation; a node's position is its pivot, and the parts
added to it are given in model space. Parts are small bmesh solids of one
colour each, bevelled lightly, flat shaded, coloured by vertex colour
(COLOR_0). Three shared materials are used:

  Vondrel       lit, white base colour times the vertex colours
  VondrelGlow   unlit (KHR_materials_unlit): lamps, lava, energy cores
  VondrelGlass  lit, alpha blended (windscreens, the shield bubble)

Run a script as
  blender -b --factory-startup --python tools/models/X.py -- OUT.glb [OUT.glb...]
      [--render DIR]
Each output's file name (without .glb) picks the model to build.
"""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

# --------------------------------------------------------------------------
# palette

PALETTE_HEX = {
    # saturated, friendly toy colours
    "red": "E8383D", "dred": "A8202A", "orange": "FF8A1F", "yellow": "FFD23F",
    "gold": "FFC21A", "dgold": "D9961A", "lime": "9BDB3C", "green": "3DB25A",
    "dgreen": "23824A", "teal": "1FB5A8", "cyan": "3FD0F0", "blue": "2F7DE1",
    "navy": "243B74", "purple": "8A4FD8", "pink": "FF6FA8", "magenta": "D63AAF",
    # neutrals
    "white": "F4F1EA", "cream": "F3E2B3", "lgrey": "B9BEC6", "grey": "7D8590",
    "dgrey": "474D57", "black": "2A2C31", "rubber": "26262B", "chrome": "D8DEE6",
    # materials
    "wood": "B07A42", "dwood": "7A4E26", "brown": "8B5A2B", "dbrown": "5C3A1E",
    "tan": "D2A86B", "wheat": "EDC25E", "straw": "F2D67A", "sand": "E7CF95",
    "skin": "F2C29B", "concrete": "B8B2A7", "dconcrete": "8F8A82",
    "asphalt": "4A4E57", "line": "F7F4E8", "rust": "B5542A", "brass": "D9A437",
    # nature
    "grass": "6CC24A", "dgrass": "4C9A3A", "leaf": "3FA34D", "dleaf": "2B7A3C",
    "jleaf": "2FA866", "fern": "55C25A", "bark": "6E4A2E", "rock": "8E7F72",
    "drock": "5E544C", "redrock": "C0683F", "dredrock": "8F4A2E",
    "water": "2E9BD6", "sea": "2277C4", "foam": "DDF3FF",
    "snow": "F5F9FF", "ice": "BFE6F7", "pine": "2E7D5B", "dpine": "215E45",
    "basalt": "4B4347", "dbasalt": "383134", "lava": "FF5A1A",
    "lavaglow": "FFB02E", "ember": "FF7A1A", "flame": "FFCF3A",
    "fur": "8B5A30", "dfur": "5A3820", "horn": "EDE2C8",
}


def _srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def rgba(c):
    """A palette name, a hex string or an (r, g, b[, a]) sRGB tuple -> linear RGBA."""
    if isinstance(c, str):
        h = PALETTE_HEX.get(c, c)
        rgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
        a = 1.0
    else:
        rgb = list(c[:3])
        a = c[3] if len(c) > 3 else 1.0
    return tuple(_srgb_to_linear(x) for x in rgb) + (a,)


LIT, GLOW, GLASS = 0, 1, 2
MATERIAL_NAMES = ("Vondrel", "VondrelGlow", "VondrelGlass")

# --------------------------------------------------------------------------
# parts


def _v(p):
    return Vector((float(p[0]), float(p[1]), float(p[2])))


class Part:
    """One solid in model space (game coordinates), one colour, one material."""

    def __init__(self, bm, color="white", mat=LIT):
        self.bm = bm
        self.col_layer = bm.faces.layers.int.get("col") or bm.faces.layers.int.new("col")
        self.mat = mat
        self.colors = []  # colour table local to the part; faces index into it
        self.paint(color)

    # colour ---------------------------------------------------------------
    def _cid(self, color):
        c = rgba(color)
        if c not in self.colors:
            self.colors.append(c)
        return self.colors.index(c)

    def paint(self, color, where=None, mat=None):
        """Colour every face, or the faces for which where(center, normal) is true.

        mat given: those faces also switch material (stored as a negative-free
        offset: material = mat)."""
        cid = self._cid(color)
        ml = self.bm.faces.layers.int.get("mat") or self.bm.faces.layers.int.new("mat")
        for f in self.bm.faces:
            if where is None or where(f.calc_center_median(), f.normal):
                f[self.col_layer] = cid
                if mat is not None:
                    f[ml] = mat + 1
        return self

    # shape ----------------------------------------------------------------
    def copy(self):
        p = Part.__new__(Part)
        p.bm = self.bm.copy()
        p.col_layer = p.bm.faces.layers.int.get("col")
        p.mat = self.mat
        p.colors = list(self.colors)
        return p

    def transform(self, m):
        bmesh.ops.transform(self.bm, matrix=m, verts=self.bm.verts)
        self.bm.normal_update()
        return self

    def move(self, x=0.0, y=0.0, z=0.0):
        if not isinstance(x, (int, float)):
            x, y, z = x
        return self.transform(Matrix.Translation((x, y, z)))

    def rot(self, axis, deg, about=(0, 0, 0)):
        a = _v(about)
        m = Matrix.Translation(a) @ Matrix.Rotation(math.radians(deg), 4, axis.upper()) @ Matrix.Translation(-a)
        return self.transform(m)

    def scale(self, sx, sy=None, sz=None, about=(0, 0, 0)):
        sy = sx if sy is None else sy
        sz = sx if sz is None else sz
        a = _v(about)
        m = Matrix.Diagonal((sx, sy, sz, 1.0))
        return self.transform(Matrix.Translation(a) @ m @ Matrix.Translation(-a))

    def mirror_x(self):
        self.transform(Matrix.Diagonal((-1.0, 1.0, 1.0, 1.0)))
        bmesh.ops.reverse_faces(self.bm, faces=self.bm.faces)
        self.bm.normal_update()
        return self

    def mirrored(self):
        return self.copy().mirror_x()

    def bevel(self, width, angle=32.0, segments=1):
        """Chamfer every edge whose faces meet at more than `angle` degrees."""
        if width <= 0:
            return self
        lim = math.radians(angle)
        edges = [e for e in self.bm.edges
                 if len(e.link_faces) == 2 and e.calc_face_angle(0.0) > lim]
        if edges:
            bmesh.ops.bevel(self.bm, geom=edges, offset=width, offset_type='OFFSET',
                            segments=segments, profile=0.5, affect='EDGES',
                            clamp_overlap=True)
        self.bm.normal_update()
        return self

    def bounds(self):
        xs = [v.co for v in self.bm.verts]
        lo = Vector((min(p.x for p in xs), min(p.y for p in xs), min(p.z for p in xs)))
        hi = Vector((max(p.x for p in xs), max(p.y for p in xs), max(p.z for p in xs)))
        return lo, hi


def sym(part):
    """The part and its mirror image across x = 0."""
    return [part, part.mirrored()]


def _auto_bevel(dims, bevel):
    if bevel is None:
        return min(0.05, 0.08 * min(d for d in dims if d > 0))
    return bevel


# primitive constructors -----------------------------------------------------

def box(sx, sy, sz, at=(0, 0, 0), color="white", bevel=None, mat=LIT):
    """Axis-aligned box of size (sx, sy, sz) centred at `at`."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=(sx, sy, sz), verts=bm.verts)
    p = Part(bm, color, mat).bevel(_auto_bevel((sx, sy, sz), bevel))
    return p.move(*at)


def taper(bottom, top, h, at=(0, 0, 0), top_shift=(0.0, 0.0), color="white", bevel=None, mat=LIT):
    """Box tapering from bottom (sx, sz) to top (sx, sz), height h, bottom centre at `at`."""
    bx, bz = bottom
    tx, tz = top
    ox, oz = top_shift
    verts = [(-bx / 2, 0, -bz / 2), (bx / 2, 0, -bz / 2), (bx / 2, 0, bz / 2), (-bx / 2, 0, bz / 2),
             (-tx / 2 + ox, h, -tz / 2 + oz), (tx / 2 + ox, h, -tz / 2 + oz),
             (tx / 2 + ox, h, tz / 2 + oz), (-tx / 2 + ox, h, tz / 2 + oz)]
    faces = [(0, 1, 2, 3)[::-1], (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    p = mesh_part(verts, faces, color, mat)
    p.bevel(_auto_bevel((bx, h, bz, tx, tz), bevel))
    return p.move(*at)


def mesh_part(verts, faces, color="white", mat=LIT, fix_normals=True):
    bm = bmesh.new()
    vs = [bm.verts.new(_v(v)) for v in verts]
    for f in faces:
        bm.faces.new([vs[i] for i in f])
    if fix_normals:
        bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.normal_update()
    return Part(bm, color, mat)


_AXIS_ROT = {
    "y": Matrix.Identity(4),
    "x": Matrix.Rotation(math.radians(-90), 4, "Z"),
    "z": Matrix.Rotation(math.radians(90), 4, "X"),
}


def _orient(bm, axis):
    """bmesh primitives are built along y; turn them to `axis`."""
    bmesh.ops.transform(bm, matrix=_AXIS_ROT[axis], verts=bm.verts)


def cyl(r, h, axis="y", seg=12, at=(0, 0, 0), color="white", r2=None, bevel=None, mat=LIT):
    """Cylinder (or frustum/cone with r2) of length h along `axis`, centred at `at`."""
    r2 = r if r2 is None else r2
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=seg,
                          radius1=r, radius2=max(r2, 0.0), depth=h)
    # create_cone builds along z; make it run along y first
    bmesh.ops.transform(bm, matrix=Matrix.Rotation(math.radians(-90), 4, "X"), verts=bm.verts)
    if r2 <= 0.0:
        bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    _orient(bm, axis)
    p = Part(bm, color, mat)
    if bevel is None:
        # small round parts read fine without a chamfer and cost a third of the triangles
        bevel = _auto_bevel((r, h), None) if min(r, r2) >= 0.12 else 0.0
    p.bevel(bevel if r2 > 0 else (bevel or 0.0))
    return p.move(*at)


def cone(r, h, axis="y", seg=12, at=(0, 0, 0), color="white", bevel=0.0, mat=LIT):
    """Cone with its base centred at `at`, pointing along +axis."""
    p = cyl(r, h, axis, seg, (0, 0, 0), color, r2=0.0, bevel=bevel, mat=mat)
    off = {"x": (h / 2, 0, 0), "y": (0, h / 2, 0), "z": (0, 0, h / 2)}[axis]
    return p.move(*off).move(*at)


def sphere(r, seg=10, rings=6, at=(0, 0, 0), color="white", scale=(1, 1, 1), mat=LIT):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=seg, v_segments=rings, radius=r)
    bmesh.ops.transform(bm, matrix=Matrix.Rotation(math.radians(-90), 4, "X"), verts=bm.verts)
    p = Part(bm, color, mat)
    if tuple(scale) != (1, 1, 1):
        p.scale(*scale)
    return p.move(*at)


def ico(r, subdiv=1, at=(0, 0, 0), color="white", scale=(1, 1, 1), mat=LIT):
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=subdiv, radius=r)
    p = Part(bm, color, mat)
    if tuple(scale) != (1, 1, 1):
        p.scale(*scale)
    return p.move(*at)


def lathe(profile, seg=12, axis="y", at=(0, 0, 0), color="white", bevel=0.0, mat=LIT, arc=360.0):
    """Revolve profile [(radius, height), ...] about `axis` (heights along the axis).

    A radius of 0 at either end closes that end with a fan; otherwise the ends
    are closed with flat caps."""
    bm = bmesh.new()
    rings = []
    full = abs(arc - 360.0) < 1e-6
    steps = seg if full else seg + 1
    for r, y in profile:
        ring = []
        if r <= 1e-9:
            ring = [bm.verts.new((0.0, y, 0.0))]
        else:
            for i in range(steps):
                a = math.radians(arc) * i / seg
                ring.append(bm.verts.new((r * math.sin(a), y, r * math.cos(a))))
        rings.append(ring)
    for ra, rb in zip(rings, rings[1:]):
        n = steps
        for i in range(n if full else n - 1):
            j = (i + 1) % n
            if len(ra) == 1 and len(rb) == 1:
                continue
            if len(ra) == 1:
                bm.faces.new((ra[0], rb[j], rb[i]))
            elif len(rb) == 1:
                bm.faces.new((ra[i], ra[j], rb[0]))
            else:
                bm.faces.new((ra[i], ra[j], rb[j], rb[i]))
    if full:
        if len(rings[0]) > 1:
            bm.faces.new(list(reversed(rings[0])))
        if len(rings[-1]) > 1:
            bm.faces.new(rings[-1])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    _orient(bm, axis)
    p = Part(bm, color, mat).bevel(bevel)
    return p.move(*at)


def torus(R, r, axis="x", seg=16, seg2=6, at=(0, 0, 0), color="white", mat=LIT):
    """Ring of radius R and tube radius r, around `axis`."""
    prof = []
    for k in range(seg2 + 1):
        a = 2 * math.pi * k / seg2
        prof.append((R + r * math.cos(a), r * math.sin(a)))
    bm = bmesh.new()
    rings = []
    for rr, y in prof[:-1]:
        rings.append([bm.verts.new((rr * math.sin(2 * math.pi * i / seg), y,
                                    rr * math.cos(2 * math.pi * i / seg))) for i in range(seg)])
    n = len(rings)
    for k in range(n):
        ra, rb = rings[k], rings[(k + 1) % n]
        for i in range(seg):
            j = (i + 1) % seg
            bm.faces.new((ra[i], ra[j], rb[j], rb[i]))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    _orient(bm, axis)
    return Part(bm, color, mat).move(*at)


_PLANES = {
    # plane: (axis of u, axis of v, extrusion axis)
    "zy": (2, 1, 0),  # side profile (z forward, y up), extruded along x
    "xy": (0, 1, 2),  # front profile, extruded along z
    "xz": (0, 2, 1),  # top profile, extruded along y
}


def extrude(poly, depth, plane="zy", at=(0, 0, 0), color="white", bevel=None, mat=LIT):
    """Extrude the polygon poly [(u, v), ...] by `depth`, centred on the plane."""
    ua, va, wa = _PLANES[plane]
    verts = []
    for w in (-depth / 2, depth / 2):
        for u, v in poly:
            p = [0.0, 0.0, 0.0]
            p[ua], p[va], p[wa] = u, v, w
            verts.append(p)
    n = len(poly)
    faces = [list(range(n)), list(range(2 * n - 1, n - 1, -1))]
    for i in range(n):
        j = (i + 1) % n
        faces.append([i, j, n + j, n + i])
    p = mesh_part(verts, faces, color, mat)
    dims = [depth] + [max(abs(a[0] - b[0]), abs(a[1] - b[1])) for a, b in zip(poly, poly[1:] + poly[:1])]
    p.bevel(_auto_bevel([d for d in dims if d > 1e-6], bevel))
    return p.move(*at)


def arc_band(r0, r1, width, a0, a1, at=(0, 0, 0), seg=10, color="white", bevel=0.0, mat=LIT):
    """A curved slab around the x axis (a fender, an arch): radii r0..r1, width along x.

    Angles in degrees from straight up (+y) toward the front (+z); a0 < a1."""
    outer, inner = [], []
    for i in range(seg + 1):
        a = math.radians(a0 + (a1 - a0) * i / seg)
        outer.append((r1 * math.sin(a), r1 * math.cos(a)))
        inner.append((r0 * math.sin(a), r0 * math.cos(a)))
    return extrude(outer + inner[::-1], width, "zy", at=at, color=color, bevel=bevel, mat=mat)


def loft(sections, n=8, e=0.6, color="white", bevel=0.0, mat=LIT):
    """A streamlined solid through cross-sections along z.

    sections: [(z, y_bottom, y_top, half_width), ...] in order; a section with
    no width or height is a single point (a pointed end). Each cross-section
    is a rounded rectangle (superellipse exponent e: 1 = diamond-ish octagon,
    small = boxy)."""
    bm = bmesh.new()
    rings = []
    for sec in sections:
        z, yb, yt, hw = sec[:4]
        yc, hh = (yb + yt) / 2, (yt - yb) / 2
        if hw <= 1e-4 or hh <= 1e-4:
            rings.append([bm.verts.new((0.0, yc, z))])
            continue
        ring = []
        for k in range(n):
            th = 2 * math.pi * (k + 0.5) / n
            c, si = math.cos(th), math.sin(th)
            x = hw * math.copysign(abs(c) ** e, c)
            y = yc + hh * math.copysign(abs(si) ** e, si)
            ring.append(bm.verts.new((x, y, z)))
        rings.append(ring)
    for ra, rb in zip(rings, rings[1:]):
        if len(ra) == 1 and len(rb) == 1:
            continue
        for i in range(n):
            j = (i + 1) % n
            if len(ra) == 1:
                bm.faces.new((ra[0], rb[i], rb[j]))
            elif len(rb) == 1:
                bm.faces.new((ra[i], ra[j], rb[0]))
            else:
                bm.faces.new((ra[i], ra[j], rb[j], rb[i]))
    for ring in (rings[0], rings[-1]):
        if len(ring) > 1:
            bm.faces.new(ring)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return Part(bm, color, mat).bevel(bevel)


def rod(p0, p1, r, seg=6, color="white", r1=None, bevel=0.0, mat=LIT):
    """Cylinder from point p0 to point p1 (radius r at p0, r1 at p1)."""
    a, b = _v(p0), _v(p1)
    d = b - a
    length = d.length
    p = cyl(r, length, "y", seg, (0, length / 2, 0), color, r2=r1, bevel=bevel, mat=mat)
    q = Vector((0, 1, 0)).rotation_difference(d.normalized())
    p.transform(Matrix.Translation(a) @ q.to_matrix().to_4x4())
    return p


def hull(points, color="white", bevel=0.0, mat=LIT):
    """Convex hull of the points: for rocks, bodies, heads, helmets."""
    bm = bmesh.new()
    vs = [bm.verts.new(_v(p)) for p in points]
    bmesh.ops.convex_hull(bm, input=vs)
    loose = [v for v in bm.verts if not v.link_faces]
    if loose:
        bmesh.ops.delete(bm, geom=loose, context="VERTS")
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return Part(bm, color, mat).bevel(bevel)


def ellipsoid_pts(c, r, n_u=8, n_v=5):
    """Points on an ellipsoid around centre c with radii r = (rx, ry, rz)."""
    pts = []
    for j in range(n_v + 1):
        t = math.pi * j / n_v
        for i in range(n_u if 0 < j < n_v else 1):
            a = 2 * math.pi * i / n_u
            pts.append((c[0] + r[0] * math.sin(t) * math.cos(a), c[1] + r[1] * math.cos(t),
                        c[2] + r[2] * math.sin(t) * math.sin(a)))
    return pts


class Rand:
    """Small deterministic generator so every rebuild gives the same model."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def f(self, lo=0.0, hi=1.0):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return lo + (hi - lo) * (self.s / 0x7FFFFFFF)

    def pick(self, seq):
        return seq[int(self.f(0, len(seq) - 1e-9))]


def rock(r, at=(0, 0, 0), color="rock", seed=1, squash=0.7, n=14, bevel=0.0):
    """A faceted boulder of radius about r, sitting on y = 0."""
    rnd = Rand(seed)
    pts = []
    for i in range(n):
        u = rnd.f(0.0, 1.0)
        a = rnd.f(0, 2 * math.pi)
        k = rnd.f(0.8, 1.1)
        s = math.sqrt(1 - u * u)
        pts.append((r * k * s * math.cos(a), r * squash * k * u, r * k * s * math.sin(a)))
    for i in range(5):
        a = 2 * math.pi * (i + rnd.f(0, 0.6)) / 5
        pts.append((r * 0.9 * math.cos(a), -0.05 * r, r * 0.9 * math.sin(a)))
    pts.append((0, r * squash, 0))
    return hull(pts, color, bevel).move(*at)


# --------------------------------------------------------------------------
# nodes and models

class Node:
    def __init__(self, name, at, parent):
        self.name = name
        self.at = _v(at)
        self.parent = parent
        self.parts = []


class Model:
    """Named nodes with pivots; parts are given in model space."""

    def __init__(self, name):
        self.name = name
        self.nodes = {}
        self.order = []

    def node(self, name, at=(0, 0, 0), parent=None):
        if name not in self.nodes:
            self.nodes[name] = Node(name, at, parent)
            self.order.append(name)
        return self.nodes[name]

    def add(self, node, *parts):
        n = self.node(node)
        for p in parts:
            if isinstance(p, (list, tuple)):
                n.parts.extend(p)
            else:
                n.parts.append(p)
        return n

    # writing into Blender ------------------------------------------------
    def build(self):
        mats = _materials()
        objs = {}
        g2b = Matrix(((1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))
        for name in self.order:
            n = self.nodes[name]
            if n.parts:
                me = _node_mesh(name, n, mats, g2b)
                ob = bpy.data.objects.new(name, me)
            else:
                ob = bpy.data.objects.new(name, None)
                ob.empty_display_size = 0.15
            bpy.context.scene.collection.objects.link(ob)
            objs[name] = ob
        for name in self.order:
            n = self.nodes[name]
            ob = objs[name]
            if n.parent:
                ob.parent = objs[n.parent]
                ob.location = g2b.to_3x3() @ (n.at - self.nodes[n.parent].at)
            else:
                ob.location = g2b.to_3x3() @ n.at
        return objs


def _materials():
    mats = []
    for i, nm in enumerate(MATERIAL_NAMES):
        m = bpy.data.materials.get(nm)
        if m is None:
            m = bpy.data.materials.new(nm)
            m.use_nodes = True
            m.use_backface_culling = i != GLASS
            nt = m.node_tree
            for nd in list(nt.nodes):
                nt.nodes.remove(nd)
            out = nt.nodes.new("ShaderNodeOutputMaterial")
            attr = nt.nodes.new("ShaderNodeVertexColor")
            attr.layer_name = "Col"
            if i == GLOW:
                # a colour straight into the output: exported as KHR_materials_unlit
                nt.links.new(attr.outputs["Color"], out.inputs["Surface"])
            else:
                bsdf = nt.nodes.new("ShaderNodeBsdfPrincipled")
                nt.links.new(attr.outputs["Color"], bsdf.inputs["Base Color"])
                bsdf.inputs["Roughness"].default_value = 0.75 if i == LIT else 0.15
                bsdf.inputs["Metallic"].default_value = 0.0
                if i == GLASS:
                    bsdf.inputs["Alpha"].default_value = 0.45
                    m.blend_method = "BLEND"
                nt.links.new(bsdf.outputs["BSDF"], out.inputs["Surface"])
        mats.append(m)
    return mats


def _node_mesh(name, node, mats, g2b):
    # Every face gets vertices of its own, coloured in the point domain: the
    # faces are flat shaded, so the exporter splits them anyway, and Blender
    # 3.4's exporter reads corner-domain colours with the wrong indices.
    # Faces are written in a canonical order (bmesh operators such as bevel
    # leave them in an order that changes from run to run), so a rebuild
    # gives byte-identical files.
    verts, faces, vcol, fmat = [], [], [], []
    for part in node.parts:
        ml = part.bm.faces.layers.int.get("mat")
        rows = []
        for f in part.bm.faces:
            co = [tuple(round(x, 5) for x in (v.co - node.at)) for v in f.verts]
            k = co.index(min(co))
            co = co[k:] + co[:k]
            m = part.mat
            if ml is not None and f[ml] > 0:
                m = f[ml] - 1
            rows.append((co, f[part.col_layer], m))
        rows.sort()
        for co, ci, m in rows:
            base = len(verts)
            for p in co:
                verts.append(g2b @ Vector(p))
                vcol.extend(part.colors[ci])
            faces.append(list(range(base, base + len(co))))
            fmat.append(m)
    used = sorted(set(fmat))
    remap = {m: i for i, m in enumerate(used)}
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in verts], [], faces)
    for m in used:
        me.materials.append(mats[m])
    me.polygons.foreach_set("material_index", [remap[m] for m in fmat])
    me.polygons.foreach_set("use_smooth", [False] * len(faces))
    ca = me.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
    ca.data.foreach_set("color", vcol)
    me.color_attributes.active_color_index = 0
    me.color_attributes.render_color_index = 0
    me.update()
    return me


# --------------------------------------------------------------------------
# export and command line

def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def export_glb(path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_colors=True, export_normals=True,
        export_texcoords=False, export_tangents=False, export_materials="EXPORT",
        export_yup=True, export_apply=True, export_cameras=False, export_lights=False,
        export_animations=False, export_skins=False, export_morph=False,
        export_extras=False, use_selection=False)


def triangle_count():
    dg = bpy.context.evaluated_depsgraph_get()
    n = 0
    for ob in bpy.context.scene.objects:
        if ob.type == "MESH":
            me = ob.evaluated_get(dg).to_mesh()
            me.calc_loop_triangles()
            n += len(me.loop_triangles)
            ob.evaluated_get(dg).to_mesh_clear()
    return n


def main(builders):
    """Command line: OUT.glb... [--render DIR] [--views az,el;az,el]."""
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    outs, render_dir, views = [], None, [(35.0, 25.0)]
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--render":
            render_dir = argv[i + 1]
            i += 2
            continue
        if a == "--views":
            views = [tuple(float(x) for x in v.split(",")) for v in argv[i + 1].split(";")]
            i += 2
            continue
        outs.append(a)
        i += 1
    if not outs:
        print("models: nothing to do; known models: " + " ".join(sorted(builders)))
        return
    failed = False
    for out in outs:
        name = os.path.splitext(os.path.basename(out))[0]
        # a model may also be known by its folder and name ("Snow/Road")
        qualified = os.path.basename(os.path.dirname(os.path.abspath(out))) + "/" + name
        if qualified in builders:
            name = qualified
        if name not in builders:
            print("models: unknown model %s (known: %s)" % (name, " ".join(sorted(builders))))
            failed = True
            continue
        clear_scene()
        model = Model(name.split("/")[-1])
        builders[name](model)
        if os.environ.get("MODELS_PART_TRIS"):
            rows = []
            for nn in model.order:
                for k, part in enumerate(model.nodes[nn].parts):
                    t = sum(len(f.verts) - 2 for f in part.bm.faces)
                    lo, hi = part.bounds()
                    rows.append((t, nn, k, tuple(round(v, 2) for v in (lo + hi) / 2)))
            for row in sorted(rows, reverse=True)[:12]:
                print("PART %5d %s #%d at %s" % row)
        model.build()
        export_glb(out)
        tris = triangle_count()
        print("MODEL %s tris=%d nodes=%s" % (name, tris, ",".join(model.order)))
        if render_dir:
            from render import render
            os.makedirs(render_dir, exist_ok=True)
            for k, (az, el) in enumerate(views):
                suffix = "" if k == 0 else "_%d" % k
                render(os.path.join(render_dir, name.replace("/", "_") + suffix + ".png"), az, el)
    if failed:
        sys.exit(1)
