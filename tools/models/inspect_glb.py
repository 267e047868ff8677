#!/usr/bin/python3
"""Print what a .glb holds: node tree, triangles, size, materials, checks.

  /usr/bin/python3 tools/models/inspect_glb.py FILE.glb... [--table | --quiet]

Checks that every mesh has normals and COLOR_0, that nodes carry no rotation
or scale, and that the file is valid GLB; exits 1 on any problem. --table
prints one Markdown row per file (resource path, triangles, size in metres,
node names) for the README; --quiet prints nothing but the problems.
"""

import json
import struct
import sys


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


def info(path):
    doc, _ = read_glb(path)
    nodes = doc.get("nodes", [])
    meshes = doc.get("meshes", [])
    accessors = doc["accessors"]
    problems = []
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            parent[c] = i
        if "rotation" in n or "scale" in n:
            problems.append("node %r has rotation/scale" % n.get("name"))

    def world(i):
        t = [0.0, 0.0, 0.0]
        while i is not None:
            tr = nodes[i].get("translation", [0, 0, 0])
            t = [a + b for a, b in zip(t, tr)]
            i = parent.get(i)
        return t

    lo, hi = [1e9] * 3, [-1e9] * 3
    tris = 0
    per_node = {}
    for i, n in enumerate(nodes):
        if "mesh" not in n:
            continue
        w = world(i)
        nt = 0
        for prim in meshes[n["mesh"]]["primitives"]:
            attrs = prim["attributes"]
            for need in ("POSITION", "NORMAL", "COLOR_0"):
                if need not in attrs:
                    problems.append("mesh of %r lacks %s" % (n.get("name"), need))
            pa = accessors[attrs["POSITION"]]
            lo = [min(a, b + c) for a, b, c in zip(lo, pa["min"], w)]
            hi = [max(a, b + c) for a, b, c in zip(hi, pa["max"], w)]
            cnt = accessors[prim["indices"]]["count"] if "indices" in prim else pa["count"]
            nt += cnt // 3
        per_node[n.get("name")] = nt
        tris += nt

    def tree(i, depth, out):
        n = nodes[i]
        kind = "mesh %d tris" % per_node[n.get("name")] if "mesh" in n else "node"
        t = n.get("translation", [0, 0, 0])
        out.append("%s%s  (%s) at %.3f %.3f %.3f" % ("  " * depth, n.get("name"), kind, *t))
        for c in n.get("children", []):
            tree(c, depth + 1, out)

    lines = []
    for r in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        tree(r, 1, lines)
    mats = []
    for m in doc.get("materials", []):
        tag = m.get("name", "?")
        if "KHR_materials_unlit" in m.get("extensions", {}):
            tag += " (unlit)"
        if m.get("alphaMode") == "BLEND":
            tag += " (blend)"
        mats.append(tag)
    size = [h - l for l, h in zip(lo, hi)]
    return dict(tris=tris, size=size, lo=lo, hi=hi, tree=lines, materials=mats,
                problems=problems, names=[n.get("name") for n in nodes],
                roots=[nodes[r].get("name") for r in doc["scenes"][0]["nodes"]])


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    table = "--table" in sys.argv
    quiet = "--quiet" in sys.argv
    bad = False
    for path in args:
        d = info(path)
        if d["problems"]:
            bad = True
        if quiet:
            for p in d["problems"]:
                print("%s: %s" % (path, p))
            continue
        if table:
            res = path.split("assets/", 1)[-1].rsplit(".", 1)[0]
            print("| %s | %d | %.2f × %.2f × %.2f | %s |" % (
                res, d["tris"], d["size"][0], d["size"][1], d["size"][2], ", ".join(d["names"])))
            continue
        print("%s: %d tris, size x %.2f y %.2f z %.2f (y %.2f..%.2f, z %.2f..%.2f)" % (
            path, d["tris"], *d["size"], d["lo"][1], d["hi"][1], d["lo"][2], d["hi"][2]))
        print("  materials: " + ", ".join(d["materials"]))
        print("\n".join(d["tree"]))
        for p in d["problems"]:
            print("  PROBLEM: " + p)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
