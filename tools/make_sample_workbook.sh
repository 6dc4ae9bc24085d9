#!/usr/bin/env bash
# The sample workbook docs/examples/messstellenliste.xlsx, made by cx7 itself:
# the sample list imported into a new project and exported as .xlsx (the
# list's own columns, then the result columns, which an import leaves out).
# Usage: tools/make_sample_workbook.sh path/to/cx7
set -euo pipefail
cx7=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cx7" --lang de --decimal-separator , --project "$work/sample.cx7proj" \
  --import "$here/docs/examples/messstellenliste.csv" > /dev/null || [ $? -eq 3 ]
"$cx7" --lang de --project "$work/sample.cx7proj" --export "$here/docs/examples/messstellenliste.xlsx"
