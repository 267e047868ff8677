#!/usr/bin/python3
"""Takes the screenshots of the menu under Xvfb: the menu, the shop opened from
the gold button and the popup of a watched video's reward, in English, Korean,
Thai and Hindi (docs/screenshots/menu_<code>.png, shop_<code>.png,
reward_<code>.png, 450 x 800), and the menu in fullscreen on a 1280 x 1024
screen (menu_fullscreen_en.png).

Run: /usr/bin/python3 tools/screens/shoot_menu_screens.py [--binary build/release/vondrel]
     [--languages en,ko,th,hi] [--out docs/screenshots]

Each shot is a windowed run of the game with a script that presses the
controls by name and --screenshot; a temporary data folder holds a prepared
profile, the language and fast advert settings.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shoot_ride_screens import ROOT, capture, default_binary, make_data  # noqa: E402

LANGUAGES = {"en": 0, "ko": 1, "ja": 2, "th": 13, "hi": 15}
ADS = {"fillRate": 1, "latencySeconds": 0, "rewardedSeconds": 1, "closeWhenDone": True}

SHOTS = {
    "menu": dict(script=[], frame=40),
    "shop": dict(script=[{"frame": 30, "press": "MainTopUIController.goldButton"}], frame=70),
    "reward": dict(script=[{"frame": 30, "press": "MainTopUIController.rewardButton"}],
                   frame=170),
}


def player(p):
    p["gold"] = 12500
    p["cash"] = 85
    p["star"] = 14


def shoot(args, work, name, code, fullscreen=False):
    shot = SHOTS[name]
    data = os.path.join(work, "data-%s-%s-%d" % (name, code, fullscreen))
    make_data(data, args.profile_tool, player, {"LocalizationIndex": LANGUAGES[code]}, ADS)
    script = os.path.join(work, "%s-%s.json" % (name, code))
    with open(script, "w", encoding="utf-8") as f:
        json.dump(shot["script"], f)
    suffix = "fullscreen_" + code if fullscreen else code
    png = os.path.join(args.out, "%s_%s.png" % (name, suffix))
    game = [args.binary, "--scene", "Scenes/MenuScene", "--seed", "7", "--data-dir", data,
            "--script", script, "--screenshot", png, "--at-frame", str(shot["frame"])]
    if fullscreen:
        # a bare X server does not resize a window for fullscreen: a window manager does
        game = ["sh", "-c", 'openbox & sleep 1; exec "$@"', "sh"] + game + ["--fullscreen"]
    capture(game, png)
    print("wrote", os.path.relpath(png, ROOT))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--languages", default="en,ko,th,hi")
    parser.add_argument("--only", default=",".join(SHOTS))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    args.profile_tool = os.path.join(os.path.dirname(args.binary), "vondrel-profile")
    work = tempfile.mkdtemp(prefix="vondrel-menu-shots-")
    try:
        for code in args.languages.split(","):
            for name in args.only.split(","):
                shoot(args, work, name, code)
        shoot(args, work, "menu", "en", fullscreen=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
