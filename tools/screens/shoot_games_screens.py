#!/usr/bin/python3
"""Takes the screenshots of the games service's own screens under Xvfb: the
sign-in prompt that the achievements button opens for a player who is signed
out (docs/screenshots/signin.png) and the achievements list of a signed-in
player who owns four bikes (achievements.png), 450 x 800, in English.

Run: /usr/bin/python3 tools/screens/shoot_games_screens.py [--binary build/release/vondrel]
     [--out docs/screenshots]

Each shot is a windowed run of the menu scene with a script that presses the
achievements button; a temporary data folder holds the profile and
gamesvc.json, and the cloud folder starts empty.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shoot_ride_screens import ROOT, capture, default_binary, make_data  # noqa: E402

PRESS = [{"frame": 30, "press": "MainTopUIController.archievementButton"}]
SHOTS = {
    "signin": dict(games={"signIn": "prompt"}, owned=[0], frame=60),
    "achievements": dict(games={"signedIn": True, "playerName": "Mina"},
                         owned=[0, 1, 2, 3, 6], frame=60),
}


def shoot(args, work, name):
    shot = SHOTS[name]
    data = os.path.join(work, "data-" + name)

    def edit(p):
        p["bikeUnlock"] = [i in shot["owned"] for i in range(7)]
        p["gold"] = 12500
        p["star"] = 14

    make_data(data, args.profile_tool, edit, {"LocalizationIndex": 0})
    with open(os.path.join(data, "gamesvc.json"), "w", encoding="utf-8") as f:
        json.dump(shot["games"], f)
    script = os.path.join(work, name + ".json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump(PRESS, f)
    png = os.path.join(args.out, name + ".png")
    capture([args.binary, "--scene", "Scenes/MenuScene", "--seed", "7", "--data-dir", data,
             "--cloud-dir", os.path.join(work, "cloud-" + name), "--script", script,
             "--screenshot", png, "--at-frame", str(shot["frame"])], png)
    print("wrote", os.path.relpath(png, ROOT))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    args.profile_tool = os.path.join(os.path.dirname(args.binary), "vondrel-profile")
    work = tempfile.mkdtemp(prefix="vondrel-games-shots-")
    try:
        for name in SHOTS:
            shoot(args, work, name)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
