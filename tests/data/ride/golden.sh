#!/bin/sh
# The ride scenario's trace, seeded and scripted, must hash to trace.sha256: any
# change to what a ride does (a frame's order, a rule, a number) shows here.
#
#   tests/data/ride/golden.sh GAME PROFILE_TOOL WORK            check (CTest runs this)
#   tests/data/ride/golden.sh GAME PROFILE_TOOL WORK --refresh  write the new hash
#
# WORK is a scratch folder (emptied). Its path is taken out of the trace before
# hashing, so the hash is the same wherever the repository is.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=$1
tool=$2
work=$3
mode=${4:-check}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
"$here/make_assets.sh" "$work/assets"
"$here/make_data.sh" "$work/data" "$tool"
VONDREL_ASSETS="$work/assets" "$game" --headless --scene Scenes/InGameScene --seed 7 \
    --frames 1300 --script "$here/scenario.json" --trace "$work/trace.jsonl" \
    --watch InGameManager.remainGameTime,InGameManager.currentProgress \
    --data-dir "$work/data" > "$work/out.txt" 2>&1 || {
    echo "ride trace: the game failed:"
    cat "$work/out.txt"
    exit 1
}
sed "s|$work|WORK|g" "$work/trace.jsonl" > "$work/trace.normalised.jsonl"
hash=$(sha256sum "$work/trace.normalised.jsonl" | cut -d' ' -f1)
if [ "$mode" = --refresh ]; then
    echo "$hash" > "$here/trace.sha256"
    echo "ride trace: wrote $hash to tests/data/ride/trace.sha256"
    exit 0
fi
expected=$(cat "$here/trace.sha256")
if [ "$hash" != "$expected" ]; then
    echo "ride trace: hash $hash, expected $expected"
    echo "the trace is $work/trace.normalised.jsonl; when the change is meant, refresh with"
    echo "  tests/data/ride/golden.sh $game $tool $work --refresh"
    exit 1
fi
echo "ride trace: $hash as expected"
