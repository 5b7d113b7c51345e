#!/usr/bin/env bash
# The stage editor in a real X server: enter it (800 x 600), pick parts in the palette with both buttons, place
# and drag them onto the map, scroll the palette and the map, switch stages, type a Japanese and an ASCII
# signboard line, set the difficulty to 5, save the set through zenity (111848 bytes), change a cell and open the
# file again with F3 (the saved maps, lines and difficulty come back), leave (640 x 480), load the file from the
# main menu and play the stage just drawn: the girl stands on the start point and the signboard shows the
# Japanese line. Each screen is photographed and probed.
# Usage: editor.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 PELVORO_FILE_CHOOSER=zenity
unset SDL_VIDEODRIVER
start_xvfb

make_editor_work editor
# F1 hands the help page to the desktop through xdg-open: a stand-in records the address.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened-url"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
cd "$work"
start_game

enter_editor
shot editor-start.png
expect_some editor-start.png "rgb(80,80,80)" 160 480 640 120     # legend panel
expect_some editor-start.png "rgb(127,255,127)" 470 574 330 16   # the stage number line
expect_some editor-start.png "rgb(102,102,102)" 0 0 160 30       # palette panel
expect_some editor-start.png "rgb(255,0,0)" 160 0 2 480          # the first screen's red frame
expect_some editor-start.png "rgb(128,128,128)" 192 100 1 300     # the grid
expect_icon editor-start.png 38 32 1                              # palette page 0: StartPoint second
expect_icon editor-start.png 102 256 31
expect_icon editor-start.png 16 340 3                             # left pick: Block
expect_icon editor-start.png 96 340 0                             # right pick: Empty

# StartPoint (id 1) with the left button, placed at column 3, row 10.
click 54 48
click 272 336
# Block (id 3): dragged along row 11 from column 0 to column 9.
click 118 48
drag_row 170 470 368
# GoalFlag (id 2) with the right button, at column 12, row 10.
click 86 48 3
click 560 336 3
# Every check below waits for the frame that shows the clicks: a busy machine draws it a second or more later.
placed() {
  expect_icon "$1" 16 340 3
  expect_icon "$1" 96 340 2
  expect_icon "$1" 256 320 1
  for c in 0 3 6 9; do expect_icon "$1" $((160 + 32 * c)) 352 3; done
  expect_icon "$1" 480 352 0
  expect_icon "$1" 544 320 2
}
settle editor-placed.png placed "$SHOT_SIZE"

# Down to the last page and back up with the arrows: page 11 shows Signboard1 (176) first.
palette_to 14
page_14() { expect_icon "$1" 102 256 255; }
settle palette-14.png page_14 "$SHOT_SIZE"
expect_some palette-14.png "rgb(65,166,246)" 136 252 16 12   # the thumb at 248..268
palette_to 11
page_11() { expect_icon "$1" 6 32 176 && expect_icon "$1" 102 256 207; }
settle palette-11.png page_11 "$SHOT_SIZE"
expect_some palette-11.png "rgb(65,166,246)" 136 $((52 + 14 * 11 + 4)) 16 12   # the thumb
click 22 48
click 304 336
signboard_placed() { expect_icon "$1" 16 340 176 && expect_icon "$1" 288 320 176; }
settle editor-signboard.png signboard_placed "$SHOT_SIZE"
expect_none editor-signboard.png "rgb(255,0,0)" 6 32 128 256   # the Block mark lies on another page

# Scroll the map right a few columns and back; switch to stage 2 and back.
hold Right 0.4  # the map scrolls while an arrow is held
scrolled() { [ "$(rgb_at "$1" 161 100)" != "255,0,0" ] || fail "the map did not scroll"; }
settle editor-scrolled.png scrolled "$SHOT_SIZE"
start_shown() { expect_icon "$1" 256 320 1; }
no_start_shown() { expect_icon "$1" 256 320 0; }
# Back to the left edge: a busy machine scrolls fewer columns in the hold, so taps finish the way (the map
# stops at its edge).
hold Left 1.0
for _ in $(seq 20); do
  shot editor-back.png
  (start_shown editor-back.png) 2>/dev/null && break
  tap Left
done
settle editor-back.png start_shown "$SHOT_SIZE"
tap x
settle editor-stage2.png no_start_shown "$SHOT_SIZE"
tap z
settle editor-stage1.png start_shown "$SHOT_SIZE"

# F5: the first signboard's dialog. A Japanese line, then a click on line 2 and an ASCII line.
tap F5
sleep 0.3
type_text 'こんにちは看板'
sleep 0.3
click 400 272
type_text 'Hello 123'
sleep 0.6
shot signboard-dialog.png
expect_some signboard-dialog.png "rgb(0,0,255)" 124 164 552 36      # title bar
expect_some signboard-dialog.png "rgb(0,0,0)" 204 224 200 16        # line 1 text
expect_some signboard-dialog.png "rgb(0,0,0)" 204 264 100 16        # line 2 text
expect_some signboard-dialog.png "rgb(192,192,192)" 352 422 96 36   # OK
click 400 440
sleep 0.5

# F9: the difficulty dialog. The down arrow held (it repeats), then clicked until the number is 1 (a busy
# machine repeats it fewer times than a quiet one), then four steps up: 5.
tap F9
sleep 0.3
xdotool mousemove --window "$window" 460 310 mousedown 1 sleep 1.5 mouseup 1
difficulty_to_one
difficulty_up 4
shot difficulty-dialog.png
expect_some difficulty-dialog.png "rgb(0,0,255)" 124 164 552 36
expect_some difficulty-dialog.png "rgb(0,0,0)" 404 282 44 36        # the number's edge
click 400 400
sleep 0.5
settle editor-after-dialogs.png start_shown "$SHOT_SIZE"

