#!/usr/bin/python3
"""Takes the screenshots of the stage select under Xvfb (450 x 800):
docs/screenshots/stage_select_WheatField.png (part of the first theme cleared),
stage_select_Lava.png (Lava at Normal, Hard still locked) and stage_unlock.png
(the popup after the last WheatField stage at Easy is cleared).

Run: /usr/bin/python3 tools/screens/shoot_stage_select.py [--binary build/release/vondrel]
     [--out docs/screenshots]

Each shot is a windowed run on the menu scene with a crafted profile: the play
button is pressed by name and the panel photographed once it has popped in.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shoot_ride_screens import ROOT, capture, default_binary, make_data  # noqa: E402

WHEAT, LAVA = 0, 3
EASY, NORMAL = 0, 1
CLEAR, OPEN = 2, 0
# the missions of the cleared stages: a mix of one, two and three stars
STARS = [[True, True, True], [True, False, True], [True, True, False], [True, False, False],
         [True, True, True], [True, False, True], [True, True, True], [True, False, False]]


def clear(profile, theme, difficulty, count):
    info = profile["stageUnlockInfo"][theme][difficulty]
    info["isPlayAvailable"] = True
    for i in range(count):
        info["stageUnlock"][i] = CLEAR
        info["stageStar"][i] = STARS[i % len(STARS)]


def wheat_field(p):
    clear(p, WHEAT, EASY, 6)
    p["selectedStageIndex"] = 5  # the set-up opens stage 7


def lava(p):
    for theme in range(5):
        clear(p, theme, EASY, 20)
    for theme in range(3):
        clear(p, theme, NORMAL, 20)
    clear(p, LAVA, NORMAL, 11)
    p["selectedTheme"], p["selectedDifficultyIndex"], p["selectedStageIndex"] = LAVA, NORMAL, 10


def unlock(p):
    clear(p, WHEAT, EASY, 20)
    p["selectedStageIndex"] = 19


SHOTS = [("stage_select_WheatField", wheat_field, 60), ("stage_select_Lava", lava, 60),
         ("stage_unlock", unlock, 75)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    profile_tool = os.path.join(os.path.dirname(args.binary), "vondrel-profile")
    work = tempfile.mkdtemp(prefix="vondrel-stage-shots-")
    try:
        script = os.path.join(work, "open.json")
        with open(script, "w", encoding="utf-8") as f:
            json.dump([{"frame": 30, "press": "MainMenuUIController.playButton"}], f)
        for name, edit, frame in SHOTS:
            data = os.path.join(work, name)
            # the review request already shown, so it does not cover the panel
            make_data(data, profile_tool, edit, {"LocalizationIndex": 0, "IsReview": 1})
            png = os.path.join(args.out, name + ".png")
            capture([args.binary, "--scene", "Scenes/MenuScene", "--seed", "7", "--data-dir",
                     data, "--script", script, "--screenshot", png, "--at-frame", str(frame)],
                    png)
            print("wrote", os.path.relpath(png, ROOT))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
