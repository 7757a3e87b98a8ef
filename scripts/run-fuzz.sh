#!/usr/bin/env bash
# Runs a fuzz target for a bounded time on a seed corpus of real files.
#   scripts/run-fuzz.sh FUZZ_BIN_DIR SECONDS
set -euo pipefail
bin=$1
seconds=$2
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$bin/make_seed_corpus" "$corpus"
ls "$corpus"/*.gdt >/dev/null
"$bin/fuzz_read_drawing" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
