#!/bin/sh
# Makes a data folder whose stored profile is start_profile.json (stage 1 of
# WheatField Easy selected: the test stage), for running the ride by hand.
#
#   tests/data/ride/make_data.sh OUT PROFILE_TOOL
#
# OUT is emptied first; PROFILE_TOOL is the built vondrel-profile.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
stored=$("$2" encode < "$here/start_profile.json")
rm -rf "$out"
mkdir -p "$out"
/usr/bin/python3 - "$out/prefs.sqlite" "$stored" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
db.execute("INSERT INTO prefs VALUES ('GameData', 'string', ?)", (sys.argv[2],))
db.commit()
PY
