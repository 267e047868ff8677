#!/usr/bin/python3
"""Takes the screenshots of the ride's offers and result screen under Xvfb:
docs/screenshots/revive.png, cash_lack.png, shield.png, result.png and ad.png (450 x 800).

Run: /usr/bin/python3 tools/screens/shoot_ride_screens.py [--binary build/release/vondrel]
     [--only revive,shield,result,ad] [--out docs/screenshots] [--language de]

Each shot is a windowed run of the game under xvfb-run with a scripted input
and --screenshot: a temporary assets folder links the game's assets and adds
short test stages (tests/data/screens/), and a temporary data folder holds a
prepared profile (written with vondrel-profile) and the advert settings. The
frame of each shot is counted from the run's start; windowed runs cap at 60
frames a second, so the frames below are about 1/60 s each.
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "tests", "data", "screens")


def make_assets(root):
    real = os.path.join(ROOT, "assets")
    os.makedirs(os.path.join(root, "Prefab"))
    for name in os.listdir(real):
        if name != "Prefab":
            os.symlink(os.path.join(real, name), os.path.join(root, name))
    for name in os.listdir(os.path.join(real, "Prefab")):
        if name not in ("Stage", "Segment"):
            os.symlink(os.path.join(real, "Prefab", name), os.path.join(root, "Prefab", name))
    stages = {
        # the crash stage: 3 s on the clock
        "Easy/WheatField/StageObject3": "stage.json",
        # a clean run over the star to the finish, and a long one for the shield
        "Easy/WheatField/StageObject5": "stage_clean.json",
        "Normal/WheatField/StageObject0": "stage_long.json",
    }
    for path, source in stages.items():
        target = os.path.join(root, "Prefab", "Stage", path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy(os.path.join(DATA, source), target)
    segments = os.path.join(root, "Prefab", "Segment", "ScriptedRide")
    os.makedirs(segments)
    shutil.copy(os.path.join(DATA, "segment.json"), os.path.join(segments, "Crate.json"))
    shutil.copy(os.path.join(DATA, "segment_clean.json"), os.path.join(segments, "Clean.json"))


def make_data(folder, profile_tool, edit, prefs=None, ads=None):
    os.makedirs(folder)
    new = subprocess.run([profile_tool, "new"], capture_output=True, text=True, check=True)
    decoded = subprocess.run([profile_tool, "decode"], input=new.stdout, capture_output=True,
                             text=True, check=True)
    profile = json.loads(decoded.stdout)
    edit(profile)
    stored = subprocess.run([profile_tool, "encode"], input=json.dumps(profile),
                            capture_output=True, text=True, check=True).stdout.strip()
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
    db.execute("INSERT INTO prefs VALUES ('GameData', 'string', ?)", (stored,))
    for key, value in (prefs or {}).items():
        db.execute("INSERT INTO prefs VALUES (?, 'int', ?)", (key, value))
    db.commit()
    db.close()
    if ads is not None:
        with open(os.path.join(folder, "ads.json"), "w", encoding="utf-8") as f:
            json.dump(ads, f)


def select(theme, difficulty, stage, cash=0, stars=None):
    def edit(p):
        p["cash"] = cash
        p["selectedTheme"] = theme
        p["selectedDifficultyIndex"] = difficulty
        p["selectedStageIndex"] = stage
        info = p["stageUnlockInfo"][theme][difficulty]
        info["isPlayAvailable"] = True
        info["stageUnlock"][stage] = 0
        if stars is not None:
            info["stageStar"][stage] = stars
    return edit


def press(frame, x, y):
    return [{"frame": frame, "pointer": "down", "x": x, "y": y},
            {"frame": frame + 2, "pointer": "up", "x": x, "y": y}]


# canvas points of the controls (750 x 1334, origin bottom-left)
PAUSE_RESTART = (375, 612)
SHIELD_WATCH = (245, 457)
REVIVE_BUTTON = (215, 397)
FAST_ADS = {"fillRate": 1, "latencySeconds": 0.2, "rewardedSeconds": 5,
            "interstitialSeconds": 3, "closeWhenDone": False}

SHOTS = {
    # the clock runs out at 3 s; the cursor has arrived 2.1 s later
    "revive": dict(profile=select(0, 0, 3, cash=150, stars=[True, False, True]),
                   script=[], frame=345),
    # from the start of the game: the intro, the menu, play, and the loading screen
    "loading": dict(profile=select(0, 0, 0), script=press(300, 375, 260), frame=318,
                    game_stages=True, scene="Scenes/CiScene"),
    # a new player's first ride opens the tutorial
    "tutorial": dict(profile=select(0, 0, 0), script=[], frame=90, game_stages=True),
    # the revive pressed without the cash for it: the shop question over the offer
    "cash_lack": dict(profile=select(0, 0, 3, cash=0, stars=[True, False, True]),
                      script=press(350, *REVIVE_BUTTON), frame=385),
    # a restart from the pause screen repeats the stage: the offer opens 0.1 s in
    "shield": dict(profile=select(0, 1, 0), ads=FAST_ADS,
                   script=[{"frame": 40, "key": "Escape", "action": "down"},
                           {"frame": 42, "key": "Escape", "action": "up"}]
                   + press(130, *PAUSE_RESTART), frame=175),
    # a clean first clear with the star: two of three missions have paid out (the
    # frame is found from the trace, see shoot_result)
    "result": dict(profile=select(0, 0, 5), script=[], frame=None),
    # the shield's video playing over the frozen ride
    "ad": dict(profile=select(0, 1, 0), ads=FAST_ADS,
               script=[{"frame": 40, "key": "Escape", "action": "down"},
                       {"frame": 42, "key": "Escape", "action": "up"}]
               + press(130, *PAUSE_RESTART) + press(200, *SHIELD_WATCH), frame=330),
}


# the game's languages in the order of their stored index
LANGUAGES = ["en", "ko", "ja", "zh-Hans", "zh-Hant", "de", "it", "es", "fr", "id", "pt", "vi",
             "tr", "th", "ru", "hi"]


def shot_name(args, name):
    """revive.png in the player's own language, revive_de.png with --language de."""
    return name if args.language is None else name + "_" + args.language


