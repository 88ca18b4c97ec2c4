#!/usr/bin/env bash
# Cross-builds the program for 64-bit Windows with Debian's MinGW-w64 and leaves a program
# folder that runs on a store's PC as it stands: build-windows/dist/.
#
# The libraries Debian ships for Linux only are built once from Debian's source packages into
# STW_MINGW_PREFIX (default /var/cache/stocktake-workbench/mingw-w64, outside the clone).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

prefix=${STW_MINGW_PREFIX:-/var/cache/stocktake-workbench/mingw-w64}
scripts/windows/build-libraries.sh "$prefix"

cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DSTW_MINGW_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DSTW_BUILD_GUI=OFF >/dev/null
ninja -C build-windows -j"$(nproc)"
cmake --install build-windows --prefix build-windows/dist --strip >/dev/null
echo "program folder: build-windows/dist ($(du -sh build-windows/dist | cut -f1))"
