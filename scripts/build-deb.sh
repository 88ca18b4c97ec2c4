#!/usr/bin/env bash
# Builds the Debian package build-deb/stocktake-workbench_VERSION_ARCH.deb with CPack: both
# programs, their Qt module, the demo's sample exports, the desktop entries, icon and manual
# page (cmake/debian_package.cmake says what goes where). Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh deb

# Debian's linker hardening (read-only relocations); the compiler flags stay the Release build's
# that the tests and benchmarks measure.
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Only the programs and the module are built: installing does not build the tests first.
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
ninja -C build-deb -j"${STW_BUILD_JOBS:-$(nproc)}" stocktake-workbench stocktake-workbench-early \
  stocktake-workbench-qt

rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >/dev/null)
ls build-deb/*.deb
