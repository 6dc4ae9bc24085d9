#!/usr/bin/env bash
# cx7 --tags over a generated list of 10,000 tags to --csv, and of 1,000 tags
# to --pdf, on one core: time (hyperfine), peak memory, the report's size.
# Usage: bench/tags_bench.sh path/to/cx7 [tags] [tags in the report]
set -euo pipefail
cx7=$(realpath "$1")
tags=${2:-10000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_tags_input.sh" "$tags" > "$work/list.csv"
echo "input: $tags tags, $(stat -c %s "$work/list.csv") bytes"

# Exit status 3: the list holds rows without a setting on purpose.
hyperfine --warmup 1 --runs 10 -i --export-json "$work/hyperfine.json" \
  "taskset -c 0 $cx7 --lang de --tags $work/list.csv --csv $work/results.csv"
awk '/"median"/ { gsub(/[,]/, ""); printf "median: %.3f s\n", $2 }
     /"min"/    { gsub(/[,]/, ""); printf "best:   %.3f s\n", $2 }' "$work/hyperfine.json"
echo "output: $(stat -c %s "$work/results.csv") bytes"

# Peak resident memory (GNU time's maximum resident set size).
/usr/bin/time -f "peak memory: %M KiB" taskset -c 0 "$cx7" --lang de --tags "$work/list.csv" \
  --csv "$work/results.csv" || [ $? -eq 3 ]

# The project report of 1,000 tags: time, peak memory and the file's size
# (the pictures every page shows are held once, so it grows by the pages'
# text and switch positions only).
pdftags=${3:-1000}
"$here/make_tags_input.sh" "$pdftags" > "$work/pdf-list.csv"
echo "project report: $pdftags tags"
hyperfine --warmup 1 --runs 5 -i --export-json "$work/hyperfine-pdf.json" \
  "taskset -c 0 $cx7 --lang de --tags $work/pdf-list.csv --pdf $work/report.pdf"
awk '/"median"/ { gsub(/[,]/, ""); printf "median: %.3f s\n", $2 }
     /"min"/    { gsub(/[,]/, ""); printf "best:   %.3f s\n", $2 }' "$work/hyperfine-pdf.json"
/usr/bin/time -f "peak memory: %M KiB" taskset -c 0 "$cx7" --lang de --tags "$work/pdf-list.csv" \
  --pdf "$work/report.pdf" || [ $? -eq 3 ]
echo "report: $(stat -c %s "$work/report.pdf") bytes, $(pdfinfo "$work/report.pdf" | awk '/^Pages:/ { print $2 }') pages," \
  "$(pdfimages -list "$work/report.pdf" | awk 'NR > 2 { print $11 }' | sort -u | wc -l) distinct pictures"
