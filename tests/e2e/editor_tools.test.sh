#!/usr/bin/env bash
# The editor's map tools in a real X server, driven with plain xdotool clicks, keys and wheel notches: a
# Shift-drag fills 4 x 3 cells (the rectangle shown before the release), middle clicks pick parts from the map
# (the palette pages to the pick), three wheel notches move the screen frames three rows, the overview (Tab)
# shows the stage and a click on it scrolls the map there, a Ctrl-drag selection is copied and pasted into
# another stage through the stamp, and after F4 through zenity a change and Ctrl+S rewrite the same file with
# no chooser. The overview, the selection, the stamp and the confirmation are photographed.
# Usage: editor_tools.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 PELVORO_FILE_CHOOSER=zenity
unset SDL_VIDEODRIVER
command -v zenity >/dev/null || fail "zenity is not installed (scripts/install-deps.sh installs it)"
start_xvfb

make_editor_work editor-tools
cd "$work"
start_game
enter_editor

# Map cell (c, r) at scroll (0, 0): its top-left pixel and its middle.
cx() { echo $((160 + 32 * $1)); }
cy() { echo $((32 * $1)); }
mx() { echo $((176 + 32 * $1)); }
my() { echo $((16 + 32 * $1)); }
green="rgb(127,255,127)"   # the confirmation's line
# The red of the screen frames along a row of the map view, away from the left frame.
red_on_row() { count_colour "$1" "rgb(255,0,0)" 200 "$2" 560 1; }

# --- Shift + left drag from cell (2, 2) to cell (5, 4): the rectangle is shown while held, filled on release.
xdotool mousemove --window "$window" "$(mx 2)" "$(my 2)"
xdotool keydown shift
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $(($(mx 2) + 16 * step)) $(($(my 2) + 11 * step))
  sleep 0.1
done
xdotool mousemove --window "$window" "$(mx 5)" "$(my 4)"
sleep 0.5
shot fill-dragging.png
expect_some fill-dragging.png "rgb(255,127,127)" "$(cx 2)" "$(cy 2)" 128 96   # the rectangle's frame
xdotool mouseup 1
sleep 0.2
xdotool keyup shift
sleep 0.5
shot fill-done.png
for c in 2 3 4 5; do
  for r in 2 3 4; do expect_icon fill-done.png "$(cx $c)" "$(cy $r)" 3; done
done
for cell in "1 2" "6 2" "2 1" "2 5" "6 5"; do
  set -- $cell
  expect_icon fill-done.png "$(cx "$1")" "$(cy "$2")" 0
done
expect_none fill-done.png "rgb(255,127,127)" "$(cx 2)" "$(cy 2)" 128 96     # the frame went with the drag

# --- Pick from the map: Signboard1 (176, palette page 11) placed at (8, 2), the palette back on page 0 with
# Block on the left; then a middle click on it takes it as the left part and pages the palette to it, Shift +
# middle on a Block takes that as the right part.
palette_to 11
click 22 48
click "$(mx 8)" "$(my 2)"
palette_to 0
click 118 48
shot pick-before.png
expect_icon pick-before.png 16 340 3
expect_icon pick-before.png "$(cx 8)" "$(cy 2)" 176
click "$(mx 8)" "$(my 2)" 2
xdotool keydown shift
sleep 0.3
click "$(mx 3)" "$(my 3)" 2
xdotool keyup shift
sleep 0.3
shot picked.png
expect_icon picked.png 16 340 176
expect_icon picked.png 96 340 3
[ "$(palette_scroll_of picked.png)" -eq 11 ] || fail "the palette did not page to the pick"
expect_icon picked.png "$(cx 8)" "$(cy 2)" 176   # the map is as it was
click "$(mx 3)" "$(my 3)" 2                       # Block on the left again
shot picked-back.png
expect_icon picked-back.png 16 340 3

# --- Three notches down over the map: the first screen's bottom frame (y 478..479 at row 0) comes up three
# rows, to y 382..383; three notches up take it back.
shot wheel-before.png
[ "$(red_on_row wheel-before.png 382)" -eq 0 ] || fail "red on y 382 before the wheel"
for _ in 1 2 3; do click 480 240 5; done
sleep 0.3
shot wheel-down.png
[ "$(red_on_row wheel-down.png 382)" -gt 500 ] || fail "the screen frame is not at y 382 after three notches"
[ "$(red_on_row wheel-down.png 350)" -eq 0 ] || fail "the wheel scrolled more than three rows"
expect_icon wheel-down.png "$(cx 2)" "$(cy 1)" 3     # the fill's last row, now at row 1 of the view
expect_icon wheel-down.png "$(cx 2)" "$(cy 2)" 0
for _ in 1 2 3; do click 480 240 4; done
sleep 0.3
shot wheel-up.png
expect_icon wheel-up.png "$(cx 2)" "$(cy 2)" 3

