#!/usr/bin/env bash
# Messages the player can read, in a real X server, answered with plain taps and clicks (no holds).
# 1. A data.bin without one picture: the texture message is drawn inside the game's window (the red error mark,
#    white text, the OK button), no second window appears, one tap of Enter answers it and the game ends with
#    status 255. At --scale 2 the same box, answered by one click on OK.
# 2. SIGTERM while that box is up ends the game (status 255, as the message's own end).
# 3. No data.bin: before the game has a window the message comes through zenity: a window titled "Pelvoro!!"
#    belonging to a zenity started by the game with the message as its text; Enter answers it and the game
#    ends with 255. SIGTERM to the game while zenity's box is up takes the box away with the game.
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
source "$SOURCE_DIR/tests/e2e/lib.sh"

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER PELVORO_NO_MESSAGEBOX
work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-messages-XXXXXX")
if [ -z "${KEEP_SHOTS:-}" ]; then on_exit "rm -rf '$work'"; else echo "screenshots kept in $work"; fi

texture_message="テクスチャーの読み込みに失敗しました。"
data_message="data.bin ファイルが見つかりませんでした。"

start_xvfb 2048x1536x24

# A data.bin without the girl's picture, which is loaded behind the loading screen.
mkdir "$work/damaged" "$work/empty"
cp -r "$BUILD_DIR/data-staging" "$work/staging"
rm "$work/staging/texture/velmora.png"
"$BUILD_DIR/pelvoro-pack" create "$work/damaged/data.bin" "$work/staging" >/dev/null

# The number of pixels of exactly colour $2 in picture $1.
colour_count() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:
}

# The visible windows on the screen, the root left out.
top_windows() {
  local root
  root=$(printf '%d' "$(xwininfo -root | awk '/Window id:/ {print $4}')")
  xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | grep -vx "$root" || true
}

GAME_PID=""
# Starts the game in folder $1 with the options that follow; its stderr goes to $work/stderr.txt.
start_game() {
  local folder=$1
  shift
  (cd "$folder" && exec "$BUILD_DIR/pelvoro" "$@" 2>"$work/stderr.txt") &
  GAME_PID=$!
  on_exit "kill $GAME_PID 2>/dev/null"
}

# Waits until the game's window shows the message box (the error mark, white text and lines, the OK button's
# colour) at window scale $2 and leaves that shot in $1; sets WINDOW.
WINDOW=""
wait_for_box() {
  local out=$1 scale=$2 red white button
  local area=$((scale * scale)) deadline=$((SECONDS + 90))
  WINDOW=$(wait_for_window "Pelvoro!!" 60) || fail "no window: $(cat "$work/stderr.txt")"
  while [ $SECONDS -lt $deadline ]; do
    if grep -qF "$texture_message" "$work/stderr.txt"; then
      if import -window "$WINDOW" "$out" 2>/dev/null; then
        red=$(colour_count "$out" "#E02818")
        white=$(colour_count "$out" "#FFFFFF")
        button=$(colour_count "$out" "#00FFC0")
        if [ "$red" -gt $((600 * area)) ] && [ "$white" -gt $((800 * area)) ] && [ "$button" -gt $((400 * area)) ]; then
          return 0
        fi
      fi
    fi
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without waiting for OK: $(cat "$work/stderr.txt")"
    sleep 0.3
  done
  fail "no message box in the window (red $red, white $white, button $button; see $out): $(cat "$work/stderr.txt")"
}

expect_exit() {
  local expected=$1 what=$2
  wait_for_exit "$GAME_PID" 60
  [ "$EXIT_STATUS" = "$expected" ] || fail "$what: exit status $EXIT_STATUS, expected $expected: $(cat "$work/stderr.txt")"
}

# 1. The damaged archive: the box in the game's window, the only window; one tap of Enter.
start_game "$work/damaged"
wait_for_box "$work/box.png" 1
windows=$(top_windows)
[ "$windows" = "$WINDOW" ] || fail "other windows besides the game's: $(echo "$windows" | tr '\n' ' ')"
xdotool key Return
expect_exit 255 "Enter on the texture message"

# At --scale 2: the same box, twice the size; one click on OK. The lowest row of the button's colour is OK's
# bottom edge, which is 30 picture pixels high.
start_game "$work/damaged" --scale 2
wait_for_box "$work/box-scale2.png" 2
size=$(window_size "$WINDOW")
[ "$size" = "1280x960" ] || fail "window $size at --scale 2"
bottom=$(convert "$work/box-scale2.png" -fill black +opaque "#00FFC0" -trim -format "%[fx:page.y+h]" info:)
xdotool mousemove --window "$WINDOW" 640 $((bottom - 30)) click 1
expect_exit 255 "a click on OK at --scale 2"

# 2. SIGTERM while the box is up.
start_game "$work/damaged"
wait_for_box "$work/box-term.png" 1
kill -TERM "$GAME_PID"
expect_exit 255 "SIGTERM during the message"

# 3. No data.bin: zenity's box, before any window of the game.
zenity_window() {
  local id pid deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --name '^Pelvoro!!$' 2>/dev/null); do
      pid=$(xdotool getwindowpid "$id" 2>/dev/null) || continue
      if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = zenity ]; then
        ZENITY_WINDOW=$id
        ZENITY_PID=$pid
        return 0
      fi
      fail "a window titled Pelvoro!! that is not zenity's (process $(cat "/proc/$pid/comm" 2>/dev/null))"
    done
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without a box: $(cat "$work/stderr.txt")"
    sleep 0.2
  done
  fail "no zenity window titled Pelvoro!!: $(cat "$work/stderr.txt")"
}
if command -v zenity >/dev/null; then
  start_game "$work/empty"
  zenity_window
  [ "$(awk '{print $4}' "/proc/$ZENITY_PID/stat")" = "$GAME_PID" ] || fail "zenity was not started by the game"
  tr '\0' '\n' <"/proc/$ZENITY_PID/cmdline" >"$work/zenity-args.txt"
  grep -qxF -- "--error" "$work/zenity-args.txt" || fail "zenity is no error box: $(cat "$work/zenity-args.txt")"
  grep -qxF -- "--text=$data_message" "$work/zenity-args.txt" || fail "zenity's text: $(cat "$work/zenity-args.txt")"
  [ "$(top_windows)" = "$ZENITY_WINDOW" ] || fail "other windows besides zenity's"
  grep -qF "$data_message" "$work/stderr.txt" || fail "the message is not on stderr"
  screenshot "$work/zenity.png"
  # No window manager hands zenity the keyboard.
  xdotool windowfocus --sync "$ZENITY_WINDOW"
  xdotool key Return
  expect_exit 255 "Enter on zenity's box"

  start_game "$work/empty"
  zenity_window
  kill -TERM "$GAME_PID"
  expect_exit 143 "SIGTERM while zenity's box is up"
  wait_window_gone "Pelvoro!!"
else
  echo "zenity is not installed: its box is not tried"
fi
echo "ok"
