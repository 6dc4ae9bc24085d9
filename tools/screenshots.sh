#!/usr/bin/env bash
# Screenshots of the window's pages and rendered report pages:
# screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/tools/cx7-screenshots" "$out"
QT_QPA_PLATFORM=offscreen "$build/tools/cx7-screenshots" "$out" --scale-2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
report() {
  local name=$1; shift
  "$build/src/cli/cx7" --pdf "$tmp/$name.pdf" "$@" > /dev/null 2>&1 || [ $? -eq 3 ]
  pdftoppm -r 80 -png -singlefile "$tmp/$name.pdf" "$out/$name"
  echo "$out/$name.png"
}
report report-de --lang de --decimal-separator , --note "Kessel 3, SN 4711" 4 20 mA 0 10 V
report report-en --lang en --note "Boiler 3, SN 4711" 4 20 mA 0 10 V
report report-steps-en --lang en --note "Boiler 3, SN 4712" 20 80 mV 0 10 V
report report-no-setting-en --lang en 9 10 V 0 10 V
# The check record's page, the second of the report.
record() {
  local name=$1; shift
  "$build/src/cli/cx7" --check --pdf "$tmp/$name.pdf" "$@" > /dev/null 2>&1 || { rc=$?; [ $rc -eq 5 ] || [ $rc -eq 6 ]; }
  pdftoppm -r 80 -png -f 2 -l 2 -singlefile "$tmp/$name.pdf" "$out/$name"
  echo "$out/$name.png"
}
record report-check-de --lang de --decimal-separator , --note "Kessel 3" --tag FT-101 --technician "M. Huber" \
  --reference "Fluke 754;4711-0815;2027-03-31" --as-found "0,004;2,51;5,02;7,524;10,031" \
  --as-left "0,001;2,5;5,003;7,501;9,998" 4 20 mA 0 10 V
# The first (index) page of the sample tag list's project report.
"$build/src/cli/cx7" --lang en --tags docs/examples/messstellenliste.csv --pdf "$tmp/project.pdf" > /dev/null 2>&1 ||
  [ $? -eq 3 ]
pdftoppm -r 80 -png -singlefile -f 1 -l 1 "$tmp/project.pdf" "$out/report-index-en"
echo "$out/report-index-en.png"
# The cover and the index of a commissioning project's dossier: the sample
# workbook imported, two tags checked, one confirmed as set.
cx7() { "$build/src/cli/cx7" --lang en --project "$tmp/sample.cx7proj" "$@" > /dev/null 2>&1 || true; }
cx7 --import docs/examples/messstellenliste.xlsx --plant "Cooling plant 2" --customer "Orbeck Chemicals" --order 4711
cx7 --record FT-101 --as-found "0;2.5;5.06;7.5;10" --as-left "0;2.5;5.01;7.5;10" --adjusted \
  --technician "M. Huber" --reference "Fluke 754;4711-0815;2027-03-31"
cx7 --record FT-102 --as-found "0;2.5;5;7.5;10" --technician "M. Huber" --reference "Fluke 754;4711-0815;2027-03-31"
cx7 --set TT-103 --technician "A. Jung"
cx7 --pdf "$tmp/dossier.pdf"
pdftoppm -r 80 -png -singlefile -f 1 -l 1 "$tmp/dossier.pdf" "$out/dossier-cover-en"
pdftoppm -r 80 -png -singlefile -f 2 -l 2 "$tmp/dossier.pdf" "$out/dossier-index-en"
echo "$out/dossier-cover-en.png $out/dossier-index-en.png"
