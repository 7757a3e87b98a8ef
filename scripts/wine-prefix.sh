#!/usr/bin/env bash
# Makes the Wine prefix of a Windows cross build (WIN32_BUILD_DIR/wineprefix)
# that the tests run its programs in, unless it is there already, with the
# font replacements the plug-in's faces need. The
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
# The faces of a Japanese Windows that the plug-in asks for, drawn with the
# IPA fonts installed in their place, as the Linux build's text does.
fonts_marker=velmora-font-replacements-1
replace_fonts() {
  local reg
  reg=$(mktemp "$build/fonts.XXXXXX.reg")
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"%s"="%s"\r\n' \
      "ＭＳ Ｐゴシック" IPAPGothic "ＭＳ ゴシック" IPAGothic "ＭＳ Ｐ明朝" IPAPMincho "ＭＳ 明朝" IPAMincho \
      "MS PGothic" IPAPGothic "MS Gothic" IPAGothic "MS PMincho" IPAPMincho "MS Mincho" IPAMincho \
      "MS UI Gothic" IPAPGothic
  } | iconv -f UTF-8 -t UTF-16 >"$reg"
  WINEPREFIX=$1 regedit /S "$reg"
  WINEPREFIX=$1 wineserver -w
  rm -f "$reg"
  touch "$1/$fonts_marker"
}

unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ -f "$prefix/system.reg" ]]; then
  [[ -f "$prefix/$fonts_marker" ]] || replace_fonts "$prefix"
  exit 0
fi

fresh=$(mktemp -d "$build/wineprefix.XXXXXX")
trap 'rm -rf "$fresh"' EXIT
# No display, no Mono or Gecko.
WINEPREFIX=$fresh wineboot -i
# wineboot returns before the prefix's registry is written out.
WINEPREFIX=$fresh wineserver -w
[[ -f "$fresh/system.reg" ]] || { echo "wineboot made no prefix in $fresh" >&2; exit 1; }
replace_fonts "$fresh"
mv -T "$fresh" "$prefix" 2>/dev/null || [[ -f "$prefix/system.reg" ]]
