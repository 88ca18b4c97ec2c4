#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links that Debian ships for Linux only
# (minizip, pugixml, GoogleTest, ICU) from Debian's own source packages, at the versions the
# Linux build uses, into a prefix outside the clone. A library already built at that version
# is not built again, so only the first build pays.
#
# Usage: scripts/windows/build-libraries.sh PREFIX [LIBRARY...]   (all four when none is named)
# Needs: the MinGW-w64 toolchain and dpkg-dev (scripts/build-windows.sh installs them).
set -euo pipefail

prefix=$(realpath -m "${1:?usage: build-libraries.sh PREFIX [LIBRARY...]}")
triplet=x86_64-w64-mingw32
sources="$prefix/src"
jobs=$(nproc)
toolchain="$(cd "$(dirname "$0")/../.." && pwd)/cmake/mingw-w64-x86_64.cmake"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/bin" "$sources"

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# The version of the Linux build's package whose source a library is built from.
installed_version() {
  dpkg-query -W -f='${Version}' "$1"
}

# Source packages come from the Debian archive this machine already uses: its deb entries are
# repeated as deb-src entries once.
enable_source_packages() {
  local deb822=/etc/apt/sources.list.d/stocktake-deb-src.sources
  local one_line=/etc/apt/sources.list.d/stocktake-deb-src.list
  [[ -e $deb822 || -e $one_line ]] && return
  if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee "$deb822" >/dev/null
  elif grep -qE '^deb ' /etc/apt/sources.list 2>/dev/null; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee "$one_line" >/dev/null
  else
    echo "no Debian archive is configured to take source packages from" >&2
    exit 1
  fi
  as_root apt-get update -qq
}

