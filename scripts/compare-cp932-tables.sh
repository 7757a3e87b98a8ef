#!/usr/bin/env bash
# Compares the table of code page 932 that common/Cp932 gives on Linux
# (cp932_table) with the one Windows' own conversion gives under Wine
# (cp932_windows_check.exe --table), and lists the codes that differ. The
# differences known and explained (the README's Windows section) are in
# DIFFERENCES, one code a line; a code listed there that no longer differs
# fails too, so that the list stays true.
#   scripts/compare-cp932-tables.sh CP932_TABLE WIN32_BUILD_DIR DIFFERENCES
set -euo pipefail
# Byte order for sort and join.
export LC_ALL=C
table=$1
build=$2
known=$3
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$table" "$work/linux.txt"
"$top/scripts/run-under-wine.sh" "$build" "$build/bin/cp932_windows_check.exe" --table "$work/windows.txt"
for side in linux windows; do
  # 256 one-byte codes and 60 lead bytes of 256 trail bytes each.
  lines=$(wc -l <"$work/$side.txt")
  if ((lines != 256 + 60 * 256)); then
    echo "the $side table has $lines lines, not $((256 + 60 * 256))"
    exit 1
  fi
done

# Code, ours, Windows', for each line that differs.
join -j1 <(sort "$work/linux.txt") <(sort "$work/windows.txt") |
  awk '$2 != $4 || $3 != $5 { print $1, "ours", $2, $3, "windows", $4, $5 }' >"$work/differ.txt"
cut -d' ' -f1 "$work/differ.txt" | sort >"$work/codes.txt"
sed '/^#/d; /^$/d' "$known" | sort >"$work/known.txt"

status=0
unexpected=$(join -v1 "$work/codes.txt" "$work/known.txt")
if [[ -n "$unexpected" ]]; then
  echo "codes that convert differently from Windows (code, ours: UTF-8 and back, Windows': the same):"
  grep -F -w -f <(echo "$unexpected") "$work/differ.txt"
  status=1
fi
stale=$(join -v2 "$work/codes.txt" "$work/known.txt")
if [[ -n "$stale" ]]; then
  echo "listed in $known but converting as Windows does now:" $stale
  status=1
fi
((status)) || echo "$(wc -l <"$work/differ.txt") known differences, the other codes convert as Windows does"
exit $status
