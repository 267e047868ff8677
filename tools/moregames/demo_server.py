#!/usr/bin/python3
"""A demo content server for the more-games page and the consent page.

Run:  /usr/bin/python3 tools/moregames/demo_server.py [--port 8765] [--host 127.0.0.1]
Then start the game with --content-server http://127.0.0.1:8765 (and
--consent-server http://127.0.0.1:8765), or put both in servers.json in the
data folder (README.md, "Servers").

It serves
  /new_morelist/arcade/morelist.json   the list: five made-up games and this game's own entry
  /pictures/<name>.png                 the pictures in tools/moregames/content/
  /GdprServer/aosdesc.html             the data-protection description page
Picture addresses in the list are absolute and built from the Host the game
asked for, so the list works on any port. Standard library only.
"""

import argparse
import json
import os
import re
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "content")
LIST_PATH = "/new_morelist/arcade/morelist.json"
DESCRIPTION_PATH = "/GdprServer/aosdesc.html"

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


class Handler(BaseHTTPRequestHandler):
    server_version = "VondrelDemo/1"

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
    args = parser.parse_args()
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
