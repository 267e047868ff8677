#!/usr/bin/python3
"""Writes the track segments and the 300 stage templates, and the stage plan
the balance bot rides.

    /usr/bin/python3 tools/stages/make_stages.py [--check]

Run from anywhere; paths are taken from the repository this file sits in.

  assets/Prefab/Segment/<Theme>/<Name>.json         the segments (segments.py)
  assets/Prefab/Stage/<Difficulty>/<Theme>/StageObject<i>.json   the stages (design.py)
  assets/Materials/Segment/*.mat                    the lava verge
  tools/stages/plan.json                            every stage with the bike a player
                                                    plausibly rides there

Every segment is checked first: a rider steering no faster than the slowest
bike can get from its start to its end without touching an obstacle, and
past its star. --check writes nothing and fails when a file on disk differs
from what would be written.
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import design  # noqa: E402
import seglib  # noqa: E402
from segments import all_segments  # noqa: E402

ROOT = HERE.parent.parent
ASSETS = ROOT / "assets"

MATERIALS = {
    "Materials/Segment/LavaVerge": {"shader": "Lit", "colors": {"_BaseColor": "#383134"}},
}


def dump(doc):
    return json.dumps(doc, indent=1, separators=(",", ": ")) + "\n"


def compact(doc):
    return json.dumps(doc, separators=(", ", ": ")) + "\n"


def check_segment(g):
    problems = []
    if not seglib.reachable(g):
        problems.append("no clean way through")
    if g.star and not seglib.reachable(g, must=g.star):
        problems.append(f"the star at {g.star} cannot be reached cleanly")
    for tpl, x, z in g.blocks:
        if not (0 <= z <= g.length):
            problems.append(f"{tpl} at z {z} outside the segment")
    for tpl, x, z in g.blocks:
        if tpl in seglib.BOARDS:
            continue
        w, d, ox, oz = seglib.FOOTPRINT[tpl]
        for x0, x1, z0, z1, kind in g.lanes:
            if kind == "clear" and x + ox + w / 2 > x0 and x + ox - w / 2 < x1 and \
                    z + oz + d / 2 > z0 and z + oz - d / 2 < z1:
                problems.append(f"{tpl} at ({x}, {z}) stands in the way of a moving hazard")
    for x, z in g.coins:
        # a rider taking a coin touches nothing solid (moving hazards aside)
        for tpl, bx, bz in g.blocks:
            if tpl in seglib.BOARDS:
                continue
            w, d, ox, oz = seglib.FOOTPRINT[tpl]
            if abs(x - bx - ox) < w / 2 + 0.4 and abs(z - bz - oz) < d / 2 + 1.0:
                problems.append(f"the coin at ({x:.2f}, {z:.2f}) leads into the {tpl} at ({bx}, {bz})")
    for x, z in g.coins + ([g.star] if g.star else []) + ([g.boost] if g.boost else []):
        if abs(x) > seglib.ROAD_X + 1e-6 or not (0 <= z <= g.length):
            problems.append(f"pickup at ({x}, {z}) off the road")
    return problems


def stage_text(st):
    """A stage template, one segment a line."""
    doc = stage_document(st)
    comp = doc["components"][0]
    fields = [f'    "{k}": {json.dumps(v)}' for k, v in comp.items() if k != "gamePropObj"]
    segs = ",\n".join(f'      "{p}"' for p in comp["gamePropObj"])
    fields.insert(4, '    "gamePropObj": [\n' + segs + "\n    ]")
    return ('{\n  "name": "' + doc["name"] + '",\n  "components": [{\n' + ",\n".join(fields) +
            "\n  }]\n}\n")


def stage_document(st):
    return {
        "name": f"StageObject{st['stage']}",
        "components": [{
            "class": "StageObjectController",
            "gameTime": st["gameTime"],
            "stageLength": st["stageLength"],
            "frontMargin": st["frontMargin"],
            "gamePropObj": st["segments"],
            "starIndex": st["starIndex"],
            "boostIndex": st["boostIndex"],
        }],
    }


def outputs():
    segments = all_segments()
    bad = False
    for theme, segs in segments.items():
        for g in segs:
            for p in check_segment(g):
                print(f"{g.path}: {p}", file=sys.stderr)
                bad = True
    if bad:
        sys.exit(1)
    files = {}
    for theme, segs in segments.items():
        for g in segs:
            files[ASSETS / (g.path + ".json")] = dump(g.document())
    for path, doc in MATERIALS.items():
        files[ASSETS / (path + ".mat")] = compact(doc)
    cat = design.Catalogue(ASSETS / "BikeData" / "BikeDataXml.xml")
    stages = design.design_stages(segments, cat)
    for st in stages:
        text = stage_text(st)
        assert json.loads(text) == stage_document(st)
        files[ASSETS / (st["path"] + ".json")] = text
    plan = {"comment": "written by tools/stages/make_stages.py; see tools/stages/design.py",
            "segments": {g.path: {"length": g.length, "level": g.level, "coins": len(g.coins),
                                  "note": g.note}
                         for segs in segments.values() for g in segs},
            "stages": stages}
    files[HERE / "plan.json"] = json.dumps(plan, indent=1) + "\n"
    return files


def main(argv):
    check = "--check" in argv
    files = outputs()
    stale = []
    for path, text in sorted(files.items()):
        old = path.read_text() if path.exists() else None
        if old != text:
            stale.append(path)
            if not check:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
    # nothing else may sit among the generated stages and segments
    for folder in (ASSETS / "Prefab" / "Stage", ASSETS / "Prefab" / "Segment"):
        for f in folder.rglob("*.json") if folder.exists() else []:
            if f not in files:
                stale.append(f)
                if not check:
                    f.unlink()
    if check:
        for p in stale:
            print(f"out of date: {p.relative_to(ROOT)}", file=sys.stderr)
        return 1 if stale else 0
    print(f"{len(files)} files, {len(stale)} written or removed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
