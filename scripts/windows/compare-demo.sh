#!/usr/bin/env bash
# Runs the demo (steps 1 to 7) with the Linux build and with the Windows build under Wine on
# the same clock, and compares what they leave: every workbook cell for cell (the runner's
# --dump, each set read by both programs), the recount's item list and the archive's entry
# list (names in order, and how each name is encoded) byte for byte, and the names of all
# files made. Exits 1 and prints the differences
# when there are any.
#
#   scripts/windows/compare-demo.sh LINUX_BUILD WINDOWS_BUILD
#
# LINUX_BUILD holds stocktake-workbench; WINDOWS_BUILD holds stocktake-workbench.exe with
# ICU beside it: its dist/ program folder is taken when there is one (cmake --install
# WINDOWS_BUILD --prefix WINDOWS_BUILD/dist). Wine runs with the build's own prefix
# (WINDOWS_BUILD/wine-prefix, as its tests do); the work goes to WINDOWS_BUILD/demo-compare.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 LINUX_BUILD WINDOWS_BUILD" >&2
  exit 2
fi
linux_program=$(realpath "$1")/stocktake-workbench
windows_build=$(realpath "$2")
windows_folder=$windows_build
[[ -f $windows_build/dist/stocktake-workbench.exe ]] && windows_folder=$windows_build/dist
windows_program=$windows_folder/stocktake-workbench.exe
for program in "$linux_program" "$windows_program"; do
  [[ -f $program ]] || { echo "no program at $program" >&2; exit 2; }
done
if ! compgen -G "$windows_folder/icuuc*.dll" >/dev/null; then
  echo "no ICU beside $windows_program: install the program folder first" \
    "(cmake --install $2 --prefix $2/dist)" >&2
  exit 2
fi
wine=${STW_WINE:-/usr/lib/wine/wine64}
export WINEPREFIX=${WINEPREFIX:-$windows_build/wine-prefix} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# A host path as Wine's drive Z: shows it.
wine_path() { printf 'Z:%s' "${1//\//\\}"; }

# Every DLL the program and ICU import must be Windows' own or in the program folder. Wine
# brings DLLs a PC does not have (zlib1.dll among them) and would hide such a gap.
windows_dlls='^(kernel32|msvcrt|ole32|oleaut32|shell32|advapi32|user32|gdi32|comctl32|comdlg32|shlwapi|version|ws2_32|bcrypt|ntdll)\.dll$'
missing=()
for dll in $(x86_64-w64-mingw32-objdump -p "$windows_program" "$windows_folder"/icu*.dll |
  awk '/DLL Name:/ {print $3}' | sort -u); do
  [[ ${dll,,} =~ $windows_dlls || -f $windows_folder/$dll ]] && continue
  missing+=("$dll")
done
if ((${#missing[@]})); then
  echo "$windows_folder lacks ${missing[*]}, which its programs or ICU DLLs need and a PC" \
    "does not have" >&2
  exit 1
fi

work=$windows_build/demo-compare
rm -rf "$work"
mkdir -p "$work"/{linux,windows}/{D,home}
# The same moment for both runs, so the stocktake folder and the dates in the sheets agree.
now="2024-03-15 09:30:00"
steps=1,2,3,4,5,6,7

echo "== Linux demo"
if ! HOME=$work/linux/home XDG_DATA_HOME= XDG_CONFIG_HOME= "$linux_program" --demo --batch \
  --now "$now" --steps "$steps" --drive "D=$work/linux/D" >"$work/linux.out" 2>"$work/linux.err"; then
  echo "the Linux demo failed:" >&2
  cat "$work/linux.err" >&2
  exit 1
fi
echo "== Windows demo under Wine"
if ! "$wine" "$windows_program" --demo --batch --now "$now" --steps "$steps" \
  --drive "D=$(wine_path "$work/windows/D")" >"$work/windows.out" 2>"$work/windows.err"; then
  echo "the Windows demo failed:" >&2
  cat "$work/windows.err" >&2
  exit 1
fi

differences=0
report() {
  echo "DIFFERS: $1"
  differences=$((differences + 1))
}
# Compares two files by content; prints the first lines of a difference.
same_file() {
  local what=$1 linux_file=$2 windows_file=$3
  if ! cmp -s "$linux_file" "$windows_file"; then
    report "$what"
    diff "$linux_file" "$windows_file" | head -n 20 || true
  fi
}

# Every file made, by name (the folders' names as made: Windows matches names without regard
# to case, so a name spelt otherwise would show here).
(cd "$work/linux/D" && find . -type f | LC_ALL=C sort) >"$work/linux.files"
(cd "$work/windows/D" && find . -type f | LC_ALL=C sort) >"$work/windows.files"
same_file "the files on drive D:" "$work/linux.files" "$work/windows.files"

# Each workbook dumped by both programs, the Linux one and the Windows one's as the Windows
# program prints it (a console in text mode ends lines with CR LF on Windows).
dump_linux() { "$linux_program" --dump "$1"; }
dump_windows() { "$wine" "$windows_program" --dump "$(wine_path "$1")" | tr -d '\r'; }
workbooks=0
while IFS= read -r name; do
  workbooks=$((workbooks + 1))
  dump_linux "$work/linux/D/$name" >"$work/expected.dump"
  for reader in linux windows; do
    if ! "dump_$reader" "$work/windows/D/$name" >"$work/actual.dump"; then
      report "$name: the $reader program cannot read the Windows build's file"
      continue
    fi
    same_file "$name, cells as the $reader program reads them" "$work/expected.dump" \
      "$work/actual.dump"
  done
done < <(grep -E '\.xlsx?$' "$work/linux.files" | sed 's|^\./||')
if ((workbooks == 0)); then
  report "the Linux demo made no workbook"
fi

item_list=$(grep -E '复盘单导入做单货号\.txt$' "$work/linux.files" | sed 's|^\./||' || true)
if [[ -z $item_list ]]; then
  report "the Linux demo made no item list"
else
  same_file "$item_list" "$work/linux/D/$item_list" "$work/windows/D/$item_list"
fi

archive=$(grep -E '\.zip$' "$work/linux.files" | sed 's|^\./||' || true)
if [[ -z $archive ]]; then
  report "the Linux demo made no archive"
else
  entries='import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, "utf-8" if info.flag_bits & 0x800 else "cp437")'
  /usr/bin/python3 -c "$entries" "$work/linux/D/$archive" >"$work/linux.entries"
  /usr/bin/python3 -c "$entries" "$work/windows/D/$archive" >"$work/windows.entries"
  same_file "$archive: its entries" "$work/linux.entries" "$work/windows.entries"
fi

if ((differences)); then
  echo "$differences difference(s); the runs are in $work"
  exit 1
fi
echo "the demo's outputs agree: $workbooks workbooks, the item list, the archive's entries"