def default_binary():
    """The release game if it is built, else the sanitised one."""
    release = os.path.join(ROOT, "build", "release", "vondrel")
    return release if os.path.exists(release) else os.path.join(ROOT, "build", "asan", "vondrel")


def capture(game, png, env_extra=None):
    """Runs game (a command line that writes png) under a virtual X server; stops the
    script with the game's output when the run fails or writes no picture."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", **(env_extra or {}))
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + game, env=env,
                         capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(png):
        sys.stderr.write(run.stdout + run.stderr)
        raise SystemExit(1)


def run_shot(args, work, assets, name, frame):
    """One windowed run that writes the shot at frame; the trace's events."""
    shot = SHOTS[name]
    data = os.path.join(work, "data-" + name + "-" + str(frame))
    prefs = dict(shot.get("prefs") or {})
    if args.language is not None:
        prefs["LocalizationIndex"] = LANGUAGES.index(args.language)
    make_data(data, args.profile_tool, shot["profile"], prefs, shot.get("ads"))
    script = os.path.join(work, name + ".json")
    with open(script, "w", encoding="utf-8") as f:
        json.dump(shot["script"], f)
    png = os.path.join(args.out, shot_name(args, name) + ".png")
    trace = os.path.join(work, name + ".jsonl")
    # the short test stages unless the shot rides the game's own
    env = {} if shot.get("game_stages") else {"VONDREL_ASSETS": assets}
    capture([args.binary, "--scene", shot.get("scene", "Scenes/InGameScene"), "--seed", "7",
             "--data-dir", data, "--script", script, "--trace", trace, "--screenshot", png,
             "--at-frame", str(frame)], png, env)
    with open(trace, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def shoot_result(args, work, assets):
    """Windowed runs count wall-clock time, so the ride to the finish takes a varying
    number of frames: aim between the second and the third coin of the count-up, read
    the trace, and aim again until the shot falls there."""
    frame = args.result_frame
    for _ in range(10):
        events = run_shot(args, work, assets, "result", frame)
        coins = [e["frame"] for e in events
                 if e.get("type") == "sound" and e.get("path") == "Sounds/UI/result_coin"]
        print("result shot at frame", frame, "coins at", coins)
        if len(coins) >= 2 and coins[1] < frame and (len(coins) < 3 or frame < coins[2]):
            return
        if len(coins) >= 2:
            frame = (coins[1] + coins[2]) // 2 if len(coins) >= 3 else coins[1] + 15
        elif coins:
            frame = coins[0] + 50  # about 1.5 s later at the 30 frames a second seen here
        else:
            frame += 60
    raise SystemExit("the result shot never fell between the second and third coin")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=default_binary())
    parser.add_argument("--only", default=",".join(SHOTS))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    parser.add_argument("--result-frame", type=int, default=300)
    parser.add_argument("--language", choices=LANGUAGES, default=None,
                        help="the language the game shows (default: the machine's)")
    args = parser.parse_args()
    args.profile_tool = os.path.join(os.path.dirname(args.binary), "vondrel-profile")
    work = tempfile.mkdtemp(prefix="vondrel-shots-")
    try:
        assets = os.path.join(work, "assets")
        make_assets(assets)
        for name in args.only.split(","):
            if name == "result":
                shoot_result(args, work, assets)
            else:
                run_shot(args, work, assets, name, SHOTS[name]["frame"])
            print("wrote", os.path.relpath(os.path.join(args.out, shot_name(args, name) + ".png"),
                                           ROOT))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
