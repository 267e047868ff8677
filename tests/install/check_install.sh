#!/usr/bin/env bash
# Installs the game from a build folder into a temporary DESTDIR as a package
# would (prefix /usr), checks the menu entry and the AppStream file with the
# desktop's own validators, starts the installed binary headless from another
# folder until it shows the menu, then uninstalls it and checks nothing is left.
# usage: check_install.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
prefix=/usr
app=com.vondrel.moto

fail() { echo "check_install: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build_dir" --prefix "$prefix" > "$work/install.log"
installed=$root$prefix
for f in bin/vondrel share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app.svg share/vondrel/assets/Scenes/MenuScene.json; do
  [ -e "$installed/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$installed/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "no ${size}px icon"
done
[ -x "$installed/bin/vondrel" ] || fail "bin/vondrel is not executable"

desktop-file-validate "$installed/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$installed/share/metainfo/$app.metainfo.xml"

# from a folder with nothing of the game in it; the assets are the installed ones
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$installed/bin/vondrel" --headless --frames 200 --data-dir "$work/data" --trace "$work/trace.jsonl" \
  2> "$work/stderr.log" || { cat "$work/stderr.log" >&2; fail "the installed game did not run"; }
grep -q '"type":"scene","name":"Scenes/MenuScene"' "$work/trace.jsonl" ||
  fail "the installed game did not reach the menu: $(grep '"scene"' "$work/trace.jsonl")"
grep -q "assets: $installed/share/vondrel/assets" "$work/data/vondrel.log" ||
  fail "the installed game did not use the installed assets: $(head -3 "$work/data/vondrel.log")"

make -s -C "$source_dir" uninstall BUILD_DIR="$build_dir" DESTDIR="$root" PREFIX="$prefix"
left=$(find "$root" -type f)
[ -z "$left" ] || fail "uninstall left files behind: $left"
echo "check_install: installed, validated, ran from $work/elsewhere, uninstalled"