# Unpacks SOURCE at VERSION under $sources and prints its folder.
fetch_source() {
  local source=$1 version=$2
  local upstream=${version#*:}
  upstream=${upstream%-*}
  local folder="$sources/$source-$upstream"
  if [[ ! -d $folder ]]; then
    enable_source_packages >&2
    (cd "$sources" && apt-get source -qq "$source=$version" >&2)
  fi
  echo "$folder"
}

# True when LIBRARY was built at VERSION already.
built() {
  [[ -e "$prefix/.built-$1" && $(cat "$prefix/.built-$1") == "$2" ]]
}
mark_built() {
  echo "$2" >"$prefix/.built-$1"
}

cmake_cross() {
  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSTW_MINGW_PREFIX="$prefix" "$@" >/dev/null
}

# A library with a CMake build: LIBRARY, the -dev package that names its version, the source
# package, then the options for its own CMake project.
build_cmake_library() {
  local library=$1 package=$2 source=$3
  shift 3
  local version
  version=$(installed_version "$package")
  built "$library" "$version" && return
  echo "== $library $version"
  local folder
  folder=$(fetch_source "$source" "$version")
  cmake_cross -S "$folder" -B "$folder/build-mingw" -DBUILD_SHARED_LIBS=OFF "$@"
  ninja -C "$folder/build-mingw" -j"$jobs" install >/dev/null
  mark_built "$library" "$version"
}

build_pugixml() {
  build_cmake_library pugixml libpugixml-dev pugixml -DPUGIXML_BUILD_TESTS=OFF
}

build_googletest() {
  build_cmake_library googletest libgtest-dev googletest -Dgtest_disable_pthreads=OFF
}

# minizip is zlib's contrib/minizip; zlib itself comes from libz-mingw-w64-dev. Built with the
# Win32 file functions (iowin32), which open paths as UTF-16.
build_minizip() {
  local version
  version=$(installed_version libminizip-dev)
  built minizip "$version" && return
  echo "== minizip $version"
  local folder
  folder=$(fetch_source minizip "$version")
  local work="$folder/build-mingw"
  mkdir -p "$work" "$prefix/include/minizip"
  local unit
  for unit in ioapi zip unzip iowin32 mztools; do
    "$triplet-gcc-posix" -O2 -DNOCRYPT=0 -I"$folder" -c "$folder/$unit.c" -o "$work/$unit.o"
  done
  rm -f "$prefix/lib/libminizip.a"
  "$triplet-ar" rcs "$prefix/lib/libminizip.a" "$work"/*.o
  cp "$folder"/{ioapi,zip,unzip,iowin32,mztools,crypt}.h "$prefix/include/minizip/"
  cat >"$prefix/lib/pkgconfig/minizip.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: minizip
Description: zip and unzip through zlib (Debian's source, cross-built)
Version: ${version%%-*}
Libs: -L\${libdir} -lminizip -lz
Cflags: -I\${includedir}/minizip -I\${includedir}
EOF
  mark_built minizip "$version"
}

# ICU: its tools are built for this machine first (a cross build runs them), then the
# libraries as DLLs for Windows with the data as a file beside them (icudt*.dat), cut down with
# ICU's own icupkg to the items icu-data-keep.txt names: the program's collation, converters and
# character properties, not the whole 31 MB. Debian's source carries the data prebuilt, not the
# sources ICU's data filter works on, so the cut is made on the built file. The DLLs carry the
# MinGW runtime inside, as the programs do, so the program folder needs no runtime DLLs.
build_icu() {
  local version keep
  version=$(installed_version libicu-dev)
  keep="$(cd "$(dirname "$0")" && pwd)/icu-data-keep.txt"
  local stamp
  # The stamp names the way of building too, so a changed recipe builds ICU again.
  local recipe="static-runtime stripped"
  stamp="$version $(sha256sum "$keep" | cut -c1-16) $recipe"
  built icu "$stamp" && return
  echo "== icu $version"
  local folder
  folder=$(fetch_source icu "$version")
  # -static would also look for ICU's own data library as an archive, so the runtime is named
  # piece by piece: GCC's and the C++ library's archives and all of winpthread, none of it
  # exported (else icuin72.dll would meet libgcc's unwinder twice).
  local static_runtime="-static-libgcc -static-libstdc++"
  static_runtime+=" -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic"
  static_runtime+=" -Wl,--exclude-libs,ALL"
  local source="$folder/source" native="$folder/build-native" cross="$folder/build-mingw"
  if [[ ! -e $native/.done ]]; then
    mkdir -p "$native"
    (cd "$native" && "$source/configure" --disable-tests --disable-samples >/dev/null &&
      make -j"$jobs" >/dev/null && touch .done)
  fi
  rm -rf "$cross"
  # ICU's data Makefile writes its file list into data/out/tmp without creating it when the
  # prebuilt archive is already in the target's byte order.
  mkdir -p "$cross/data/out/tmp"
  (cd "$cross" && "$source/configure" --host="$triplet" --with-cross-build="$native" \
    --prefix="$prefix" --enable-shared --disable-static --disable-tests --disable-samples \
    --disable-extras --disable-tools --disable-layoutex --with-data-packaging=archive \
    CC="$triplet-gcc-posix" CXX="$triplet-g++-posix" LDFLAGS="$static_runtime -s" >/dev/null &&
    make -j"$jobs" >/dev/null && make install >/dev/null)
  local data
  data=$(find "$prefix/share/icu" -name 'icudt*l.dat' | head -n 1)
  local icupkg=(env LD_LIBRARY_PATH="$native/lib" "$native/bin/icupkg")
  local items="$cross/data-items.txt" unused="$cross/data-unused.txt"
  "${icupkg[@]}" -l "$data" | sort >"$items"
  grep -v -x -E -f <(grep -v -E '^(#|$)' "$keep") "$items" >"$unused" || true
  (cd "$(dirname "$data")" && "${icupkg[@]}" -r "$unused" "$(basename "$data")")
  echo "ICU data: $(wc -l <"$items") items, $(wc -l <"$unused") removed, $(du -k "$data" | cut -f1) KiB left"
  mark_built icu "$stamp"
}

libraries=("${@:2}")
((${#libraries[@]})) || libraries=(pugixml googletest minizip icu)
for library in "${libraries[@]}"; do
  "build_$library"
done
echo "libraries for Windows in $prefix"
