#!/usr/bin/env bash
# Builds the programs bench/figures.sh measures from the sources in SRC:
# OUT/x87 (Release, the x87 extended type, with the window) and OUT/portable
# (Release, core only, the software extended type).
# Usage: bench/build.sh SRC OUT [JOBS]
set -euo pipefail
src=$(realpath "$1")
out=$2
jobs=${3:-$(nproc)}
cmake -S "$src" -B "$out/x87" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCX7_BENCH=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$out/x87" -j "$jobs" --target cx7 cx7-nopdf request_bench window_bench
cmake -S "$src" -B "$out/portable" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCX7_CORE_ONLY=ON \
  -DCX7_PORTABLE_EXTENDED=ON -DCX7_BENCH=ON -DBUILD_TESTING=OFF > /dev/null
cmake --build "$out/portable" -j "$jobs" --target cx7 request_bench
