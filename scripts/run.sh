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
# Steps 4 to 7 join the demo as they are built.
build/stocktake-workbench --demo --batch --steps 1,2,3,6 "$@"
exec build/stocktake-workbench-early --demo --batch --steps 1,2,3,6 "$@"
