#!/usr/bin/env bash
# Runs the engine's fuzz targets, built by the fuzz configuration:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSTW_FUZZ=ON && ninja -C build-fuzz
# Usage: fuzz/run.sh BUILD_DIR SECONDS [--parallel] [TARGET...]   (all targets when none named)
# Each target starts from the test fixtures (tests/*/data) of its kind and from its corpus of
# earlier runs (BUILD_DIR/fuzz-corpus/TARGET); a finding is kept in BUILD_DIR/fuzz-findings/
# and makes the run fail. --parallel runs the targets at the same time, one process each.
# Extra libFuzzer options may come in FUZZ_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
shift 2
parallel=0
if [[ "${1:-}" == "--parallel" ]]; then
  parallel=1
  shift
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(fuzz_xls fuzz_xlsx fuzz_html_table fuzz_spreadsheet_ml fuzz_delimited_text)
fi

# The fixtures a target starts from, chosen by content as the readers see it.
seeds_for() {
  local target=$1 file magic
  for file in tests/*/data/*; do
    [[ -f "$file" && "$file" != *.py ]] || continue
    magic=$(head -c 4 "$file" | od -An -tx1 | tr -d ' \n')
    case "$target" in
      fuzz_xls) [[ "$magic" == d0cf11e0 ]] && echo "$file" ;;
      fuzz_xlsx) [[ "$magic" == 504b0304 ]] && echo "$file" ;;
      fuzz_html_table) grep -qil '<table' "$file" && echo "$file" ;;
      fuzz_spreadsheet_ml) grep -qil 'urn:schemas-microsoft-com:office:spreadsheet' "$file" &&
        echo "$file" ;;
      fuzz_delimited_text) [[ "$magic" != d0cf11e0 && "$magic" != 504b0304 ]] && echo "$file" ;;
    esac
  done
  return 0
}

options_for() {
  case "$1" in
    fuzz_xlsx) echo "-dict=fuzz/xml.dict -max_len=262144" ;;
    fuzz_spreadsheet_ml) echo "-dict=fuzz/xml.dict -max_len=65536" ;;
    fuzz_html_table) echo "-dict=fuzz/html.dict -max_len=65536" ;;
    *) echo "-max_len=65536" ;;
  esac
}

run_target() {
  local target=$1
  local seeds="$build/fuzz-seeds/$target" corpus="$build/fuzz-corpus/$target"
  local findings="$build/fuzz-findings/$target"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings"
  seeds_for "$target" | while read -r file; do cp "$file" "$seeds/"; done
  # shellcheck disable=SC2046
  "$build/$target" "$corpus" "$seeds" $(options_for "$target") ${FUZZ_OPTIONS:-} \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$build/fuzz-$target.log" 2>&1
}

failed=()
if ((parallel)); then
  pids=()
  for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed+=("${targets[$i]}")
  done
else
  for target in "${targets[@]}"; do
    echo "== $target for ${seconds}s"
    run_target "$target" || failed+=("$target")
  done
fi

for target in "${targets[@]}"; do
  grep -h -E '^stat::(number_of_executed_units|new_units_added)|^Done ' \
    "$build/fuzz-$target.log" | sed "s/^/$target: /" || true
done
if ((${#failed[@]})); then
  for target in "${failed[@]}"; do
    echo "Finding in $target: see $build/fuzz-$target.log and $build/fuzz-findings/$target/"
  done
  exit 1
fi
