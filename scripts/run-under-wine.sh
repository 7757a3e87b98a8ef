#!/usr/bin/env bash
# Runs a console program of a Windows cross build under Wine, without a
# display, in the build's prefix (scripts/wine-prefix.sh) and the Japanese
# locale, from which Wine takes the ANSI code page 932.
#   scripts/run-under-wine.sh WIN32_BUILD_DIR PROGRAM [ARGUMENTS...]
set -euo pipefail
build=$(cd "$1" && pwd)
shift
if [[ ! -f "$build/wineprefix/system.reg" ]]; then
  echo "no Wine prefix in $build/wineprefix (scripts/wine-prefix.sh makes it)" >&2
  exit 1
fi
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Set for Wine alone: the shell itself need not have the locale.
exec env LC_ALL=ja_JP.UTF-8 wine "$@"
