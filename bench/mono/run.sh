#!/bin/sh
# Builds the BinaryFormatter timer with mcs into build/mono and runs it on a
# stored profile (default: the played profile of the fuzz corpus).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/build/mono"
profile=${1:-$root/tests/fuzz/profile/corpus/mono-played.bin}
mkdir -p "$out"
# the profile classes go into an assembly named exactly as the stream names it
mcs -nologo -warnaserror -target:library -out:"$out/Assembly-CSharp.dll" \
    "$root/tests/data/interop/Profile.cs"
mcs -nologo -warnaserror -r:"$out/Assembly-CSharp.dll" -out:"$out/ProfileCodecTimer.exe" \
    "$here/ProfileCodecTimer.cs"
cd "$out" && mono --optimize=all ProfileCodecTimer.exe "$profile"
