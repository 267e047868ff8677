#!/usr/bin/python3
"""Takes the screenshots of the consent panels and the more-games page under
Xvfb: docs/screenshots/consent_gdpr.png (a new player in Germany),
consent_terms.png (a new Korean player) and more_games.png (the page served by
the demo content server, tools/moregames/demo_server.py, with one game
installed), 450 x 800.

Run: /usr/bin/python3 tools/screens/shoot_consent_screens.py [--binary build/release/vondrel]
     [--only gdpr,terms,more] [--out docs/screenshots]

Each shot is a windowed run under xvfb-run with --screenshot on a fresh data
folder; windowed runs cap at 60 frames a second, so a frame is about 1/60 s.
The more-games shot starts the game twice on one data folder: the page opens by
itself only from the second launch on.
"""

import argparse
import os
import socket
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
XVFB = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(binary, data, args, env_extra, screenshot=None, frame=None, frames=None):
    env = dict(os.environ, VONDREL_NETWORK="online", LC_ALL="", LC_MESSAGES="")
    env.update(env_extra)
    cmd = XVFB + [binary, "--data-dir", data] + args
    if screenshot:
        cmd += ["--screenshot", screenshot, "--at-frame", str(frame)]
    if frames:
        cmd += ["--frames", str(frames)]
    subprocess.run(cmd, env=env, check=True, timeout=300)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "vondrel"))
    parser.add_argument("--only", default="gdpr,terms,more")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    args = parser.parse_args()
    only = set(args.only.split(","))
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        if "gdpr" in only:
            # the panel opens 2 s in and has popped by 2.5 s
            run(args.binary, os.path.join(tmp, "gdpr"), ["--country", "de"], {"LANG": "en_GB.UTF-8"},
                os.path.join(args.out, "consent_gdpr.png"), 170)
        if "terms" in only:
            run(args.binary, os.path.join(tmp, "terms"), [], {"LANG": "ko_KR.UTF-8"},
                os.path.join(args.out, "consent_terms.png"), 170)
        if "more" in only:
            port = free_port()
            server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "moregames",
                                                                    "demo_server.py"),
                                       "--port", str(port)], stdout=subprocess.DEVNULL)
            try:
                time.sleep(1.0)
                data = os.path.join(tmp, "more")
                flags = ["--country", "us", "--content-server", "http://127.0.0.1:%d" % port]
                # the first launch (consent, first menu visit) and the second, where it opens
                run(args.binary, data, flags, {"LANG": "en_US.UTF-8"}, frames=260)
                # one of the games is installed: its icon is dimmed and badged
                with open(os.path.join(data, "installed-apps.txt"), "w") as f:
                    f.write("com.vondrel.orcharddash\n")
                run(args.binary, data, flags, {"LANG": "en_US.UTF-8"},
                    os.path.join(args.out, "more_games.png"), 240)
            finally:
                server.terminate()
                server.wait()
    for name in ("consent_gdpr", "consent_terms", "more_games"):
        path = os.path.join(args.out, name + ".png")
        if os.path.exists(path):
            print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
