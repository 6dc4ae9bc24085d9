#!/usr/bin/env bash
# Writes a batch file of N requests (default 1,000,000) to stdout: a mix of
# every outcome (every unit, reversed sides, one and both adjustment steps,
# no setting, out of range, unreadable, unknown unit, malformed lines), with
# the numbers varied so no two neighbouring lines match.
set -euo pipefail
export LC_ALL=C
lines=${1:-1000000}
awk -v n="$lines" 'BEGIN {
  OFS = "\t"
  # in_min in_max in_unit out_min out_max out_unit; the numbers are scaled below
  split("4 20 mA 0 10 V|0 60 mV 0 10 V|20 80 mV 0 10 V|0 1 V 0 10 V|0 20 mA 0 10 V|4 20 mA 4 20 mA|"  \
        "-60 60 mV 0 10 V|0 2 V 0 10 V|20 4 mA 0 10 V|0 50 mV 0 10 V|-10 10 V 0 10 V|0 10 V 4 20 mA|" \
        "9 10 V 0 10 V|0 1 mV 0 10 V|0 250 V 0 10 V|4,5 20 mA 0 10 V|x 20 mA 0 10 V|0 100 mV 2 10 V|" \
        "4 20 mA 10 0 V|2E1 8e1 mV 0 10 V|-5 5 V 20 4 mA|0 20 mA 0 10 A", req, "|")
  count = length(req)
  for (i = 0; i < n; i++) {
    split(req[i % count + 1], f, " ")
    k = int(i / count) % 7
    if (k > 0 && f[2] ~ /^[0-9]+$/) f[2] = f[2] + k / 10   # vary the input end a little
    if (i % 997 == 996) print f[1], f[2], f[3], f[4], f[5]   # a malformed line now and then
    else print f[1], f[2], f[3], f[4], f[5], f[6]
  }
}'
