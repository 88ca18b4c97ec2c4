#!/usr/bin/env bash
# Builds the program and runs it: the window when a display is there; otherwise the whole
# sample stocktake headless, printing where the results are.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j"$(nproc)" stocktake-workbench stocktake-workbench-early

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec build/stocktake-workbench "$@"
fi
# The whole sample stocktake, steps 1 to 7; the earlier edition first runs it to step 6 in a
# demo folder of its own.
build/stocktake-workbench-early --demo --batch --steps 1,2,3,4,5,6 "$@"
exec build/stocktake-workbench --demo --batch --steps 1,2,3,4,5,6,7 "$@"
