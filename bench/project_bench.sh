#!/usr/bin/env bash
# Commissioning projects, on one core: importing a list of 100,000 tags
# (CSV, and the same as .xlsx), importing it again unchanged, exporting it
# as .xlsx, and the dossier of 1,000 tags, each with a check record. Time
# (hyperfine), peak memory (GNU time), sizes. Figures, not a test.
# Usage: bench/project_bench.sh path/to/cx7 [tags] [tags in the dossier]
set -euo pipefail
cx7=$(realpath "$1")
tags=${2:-100000}
dossier=${3:-1000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run="taskset -c 0 $cx7 --lang de"
median() {
  awk '/"median"/ { gsub(/[,]/, ""); printf "median: %.3f s\n", $2 }
       /"min"/    { gsub(/[,]/, ""); printf "best:   %.3f s\n", $2 }' "$1"
}
peak() {  # peak resident memory of one run; exit 3 (rows without a setting) is expected
  /usr/bin/time -f "peak memory: %M KiB" "$@" > /dev/null || [ $? -eq 3 ]
}

"$here/make_tags_input.sh" "$tags" > "$work/list.csv"
echo "input: $tags tags, $(stat -c %s "$work/list.csv") bytes"

echo "== import of $tags tags into a new project (CSV)"
hyperfine --warmup 1 --runs 5 -i --prepare "rm -f $work/p.cx7proj*" --export-json "$work/import.json" \
  "$run --project $work/p.cx7proj --import $work/list.csv"
median "$work/import.json"
rm -f "$work"/p.cx7proj*
peak $run --project "$work/p.cx7proj" --import "$work/list.csv"
echo "project file: $(stat -c %s "$work/p.cx7proj") bytes"

echo "== the same list imported again (nothing changes)"
hyperfine --warmup 1 --runs 5 -i --export-json "$work/again.json" \
  "$run --project $work/p.cx7proj --import $work/list.csv"
median "$work/again.json"
peak $run --project "$work/p.cx7proj" --import "$work/list.csv"

echo "== export of $tags tags as .xlsx"
hyperfine --warmup 1 --runs 5 --export-json "$work/export.json" \
  "$run --project $work/p.cx7proj --export $work/results.xlsx"
median "$work/export.json"
peak $run --project "$work/p.cx7proj" --export "$work/results.xlsx"
echo "workbook: $(stat -c %s "$work/results.xlsx") bytes"

echo "== import of $tags tags from that .xlsx into a new project"
hyperfine --warmup 1 --runs 5 -i --prepare "rm -f $work/x.cx7proj*" --export-json "$work/xlsx.json" \
  "$run --project $work/x.cx7proj --import $work/results.xlsx"
median "$work/xlsx.json"
rm -f "$work"/x.cx7proj*
peak $run --project "$work/x.cx7proj" --import "$work/results.xlsx"

echo "== dossier of $dossier tags, each settable one with a check record"
"$here/make_tags_input.sh" "$dossier" > "$work/small.csv"
$cx7 --lang de --project "$work/d.cx7proj" --import "$work/small.csv" > /dev/null || [ $? -eq 3 ]
$cx7 --lang de --project "$work/d.cx7proj" --list --json |
  awk -F'"' '/"switches":"/ { print $4 }' | while read -r tag; do
    $cx7 --lang de --project "$work/d.cx7proj" --record "$tag" --as-found "0;0;0;0;0" --technician "Bench" > /dev/null ||
      true
  done
hyperfine --warmup 1 --runs 3 --export-json "$work/dossier.json" \
  "QT_QPA_PLATFORM=offscreen $run --project $work/d.cx7proj --pdf $work/dossier.pdf"
median "$work/dossier.json"
QT_QPA_PLATFORM=offscreen peak $run --project "$work/d.cx7proj" --pdf "$work/dossier.pdf"
echo "dossier: $(stat -c %s "$work/dossier.pdf") bytes, $(pdfinfo "$work/dossier.pdf" | awk '/^Pages:/ { print $2 }') pages," \
  "$(pdfimages -list "$work/dossier.pdf" | awk 'NR > 2 { print $11 }' | sort -u | wc -l) distinct pictures"
