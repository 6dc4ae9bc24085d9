#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its own corpus, which is kept
# in the build tree between runs and started from fuzz/ (new inputs there are added,
# nothing grown is thrown away): run.sh BUILD_DIR SECONDS_PER_TARGET [AT_ONCE]
# AT_ONCE targets run side by side (default: one per processor), each on one
# core for its whole time; their reports are printed in order.
set -euo pipefail
build=$1
seconds=$2
at_once=${3:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)

# target  folder of starting inputs  extra ASan options
targets=(
  "fuzz_request corpus"
  "fuzz_extended_diff corpus"
  "fuzz_record corpus-record"
  "fuzz_taglist taglist_corpus"
  "fuzz_batch corpus-batch"
  "fuzz_options corpus-options"
  "fuzz_shortest_double corpus-shortest"
  "fuzz_settings_file corpus-settings"
  "fuzz_settings corpus-settings :detect_leaks=0"  # Qt keeps caches for the whole run
  "fuzz_workbook corpus-workbook"
)

run_target() {
  local target=$1 starts=$2 asan=${3:-}
  local corpus="$build/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$here/$starts"/* "$corpus"/ 2>/dev/null || true
  echo "== $target ($seconds s, corpus $corpus)"
  # A small quarantine keeps the run's memory low; leaks are checked.
  ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=10:detect_leaks=1${asan}" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/$target-" \
    "$corpus" 2>&1 | grep -v '^#[0-9]'
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
names=()
for entry in "${targets[@]}"; do
  read -r target starts asan <<< "$entry"
  names+=("$target")
  while (( $(jobs -rp | wc -l) >= at_once )); do wait -n || true; done
  ( run_target "$target" "$starts" "${asan:-}" > "$logs/$target.log" 2>&1 || touch "$logs/$target.failed" ) &
done
wait
failed=0
for target in "${names[@]}"; do
  cat "$logs/$target.log"
  if [[ -e "$logs/$target.failed" ]]; then echo "$target failed"; failed=1; fi
done
exit "$failed"
