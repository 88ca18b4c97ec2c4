#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only when some are missing.
# Usage: scripts/install-deps.sh [run|test|bench|windows|deb]
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libminizip-dev libpugixml-dev libicu-dev zlib1g-dev libjemalloc-dev
  fonts-noto-cjk
)
test_packages=(
  libgtest-dev libgmock-dev
  python3 python3-xlrd python3-xlwt python3-openpyxl
  libreoffice-calc-nogui poppler-utils xvfb xauth
  unzip zip libarchive-tools
  # The fuzz targets: clang and its libFuzzer and sanitizer runtimes (libclang_rt.fuzzer).
  clang libclang-rt-dev
  # The Debian package's checks (scripts/check-deb.sh).
  lintian
)

bench_packages=(python3-pandas linux-perf valgrind)

# The Debian package (scripts/build-deb.sh): the build set, GoogleTest (CMake looks for it in
# every configuration), dpkg-dev for the build flags and dpkg-shlibdeps, which CPack runs on
# the ELF files that file(1) finds.
deb_packages=(libgtest-dev libgmock-dev dpkg-dev file)

# The Windows build: MinGW-w64 with POSIX threads, Debian's MinGW zlib, dpkg-dev to unpack the
# source packages the other libraries are cross-built from (their -dev packages above name the
# versions), Wine to run the tests; a virtual display, xdotool, xwd and ImageMagick for the
# native window's test (scripts/windows/test-window.sh), the Chinese locale's sources and the
# CJK faces it shows.
windows_packages=(
  cmake ninja-build pkg-config g++ make python3
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
  libminizip-dev libpugixml-dev libicu-dev libgtest-dev libgmock-dev
  wine64
  xvfb xauth xdotool x11-apps imagemagick locales fonts-noto-cjk
)

case "${1:-run}" in
  run) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  deb) packages=("${build_packages[@]}" "${deb_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh [run|test|bench|windows|deb]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi
