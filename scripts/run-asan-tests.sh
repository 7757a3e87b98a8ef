#!/usr/bin/env bash
# Runs the test suite of the AddressSanitizer + UndefinedBehaviorSanitizer
# build (scripts/setup.sh makes it, VELMORA_ASAN=ON), each test in a process
# of its own as CTest runs them. Any report ends its process with a failure:
# a memory fault, undefined behaviour or a leak (scripts/lsan.supp lists the
# one block that is not ours).
#   scripts/run-asan-tests.sh ASAN_BUILD_DIR
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)

# The undo history's self-check stops the process, as in make test.
export VELMORA_STRICT_CHECKS=1
# fast_unwind_on_malloc=0: fontconfig has no frame pointers, and the
# suppression names a function deep in its allocation stacks.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$top/scripts/lsan.supp:print_suppressions=0

# Left out: the whole program on an X server (DesktopOnX), not yet tried
# under the sanitizers; its pieces run here through desktop_tests.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 900 -E '^Desktop(Windows)?OnX\.'
