#!/usr/bin/env bash
# Draws the GDI comparison's cases with the system's GDI under Wine
# (gdi_cases_windows.exe) and compares them, pixel by pixel, with the
# stand-in's pictures of the same cases (gdi_cases_compare). DIFFERENCES
# lists the cases known to differ and why; with KEEP, both sides' pictures
# are left there (KEEP/windows, KEEP/ours) to look at.
#   scripts/compare-gdi-cases.sh GDI_CASES_COMPARE WIN32_BUILD_DIR DIFFERENCES [KEEP]
set -euo pipefail
compare=$1
build=$2
known=$3
top=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -ge 4 ]]; then
  work=$4
  rm -rf "$work/windows" "$work/ours"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/windows" "$work/ours"
"$top/scripts/run-under-wine.sh" "$build" "$build/bin/gdi_cases_windows.exe" "$work/windows"
"$compare" "$work/windows" "$known" "$work/ours"
