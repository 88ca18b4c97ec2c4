#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need, only when some are missing.
# Usage: scripts/install-deps.sh [run|test|bench]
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
)

bench_packages=(python3-pandas linux-perf valgrind)

packages=("${build_packages[@]}")
case "${1:-run}" in
  test) packages+=("${test_packages[@]}") ;;
  bench) packages+=("${test_packages[@]}" "${bench_packages[@]}") ;;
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
