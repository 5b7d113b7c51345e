# Helpers for end-to-end scripts: a private Xvfb display, waiting for the game's window, keys, screenshots.
# Source this file, then call start_xvfb; the display is stopped when the script exits.

E2E_XVFB_PID=""
E2E_CLEANUPS=()

e2e_cleanup() {
  local item
  for item in "${E2E_CLEANUPS[@]}"; do eval "$item" || true; done
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
}
trap e2e_cleanup EXIT

# Runs a command when the script exits (before Xvfb stops), e.g. on_exit "rm -rf '$dir'".
on_exit() { E2E_CLEANUPS+=("$1"); }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts Xvfb on a free display (Xvfb picks it and reports it through -displayfd) and exports DISPLAY. A
# server that dies at start (a busy machine, a race for a display number) is tried again.
start_xvfb() {
  local size=${1:-1024x768x24}
  local attempt fifo number
  for attempt in 1 2 3; do
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/pelvoro-xvfb-XXXXXX")
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    E2E_XVFB_PID=$!
    number=""
    read -r -t 30 number <"$fifo" || true
    rm -f "$fifo"
    if [ -n "$number" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
      export DISPLAY=":$number"
      return 0
    fi
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=""
    sleep 1
  done
  fail "Xvfb did not start"
}

# Prints the id of the first window named exactly $1, waiting up to $2 seconds (default 20); fails otherwise.
wait_for_window() {
  local name=$1 timeout=${2:-20} id pid
  local deadline=$((SECONDS + timeout))
  while [ $SECONDS -lt $deadline ]; do
    for id in $(xdotool search --name "^${name}\$" 2>/dev/null); do
      # A game killed a moment ago can still have its window: a busy X server removes it a little later.
      pid=$(xdotool getwindowpid "$id" 2>/dev/null || true)
      if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then continue; fi
      echo "$id"
      return 0
    done
    sleep 0.1
  done
  return 1
}

# True when a window named exactly $1 exists now.
window_exists() { [ -n "$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)" ]; }

# A player's steps. The game keeps a press that comes and goes between two of its frames, so a tap is a plain
# `xdotool key` or `click`. Taps in a row are a moment apart, as a player's are: two taps between the same two
# frames count as one press.
TAP_GAP=${TAP_GAP:-0.4}

# Taps key $1 ($2 times, default once).
tap() {
  local name=$1 count=${2:-1}
  for _ in $(seq "$count"); do
    xdotool key "$name"
    sleep "$TAP_GAP"
  done
}

# Holds key $1 for $2 seconds: only where the game wants a held key (walking, scrolling while held).
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}

# Clicks button $3 (default 1, left; 2 middle, 3 right) at ($1, $2) of the game's window $window.
click() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove --window "$window" "$x" "$y" click "$button"
  sleep "$TAP_GAP"
}

# Taps Esc and waits up to 30 s for the game $1 to end; EXIT_STATUS holds its status.
quit_game() {
  xdotool key Escape
  wait_for_exit "$1" 30
}

# The client size of a window as WIDTHxHEIGHT.
window_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# Writes the whole screen as a PNG.
screenshot() { import -window root "$1"; }

# Waits up to $2 seconds for process $1 (a child of this shell) to end and sets EXIT_STATUS to its exit
# status, or to "timeout". Call it directly, not in $(...): only this shell can collect its child's status.
wait_for_exit() {
  local pid=$1 timeout=${2:-20}
  local deadline=$((SECONDS + timeout))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    EXIT_STATUS=timeout
    return 0
  fi
  EXIT_STATUS=0
  wait "$pid" || EXIT_STATUS=$?
}

# The desktop's file chooser titled $1: waits for it (a busy machine takes a while to start zenity), gives it the keyboard (no window manager here does) and
# prints its window id.
focus_chooser() {
  local id
  id=$(wait_for_window "$1" 60) || fail "no chooser window titled '$1'"
  sleep 1
  xdotool windowfocus --sync "$id"
  echo "$id"
}

# Waits until no window titled $1 is left.
wait_window_gone() {
  for _ in $(seq 100); do window_exists "$1" || return 0; sleep 0.1; done
  screenshot "${work:-/tmp}/chooser-stuck.png"
  fail "the window '$1' did not close (see chooser-stuck.png)"
}

# Types path $3 into the location field of chooser $2 (titled $1) and confirms it. Ctrl+L opens the field; a
# busy machine may drop the first keys of a field that is still appearing, so the field is cleared and typed
# again until the chooser closes.
type_into_chooser() {
  local title=$1 id=$2 path=$3 attempt
  for attempt in 1 2 3; do
    xdotool key --clearmodifiers ctrl+l
    sleep 0.5
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 40 "$path"
    sleep 0.8
    xdotool key Return
    for _ in $(seq 30); do window_exists "$title" || return 0; sleep 0.1; done
    xdotool windowfocus --sync "$id" 2>/dev/null || true
  done
}

