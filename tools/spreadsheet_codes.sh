#!/usr/bin/env bash
# Shows that a spreadsheet keeps the switch codes of a tag list's results
# as text. The results of the sample list (Windows-1252, ';') and of a
# UTF-8 list with ',' go through LibreOffice Calc, headless, into .xlsx
# workbooks; every code cell of each workbook (Switches, S1, S2, S3) is read
# back from the sheet's XML and must be text, unchanged. As a control, the
# same results with bare digit codes must come back as numbers that lost
# their leading zeros, so the check is seen to catch what it looks for.
#
# Needs LibreOffice Calc (Debian libreoffice-calc-nogui, about 250 MiB
# installed, 53 packages), which make test does not install:
#
#   apt-get install --no-install-recommends libreoffice-calc-nogui
#   tools/spreadsheet_codes.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
cx7=$build/src/cli/cx7
if ! command -v soffice >/dev/null; then
  echo "spreadsheet_codes.sh: needs LibreOffice Calc (apt-get install libreoffice-calc-nogui)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The results as cx7 writes them; 3 says a row has no setting, as the sample's EI-119.
results() { "$cx7" --lang en --tags "$1" --csv "$2" 2>/dev/null || [ $? -eq 3 ]; }
results "$here/docs/examples/messstellenliste.csv" "$work/sample.csv"
printf 'Tag,Input,Output\nA,0-60 mV,0-10 V\nB,0-10 V,4-20 mA\nC,20-4 mA,0-10 V\nD,0-50 mV,4-20 mA\n' >"$work/list.csv"
results "$work/list.csv" "$work/comma.csv"

# LibreOffice's CSV filter: separator, quote, character set (1 = Windows-1252, 76 = UTF-8).
to_xlsx() {
  soffice --headless --norestore "-env:UserInstallation=file://$work/profile" --infilter="CSV:$2,34,$3" \
    --convert-to xlsx --outdir "$work" "$1" >/dev/null 2>&1
}

# The code cells of the workbook against the CSV: "kept" or "changed".
check() {
  python3 - "$@" <<'PY'
import csv, re, sys, zipfile
import xml.etree.ElementTree as ET

csv_path, xlsx_path, encoding, delimiter, expect = sys.argv[1:6]
ns = {"s": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
with open(csv_path, newline="", encoding=encoding) as f:
    rows = list(csv.reader(f, delimiter=delimiter))
header = rows[0]
codes = [header.index(name) for name in ("Switches", "S1", "S2", "S3")]

book = zipfile.ZipFile(xlsx_path)
shared = [
    "".join(t.text or "" for t in si.iter("{%s}t" % ns["s"]))
    for si in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("s:si", ns)
]
cells = {}
for c in ET.fromstring(book.read("xl/worksheets/sheet1.xml")).iter("{%s}c" % ns["s"]):
    v = c.find("s:v", ns)
    kind = c.get("t", "n")
    value = shared[int(v.text)] if kind == "s" else (v.text if v is not None else "")
    cells[c.get("r")] = (kind, value)

def column_name(i):
    name = ""
    i += 1
    while i:
        i, r = divmod(i - 1, 26)
        name = chr(65 + r) + name
    return name

kept = changed = 0
for n, row in enumerate(rows[1:], start=2):
    for c in codes:
        if c >= len(row) or not row[c]:
            continue
        kind, value = cells.get(f"{column_name(c)}{n}", ("?", ""))
        if kind == "s" and value == row[c]:
            kept += 1
        else:
            changed += 1
            if expect == "kept":
                print(f"  row {n}, {header[c]}: {row[c]!r} came back as {kind} {value!r}")
print(f"{xlsx_path.rsplit('/', 1)[-1]}: {kept} code cells kept as text, {changed} changed")
sys.exit(0 if (changed == 0 if expect == "kept" else changed > 0) else 1)
PY
}

to_xlsx "$work/sample.csv" 59 1
check "$work/sample.csv" "$work/sample.xlsx" cp1252 ';' kept
to_xlsx "$work/comma.csv" 44 76
check "$work/comma.csv" "$work/comma.xlsx" utf-8-sig ',' kept

# The control: the codes as bare digits, as the results were written before.
python3 - "$work/sample.csv" "$work/digits.csv" <<'PY'
import csv, sys
with open(sys.argv[1], newline="", encoding="cp1252") as f:
    rows = list(csv.reader(f, delimiter=";"))
codes = [rows[0].index(name) for name in ("Switches", "S1", "S2", "S3")]
for row in rows[1:]:
    for c in codes:
        if c < len(row):
            row[c] = row[c].replace(" ", "").removeprefix("S1").removeprefix("S2").removeprefix("S3")
with open(sys.argv[2], "w", newline="", encoding="cp1252") as f:
    csv.writer(f, delimiter=";", lineterminator="\r\n").writerows(rows)
PY
to_xlsx "$work/digits.csv" 59 1
check "$work/digits.csv" "$work/digits.xlsx" cp1252 ';' changed
echo "spreadsheet_codes.sh: every switch code stays text in LibreOffice Calc"
