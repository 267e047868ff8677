#!/usr/bin/python3
"""Checks the committed stages and segments as the game will read them.

    /usr/bin/python3 tools/stages/check_stages.py [REPO]

- the generator's output is up to date (make_stages.py --check);
- every one of the 300 stage templates exists at its path, names the stage
  object component with sane fields, and only segments that exist;
- every segment has its "EndPoint" (at its length), "Star" and "BoostCharger"
  children, keeps its pickups on the road and uses track templates that exist;
- star and boost indices lie within the stage's segments, boosts once each;
- the stage length lies past the end of the last segment;
- the clock gets tighter: within a theme and difficulty the seconds allowed per
  unit of track fall from stage to stage, and each difficulty's allowance for a
  stage is below the one before it at the same theme and stage.
Prints every problem and exits 1 when there is one.
"""
import json
import pathlib
import subprocess
import sys

THEMES = ["WheatField", "Jungle", "Railroad", "Lava", "Snow"]
DIFFICULTIES = ["Easy", "Normal", "Hard"]
ROAD_X = 4.5
PICKUPS = ("Prefab/Track/Coin", "Prefab/Track/Star", "Prefab/Track/BoostCharger")


def load(path, problems):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as e:
        problems.append(f"{path}: {e}")
        return None


def check_segment(root, res, problems, cache):
    if res in cache:
        return cache[res]
    path = root / "assets" / (res + ".json")
    cache[res] = None
    if not path.exists():
        problems.append(f"segment {res} does not exist")
        return None
    doc = load(path, problems)
    if doc is None:
        return None
    kids = {c.get("name"): c for c in doc.get("children", [])}
    for name in ("EndPoint", "Star", "BoostCharger"):
        if name not in kids:
            problems.append(f"segment {res} has no child {name}")
    end = kids.get("EndPoint", {}).get("position", [0, 0, 0])[2]
    if end <= 0:
        problems.append(f"segment {res}: EndPoint at z {end}")
    for c in doc.get("children", []):
        tpl = c.get("template")
        if tpl and not (root / "assets" / (tpl + ".json")).exists():
            problems.append(f"segment {res}: child {c.get('name')} uses {tpl}, which does not exist")
        if tpl in PICKUPS:
            x, _, z = c["position"]
            if abs(x) > ROAD_X + 1e-6 or not 0 <= z <= end:
                problems.append(f"segment {res}: {c['name']} at ({x}, {z}) is off the road")
    cache[res] = end
    return end


def check(root):
    problems = []
    done = subprocess.run([sys.executable, str(root / "tools" / "stages" / "make_stages.py"), "--check"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        problems.append("the stages are not what tools/stages/make_stages.py writes:\n" + done.stderr.strip())
    cache = {}
    per_unit = {}
    for d in DIFFICULTIES:
        for t in THEMES:
            for s in range(20):
                res = f"Prefab/Stage/{d}/{t}/StageObject{s}"
                path = root / "assets" / (res + ".json")
                if not path.exists():
                    problems.append(f"{res} does not exist")
                    continue
                doc = load(path, problems)
                if doc is None:
                    continue
                comps = [c for c in doc.get("components", []) if c.get("class") == "StageObjectController"]
                if len(comps) != 1:
                    problems.append(f"{res}: needs one StageObjectController")
                    continue
                c = comps[0]
                segs = c.get("gamePropObj", [])
                if not segs:
                    problems.append(f"{res}: no segments")
                    continue
                if not segs[0].startswith(f"Prefab/Segment/{t}/") or \
                        any(not p.startswith(f"Prefab/Segment/{t}/") for p in segs):
                    problems.append(f"{res}: uses segments of another theme")
                ends = [check_segment(root, p, problems, cache) for p in segs]
                if any(e is None for e in ends):
                    continue
                if not 0 <= c.get("starIndex", -1) < len(segs):
                    problems.append(f"{res}: starIndex {c.get('starIndex')} outside 0..{len(segs) - 1}")
                boosts = c.get("boostIndex", [])
                if len(set(boosts)) != len(boosts) or any(not 0 <= b < len(segs) for b in boosts):
                    problems.append(f"{res}: boostIndex {boosts} repeats or leaves 0..{len(segs) - 1}")
                if c.get("gameTime", 0) <= 0 or c.get("frontMargin", 0) <= 0:
                    problems.append(f"{res}: gameTime {c.get('gameTime')}, frontMargin {c.get('frontMargin')}")
                end = c.get("frontMargin", 0) + sum(ends)
                if c.get("stageLength", 0) <= end:
                    problems.append(f"{res}: stageLength {c.get('stageLength')} is not past the last segment ({end})")
                per_unit[(d, t, s)] = c.get("gameTime", 0) / max(1.0, c.get("stageLength", 1))
    for d in DIFFICULTIES:
        for t in THEMES:
            for s in range(1, 20):
                a, b = per_unit.get((d, t, s - 1)), per_unit.get((d, t, s))
                if a is not None and b is not None and not b < a:
                    problems.append(f"{d}/{t}: stage {s} allows {b:.4f} s per unit, not less than "
                                    f"stage {s - 1} ({a:.4f})")
    for d0, d1 in zip(DIFFICULTIES, DIFFICULTIES[1:]):
        for t in THEMES:
            for s in range(20):
                a, b = per_unit.get((d0, t, s)), per_unit.get((d1, t, s))
                if a is not None and b is not None and not b < a:
                    problems.append(f"{d1}/{t}/{s} allows {b:.4f} s per unit, not less than {d0} ({a:.4f})")
    return problems


def main(argv):
    root = pathlib.Path(argv[0]).resolve() if argv else pathlib.Path(__file__).resolve().parent.parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
