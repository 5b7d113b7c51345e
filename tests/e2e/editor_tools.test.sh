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
# A busy machine shows a frame late: each check is made on shots until it passes (about 10 s at most).
see() { settle "$1" "$2" 800x600; }
# expect_icon on a list of cells "c,r" of the map view at scroll (0, 0): icons SHOT ID CELL...
icons() {
  local file=$1 id=$2 cell
  shift 2
  for cell in "$@"; do expect_icon "$file" "$(cx "${cell%,*}")" "$(cy "${cell#*,}")" "$id"; done
}
fill_cells="2,2 3,2 4,2 5,2 2,3 3,3 4,3 5,3 2,4 3,4 4,4 5,4"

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
dragging() { expect_some "$1" "rgb(255,127,127)" "$(cx 5)" "$(cy 2)" 32 96; }   # the frame's right side
see fill-dragging.png dragging
xdotool mouseup 1
sleep 0.2
xdotool keyup shift
filled() {
  icons "$1" 3 $fill_cells
  icons "$1" 0 1,2 6,2 2,1 2,5 6,5
  expect_none "$1" "rgb(255,127,127)" "$(cx 2)" "$(cy 2)" 128 96   # the frame went with the drag
}
see fill-done.png filled

# --- Pick from the map: Signboard1 (176, palette page 11) placed at (8, 2), the palette back on page 0 with
# Block on the left; then a middle click on it takes it as the left part and pages the palette to it, Shift +
# middle on a Block takes that as the right part (and pages back to it).
palette_to 11
click 22 48
click "$(mx 8)" "$(my 2)"
palette_to 0
click 118 48
pick_before() { expect_icon "$1" 16 340 3; icons "$1" 176 8,2; }
see pick-before.png pick_before
click "$(mx 8)" "$(my 2)" 2
picked() {
  expect_icon "$1" 16 340 176
  expect_icon "$1" 96 340 0
  [ "$(palette_scroll_of "$1")" -eq 11 ] || fail "the palette did not page to the pick"
  icons "$1" 176 8,2   # the map is as it was
}
see picked.png picked
xdotool keydown shift
sleep 0.3
click "$(mx 3)" "$(my 3)" 2
picked_right() {
  expect_icon "$1" 16 340 176
  expect_icon "$1" 96 340 3
  [ "$(palette_scroll_of "$1")" -eq 0 ] || fail "the palette did not page to the right pick"
}
see picked-right.png picked_right
xdotool keyup shift
click "$(mx 3)" "$(my 3)" 2                       # Block on the left again
picked_back() { expect_icon "$1" 16 340 3; }
see picked-back.png picked_back

# --- Three notches down over the map: the first screen's bottom frame (y 478..479 at row 0) comes up three
# rows, to y 382..383; three notches up take it back.
shot wheel-before.png
[ "$(red_on_row wheel-before.png 382)" -eq 0 ] || fail "red on y 382 before the wheel"
for _ in 1 2 3; do click 480 240 5; done
wheel_down() {
  [ "$(red_on_row "$1" 382)" -gt 500 ] || fail "the screen frame is not at y 382 after three notches"
  [ "$(red_on_row "$1" 350)" -eq 0 ] || fail "the wheel scrolled more than three rows"
  icons "$1" 3 2,1   # the fill's last row, now at row 1 of the view
  icons "$1" 0 2,2
}
see wheel-down.png wheel_down
for _ in 1 2 3; do click 480 240 4; done
wheel_up() { icons "$1" 3 2,2; [ "$(red_on_row "$1" 382)" -eq 0 ]; }
see wheel-up.png wheel_up

# --- Tab: the overview, 480 x 360 at (240, 60), the fill at (2..5, 2..4) a quarter the size; a click on cell
# (20, 20) scrolls the map to column 10, row 13 (that cell in the middle) and closes it.
tap Tab
overview_shown() {
  expect_some "$1" "rgb(32,32,32)" 232 32 496 20        # its backdrop above the stage
  expect_some "$1" "rgb(255,0,0)" 240 180 480 1         # a screen frame at stage row 15
}
view_at_home() { overview_shown "$1"; expect_some "$1" "rgb(255,255,255)" 240 60 160 2; }  # the map view's part
see overview.png view_at_home
average() { convert "$1" -crop "$2" +repage -alpha off -scale 1x1! -format '%[pixel:p{0,0}]' info:; }
[ "$(average overview.png 32x24+256+76)" != "$(average overview.png 32x24+256+116)" ] ||
  fail "the overview does not show the filled cells"
click $((240 + 8 * 20 + 4)) $((60 + 8 * 20 + 4))
# Scrolled to (10, 13): screen column 1 begins at x 160 + 32 x 10, screen row 1 at y 32 x 2.
overview_clicked() {
  expect_none "$1" "rgb(32,32,32)" 232 32 496 20      # closed
  expect_some "$1" "rgb(255,0,0)" 480 200 2 200
  expect_some "$1" "rgb(255,0,0)" 300 64 300 2
  expect_icon "$1" 160 0 0
}
see overview-clicked.png overview_clicked
# Back to (0, 0) through the overview's top left corner, and Tab again closes it without a click.
tap Tab
view_moved() { overview_shown "$1"; expect_some "$1" "rgb(255,255,255)" 320 164 160 2; }   # at (10, 13)
see overview-again.png view_moved
click 244 64
back_home() { expect_none "$1" "rgb(32,32,32)" 232 32 496 20; icons "$1" 3 2,2; }
see overview-home.png back_home
tap Tab
see overview-open.png view_at_home
tap Tab
see overview-closed.png back_home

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
selected() {
  expect_some "$1" "rgb(255,255,255)" "$(cx 2)" "$(cy 2)" 2 96       # the frame's left side
  expect_some "$1" "rgb(255,255,255)" $(($(cx 9) - 2)) "$(cy 2)" 2 96 # and its right side
}
see selection-made.png selected
tap ctrl+c
copied() { selected "$1"; expect_some "$1" "$green" 400 8 392 22; }   # "コピーしました"
see selection.png copied
tap x
tap ctrl+v
xdotool mousemove --window "$window" "$(mx 10)" "$(my 6)"
stamp_shown() {
  expect_some "$1" "$green" "$(cx 10)" "$(cy 6)" 2 96    # the stamp's frame
  expect_some "$1" "rgb(255,255,255)" 400 34 392 22       # what a click does, under the confirmation
}
see stamp.png stamp_shown
click "$(mx 10)" "$(my 6)"
xdotool mousemove --window "$window" 300 560             # the pointer off the map
tap ctrl+v
pasted() {
  local c r
  for c in 10 11 12 13; do
    for r in 6 7 8; do icons "$1" 3 "$c,$r"; done
  done
  icons "$1" 176 16,6
  icons "$1" 0 14,6 10,9
  expect_none "$1" "rgb(255,255,255)" 400 34 392 22       # the stamp put away
}
see pasted.png pasted
tap z
stage1_kept() { icons "$1" 0 10,6; icons "$1" 3 2,2; }
see stage1-kept.png stage1_kept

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
  (icons changed.png 3 15,12) 2>/dev/null && break
  sleep 0.2
done
icons changed.png 3 15,12
tap ctrl+s
for _ in $(seq 100); do cmp -s tools.plvsd first-save.plvsd || break; sleep 0.1; done
cmp -s tools.plvsd first-save.plvsd && fail "Ctrl+S did not rewrite tools.plvsd"
[ "$(stat -c %s tools.plvsd)" = 111848 ] || fail "the rewritten set is $(stat -c %s tools.plvsd) bytes"
saved() { expect_some "$1" "$green" 400 8 392 22; }
see confirmation.png saved
sleep 2
! window_exists "$save_title" || fail "Ctrl+S opened the chooser"

tap Escape
wait_for_exit "$game_pid" 10
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat game.log)"
echo "editor tools: fill, picks, wheel, overview, copy and paste between stages, Ctrl+S without a chooser"
