#!/usr/bin/env bash
# Regenerates every sound of the game into assets/Sounds/ and checks the result.
# Needs the packages of scripts/install-tools. Usage: tools/audio/build.sh [ASSETS_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="${1:-$here/../../assets}"
/usr/bin/python3 "$here/make_sfx.py" "$assets"
/usr/bin/python3 "$here/make_music.py" "$assets"
/usr/bin/python3 "$here/check_audio.py" "$assets"
