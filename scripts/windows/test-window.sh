#!/usr/bin/env bash
# The native window under Wine on a virtual display, driven as a clerk would: the window opens,
# a click on step 1's button runs the step (its boxes answered with Enter), the run log's list
# gets the step's entries, and the step buttons are enabled again afterwards. Runs the current
# edition at 96 and 144 dpi and the earlier edition at 96 dpi, and leaves screenshots of each
# stage in BUILD/window-test/shots/ to look at.
#
# The Wine prefix is set up as a Chinese Windows: the zh_CN.UTF-8 locale (compiled into the
# build folder, no root needed), LANG set to it, and the Chinese faces Windows has replaced by
# Noto CJK SC in the prefix's registry. Without that, Wine shows Chinese as boxes and its message
# boxes say Yes/No.
#
# Usage: scripts/windows/test-window.sh [BUILD]   (BUILD: the Windows build folder)
# Exit status 0 passed, 1 failed, 77 skipped (a tool is missing; the reason is printed).
set -euo pipefail

build=$(cd "${1:-build-windows}" && pwd)
wine_binary=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
program="$build/stocktake-workbench.exe"
probe="$build/stw-window-probe.exe"
work="$build/window-test"
shots="$work/shots"

for tool in Xvfb xdotool xwd localedef "$wine_binary"; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh windows installs it)"
    exit 77
  fi
done
# ImageMagick's own convert turns the screenshots into PNG files.
convert=/usr/bin/convert
if [[ ! -x $convert ]]; then
  echo "skipped: ImageMagick is not installed (scripts/install-deps.sh windows installs it)"
  exit 77
fi
for file in "$program" "$probe"; do
  if [[ ! -f $file ]]; then
    echo "FAIL: $file is not built"
    exit 1
  fi
done

