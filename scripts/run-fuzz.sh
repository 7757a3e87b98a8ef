#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on a seed corpus the project writes.
#   scripts/run-fuzz.sh FUZZ_BIN_DIR SECONDS [TARGET]
# TARGET is read_drawing (the default), read_sparse_drawing, render_layer,
# profile, script or text_layout: the program fuzz_TARGET, its seeds from the
# seed writers and fuzz/seeds/TARGET, and fuzz/dicts/TARGET.dict when there is
# one. Any sanitizer report stops the run and fails it; a clean run ends with
# the executions it made.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
seconds=$2
target=${3:-read_drawing}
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
"$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "${dict[@]}" "$corpus" 2>&1 | tee "$log"
# A clean run leaves one line beside the fuzz programs, which `make test`
# prints at its end (CTest keeps a passing test's output to itself).
runs=$bin/../runs
mkdir -p "$runs"
executions=$(awk '/stat::number_of_executed_units:/ {print $2}' "$log")
echo "fuzz_$target: ${executions:-?} executions in $seconds s" > "$runs/$target.txt"
