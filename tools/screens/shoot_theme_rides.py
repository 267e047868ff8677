#!/usr/bin/python3
"""Pictures of one stage of each theme mid-ride, the balance bot steering:
docs/screenshots/ride_<Theme>.png; the first frame of a WheatField and a Snow
ride (ride_first_<Theme>.png) and a boost (boost.png).

    cmake --build --preset release --target vondrel-balance
    /usr/bin/python3 tools/screens/shoot_theme_rides.py

Each ride runs in a window under xvfb-run; the frame is picked so that
something of the theme is on the road ahead.
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
BIN = ROOT / "build" / "release" / "vondrel-balance"
OUT = ROOT / "docs" / "screenshots"
SHOTS = [("ride_WheatField", "Easy/WheatField/10", 640), ("ride_Jungle", "Normal/Jungle/8", 900),
         ("ride_Railroad", "Normal/Railroad/10", 900), ("ride_Lava", "Easy/Lava/12", 900),
         ("ride_Snow", "Hard/Snow/5", 900),
         # the first frames of a ride: road under the camera to the bottom of the window
         ("ride_first_WheatField", "Easy/WheatField/0", 2), ("ride_first_Snow", "Easy/Snow/0", 2),
         # 30 frames into the boost of the stage's first charger: streaks, the gauge draining
         ("boost", "Easy/WheatField/10", 275)]


def main():
    if not BIN.exists():
        sys.exit(f"{BIN} is missing; build it with cmake --build --preset release --target vondrel-balance")
    OUT.mkdir(parents=True, exist_ok=True)
    rides = []
    for theme, stage, frame in SHOTS:
        (OUT / f"{theme}.png").unlink(missing_ok=True)  # a picture left over is not this run's
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", str(BIN), "--stage", stage,
               "--screenshot", str(OUT / f"{theme}.png"), "--at-frame", str(frame)]
        rides.append((theme, subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)))
    failed = 0
    for theme, p in rides:
        _, err = p.communicate()
        # the run's own line about the picture is logged below the console's level: the file tells
        if p.returncode != 0 or not (OUT / f"{theme}.png").exists():
            print(f"{theme}: no picture\n{err[-1500:]}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