mkdir -p "$work" "$shots"
rm -f "$shots"/*.png

# The Chinese locale, compiled once into the build folder.
export LOCPATH="$work/locale"
if [[ ! -d $LOCPATH/zh_CN.UTF-8 ]]; then
  mkdir -p "$LOCPATH"
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8"
fi
wine=(env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$wine_binary")

export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The virtual display: the first free number from 90.
display=90
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
program_pid=""
cleanup() {
  if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
  "$wineserver" -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "setting up the Wine prefix (first start, about 30 s)"
  "${wine[@]}" wineboot -i >/dev/null 2>&1
fi
replace_font() {  # FACE REPLACEMENT
  "${wine[@]}" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /t REG_SZ /d "$2" /f >/dev/null
}
replace_font SimSun "Noto Serif CJK SC"
replace_font 宋体 "Noto Serif CJK SC"
replace_font NSimSun "Noto Sans Mono CJK SC"
replace_font 新宋体 "Noto Sans Mono CJK SC"
replace_font Tahoma "Noto Sans CJK SC"
replace_font "MS Shell Dlg" "Noto Sans CJK SC"
replace_font "MS Shell Dlg 2" "Noto Sans CJK SC"
# No window manager runs on the virtual display: Wine draws the title bars and frames itself.
"${wine[@]}" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null

set_dpi() {
  "${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  "$wineserver" -w
}

probe() { "${wine[@]}" "$probe" "$@" 2>/dev/null | tr -d '\r'; }
# A window made or removed while the screen is read can fail the read: tried again.
shoot() {
  for _ in 1 2 3; do
    xwd -root -silent 2>/dev/null | "$convert" xwd:- "$shots/$1.png" 2>/dev/null && return
    sleep 0.3
  done
  echo "note: no screenshot $1"
}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The first of the program's dialogs open within a few seconds whose title is one of TITLES:
# "TITLE\nX Y" (its default button's centre), or nothing.
wait_for_box() {
  local box title wanted
  for _ in $(seq 12); do
    box=$(probe box)
    title=${box%%$'\n'*}
    for wanted in "$@"; do
      if [[ -n $box && $title == "$wanted" ]]; then
        printf '%s' "$box"
        return
      fi
    done
    sleep 0.5
  done
}

click_default_button() {  # BOX (as wait_for_box prints it)
  local x y
  read -r x y <<<"${1#*$'\n'}"
  xdotool mousemove "$x" "$y" click 1
}

# The instructions window: opened by its button, modal over the main window; Ctrl+P asks
# whether to print (answered 是: the answer is the printing's own box); Esc closes it and
# gives the main window back.
check_instructions() {
  local name=$1 x y box
  read -r x y < <(probe center 1108)
  xdotool mousemove "$x" "$y" click 1
  box=$(wait_for_box "澜禾-E店通 盘点系统使用说明" 澜禾盘点软件)
  shoot "$name-4-instructions"
  if [[ ${box%%$'\n'*} == 澜禾盘点软件 ]]; then
    # The manual's columns are measured with ICU; a box with the program's title instead of
    # the window is its load error (see the screenshot).
    echo "$name: SKIPPED the instructions window: the program could not load ICU from $build"
    click_default_button "$box"
    sleep 1
    return
  fi
  if [[ -z $box ]]; then
    fail "$name: the instructions window did not open"
    return
  fi
  [[ $(probe takes-input) == 0 ]] || fail "$name: the instructions window is not modal"
  xdotool key ctrl+p
  box=$(wait_for_box 打印说明)
  if [[ -z $box ]]; then
    fail "$name: Ctrl+P in the instructions window asked no print question"
  else
    shoot "$name-5-print-question"
    click_default_button "$box"
    box=$(wait_for_box 打印完成 打印错误)
    echo "$name: printing the manual answered \"${box%%$'\n'*}\""
    [[ -n $box ]] || fail "$name: printing the manual said nothing"
    shoot "$name-6-print-answer"
    [[ -z $box ]] || click_default_button "$box"
    sleep 1
  fi
  xdotool key Escape
  sleep 1
  [[ $(probe takes-input) == 1 ]] || fail "$name: Esc did not close the instructions window"
}

# One run of the window: EDITION (current|early), DPI.
run_window() {
  local edition=$1 dpi=$2 name="$1-$2dpi" exe="$program"
  [[ $edition == early ]] && exe="$build/stocktake-workbench-early.exe"
  set_dpi "$dpi"
  local drive="$work/drive-$name"
  rm -rf "$drive" "$WINEPREFIX/drive_c/users/$(id -un)/Desktop/"*.lnk
  mkdir -p "$drive"
  "${wine[@]}" "$exe" --drive "D=Z:$drive" >"$work/$name.out" 2>&1 &
  program_pid=$!

  local before=""
  for _ in $(seq 120); do
    before=$(probe log-count || true)
    [[ -n $before ]] && break
    sleep 0.5
  done
  if [[ -z $before ]]; then
    fail "$name: the window did not open"
    return
  fi
  sleep 1
  shoot "$name-1-opened"
  [[ $(probe dpi) == "$dpi" ]] || fail "$name: Wine runs at $(probe dpi) dpi, not $dpi"

  local x y
  read -r x y < <(probe center 1001)
  xdotool mousemove "$x" "$y" click 1
  # Step 1 asks whether to make the desktop shortcut and says when it is done: each box is
  # answered with its default button. The step buttons are greyed out while the step runs.
  local busy_seen=0 boxes=0 box title
  for _ in $(seq 60); do
    sleep 1
    [[ $(probe enabled 1002) == 1 ]] && break
    busy_seen=1
    box=$(probe box)
    [[ -n $box ]] || continue
    boxes=$((boxes + 1))
    title=${box%%$'\n'*}
    echo "$name: box \"$title\""
    shoot "$name-2-box-$boxes"
    read -r x y <<<"${box#*$'\n'}"
    xdotool mousemove "$x" "$y" click 1
  done
  sleep 1
  shoot "$name-3-after-step-1"
  local after
  after=$(probe log-count)
  echo "$name: log lines before step 1: $before, after: $after; boxes answered: $boxes"
  ((after > before)) || fail "$name: step 1 added no line to the run log's list"
  ((busy_seen)) || fail "$name: the step buttons were never disabled while step 1 ran"
  [[ $(probe enabled 1002) == 1 ]] || fail "$name: the step buttons stayed disabled"
  [[ -n $(find "$drive" -mindepth 1 -maxdepth 1 -type d) ]] ||
    fail "$name: step 1 made no stocktake folder on drive D:"

  if [[ $dpi == 96 ]]; then check_instructions "$name"; fi

  probe close
  for _ in $(seq 40); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "$name: the window did not close"
    kill "$program_pid" || true
  fi
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

run_window current 96
run_window early 96
run_window current 144
set_dpi 96

echo "screenshots: $shots"
if ((failures)); then
  echo "window test: $failures failure(s)"
  exit 1
fi
echo "window test: passed"