# F1: the help page beside data.bin.
tap F1
for _ in $(seq 50); do [ -s opened-url ] && break; sleep 0.1; done
[ "$(cat opened-url 2>/dev/null)" = "file://$work/editor-help.html" ] || fail "F1 opened \"$(cat opened-url 2>/dev/null)\""
grep -q '看板(1)です。自分が<br>近づくとメッセージが' editor-help.html || fail "the help page lacks Signboard1's lines"

# F4: zenity's save dialog; the path is typed with its folder.
save_title="Pelvoro!! ステージデータファイルを保存"
open_title="Pelvoro!! ステージデータファイルを開く"
tap F4
chooser=$(focus_chooser "$save_title")
type_into_chooser "$save_title" "$chooser" "$work/mine.plvsd"
wait_window_gone "$save_title"
for _ in $(seq 50); do [ -s mine.plvsd ] && break; sleep 0.1; done
[ "$(stat -c %s mine.plvsd 2>/dev/null)" = 111848 ] || fail "the saved set is $(stat -c %s mine.plvsd 2>/dev/null) bytes"

# A change after the save (the signboard picked on the left, at column 8, row 6), then F3 opens the file again:
# the change is gone, the saved parts are back.
# Clicked again until it shows: the editor ignores clicks for 20 frames after the save, which a busy machine
# stretches.
for _ in $(seq 20); do
  click 432 208
  shot editor-changed.png
  (expect_icon editor-changed.png 416 192 176) 2>/dev/null && break
  sleep 0.2
done
expect_icon editor-changed.png 416 192 176
tap F3
chooser=$(focus_chooser "$open_title")
type_into_chooser "$open_title" "$chooser" "$work/mine.plvsd"
wait_window_gone "$open_title"
sleep 0.6
reopened() {
  expect_icon "$1" 416 192 0
  expect_icon "$1" 256 320 1
  expect_icon "$1" 288 320 176
  for c in 0 3 6 9; do expect_icon "$1" $((160 + 32 * c)) 352 3; done
  expect_icon "$1" 544 320 2
}
settle editor-reopened.png reopened "$SHOT_SIZE"

# The lines and the difficulty came back with it: the same text pixels and the same number as before the save.
same_region() {
  local a b
  a=$(convert "$work/$1" -crop "$3" +repage -alpha off rgb:- | md5sum)
  b=$(convert "$work/$2" -crop "$3" +repage -alpha off rgb:- | md5sum)
  [ "$a" = "$b" ] || fail "$2 differs from $1 in $3"
}
tap F5
sleep 0.5
shot signboard-reopened.png
same_region signboard-dialog.png signboard-reopened.png 110x16+204+224   # こんにちは看板, left of any cursor
same_region signboard-dialog.png signboard-reopened.png 70x16+204+264    # Hello 123
click 400 440
sleep 0.5
tap F9
sleep 0.5
shot difficulty-reopened.png
same_region difficulty-dialog.png difficulty-reopened.png 96x36+352+282
click 400 400
sleep 0.5

# F11: back to 640 x 480 and the title.
tap F11
wait_for_title
[ "$(window_size "$window")" = "640x480" ] || fail "the window is $(window_size "$window") after F11"

# The main menu's "自作ステージを読み込む" (the second item): the saved file, its stage select, stage 1.
tap Return
tap Up 3
tap Down
load_item_selected() {
  SOME_PIXELS=20 expect_some "$1" "rgb(0,255,192)" 0 240 640 36
  expect_none "$1" "rgb(0,255,192)" 0 200 640 36
}
settle menu-load.png load_item_selected 640x480
tap Return
chooser=$(focus_chooser "$open_title")
type_into_chooser "$open_title" "$chooser" "$work/mine.plvsd"
wait_window_gone "$open_title"
# The set's stage select shows stage 1's difficulty: five stars.
for _ in $(seq 50); do
  shot custom-select.png 640x480
  [ "$(count_colour custom-select.png "rgb(255,160,0)" 166 350 210 34)" -gt 20 ] && break
  sleep 0.2
done
expect_some custom-select.png "rgb(255,160,0)" 166 350 210 34
expect_none custom-select.png "rgb(255,160,0)" 385 350 250 34
tap Return
skin="rgb(255,214,178)"
for _ in $(seq 50); do
  shot play-start.png 640x480
  [ "$(count_colour play-start.png "$skin" 96 320 32 32)" -gt 10 ] && break
  sleep 0.2
done
expect_some play-start.png "$skin" 96 320 32 32    # the girl on the start point (column 3, row 10)
expect_none play-start.png "$skin" 0 288 96 96     # and nowhere else on her row (the moon shares the colour)
expect_none play-start.png "$skin" 160 288 480 96
# Nudged right, a tap at a time (a frame of walking each, however busy the machine), onto the signboard at
# column 4: its window shows the Japanese line.
for _ in $(seq 30); do
  tap Right
  shot play-sign.png 640x480
  [ "$(count_colour play-sign.png "rgb(255,255,255)" 60 180 300 24)" -gt 20 ] && break
done
expect_some play-sign.png "rgb(255,255,255)" 60 180 300 24

tap Escape
wait_for_exit "$game_pid" 10
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat game.log)"
echo "editor: drawn, saved (111848 bytes), reopened, left, loaded from the menu and played as drawn"
