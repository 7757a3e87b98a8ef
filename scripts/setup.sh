#!/usr/bin/env bash
# Installs what the project needs on a Debian machine, then configures and
# builds it. Safe to run again: it installs only what is missing and lets
# the build system rebuild only what changed.
#
#   scripts/setup.sh [BUILD_DIR] [all|run]
#
# all (the default) builds every tree the tests need: the main one, the fuzz
# targets, the sanitizer suite and the Windows module (BUILD_DIR/win32). run
# builds only what `make run` and `make demo` run: the host, the plug-in and
# the tour drawing's example.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
what=${2:-all}
case "$what" in
  all | run) ;;
  *)
    echo "setup: unknown '$what'; usage: scripts/setup.sh [BUILD_DIR] [all|run]" >&2
    exit 2
    ;;
esac

packages=(
  cmake ninja-build g++ g++-multilib pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libproj-dev proj-data libgeographiclib-dev
  libgdal-dev
  # gdtconv reads KML styles itself.
  libexpat1-dev
  # ogr2ogr: the converter's tests have GDAL's own program write KML and GeoPackage.
  gdal-bin
  # The benchmarks' reference rasterizer.
  libcairo2-dev
  libpng-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  clang libclang-rt-14-dev
  # The desktop front end, and the X server and input tool its end-to-end tests drive it with.
  libsdl2-dev xvfb xdotool x11-apps
)
if [[ "$what" == all ]]; then
  # The Windows module's cross compiler, linker, windres and dlltool, and
  # Wine (32-bit, from the i386 architecture) that its tests run under.
  packages+=(g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  if [[ "$what" == all && " $(dpkg --print-foreign-architectures | tr '\n' ' ') " != *" i386 "* ]]; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -qq
  # Wine comes with what it recommends, as it was tried here; the rest
  # without.
  plain=()
  with_recommends=()
  for p in "${missing[@]}"; do
    case "$p" in
      wine | wine32:i386) with_recommends+=("$p") ;;
      *) plain+=("$p") ;;
    esac
  done
  if ((${#plain[@]})); then
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${plain[@]}"
  fi
  if ((${#with_recommends[@]})); then
    "${sudo[@]}" apt-get install -y -qq "${with_recommends[@]}"
  fi
fi

# The Windows module, Draw.hpl as a 32-bit DLL, cross-built with MinGW-w64;
# first, so that the main build's configuration finds it and checks it.
if [[ "$what" == all ]]; then
  # A tree configured with the toolchain's other thread model is made anew:
  # CMake keeps the compiler it first found.
  if [[ -f "$build/win32/CMakeCache.txt" ]] && ! grep -qs 'g++-posix' "$build"/win32/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    rm -rf "$build/win32/CMakeCache.txt" "$build/win32/CMakeFiles" "$build/win32/build.ninja"
  fi
  if [[ ! -f "$build/win32/build.ninja" ]]; then
    cmake -S "$top" -B "$build/win32" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/i686-w64-mingw32.cmake"
  fi
  cmake --build "$build/win32"
fi

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja
fi
if [[ "$what" == run ]]; then
  cmake --build "$build" --target alveron Draw make_tour_drawing
  exit 0
fi
cmake --build "$build"

# The fuzz targets: a second build with clang and the sanitizers.
if [[ ! -f "$build/fuzz/build.ninja" ]]; then
  cmake -S "$top" -B "$build/fuzz" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON -DVELMORA_WERROR=OFF
fi
cmake --build "$build/fuzz" --target fuzz_all

# The whole suite again, with AddressSanitizer and UndefinedBehaviorSanitizer:
# a third build (the test asan_ubsan_suite runs it).
if [[ ! -f "$build/asan/build.ninja" ]]; then
  cmake -S "$top" -B "$build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_ASAN=ON
fi
cmake --build "$build/asan"
