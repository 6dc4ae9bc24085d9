#!/usr/bin/env bash
# Every speed figure of the tool, each beside the floor measured in the same
# run, as medians with their spread. Usage:
#   bench/figures.sh X87_BUILD PORTABLE_BUILD RESULTS.tsv
# X87_BUILD is a Release build with -DCX7_BENCH=ON (cx7, cx7-nopdf,
# request_bench, window_bench); PORTABLE_BUILD a core-only build with the
# software extended type (cx7, request_bench). RESULTS.tsv receives one line
# per figure: name, median, min, max, unit; bench/table.sh prints it.
# RUNS (default 3) sets the runs of each batch, BATCH_LINES the batch's
# size (default 1,000,000), CPU the core everything is pinned to.
set -euo pipefail
x87=$(realpath "$1")
portable=$(realpath "$2")
results=$3
runs=${RUNS:-3}
lines=${BATCH_LINES:-1000000}
cpu=${CPU:-1}
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$results"

pin() { taskset -c "$cpu" "$@"; }
record() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >> "$results"; }

# Google Benchmark: the median of the repetitions, their min and max as
# spread; CPU time, which a busy neighbour on a shared machine disturbs less
# (single-threaded, no waiting: the same as the wall time on a quiet one).
google_bench() {  # binary filter prefix
  pin "$1" --benchmark_filter="$2" --benchmark_repetitions="${REPETITIONS:-15}" \
    --benchmark_enable_random_interleaving=true --benchmark_format=json > "$work/gb.json" 2> /dev/null
  jq -r --arg p "$3" '
    [.benchmarks[] | select(.run_type == "iteration")] | group_by(.run_name)[] |
    (map(.cpu_time) | sort) as $t |
    [$p + "/" + .[0].run_name, $t[($t | length) / 2 | floor], $t[0], $t[-1],
     .[0].time_unit] | @tsv' "$work/gb.json" >> "$results"
}

# hyperfine: median, min and max of the runs, in the unit given.
hyperfine_figure() {  # name scale unit command...
  local name=$1 scale=$2 unit=$3
  shift 3
  # -i: a request without a setting ends with its own exit status
  hyperfine -N -i --style none --warmup "${HF_WARMUP:-1}" --runs "${HF_RUNS:-$runs}" \
    --export-json "$work/hf.json" "$@" > /dev/null
  jq -r --arg n "$name" --argjson s "$scale" --arg u "$unit" \
    '.results[0] | [$n, .median * $s, .min * $s, .max * $s, $u] | @tsv' "$work/hf.json" >> "$results"
}

echo "== one request and the bare matrix (Google Benchmark, CPU $cpu)" >&2
google_bench "$x87/bench/request_bench" 'FullRequest/[01]$|MatrixOnly/[01]$' x87
google_bench "$portable/bench/request_bench" 'FullRequest/[01]$|MatrixOnly/[01]$' portable

echo "== cx7 --json as one process (hyperfine)" >&2
request=(--json --lang en 4 20 mA 0 10 V)
export HF_RUNS=200 HF_WARMUP=20
hyperfine_figure process/cx7 1000 ms "$x87/src/cli/cx7 ${request[*]}"
hyperfine_figure process/core-only 1000 ms "$x87/src/cli/cx7-nopdf ${request[*]}"
hyperfine_figure process/true 1000 ms "/bin/true"
objects=$(LD_DEBUG=libs "$x87/src/cli/cx7" "${request[@]}" 2>&1 > /dev/null | grep -c 'calling init:' || true)
record process/cx7-shared-objects "$objects" "$objects" "$objects" count

echo "== cx7 --batch, $lines lines to /dev/null, one core (hyperfine)" >&2
"$here/make_batch_input.sh" "$lines" > "$work/requests.tsv"
pin "$x87/src/cli/cx7" --batch "$work/requests.tsv" > "$work/answers.jsonl" || true
export HF_RUNS=$runs HF_WARMUP=0
hyperfine_figure batch/x87 1 s "taskset -c $cpu $x87/src/cli/cx7 --batch $work/requests.tsv"
hyperfine_figure batch/portable 1 s "taskset -c $cpu $portable/src/cli/cx7 --batch $work/requests.tsv"
hyperfine_figure batch/cat-of-output 1 s "taskset -c $cpu cat $work/answers.jsonl"
# --jobs 2 on both cores of the machine (a build without --jobs is skipped)
if "$x87/src/cli/cx7" --help | grep -q -- '--jobs'; then
  hyperfine_figure batch/x87-jobs2 1 s "taskset -c 0,1 $x87/src/cli/cx7 --batch $work/requests.tsv --jobs 2"
fi
record batch/output-bytes "$(stat -c %s "$work/answers.jsonl")" 0 0 bytes
record batch/lines "$lines" 0 0 lines
rss() { { /usr/bin/time -f %M "$@" 2>&1 > /dev/null || true; } | tail -1; }  # a batch with bad lines ends with 65
kib=$(rss taskset -c "$cpu" "$x87/src/cli/cx7" --batch "$work/requests.tsv")
record batch/x87-peak-rss "$kib" "$kib" "$kib" KiB
kib=$(rss taskset -c "$cpu" "$portable/src/cli/cx7" --batch "$work/requests.tsv")
record batch/portable-peak-rss "$kib" "$kib" "$kib" KiB
if "$x87/src/cli/cx7" --help | grep -q -- '--jobs'; then
  kib=$(rss taskset -c 0,1 "$x87/src/cli/cx7" --batch "$work/requests.tsv" --jobs 2)
  record batch/x87-jobs2-peak-rss "$kib" "$kib" "$kib" KiB
fi

if [ -x "$x87/bench/window_bench" ]; then
  echo "== the window's OK, offscreen (Google Benchmark)" >&2
  REPETITIONS=5 google_bench "$x87/bench/window_bench" 'OkOnPage' window
fi
echo "figures in $results" >&2
