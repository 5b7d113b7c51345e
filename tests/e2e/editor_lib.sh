# Helpers shared by the editor's end-to-end scripts: start the game in a fresh folder, typing, drags, the
# editor's own probes. Source after lib.sh with $build and $source_dir set.

SHOT_SIZE=800x600  # the editor's client area
SOME_PIXELS=0      # the editor's probes look at thin lines and small marks

# A fresh folder $work for the game (pelvoro-$1-*), with data.bin and the help page, and a home of its own for
# what the game writes there; removed at the end unless KEEP_SHOTS is set.
make_editor_work() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-$1-XXXXXX")
  if [ -z "${KEEP_SHOTS:-}" ]; then on_exit "rm -rf '$work'"; else echo "screenshots kept in $work"; fi
  export XDG_DATA_HOME="$work/xdg" HOME="$work"
  cp "$build/data.bin" "$build/editor-help.html" "$work/"
}

# Starts the game in $work (data.bin and the help page copied there) and waits for the title.
start_game() {
  "$build/pelvoro" >>"$work/game.log" 2>&1 &
  game_pid=$!
  on_exit "kill -9 $game_pid 2>/dev/null"
  window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat "$work/game.log")"
  for _ in $(seq 300); do [ -f "$work/save.dat" ] && break; sleep 0.1; done
  [ -f "$work/save.dat" ] || fail "the loading screen did not finish: $(cat "$work/game.log")"
  wait_for_title
}

# Types text, Japanese included: its characters are first bound to keys of their own (see map_keys.py).
type_text() {
  python3 "$source_dir/tests/e2e/map_keys.py" "$1" || fail "cannot bind keys for \"$1\""
  xdotool type --delay 100 "$1"
  sleep 0.3
}

# Drags with the button held from (x1, y) to (x2, y) in steps of 8 pixels.
drag_row() {
  local x1=$1 x2=$2 y=$3 button=${4:-1} x
  xdotool mousemove --window "$window" "$x1" "$y"
  xdotool mousedown "$button"
  for ((x = x1; x <= x2; x += 8)); do
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.08  # a busy machine stretches frames: every cell is passed slowly enough to be seen
  done
  sleep 0.1
  xdotool mouseup "$button"
  sleep 0.15
}

# True when the 32 x 32 square of a shot at (x, y) shows the editor icon of part id $4 (its inner 28 x 28
# pixels, clear of the grid lines and screen frames drawn over the map).
icon_at() {
  local file=$1 x=$2 y=$3 id=$4 diff
  convert "$source_dir/assets/texture/parts.png" \
    -crop "28x28+$((32 * (id % 16) + 2))+$((32 * (id / 16) + 2))" +repage -alpha off "$work/icon.png"
  convert "$work/$file" -crop "28x28+$((x + 2))+$((y + 2))" +repage -alpha off "$work/cell.png"
  diff=$(compare -metric AE -fuzz 2% "$work/icon.png" "$work/cell.png" null: 2>&1 || true)
  ICON_DIFF=${diff%% *}
  [ "$ICON_DIFF" -lt 40 ]
}
expect_icon() { icon_at "$@" || fail "$1 at $2,$3: not the icon of part $4 ($ICON_DIFF pixels differ)"; }

# The palette scroll read from a shot: where the thumb's blue starts in the scroll bar.
palette_scroll_of() {
  local top
  top=$(convert "$work/$1" -crop "1x236+144+52" +repage -alpha off txt:- |
    awk -F'[,: ]+' '/#41A6F6/ {print $2; exit}')
  [ -n "$top" ] || fail "$1: no scroll-bar thumb"
  echo $((top / 14))
}

# Taps the palette's arrows until the page is $1, one step a tap. Each tap is waited for until the page shows
# its step: a busy machine can take a second or more to draw it, and a tap made before it shows would step
# past the page. The palette steps at most once in six frames, so a tap that never shows is made again.
palette_to() {
  local want=$1 now after
  shot palette-now.png
  now=$(palette_scroll_of palette-now.png)
  for _ in $(seq 40); do
    [ "$now" -eq "$want" ] && return 0
    if [ "$now" -lt "$want" ]; then click 144 278; else click 144 42; fi
    for _ in $(seq 25); do
      shot palette-now.png
      after=$(palette_scroll_of palette-now.png)
      [ "$after" -ne "$now" ] && break
      sleep 0.2
    done
    now=$after
  done
  fail "the palette did not reach page $want"
}

# From the title: the main menu, down to "ステージエディター", Enter, and the editor shown in full.
enter_editor() {
  tap Return
  tap Down 2
  tap Return
  wait_for_editor
}

# Waits until the editor is shown in full (the fade-in over, so its input runs): 800 x 600 and the palette
# panel's grey at full strength.
wait_for_editor() {
  for _ in $(seq 150); do
    if [ "$(window_size "$window")" = "800x600" ]; then
      shot editor-wait.png
      [ "$(rgb_at editor-wait.png 2 595)" = "102,102,102" ] && { sleep 0.3; return 0; }
    fi
    sleep 0.2
  done
  fail "the editor did not appear (client area $(window_size "$window"))"
}

# Waits until the client area is 640 x 480 again and the title is shown in full (its fade-in over: a tap
# during a fade is dropped).
wait_for_title() {
  local want
  want=$(rgb_at "$source_dir/assets/texture/titlescreen.png" 320 10)
  for _ in $(seq 150); do
    if [ "$(window_size "$window")" = "640x480" ]; then
      shot title-wait.png 640x480
      [ "$(rgb_at title-wait.png 320 10)" = "$want" ] && { sleep 0.3; return 0; }
    fi
    sleep 0.2
  done
  fail "the title did not come back (client area $(window_size "$window"))"
}

# The difficulty dialog's arrows, one step a click. Each click is waited for until the number shows its step (a
# busy machine can take seconds to draw it, and a click made before it shows would step once too often). An
# arrow steps at most once in six frames, so a click that shows nothing may have come too soon: only two such
# clicks in a row mean the number is at its end.
difficulty_number() {
  shot difficulty-now.png
  convert "$work/difficulty-now.png" -crop 96x36+352+282 +repage -alpha off rgb:- | md5sum
}
# Clicks at ($1, $2) and waits for the number to change; false when it did not.
difficulty_click() {
  local before after
  before=$(difficulty_number)
  click "$1" "$2"
  for _ in $(seq 25); do
    after=$(difficulty_number)
    [ "$after" != "$before" ] && { sleep 0.2; return 0; }
    sleep 0.2
  done
  return 1
}
# Steps the number down to 1, whatever it was.
difficulty_to_one() {
  local misses=0
  for _ in $(seq 30); do
    if difficulty_click 460 310; then misses=0; else misses=$((misses + 1)); fi
    [ "$misses" -ge 2 ] && return 0
  done
  fail "the difficulty did not reach its lowest"
}
# Steps the number up $1 times.
difficulty_up() {
  local want=$1 changes=0
  for _ in $(seq 30); do
    difficulty_click 460 290 && changes=$((changes + 1))
    [ "$changes" -ge "$want" ] && return 0
  done
  fail "the difficulty did not change $want times"
}
