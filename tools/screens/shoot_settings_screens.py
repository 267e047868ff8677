#!/usr/bin/python3
"""Takes the screenshots of the settings under Xvfb at 450 x 800: the settings
panel (settings.png, with music muted), the language panel after choosing Thai
(language_panel.png) and the support popup with its user id (support.png), in
docs/screenshots/.

Run: /usr/bin/python3 tools/screens/shoot_settings_screens.py [--binary build/release/vondrel]
     [--out docs/screenshots]

Each shot is a windowed run of the game with a script that presses the
controls by name and --screenshot, on a temporary data folder with a prepared
profile; --country de shows the data-protection button.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shoot_ride_screens import ROOT, capture, default_binary, make_data  # noqa: E402

OPEN = {"frame": 30, "press": "MainTopUIController.settingButton"}
SHOTS = {
    "settings": ([OPEN, {"frame": 60, "press": "SettingUIController.bgmMuteButton"}], 100),
    "language_panel": ([OPEN, {"frame": 60, "press": "SettingUIController.languageButton"},
                        {"frame": 90, "press": "LanguageSelectUIController.languageButtons[13]"}],
                       130),
    "support": ([OPEN, {"frame": 60, "press": "SettingUIController.supportButton"}], 100),
}


def player(p):
    p["gold"] = 12500
    p["cash"] = 85
    p["star"] = 14


def shoot(args, work, name):
    script_events, frame = SHOTS[name]
    data = os.path.join(work, "data-" + name)
    make_data(data, args.profile_tool, player, {"LocalizationIndex": 0})
    script = os.path.join(work, name + ".json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump(script_events, f)
    png = os.path.join(args.out, name + ".png")
    capture([args.binary, "--scene", "Scenes/MenuScene", "--seed", "7", "--country", "de",
             "--data-dir", data, "--script", script, "--screenshot", png, "--at-frame",
             str(frame)], png)
    print("wrote", os.path.relpath(png, ROOT))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--only", default=",".join(SHOTS))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    args.profile_tool = os.path.join(os.path.dirname(args.binary), "vondrel-profile")
    work = tempfile.mkdtemp(prefix="vondrel-settings-shots-")
    try:
        for name in args.only.split(","):
            shoot(args, work, name)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
