#!/usr/bin/env bash
# Throughput and peak memory of cx7 --batch over a generated 1,000,000-line
# file, on one core. Usage: bench/batch_bench.sh path/to/cx7 [lines]
set -euo pipefail
cx7=$(realpath "$1")
lines=${2:-1000000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_batch_input.sh" "$lines" > "$work/requests.tsv"
echo "input: $lines lines, $(stat -c %s "$work/requests.tsv") bytes"

# One core: taskset pins the run to CPU 0.
hyperfine --warmup 1 --runs 10 --export-json "$work/hyperfine.json" \
  "taskset -c 0 $cx7 --batch $work/requests.tsv > /dev/null"
awk -v n="$lines" '/"median"/ { gsub(/[,]/, ""); printf "median: %.0f requests/s\n", n / $2 }
                   /"min"/    { gsub(/[,]/, ""); printf "best:   %.0f requests/s\n", n / $2 }' "$work/hyperfine.json"

# Peak resident memory (GNU time's maximum resident set size).
/usr/bin/time -f "peak memory: %M KiB" taskset -c 0 "$cx7" --batch "$work/requests.tsv" > /dev/null
