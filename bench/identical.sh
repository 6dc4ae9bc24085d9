#!/usr/bin/env bash
# Byte-identity of two cx7 builds on the generated batch: each pair of
# programs answers the same LINES lines (default 1,000,000) in both languages
# and with both decimal separators, and the answers must match byte for byte.
# Usage: bench/identical.sh BEFORE_CX7 AFTER_CX7 [BEFORE_CX7 AFTER_CX7 ...]
# e.g. the x87 builds and then the portable-type builds of two commits.
set -euo pipefail
lines=${LINES:-1000000}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/make_batch_input.sh" "$lines" > "$work/requests.tsv"
status=0
while [ $# -ge 2 ]; do
  before=$1 after=$2
  shift 2
  for settings in "--lang de --decimal-separator ," "--lang en --decimal-separator ."; do
    # shellcheck disable=SC2086 # the settings are words
    "$before" $settings --batch "$work/requests.tsv" > "$work/before.jsonl" || [ $? -eq 65 ]
    # shellcheck disable=SC2086
    "$after" $settings --batch "$work/requests.tsv" > "$work/after.jsonl" || [ $? -eq 65 ]
    sum=$(sha256sum < "$work/after.jsonl" | cut -c1-16)
    if cmp -s "$work/before.jsonl" "$work/after.jsonl"; then
      echo "identical: $after ($settings): $lines lines, $(stat -c %s "$work/after.jsonl") bytes, sha256 $sum…"
    else
      echo "DIFFERENT: $before and $after ($settings):"
      cmp "$work/before.jsonl" "$work/after.jsonl" | head -1
      diff <(head -c 200000000 "$work/before.jsonl") <(head -c 200000000 "$work/after.jsonl") | head -6
      status=1
    fi
  done
done
exit $status
