#!/usr/bin/python3
"""Takes the screenshots of the garage under Xvfb at 450 x 800: the garage with
a bike that has some upgrades and a hint toward a bike the stars can unlock
(docs/screenshots/garage.png), and the upgrade detail panel of its engine
(docs/screenshots/upgrade_detail.png).

Run: /usr/bin/python3 tools/screens/shoot_garage_screens.py [--binary build/release/vondrel]
     [--out docs/screenshots]
"""

import argparse
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shoot_ride_screens import ROOT, capture, make_data  # noqa: E402

SHOTS = {
    "garage": dict(script=[], frame=60),
    "upgrade_detail": dict(script=[{"frame": 30,
                                    "press": "MainBottomUIController.engineDetailButton"}],
                           frame=70),
}


def player(p):
    p["gold"] = 5000
    p["cash"] = 40
    p["star"] = 21  # one more than the second bike needs: the hint marker shows
    p["bikeEngineLevel"][0] = 2
    p["bikeHandlingLevel"][0] = 1
    p["bikeBoostLevel"][0] = 5


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "vondrel"))
    parser.add_argument("--profile-tool",
                        default=os.path.join(ROOT, "build", "release", "vondrel-profile"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, shot in SHOTS.items():
            data = os.path.join(work, "data-" + name)
            make_data(data, args.profile_tool, player, {"LocalizationIndex": 0})
            script = os.path.join(work, name + ".json")
            with open(script, "w", encoding="utf-8") as f:
                json.dump(shot["script"], f)
            png = os.path.join(args.out, name + ".png")
            capture([args.binary, "--scene", "Scenes/MenuScene", "--seed", "7", "--data-dir",
                     data, "--script", script, "--screenshot", png, "--at-frame",
                     str(shot["frame"])], png)
            print("wrote", os.path.relpath(png, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
