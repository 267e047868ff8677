#!/usr/bin/env bash
# Writes the seed corpus of the profile fuzz target: our own streams and text,
# streams of the independent writer (Mono), and a minimal stream. corpus/found
# holds small inputs that earlier long runs found (a merged corpus, files under
# 2 KB), so the short CI run starts from their coverage.
#   tests/fuzz/profile/make_corpus.sh BUILD_DIR   (a configured and built tree, e.g. build/asan)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
tool="$build/vondrel-profile"
interop="$build/tests/interop/ProfileInterop.exe"
out="$here/corpus"
mkdir -p "$out"

"$tool" new > "$out/ours-new.txt"
base64 -d < "$out/ours-new.txt" > "$out/ours-new.bin"
for name in new played exact-capacity shared older; do
  mono "$interop" write "$name" > "$build/interop-$name.out"
  head -1 "$build/interop-$name.out" | base64 -d > "$out/mono-$name.bin"
done
sed -n 2p "$build/interop-played.out" | "$tool" encode | base64 -d > "$out/ours-played.bin"
# header, a "UserData" with the one member gold, MessageEnd
printf '\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x05\x01\x00\x00\x00\x08UserData\x01\x00\x00\x00\x04gold\x00\x08\x02\x00\x00\x00\x2a\x00\x00\x00\x0b' \
  > "$out/minimal.bin"