# Takes shots of the client area with the script's own `shot OUT [SIZE]` (SIZE $3, default 640x480) until the
# check function $2 passes on one, about 10 s at most: scenes behind a fade or the loading screen come at the
# pace of the frames, which a busy machine slows down.
settle() {
  local out=$1 check=$2 size=${3:-640x480}
  for _ in $(seq 50); do
    shot "$out" "$size"
    if ("$check" "$out") 2>/dev/null; then return 0; fi
    sleep 0.2
  done
  shot "$out" "$size"
  "$check" "$out"
}

# Holds key $1 down until check $3 passes on a shot $2: a busy machine runs fewer frames in the same time, so
# she walks on until she gets there.
hold_until() {
  local key=$1 status=0
  xdotool keydown "$key"
  settle "$2" "$3" || status=$?
  xdotool keyup "$key"
  return $status
}

# Screenshot of the game window's client area ($SHOT_SIZE, default 640x480, or $2) as $work/$1 (or the path $1).
shot() {
  local out=$1 size=${2:-${SHOT_SIZE:-640x480}} X Y WINDOW WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  screenshot "$work/root.png"
  convert "$work/root.png" -crop "$size+$X+$Y" +repage "$(shot_path "$out")"
}

# The topmost row of a shot in which the girl's skin shows within the columns x .. x+w (480: nowhere).
top_of_girl() {
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
x, w = int(sys.argv[2]), int(sys.argv[3])
rows = [y for y in range(480) for c in range(x, x + w) if image.getpixel((c, y)) == (255, 214, 178)]
print(min(rows) if rows else 480)
PY
}

# Taps key $2 (a press and its release at once, as a quick hand makes it), takes a burst of screenshots
# (analysed afterwards, so that they come quickly) and prints the highest top of the girl seen in them within
# the columns $3 .. $3+$4. The shots are $work/$1-N.png.
jump_top() {
  local name=$1 key=$2 x=$3 w=$4 best=480 top i X Y WINDOW WIDTH HEIGHT SCREEN
  xdotool key "$key"
  for i in $(seq 8); do screenshot "$work/$name-root-$i.png"; done
  eval "$(xdotool getwindowgeometry --shell "$window")"
  for i in $(seq 8); do
    convert "$work/$name-root-$i.png" -crop "640x480+$X+$Y" +repage "$work/$name-$i.png"
    rm -f "$work/$name-root-$i.png"
    top=$(top_of_girl "$work/$name-$i.png" "$x" "$w")
    if [ "$top" -lt "$best" ]; then best=$top; fi
  done
  echo "$best"
}

# Colour probes on shots ($work/FILE, or FILE when it is a path). A colour matches within $COLOUR_FUZZ.
COLOUR_FUZZ=${COLOUR_FUZZ:-3%}
# More pixels of a colour than this count as "some": a few stray pixels of it (edges blended into the
# background) are not the thing looked for.
SOME_PIXELS=${SOME_PIXELS:-20}

shot_path() { case $1 in /*) echo "$1" ;; *) echo "$work/$1" ;; esac; }

# Number of pixels of this colour in the rectangle w x h at (x, y) of a shot: count_colour SHOT COLOUR [X Y W H]
# (without the rectangle, in the whole shot).
count_colour() {
  local file colour=$2 crop=()
  file=$(shot_path "$1")
  [ $# -ge 6 ] && crop=(-crop "${5}x${6}+$3+$4" +repage)
  convert "$file" "${crop[@]}" -alpha off -fuzz "$COLOUR_FUZZ" -fill black +opaque "$colour" \
    -fill white -opaque "$colour" -format '%[fx:round(mean*w*h)]' info:
}
expect_some() {
  local n
  n=$(count_colour "$@")
  [ "$n" -gt "$SOME_PIXELS" ] || fail "$(basename "$1"): expected $2 in ${5}x${6}+$3+$4, found $n pixels"
}
expect_none() {
  local n
  n=$(count_colour "$@")
  [ "$n" -eq 0 ] || fail "$(basename "$1"): expected no $2 in ${5}x${6}+$3+$4, found $n pixels"
}

# The main menu with its load item selected: the menus' teal on that row, none on the row above.
load_item_selected() {
  expect_some "$1" "#00FFC0" 0 240 640 36
  expect_none "$1" "#00FFC0" 0 200 640 36
}

# Pixels of a kind in a 640 x 480 play shot (see pixels.py): count SHOT KIND [X1 X2 Y1 Y2].
count() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/pixels.py" "$(shot_path "$1")" "${@:2}"; }

# "r,g,b" of one pixel of a shot.
rgb_at() {
  local file
  file=$(shot_path "$1")
  convert "$file" -alpha off -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
