#!/bin/sh
# Builds an assets folder for the ride scenario: the game's own assets, linked
# entry by entry, with this folder's test stage in place of the stage catalogue.
#
#   tests/data/ride/make_assets.sh OUT [ASSETS]
#
# OUT is emptied first; ASSETS defaults to the repository's assets folder. Run
# the game on it with VONDREL_ASSETS=OUT.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$1
assets=$(cd "${2:-$here/../../../assets}" && pwd)
rm -rf "$out"
mkdir -p "$out/Prefab"
for entry in "$assets"/*; do
    name=$(basename "$entry")
    [ "$name" = Prefab ] || ln -s "$entry" "$out/$name"
done
for entry in "$assets"/Prefab/*; do
    name=$(basename "$entry")
    [ "$name" = Stage ] || ln -s "$entry" "$out/Prefab/$name"
done
for entry in "$here"/assets/Prefab/*; do
    ln -s "$entry" "$out/Prefab/$(basename "$entry")"
done
