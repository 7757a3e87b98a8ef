#!/usr/bin/env bash
# Runs the tests that guard memory faults (a use after free, a copy past a
# buffer) in the AddressSanitizer build, each in a process of its own as
# CTest runs them, and fails on the first report.
#   scripts/run-asan-tests.sh ASAN_BIN_DIR
set -euo pipefail
bin=$1
export VELMORA_BIN=$bin VELMORA_SOURCE=$(cd "$(dirname "$0")/.." && pwd)
# Leaks are not what these tests look for; fontconfig keeps its caches to
# the end of the process, which a leak check would report on every host test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1

# binary  gtest filter
guards=(
  "plugin_host_tests Interaction.NewOrOpenDuringADragEndsTheDragBeforeTheNewDrawingSeesIt"
  "plugin_host_tests DamagedFile.DataFileWithAStringLengthOf2GiBStartsWithACleanDrawing"
  "model_tests DrawingFileTest.ReadFailsCleanlyOnAStringLengthOf2GiBOrMore"
)

ran=0
for guard in "${guards[@]}"; do
  read -r suite filter <<<"$guard"
  tests=$("$bin/$suite" --gtest_list_tests --gtest_filter="$filter" |
    awk '/^[^ ]/ {group=$1} /^  / {print group $1}')
  [[ -n "$tests" ]] || { echo "asan: no test matches $suite $filter" >&2; exit 1; }
  for test in $tests; do
    "$bin/$suite" --gtest_filter="$test" --gtest_brief=1
    ran=$((ran + 1))
  done
done
echo "asan: $ran tests ran clean"
