#!/usr/bin/env bash
# Builds the program and runs every test: the engine's file readers and writers under
# AddressSanitizer first, then a short run of each fuzz target, then the Debian package's checks,
# then the Windows build's tests under Wine, then the Linux build, the demo's outputs of both
# programs compared, and the whole Linux suite (its ctest summary closes the run).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The file-format code with AddressSanitizer: damaged inputs must end in clear errors.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTW_SANITIZE=ON >/dev/null
asan_targets=()
for area in spreadsheet xls_reader xls_writer xlsx import; do
  if compgen -G "tests/$area/*.cpp" >/dev/null; then
    asan_targets+=("test_$area")
  fi
done
ninja -C build-asan -j"$jobs" "${asan_targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
for target in "${asan_targets[@]}"; do
  echo "== $target under AddressSanitizer"
  build-asan/"$target" --gtest_brief=1
done
unset ASAN_OPTIONS

# The readers under libFuzzer (clang, no Qt), a minute each: a finding fails the run.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTW_FUZZ=ON >/dev/null
ninja -C build-fuzz -j"$jobs"
fuzz/run.sh build-fuzz 60

# The Debian package: lintian, and the demo run by the program unpacked from it.
scripts/build-deb.sh
scripts/check-deb.sh

# The Windows program and its Qt-free test binaries, cross-built with MinGW-w64 (the libraries
# are built once into a cache outside the clone) and run under Wine, each binary one ctest
# test with a Wine prefix of the build folder's own.
scripts/build-windows.sh
(cd build-windows && WINEDEBUG=-all ctest --output-on-failure -j"$jobs")
# What could not be tested under Wine, each with its reason as the test gave it.
echo "== skipped under Wine"
awk '/: Skipped$/ { getline reason; next }
     /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { sub(/ \([0-9]+ ms\)$/, ""); print $0 ": " reason }' \
  build-windows/Testing/Temporary/LastTest.log

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$jobs"
# The demo run by the Windows program under Wine must leave what the Linux program leaves.
scripts/windows/compare-demo.sh build build-windows
cd build
ctest --output-on-failure -j"$jobs"
