#!/usr/bin/env bash
# Checks the Debian package that scripts/build-deb.sh made: lintian finds no error in it, and
# the program unpacked from it (not installed: dpkg-deb -x into a temporary folder) runs the
# whole demo on its own sample stocktake and prints through its own Qt module.
# Usage: scripts/check-deb.sh [PACKAGE.deb]   (default: the one in build-deb/)
set -euo pipefail
cd "$(dirname "$0")/.."

package=${1:-$(ls build-deb/stocktake-workbench_*.deb)}
echo "== $package ($(du -k "$package" | cut -f1) KB)"

echo "== lintian"
lintian --fail-on error --display-info "$package"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root/unpacked"
program="$root/unpacked/usr/bin/stocktake-workbench"
mkdir "$root/drive" "$root/pdf"

echo "== the unpacked program's demo, steps 1 to 7"
"$program" --demo --batch --steps 1,2,3,4,5,6,7 --drive D="$root/drive" >"$root/demo.log" 2>&1 || {
  cat "$root/demo.log"
  echo "check-deb: the demo of the unpacked program failed" >&2
  exit 1
}
# The samples it copied are the package's: no other copy is reachable from the unpacked program.
grep -F "[demo] 压缩包在" "$root/demo.log"
if ! compgen -G "$root/drive/盘点数据打包/*.zip" >/dev/null; then
  echo "check-deb: the demo left no result archive on drive D:" >&2
  exit 1
fi

echo "== the unpacked program prints through its Qt module"
sheet=$(ls "$root"/unpacked/usr/share/stocktake-workbench/samples/stocktake/系统导出/*.xls | head -1)
QT_QPA_PLATFORM=offscreen STOCKTAKE_PRINT_PDF_DIR="$root/pdf" "$program" --print "$sheet"
if ! compgen -G "$root/pdf/*.pdf" >/dev/null; then
  echo "check-deb: printing from the unpacked program wrote no PDF" >&2
  exit 1
fi
echo "check-deb: passed"
