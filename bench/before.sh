#!/usr/bin/env bash
# The same figures for an earlier commit, to set beside today's: unpacks
# REV's sources into OUT/src with today's bench/ folder (so both sides run
# the same benchmarks on the same input), builds them and measures.
# Usage: bench/before.sh REV OUT RESULTS.tsv [JOBS]
set -euo pipefail
rev=$1
out=$2
results=$3
jobs=${4:-$(nproc)}
here=$(dirname "$(realpath "$0")")
commit=$(git -C "$here/.." rev-parse "$rev^{commit}")
# Unpacked once per commit, so a second run rebuilds only what changed.
if [ "$(cat "$out/src/.commit" 2> /dev/null)" != "$commit" ]; then
  rm -rf "$out/src"
  mkdir -p "$out/src"
  git -C "$here/.." archive "$commit" | tar -x -C "$out/src"
  echo "$commit" > "$out/src/.commit"
fi
for f in "$here"/*.cpp "$here"/CMakeLists.txt; do
  cmp -s "$f" "$out/src/bench/$(basename "$f")" || cp "$f" "$out/src/bench/"
done
"$here/build.sh" "$out/src" "$out" "$jobs"
"$here/figures.sh" "$out/x87" "$out/portable" "$results"
