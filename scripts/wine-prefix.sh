#!/usr/bin/env bash
# Makes the Wine prefix of a Windows cross build (WIN32_BUILD_DIR/wineprefix)
# that the tests run its console programs in, unless it is there already. The
# first start of Wine in a fresh prefix takes tens of seconds; it is made in a
# folder beside and renamed when whole, so an interrupted run leaves no half
# prefix behind.
#   scripts/wine-prefix.sh WIN32_BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$build/wineprefix
if ! command -v wine >/dev/null; then
  echo "wine is not installed (scripts/setup.sh all installs it)" >&2
  exit 1
fi
[[ -f "$prefix/system.reg" ]] && exit 0

fresh=$(mktemp -d "$build/wineprefix.XXXXXX")
trap 'rm -rf "$fresh"' EXIT
# No display: the programs are console programs. No Mono or Gecko either.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$fresh WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i
# wineboot returns before the prefix's registry is written out.
wineserver -w
[[ -f "$fresh/system.reg" ]] || { echo "wineboot made no prefix in $fresh" >&2; exit 1; }
mv -T "$fresh" "$prefix" 2>/dev/null || [[ -f "$prefix/system.reg" ]]
