#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on a seed corpus of real files.
#   scripts/run-fuzz.sh FUZZ_BIN_DIR SECONDS [TARGET]
# TARGET is fuzz_read_drawing when not given. Any sanitizer report stops the
# run and fails it; a clean run ends with the executions it made.
set -euo pipefail
bin=$1
seconds=$2
target=${3:-fuzz_read_drawing}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$bin/make_seed_corpus" "$corpus"
ls "$corpus"/*.gdt >/dev/null
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/../fuzz/lsan.supp:print_suppressions=0}
"$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