# --- Tab: the overview, 480 x 360 at (240, 60), the fill at (2..5, 2..4) a quarter the size; a click on cell
# (20, 20) scrolls the map to column 10, row 13 (that cell in the middle) and closes it.
tap Tab
shot overview.png
expect_some overview.png "rgb(32,32,32)" 232 32 496 20            # its backdrop above the stage
expect_some overview.png "rgb(255,0,0)" 240 180 480 1             # a screen frame at stage row 15
expect_some overview.png "rgb(255,255,255)" 240 60 160 2          # the map view's part, at the top left
overview_block=$(convert overview.png -crop 32x24+256+76 +repage -alpha off -scale 1x1! -format '%[pixel:p{0,0}]' info:)
overview_empty=$(convert overview.png -crop 32x24+256+116 +repage -alpha off -scale 1x1! -format '%[pixel:p{0,0}]' info:)
[ "$overview_block" != "$overview_empty" ] || fail "the overview does not show the filled cells ($overview_block)"
click $((240 + 8 * 20 + 4)) $((60 + 8 * 20 + 4))
sleep 0.3
shot overview-clicked.png
expect_none overview-clicked.png "rgb(32,32,32)" 232 32 496 20      # closed
# Scrolled to (10, 13): screen column 1 begins at x 160 + 32 x 10, screen row 1 at y 32 x 2.
expect_some overview-clicked.png "rgb(255,0,0)" 480 200 2 200
expect_some overview-clicked.png "rgb(255,0,0)" 300 64 300 2
expect_icon overview-clicked.png 160 0 0
# Back to (0, 0) through the overview's top left corner, and Tab again closes it without a click.
tap Tab
click 244 64
tap Tab
shot overview-open-again.png
expect_some overview-open-again.png "rgb(32,32,32)" 232 32 496 20
tap Tab
shot overview-closed.png
expect_none overview-closed.png "rgb(32,32,32)" 232 32 496 20
expect_icon overview-closed.png "$(cx 2)" "$(cy 2)" 3

# --- Ctrl + left drag selects (2, 2)..(8, 4): the fill and the signboard. Ctrl+C copies it; on stage 2 Ctrl+V
# shows the stamp under the pointer, a click pastes it with its top-left at (10, 6).
xdotool mousemove --window "$window" "$(mx 2)" "$(my 2)"
xdotool keydown ctrl
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --window "$window" $(($(mx 2) + 48 * step)) $(($(my 2) + 16 * step))
  sleep 0.1
done
xdotool mousemove --window "$window" "$(mx 8)" "$(my 4)"
sleep 0.4
xdotool mouseup 1
sleep 0.2
xdotool keyup ctrl
sleep 0.3
tap ctrl+c
shot selection.png
expect_some selection.png "rgb(255,255,255)" "$(cx 2)" "$(cy 2)" 2 96       # the frame's left side
expect_some selection.png "rgb(255,255,255)" $(($(cx 9) - 2)) "$(cy 2)" 2 96 # and its right side
expect_some selection.png "$green" 400 8 392 22                            # "コピーしました"
tap x
tap ctrl+v
xdotool mousemove --window "$window" "$(mx 10)" "$(my 6)"
sleep 0.5
shot stamp.png
expect_some stamp.png "$green" "$(cx 10)" "$(cy 6)" 2 96                     # the stamp's frame
click "$(mx 10)" "$(my 6)"
xdotool mousemove --window "$window" 300 560                               # the pointer off the map
tap ctrl+v
sleep 0.3
shot pasted.png
for c in 10 11 12 13; do
  for r in 6 7 8; do expect_icon pasted.png "$(cx $c)" "$(cy $r)" 3; done
done
expect_icon pasted.png "$(cx 16)" "$(cy 6)" 176
expect_icon pasted.png "$(cx 14)" "$(cy 6)" 0
expect_icon pasted.png "$(cx 10)" "$(cy 9)" 0
tap z
shot stage1-kept.png
expect_icon stage1-kept.png "$(cx 10)" "$(cy 6)" 0       # stage 1 did not change
expect_icon stage1-kept.png "$(cx 2)" "$(cy 2)" 3

# --- F4 through zenity, a change, then Ctrl+S: the same file rewritten, no chooser, "保存しました" shown.
save_title="Pelvoro!! ステージデータファイルを保存"
tap F4
chooser=$(focus_chooser "$save_title")
type_into_chooser "$save_title" "$chooser" "$work/tools.plvsd"
wait_window_gone "$save_title"
for _ in $(seq 50); do [ -s tools.plvsd ] && break; sleep 0.1; done
[ "$(stat -c %s tools.plvsd 2>/dev/null)" = 111848 ] || fail "the saved set is $(stat -c %s tools.plvsd 2>/dev/null) bytes"
cp tools.plvsd first-save.plvsd
# Clicked again until it shows: clicks are ignored for 20 frames after the chooser.
for _ in $(seq 20); do
  click "$(mx 15)" "$(my 12)"
  shot changed.png
  (expect_icon changed.png "$(cx 15)" "$(cy 12)" 3) 2>/dev/null && break
  sleep 0.2
done
expect_icon changed.png "$(cx 15)" "$(cy 12)" 3
tap ctrl+s
for _ in $(seq 50); do cmp -s tools.plvsd first-save.plvsd || break; sleep 0.1; done
cmp -s tools.plvsd first-save.plvsd && fail "Ctrl+S did not rewrite tools.plvsd"
[ "$(stat -c %s tools.plvsd)" = 111848 ] || fail "the rewritten set is $(stat -c %s tools.plvsd) bytes"
shot confirmation.png
expect_some confirmation.png "$green" 400 8 392 22
sleep 2
! window_exists "$save_title" || fail "Ctrl+S opened the chooser"

tap Escape
wait_for_exit "$game_pid" 10
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat game.log)"
echo "editor tools: fill, picks, wheel, overview, copy and paste between stages, Ctrl+S without a chooser"
