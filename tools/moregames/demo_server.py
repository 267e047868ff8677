#!/usr/bin/python3
"""A demo server for the more-games page, the consent page, the help centre and
the support team's reward door.

Run:  /usr/bin/python3 tools/moregames/demo_server.py [--port 8765] [--host 127.0.0.1]
          [--reward-cash 300] [--reward-answer TEXT]...
Then start the game with --content-server, --consent-server and --reward-server
http://127.0.0.1:8765, or put them in servers.json in the data folder (README.md,
"Servers"). --port 0 takes a free port; the first line printed names it.

It serves
  /new_morelist/arcade/morelist.json   the list: five made-up games and this game's own entry
  /pictures/<name>.png                 the pictures in tools/moregames/content/
  /GdprServer/aosdesc.html             the data-protection description page
  /help/ko, /help/en-us                the help centre's two pages
  POST /TolvaneGameData/GameReward.aspx  the reward door: form fields idx and gameid; answers
                                       --reward-cash the first time an idx asks, "0" after.
                                       To test bad answers, each --reward-answer is given
                                       once, in order, before that: its text, or "HTTP 500"
                                       for a bare status.
Picture addresses in the list are absolute and built from the Host the game
asked for, so the list works on any port. Standard library only.
"""

import argparse
import json
import os
import re
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "content")
LIST_PATH = "/new_morelist/arcade/morelist.json"
DESCRIPTION_PATH = "/GdprServer/aosdesc.html"
REWARD_PATH = "/TolvaneGameData/GameReward.aspx"
HELP_PAGES = {"/help/ko": ("ko", "고객센터", "문의하실 때 설정의 고객지원에 보이는 사용자 ID를 알려 주세요."),
              "/help/en-us": ("en", "Help Center",
                              "Please quote the user ID shown under Settings, Support.")}

# package, app-store id, icon, Android allow / deny, iOS allow / deny
GAMES = [
    ("com.vondrel.pebblepilots", "1000000001", "pebble_pilots", "", "", "", ""),
    ("com.vondrel.lanterndrift", "1000000002", "lantern_drift", "", "cn", "", "cn"),
    ("com.vondrel.orcharddash", "1000000003", "orchard_dash", "", "", "", ""),
    ("com.vondrel.tinytugboat", "1000000004", "tiny_tugboat", "kr|jp", "", "kr|jp", ""),
    ("com.vondrel.glaciergolf", "1000000005", "glacier_golf", "", "", "", ""),
    # this game itself: the page never offers it
    ("com.vondrel.moto", "1000000000", "orchard_dash", "", "", "", ""),
]

DESCRIPTION = """<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Vondrel Moto - your data</title></head>
<body style="font-family: sans-serif; max-width: 40em; margin: 2em auto">
<h1>Your data in Vondrel Moto</h1>
<p>This is the demo description page. A real consent server explains here which
data the game and its advertising partners use, why, and how to withdraw consent
(Settings, Privacy, Withdraw Consent).</p>
</body></html>
"""


def morelist(base):
    def picture(name):
        return base + "/pictures/" + name  # the game appends ".png"

    return {
        "DENY_APPID": "com.vondrel.retired|com.vondrel.beta",
        "RATE": "100",
        "BG_IMG_URL_COL": picture("bg_more_games"),
        "GOTIT_IMG_URL": picture("got_it"),
        "ICONBACK_IMG_URL": picture("icon_frame"),
        "MORE_IMG_URL": picture("btn_more"),
        "START_IMG_URL": picture("btn_start"),
        "X_IMG_URL": picture("btn_x"),
        "PACKAGE": [{
            "AOS_ALLOW_CONTRY_CODE": aos_allow, "AOS_DENY_CONTRY_CODE": aos_deny,
            "IOS_ALLOW_CONTRY_CODE": ios_allow, "IOS_DENY_CONTRY_CODE": ios_deny,
            "AOS_PACKAGE": package, "iOS_APPID": app_id, "IMG_URL": picture(icon),
        } for package, app_id, icon, aos_allow, aos_deny, ios_allow, ios_deny in GAMES],
    }


def help_page(language, title, text):
    return ("<!doctype html>\n<html lang=\"%s\"><head><meta charset=\"utf-8\"><title>%s</title>"
            "</head>\n<body style=\"font-family: sans-serif; max-width: 40em; margin: 2em auto\">"
            "<h1>%s</h1><p>%s</p></body></html>\n" % (language, title, title, text))


class RewardDoor:
    """Grants cash once per user id; what it answers can be forced for tests."""

    def __init__(self, cash, answers=()):
        self.cash = cash
        self.answers = list(answers)
        self.paid = set()
        self.lock = threading.Lock()

    def ask(self, idx):
        """(status, body) for one request of idx."""
        with self.lock:
            if self.answers:
                answer = self.answers.pop(0)
                status = re.fullmatch(r"HTTP (\d{3})", answer)
                if status:
                    return int(status.group(1)), b"server error\n"
                return 200, answer.encode()
            if not idx or idx in self.paid:
                return 200, b"0"
            self.paid.add(idx)
        return 200, str(self.cash).encode()


class Handler(BaseHTTPRequestHandler):
    server_version = "VondrelDemo/1"
    door = RewardDoor(300)

    def do_POST(self):
        if self.path.split("?", 1)[0] != REWARD_PATH:
            self.send(404, "text/plain", b"not found\n")
            return
        length = min(int(self.headers.get("Content-Length") or 0), 4096)
        form = parse_qs(self.rfile.read(length).decode("utf-8", "replace"))
        idx = (form.get("idx") or [""])[0]
        status, body = self.door.ask(idx)
        print("reward door: idx=%s gameid=%s -> %d %s" % (
            idx, (form.get("gameid") or [""])[0], status, body.decode("utf-8", "replace")),
            flush=True)
        self.send(status, "text/plain; charset=utf-8", body)

    def send(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == LIST_PATH:
            host = self.headers.get("Host") or "%s:%d" % self.server.server_address[:2]
            if not re.fullmatch(r"[A-Za-z0-9.\-\[\]:]+", host):
                host = "%s:%d" % self.server.server_address[:2]
            body = json.dumps(morelist("http://" + host), indent=1).encode()
            self.send(200, "application/json", body)
            return
        if path == DESCRIPTION_PATH:
            self.send(200, "text/html; charset=utf-8", DESCRIPTION.encode())
            return
        if path in HELP_PAGES:
            self.send(200, "text/html; charset=utf-8", help_page(*HELP_PAGES[path]).encode())
            return
        match = re.fullmatch(r"/pictures/([a-z0-9_]+)\.png", path)
        if match:
            file = os.path.join(CONTENT, match.group(1) + ".png")
            if os.path.isfile(file):
                with open(file, "rb") as f:
                    self.send(200, "image/png", f.read())
                return
        self.send(404, "text/plain", b"not found\n")

    do_HEAD = do_GET


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--reward-cash", type=int, default=300,
                        help="cash the reward door grants each user id once")
    parser.add_argument("--reward-answer", action="append", default=[],
                        help="the reward door's next answer (repeatable; \"HTTP 500\": a status)")
    args = parser.parse_args()
    Handler.door = RewardDoor(args.reward_cash, args.reward_answer)
    server = ThreadingHTTPServer((args.host, args.port), Handler)
    print("demo content server on http://%s:%d (list at %s); Ctrl-C stops it"
          % (args.host, server.server_address[1], LIST_PATH), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
