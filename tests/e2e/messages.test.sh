#!/usr/bin/env bash
# Messages the player can read, in a real X server, answered with plain taps and clicks (no holds).
# 1. A data.bin without one picture: the texture message is drawn inside the game's window (the red error mark,
#    white text, the OK button), no second window appears, one tap of Enter answers it and the game ends with
#    status 255. At --scale 2 the same box, answered by one click on OK.
# 2. SIGTERM or SIGINT while that box is up ends the game (status 255, as the message's own end).
# 3. No data.bin: before the game has a window the message comes through zenity: a window titled "Pelvoro!!"
#    belonging to a zenity started by the game with the message as its text; Enter answers it and the game
#    ends with 255. SIGTERM to the game while zenity's box is up takes the box away with the game.
# 4. A message the game goes on after: a file that is not a stage set, chosen from the main menu, gives the box
#    over the menu; one tap of Enter answers it, and that Enter opens nothing more: the menu is back.
# 5. Fullscreen (under a window manager): a missing editor picture ends the game without leaving fullscreen;
#    the box is drawn in the scaled picture and one click on OK answers it.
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

# The message box and the menus are drawn in exact colours.
COLOUR_FUZZ=0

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

# A shot of the game's window, cut from a shot of the whole screen, into $1; sets WINDOW. SDL may make the
# window again when its renderer starts, so the window is looked up for every shot, and `import -window` on one
# that just went away would wait for ever.
WINDOW=""
window_shot() {
  local X Y WIDTH HEIGHT SCREEN geometry
  WINDOW=$(xdotool search --onlyvisible --name '^Pelvoro!!$' 2>/dev/null | tail -n 1)
  [ -n "$WINDOW" ] || return 1
  geometry=$(xdotool getwindowgeometry --shell "$WINDOW" 2>/dev/null) || return 1
  eval "$geometry"
  timeout 30 import -window root "$work/screen.png" 2>/dev/null || return 1
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
}

# Waits until the game's window shows the message box (the error mark, white text and lines, the OK button's
# colour) at window scale $2 and leaves that shot in $1.
wait_for_box() {
  local out=$1 scale=$2 red=0 white=0 button=0
  local area=$((scale * scale)) deadline=$((SECONDS + 90))
  while [ $SECONDS -lt $deadline ]; do
    if grep -qF "$texture_message" "$work/stderr.txt" && window_shot "$out"; then
      red=$(count_colour "$out" "#E02818")
      white=$(count_colour "$out" "#FFFFFF")
      button=$(count_colour "$out" "#00FFC0")
      if [ "$red" -gt $((600 * area)) ] && [ "$white" -gt $((800 * area)) ] && [ "$button" -gt $((400 * area)) ]; then
        return 0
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
[ "$(identify -format %wx%h "$work/box-scale2.png")" = "1280x960" ] || fail "the window at --scale 2 is not 1280x960"
bottom=$(convert "$work/box-scale2.png" -fill black +opaque "#00FFC0" -trim -format "%[fx:page.y+h]" info:)
xdotool mousemove --window "$WINDOW" 640 $((bottom - 30)) click 1
expect_exit 255 "a click on OK at --scale 2"

# 2. SIGTERM or SIGINT while the box is up.
for signal in TERM INT; do
  start_game "$work/damaged"
  wait_for_box "$work/box-$signal.png" 1
  # A shell may start background commands with SIGINT ignored; the game cannot be asked that way then.
  if [ "$signal" = INT ] && (($(printf '%d' "0x$(awk '/^SigIgn:/ {print $2}' "/proc/$GAME_PID/status")") & 2)); then
    echo "SIGINT is ignored by the game's shell: SIGTERM instead"
    signal=TERM
  fi
  kill -"$signal" "$GAME_PID"
  expect_exit 255 "SIG$signal during the message"
done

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

# 4. The refused stage set, through the in-game chooser (the only file in the folder is chosen at once).
mkdir "$work/menu"
cp "$BUILD_DIR/data.bin" "$work/menu/"
head -c 111848 /dev/zero >"$work/menu/zeros.plvsd"  # the right size, no magic
export PELVORO_FILE_CHOOSER=builtin
start_game "$work/menu"
wait_for_window "Pelvoro!!" 60 >/dev/null || fail "no window: $(cat "$work/stderr.txt")"
for _ in $(seq 600); do [ -f "$work/menu/save.dat" ] && break; sleep 0.1; done
[ -f "$work/menu/save.dat" ] || fail "the loading screen did not finish: $(cat "$work/stderr.txt")"
wait_for_menu() {
  local deadline=$((SECONDS + 60))
  while [ $SECONDS -lt $deadline ]; do
    window_shot "$1" && (load_item_selected "$1") 2>/dev/null && return 0
    sleep 0.3
  done
  fail "the main menu with its load item is not shown (see $1)"
}
sleep 1
tap Return  # title -> menu
tap Down
wait_for_menu "$work/menu.png"
texture_message="ステージの読み込みに失敗しました。"  # what wait_for_box looks for on stderr
# The in-game chooser over the menu: its white title, and the one file (below the name field and "..")
# selected. It reads key events, so a tap of Enter takes the file once it is shown.
chooser_shown() {
  [ "$(count_colour "$1" "#FFFFFF" 34 30 400 24)" -gt "$SOME_PIXELS" ] &&
    [ "$(count_colour "$1" "#00FFC0" 30 142 300 22)" -gt "$SOME_PIXELS" ]
}
tap Return
deadline=$((SECONDS + 60))
until grep -qF "$texture_message" "$work/stderr.txt"; do
  [ $SECONDS -lt $deadline ] || fail "the chooser did not take the file (see $work/chooser.png)"
  if window_shot "$work/chooser.png" && chooser_shown "$work/chooser.png"; then
    xdotool key Return
    sleep 1
  fi
  sleep 0.2
done
wait_for_box "$work/box-menu.png" 1
xdotool key Return
wait_for_menu "$work/menu-after.png"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the message"
quit_game "$GAME_PID"
[ "$EXIT_STATUS" = "0" ] || fail "Esc after the message: exit status $EXIT_STATUS: $(cat "$work/stderr.txt")"
unset PELVORO_FILE_CHOOSER

# 5. Fullscreen is the window manager's business: from here on one runs.
HOME=$work openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
on_exit "kill $wm_pid 2>/dev/null"
rm "$work/staging/texture/scrollbar.png"
cp "$BUILD_DIR/data-staging/texture/velmora.png" "$work/staging/texture/"
"$BUILD_DIR/pelvoro-pack" create "$work/damaged/data.bin" "$work/staging" >/dev/null
texture_message="テクスチャーの読み込みに失敗しました。"
start_game "$work/damaged" --fullscreen
wait_for_box "$work/box-fullscreen.png" 3
[ "$(identify -format %wx%h "$work/box-fullscreen.png")" = "2048x1536" ] || fail "the game is not fullscreen"
bottom=$(convert "$work/box-fullscreen.png" -fill black +opaque "#00FFC0" -trim -format "%[fx:page.y+h]" info:)
xdotool mousemove 1024 $((bottom - 45)) click 1
expect_exit 255 "a click on OK in fullscreen"
echo "ok"
