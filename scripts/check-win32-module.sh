#!/usr/bin/env bash
# Checks the Windows module of a cross build (cmake/i686-w64-mingw32.cmake):
# Draw.hpl is a 32-bit x86 DLL that exports exactly the five entry points by
# name and imports nothing but the system's DLLs and the host's PluginIf.dll
# (no C++ runtime DLL, no UxTheme.dll: the plug-in binds that one itself).
#   scripts/check-win32-module.sh WIN32_BUILD_DIR
set -euo pipefail
module=$1/bin/Draw.hpl
objdump=i686-w64-mingw32-objdump
status=0

kind=$(file -b "$module")
if [[ "$kind" != *"PE32 executable (DLL)"* || "$kind" != *"Intel 80386"* ]]; then
  echo "$module: not a PE32 DLL for Intel 80386: $kind"
  status=1
fi

headers=$("$objdump" -p "$module")
# The names of the export table, in its order (sorted by name).
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] //p' | tr '\n' ' ')
if [[ "$exports" != "About Close Init Load Release " ]]; then
  echo "$module: exports '$exports', not exactly About Close Init Load Release"
  status=1
fi

allowed=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll advapi32.dll shell32.dll msvcrt.dll pluginif.dll "
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers")
[[ -n "$imports" ]] || { echo "$module: no import table"; status=1; }
for dll in $imports; do
  lower=${dll,,}
  if [[ "$allowed" != *" $lower "* ]]; then
    echo "$module: imports $dll, which is neither a system DLL nor PluginIf.dll"
    status=1
  fi
done
exit $status
