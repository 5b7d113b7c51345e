#!/usr/bin/env bash
# Test play from the editor in a real X server: a stage without a start point stays in the editor with a
# notice; a small stage drawn with the mouse is played with F2 (640 x 480): she jumps, walks into a spike, R
# brings her back, she walks to the goal, S on the clear returns to the editor exactly as it was (800 x 600,
# stage, scroll and picks, pixel for pixel). Shift+F2 starts at the cell under the pointer, F2 returns at once.
# F10 proves the stage in the background; Ctrl+F2 plays the proof by itself to the clear.
# Usage: editor_testplay.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1 LANG=C.UTF-8 LC_ALL=C.UTF-8
unset SDL_VIDEODRIVER
start_xvfb

make_editor_work testplay
cd "$work"
start_game

play_shot() { shot "$1" 640x480; }
wait_for_play() {
  for _ in $(seq 60); do
    [ "$(window_size "$window")" = "640x480" ] && break
    sleep 0.2
  done
  [ "$(window_size "$window")" = "640x480" ] || fail "test play did not start (client area $(window_size "$window"))"
  settle "$1" stage_shown || fail "the stage did not come up (see $1)"
}
stage_shown() { [ "$(count "$1" lit)" -gt 50000 ] && [ "$(count "$1" band-red)" -lt 1000 ]; }

enter_editor

# Stage 2 is empty: F2 names what is missing and stays.
tap x
tap F2
sleep 0.5
shot notice.png
expect_some notice.png "rgb(255,224,64)" 160 8 640 34    # the notice over the map
[ "$(window_size "$window")" = "800x600" ] || fail "F2 on an empty stage left the editor"
tap z

# Stage 1: a floor of Blocks on row 12, the start on (5, 11), a spike on (2, 11), the goal on (15, 11).
# place ID PALETTE_X PALETTE_Y COLUMN ROW (map scrolled to 0, 0)
place() {
  local id=$1 px=$2 py=$3 c=$4 r=$5
  click "$px" "$py"
  click $((160 + 32 * c + 16)) $((32 * r + 16))
  shot placed.png
  expect_icon placed.png $((160 + 32 * c)) $((32 * r)) "$id"
}
drag_row 176 784 400
shot floor.png
for c in 0 5 10 19; do expect_icon floor.png $((160 + 32 * c)) 384 3; done
place 1 54 48 5 11     # StartPoint
place 2 86 48 15 11    # GoalFlag
place 18 86 176 2 11   # SpikeUp, which stays the left pick
click 22 48 3  # Empty on the right button
# The map scrolled down exactly one row: one tap of Down.
tap Down
sleep 4.5      # the notice is gone by now
shot before.png
expect_icon before.png 320 320 1   # the start, one row higher after the scroll
expect_none before.png "rgb(255,224,64)" 164 574 300 26   # a complete stage has no warnings

tap F2
wait_for_play play.png
# Z: she jumps above the line she stands on.
# A jump is over in about a second, and a shot takes a while on a busy machine: a tap of Z and a shot a few
# frames later, again (once she has landed) until a shot catches her in the air.
jumped() { [ "$(count "$1" hair-at 140 220 200 335)" -gt 10 ]; }
seen=""
for _ in $(seq 5); do
  xdotool key z
  sleep 0.15
  play_shot jump.png
  if jumped jump.png; then seen=1; break; fi
  sleep 2
done
[ -n "$seen" ] || fail "no jump seen (see jump.png)"
sleep 1
# Left into the spike: the game-over picture.
gameover_shown() { [ "$(count "$1" band-red)" -gt 50000 ]; }
hold_until Left gameover.png gameover_shown || fail "no game over on the spike (see gameover.png)"
tap r
settle retry.png stage_shown || fail "R did not bring her back (see retry.png)"
clear_shown() { [ "$(count "$1" band-teal)" -gt 20000 ]; }
hold_until Right clear.png clear_shown || fail "no clear at the goal (see clear.png)"
tap s
wait_for_editor
sleep 0.5
shot after.png
diff=$(compare -metric AE before.png after.png null: 2>&1 || true)
[ "${diff%% *}" = "0" ] || fail "the editor came back changed: $diff pixels differ (before.png, after.png)"

# Shift+F2 with the pointer on (13, 11): she starts there, beside the goal.
xdotool mousemove --window "$window" 592 336
sleep 0.3
tap shift+F2
wait_for_play pointer.png
at_pointer() { [ "$(count "$1" hair-at 400 470 300 384)" -gt 10 ]; }   # once the fade is over
settle pointer.png at_pointer || fail "Shift+F2 did not start at the pointer (see pointer.png)"
[ "$(count pointer.png hair-at 140 220 300 384)" -eq 0 ] || fail "Shift+F2 started at the start point (see pointer.png)"
# F2 at any time goes back.
tap F2
wait_for_editor
sleep 0.5
shot after-pointer.png
diff=$(compare -metric AE before.png after-pointer.png null: 2>&1 || true)
[ "${diff%% *}" = "0" ] || fail "F2 brought the editor back changed: $diff pixels differ"

# F10: the clear check proves the stage; Ctrl+F2 plays its keys to the clear with no key pressed.
tap F10
for _ in $(seq 120); do
  shot check.png
  [ "$(count_colour check.png "rgb(127,255,127)" 0 550 160 20)" -gt 0 ] && break
  sleep 0.5
done
expect_some check.png "rgb(127,255,127)" 0 550 160 20   # "クリア確認済み"
tap ctrl+F2
for _ in $(seq 60); do [ "$(window_size "$window")" = "640x480" ] && break; sleep 0.2; done
settle watched.png clear_shown || fail "the proof did not reach the goal by itself (see watched.png)"
tap s
wait_for_editor

quit_game "$game_pid"
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat "$work/game.log")"
echo "editor test play: notice, jump, game over, R, clear, back unchanged, Shift+F2, F2, clear check and its replay"
