#!/usr/bin/env bash
# Start-up of the program: the headless runner's own (a --dump of a one-sheet file, with
# perf stat when it is there) and the window's, from exec to its first paint on Qt's
# offscreen platform (STOCKTAKE_EXIT_AFTER_FIRST_PAINT ends the program there). Best of
# several runs: figures for a busy machine too.
#
#   bench/startup.sh [BUILD_FOLDER] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-20}
program=$build/stocktake-workbench
sample=samples/stocktake/系统导出/预盘单/预盘单-PD20250925001.xls

best_of() {  # best wall time in ms of $runs runs of the command
  local best=999999 start end ms
  for _ in $(seq "$runs"); do
    # The shell's own clock: a `date` process around each run would count its own start-up.
    start=${EPOCHREALTIME/[.,]/}
    "$@" >/dev/null 2>&1
    end=${EPOCHREALTIME/[.,]/}
    ms=$((end - start))
    ((ms < best)) && best=$ms
  done
  printf '%d.%03d ms' $((best / 1000)) $((best % 1000))
}

echo "runner start-up (--dump of a one-sheet file): best $(best_of "$program" --dump "$sample")  [target < 10 ms]"
if command -v perf >/dev/null; then
  perf stat -r "$runs" "$program" --dump "$sample" 2>&1 >/dev/null | grep -E "task-clock|elapsed" | sed 's/^ */  /'
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/D"
echo "window, exec to first paint (offscreen): best $(HOME=$home QT_QPA_PLATFORM=offscreen \
  STOCKTAKE_EXIT_AFTER_FIRST_PAINT=1 best_of "$program" --drive "D=$home/D")  [target < 500 ms]"
