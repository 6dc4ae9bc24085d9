#!/usr/bin/env bash
# Prints the figures of bench/figures.sh as a table: median (min–max) of
# each figure, the floor measured in the same run and the ratio to it; with
# two result files, before and after side by side.
# Usage: bench/table.sh AFTER.tsv [BEFORE.tsv]
set -euo pipefail
after=$1
before=${2:-}
awk -F'\t' -v before="$before" '
  FNR == 1 { file++ }
  { key = (file == 1 && before != "" ? "b:" : "a:") $1; med[key] = $2; lo[key] = $3; hi[key] = $4 }
  function us(k) { return sprintf("%.2f µs (%.2f–%.2f)", med[k] / 1000, lo[k] / 1000, hi[k] / 1000) }
  function ms(k, s) { return sprintf("%.2f ms (%.2f–%.2f)", med[k] * s, lo[k] * s, hi[k] * s) }
  function sec(k) { return sprintf("%.2f s (%.2f–%.2f)", med[k], lo[k], hi[k]) }
  function rate(p, k) { return sprintf("%.0f k/s (%.2f s, %.2f–%.2f)", med[p "batch/lines"] / med[k] / 1000, med[k], lo[k], hi[k]) }
  function ratio(a, b) { return med[b] > 0 ? sprintf("%.2f×", med[a] / med[b]) : "-" }
  function row(name, bv, av, floor, r) {
    if (before != "") printf "| %s | %s | %s | %s | %s |\n", name, bv, av, floor, r
    else printf "| %s | %s | %s | %s |\n", name, av, floor, r
  }
  function both(f, k, arg) { return (f == "us") ? us(k) : (f == "ms") ? ms(k, arg) : (f == "sec") ? sec(k) : rate(arg, k) }
  function line(name, f, k, arg, floorKey, floorText) {
    row(name, before != "" ? both(f, "b:" k, f == "rate" ? "b:" : arg) : "", both(f, "a:" k, f == "rate" ? "a:" : arg),
        floorText, floorKey != "" ? ratio("a:" k, "a:" floorKey) : "")
  }
  END {
    if (before != "") { print "| figure | before | after | floor (after run) | after ÷ floor |"; print "|---|---|---|---|---|" }
    else { print "| figure | median (min–max) | floor | ÷ floor |"; print "|---|---|---|---|" }
    line("one request, 4…20 mA → 0…10 V", "us", "x87/FullRequest/0", 0, "x87/MatrixOnly/0", "96-pair matrix " us("a:x87/MatrixOnly/0"))
    line("one request, both steps, 20…80 mV → 0…10 V", "us", "x87/FullRequest/1", 0, "x87/MatrixOnly/1", "96-pair matrix " us("a:x87/MatrixOnly/1"))
    line("cx7 --batch, " med["a:batch/lines"] " lines → /dev/null, one core", "rate", "batch/x87", 0, "batch/cat-of-output",
         sprintf("cat of the %.0f MB output %s", med["a:batch/output-bytes"] / 1e6, sec("a:batch/cat-of-output")))
    if (("a:batch/x87-jobs2") in med)
      row("cx7 --batch --jobs 2, both cores", ("b:batch/x87-jobs2") in med ? rate("b:", "b:batch/x87-jobs2") : "-",
          rate("a:", "a:batch/x87-jobs2"), "one core " sec("a:batch/x87"), ratio("a:batch/x87-jobs2", "a:batch/x87"))
    line("cx7 --json … as one process", "ms", "process/cx7", 1, "process/core-only",
         "core-only " ms("a:process/core-only", 1) "; /bin/true " ms("a:process/true", 1))
    row("shared objects loaded by cx7 --json", before != "" ? med["b:process/cx7-shared-objects"] : "", med["a:process/cx7-shared-objects"], "", "")
    line("portable type: batch", "sec", "batch/portable", 0, "batch/x87", "x87 build " sec("a:batch/x87"))
    line("portable type: one request, 4…20 mA", "us", "portable/FullRequest/0", 0, "x87/FullRequest/0", "x87 build " us("a:x87/FullRequest/0"))
    line("portable type: one request, both steps", "us", "portable/FullRequest/1", 0, "x87/FullRequest/1", "x87 build " us("a:x87/FullRequest/1"))
    line("portable type: 96-pair matrix", "us", "portable/MatrixOnly/0", 0, "x87/MatrixOnly/0", "x87 build " us("a:x87/MatrixOnly/0"))
    if (("a:window/OkOnPage/0") in med) {
      line("window: OK on the main page", "ms", "window/OkOnPage/0", 0.001, "", "")
      line("window: OK while Ergebnisse (service) is shown", "ms", "window/OkOnPage/1", 0.001, "window/OkOnPage/0", "OK on the main page")
      line("window: OK while Auswertung (service) is shown", "ms", "window/OkOnPage/2", 0.001, "window/OkOnPage/0", "OK on the main page")
    }
    row("peak RSS of the batch, x87", before != "" ? med["b:batch/x87-peak-rss"] " KiB" : "", med["a:batch/x87-peak-rss"] " KiB", "", "")
    if (("a:batch/x87-jobs2-peak-rss") in med) row("peak RSS of the batch, x87, --jobs 2", "", med["a:batch/x87-jobs2-peak-rss"] " KiB", "", "")
    row("peak RSS of the batch, portable", before != "" ? med["b:batch/portable-peak-rss"] " KiB" : "", med["a:batch/portable-peak-rss"] " KiB", "", "")
  }' ${before:+"$before"} "$after"
