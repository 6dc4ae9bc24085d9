#!/usr/bin/env bash
# Two builds of cx7 answer the same batch byte for byte: the native build and
# one for another machine, run under its emulator.
#   same_answers.sh NATIVE_CX7 "EMULATOR OTHER_CX7" [LINES]
set -euo pipefail
native=$1
other=$2
lines=${3:-30000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every outcome once, then random spans: values with up to four decimals,
# either sign, either order, any units.
"$here/../../bench/make_batch_input.sh" 126 > "$work/batch.tsv"
LC_ALL=C awk -v n="$lines" 'BEGIN {
  srand(7); OFS = "\t"
  split("mA mV V", inUnits, " "); split("mA V", outUnits, " ")
  for (i = 0; i < n; i++) {
    scale = 10 ^ int(rand() * 4 - 1)
    a = sprintf("%.*f", int(rand() * 5), (rand() * 2 - 0.4) * 50 * scale)
    b = sprintf("%.*f", int(rand() * 5), (rand() * 2 - 0.4) * 50 * scale)
    c = sprintf("%.*f", int(rand() * 4), rand() * 12 - 2)
    d = sprintf("%.*f", int(rand() * 4), rand() * 12 - 2)
    print a, b, inUnits[int(rand() * 3) + 1], c, d, outUnits[int(rand() * 2) + 1]
  }
}' >> "$work/batch.tsv"
for options in "--lang en" "--lang de --decimal-separator , --bandwidth 10Hz"; do
  # 65: the generated batch holds malformed lines on purpose.
  LC_ALL=C $native $options --batch "$work/batch.tsv" > "$work/native.jsonl" || [ $? -eq 65 ]
  LC_ALL=C $other $options --batch "$work/batch.tsv" > "$work/other.jsonl" || [ $? -eq 65 ]
  if ! cmp -s "$work/native.jsonl" "$work/other.jsonl"; then
    echo "FAIL: answers differ ($options):"
    diff "$work/native.jsonl" "$work/other.jsonl" | head -5
    exit 1
  fi
  echo "same answers to $(wc -l < "$work/batch.tsv") requests ($options): $(sha256sum < "$work/native.jsonl" | cut -c1-16)"
done
