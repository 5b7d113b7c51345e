#!/usr/bin/env bash
# Taps as a laptop's touchpad and a quick hand make them, where press and release reach the game together:
# plain `xdotool click` and `xdotool key`, no hold. Counted, and every one must land: 10 tap-clicks that pick a
# palette part, 10 that place a part on the map, 10 that close the signboard dialog and 10 the difficulty
# dialog (each with OK), and 20 taps of Enter in the options that switch the FPS display on and off.
# Usage: taps.test.sh BUILD_DIR SOURCE_DIR   (KEEP_SHOTS=1 keeps the screenshots)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
unset SDL_VIDEODRIVER
start_xvfb

make_editor_work taps
cd "$work"
start_game

# Prints "n of m" and fails unless every tap landed.
tally() {
  local what=$1 landed=$2 total=$3
  echo "$what: $landed of $total"
  [ "$landed" -eq "$total" ] || fail "$what: only $landed of $total taps landed"
}

# The options: main menu, Down 3 to "オプション", Enter, Down 2 to the FPS row. Each Enter switches it.
teal="rgb(0,255,192)"
dark_teal="rgb(0,128,96)"
fps_state() {
  shot options-now.png 640x480
  if [ "$(count_colour options-now.png "$teal" 400 260 60 22)" -gt 20 ]; then echo on
  elif [ "$(count_colour options-now.png "$dark_teal" 400 260 60 22)" -gt 20 ]; then echo off
  else echo none; fi
}
tap Return
tap Down 3
tap Return
tap Down 2
before=$(fps_state)
[ "$before" = off ] || fail "the FPS row reads '$before' before the taps (see options-now.png)"
landed=0
for _ in $(seq 20); do
  xdotool key Return
  sleep "$TAP_GAP"
  now=$(fps_state)
  [ "$now" != "$before" ] && [ "$now" != none ] && landed=$((landed + 1))
  before=$now
done
tally "Enter taps in the options" "$landed" 20
tap Down 2
tap Return  # "もどる"
tap Up      # "ステージエディター"
tap Return
wait_for_editor

# Palette: parts 1, 2 and 3 of the first page in turn; the left pick's big icon shows each.
palette_x=(0 54 86 118)
landed=0
for i in $(seq 10); do
  id=$((1 + (i - 1) % 3))
  click "${palette_x[$id]}" 48
  shot pick.png
  icon_at pick.png 16 340 "$id" && landed=$((landed + 1))
done
tally "tap-clicks picking a palette part" "$landed" 10

# Map: the Block (part 3) on columns 0..9 of row 2.
click 118 48
landed=0
for c in $(seq 0 9); do
  click $((160 + 32 * c + 16)) 80
  shot place.png
  icon_at place.png $((160 + 32 * c)) 64 3 && landed=$((landed + 1))
done
tally "tap-clicks placing a part" "$landed" 10

# A dialog is open while its blue title bar shows.
dialog_open() { [ "$(count_colour "$1" "rgb(0,0,255)" 124 164 552 36)" -gt 1000 ]; }
# Opens a dialog with key $1 (again if the editor's cooldown after the last one ignored it), clicks OK at
# ($2, $3) once and says whether the dialog closed.
ok_closes() {
  local key=$1 x=$2 y=$3 try
  for try in 1 2 3; do
    xdotool key "$key"
    for _ in $(seq 15); do
      shot dialog.png
      dialog_open dialog.png && break 2
      sleep 0.2
    done
  done
  dialog_open dialog.png || fail "$key did not open its dialog (see dialog.png)"
  sleep 0.3
  click "$x" "$y"
  for _ in $(seq 15); do
    shot dialog-closed.png
    dialog_open dialog-closed.png || return 0
    sleep 0.2
  done
  return 1
}
landed=0
for _ in $(seq 10); do ok_closes F5 400 440 && landed=$((landed + 1)); done
tally "tap-clicks on the signboard dialog's OK" "$landed" 10
landed=0
for _ in $(seq 10); do ok_closes F9 400 400 && landed=$((landed + 1)); done
tally "tap-clicks on the difficulty dialog's OK" "$landed" 10

quit_game "$game_pid"
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat "$work/game.log")"
echo "taps: every tap landed"
