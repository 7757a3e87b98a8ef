#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on a seed corpus the project writes.
#   scripts/run-fuzz.sh FUZZ_BIN_DIR SECONDS [TARGET [WORKERS]]
# TARGET is read_drawing (the default), read_sparse_drawing, render_layer,
# profile, script or text_layout: the program fuzz_TARGET, its seeds from the
# seed writers and fuzz/seeds/TARGET, and fuzz/dicts/TARGET.dict when there is
# one. WORKERS above 1 runs that many processes on one shared corpus
# (libFuzzer's fork mode). Any sanitizer report, timeout or running out of
# memory stops the run and fails it, its input kept in FUZZ_BIN_DIR/../crashes;
# a clean run ends with the executions it made and the coverage it reached.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
seconds=$2
target=${3:-read_drawing}
workers=${4:-1}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
case $target in
  read_drawing | read_sparse_drawing | render_layer) "$bin/make_seed_corpus" "$corpus" ;;
  profile | text_layout) "$bin/make_fuzz_seeds" "$target" "$corpus" ;;
esac
if [[ -d $top/fuzz/seeds/$target ]]; then cp "$top/fuzz/seeds/$target"/* "$corpus"/; fi
[[ -n $(ls -A "$corpus") ]] || { echo "run-fuzz: no seeds for $target" >&2; exit 1; }
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# fontconfig's own leak is the only one allowed (fuzz/lsan.supp says why).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$top/fuzz/lsan.supp:print_suppressions=0}
dict=()
if [[ -f $top/fuzz/dicts/$target.dict ]]; then dict=(-dict="$top/fuzz/dicts/$target.dict"); fi
log=$(mktemp)
trap 'rm -rf "$corpus" "$log"' EXIT
# A script input is a whole session of the host (the demo tour alone takes
# about a second instrumented); the sparse reader's largest files, 16 MiB of
# a million tiny records, take about 15 s instrumented (0.4 s in the
# product). Both get 30 s, the others 10.
timeout=10
[[ $target == script || $target == read_sparse_drawing ]] && timeout=30
crashes=$bin/../crashes
mkdir -p "$crashes"
parallel=()
if ((workers > 1)); then parallel=(-fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0); fi
"$bin/fuzz_$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/$target-" -print_final_stats=1 "${parallel[@]}" "${dict[@]}" "$corpus" 2>&1 | tee "$log"
# A clean run leaves one line beside the fuzz programs, which `make test`
# prints at its end (CTest keeps a passing test's output to itself). The
# last status line has the executions and the coverage: edges (cov) and
# features (ft), summed over the workers in fork mode.
runs=$bin/../runs
mkdir -p "$runs"
last=$(grep -E '^#[0-9]+:? *(INITED|NEW|REDUCE|pulse|DONE|RELOAD)?.*cov: ' "$log" | tail -n 1)
executions=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
coverage=$(sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/cov \1, ft \2/' <<<"$last")
[[ $workers -gt 1 ]] && coverage+=", $workers workers"
echo "fuzz_$target: ${executions:-?} executions in $seconds s (${coverage:-no coverage line})" > "$runs/$target.txt"
