#!/usr/bin/env bash
# The girl in a real X server. First a fixture stage packed as stage 1: she stands where the start point puts
# her, jumps with a tap of Z, walks right off the screen, and the view scrolls one screen. Then the real stage 1, chosen
# in the stage select: she stands, walks and jumps on a tap of Z. Every scene is photographed and checked by probes (her skin
# colour, which neither the map parts nor the background use).
# Usage: girl.test.sh BUILD_DIR SOURCE_DIR   (KEEP_SHOTS=1 keeps the screenshots)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1
unset SDL_VIDEODRIVER
start_xvfb

work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-girl-XXXXXX")
if [ -z "${KEEP_SHOTS:-}" ]; then on_exit "rm -rf '$work'"; else echo "screenshots kept in $work"; fi

COLOUR_FUZZ=2%  # her skin next to the sky's and the moon's tones
SOME_PIXELS=10
skin="rgb(255,214,178)"
block="rgb(239,125,87)"

window=""
game_pid=""
start_stage_1() {
  local folder=$1 out=$2 x=$3 y=$4 w=$5 h=$6
  cd "$folder"
  "$build/pelvoro" >game.log 2>&1 &
  game_pid=$!
  on_exit "kill $game_pid 2>/dev/null"
  window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat game.log)"
  for _ in $(seq 300); do [ -f save.dat ] && break; sleep 0.1; done
  [ -f save.dat ] || fail "the loading screen did not finish: $(cat game.log)"
  sleep 1
  tap Return  # title -> main menu
  tap Return  # "ゲームスタート" -> stage select
  tap Return  # stage 1
  for _ in $(seq 100); do
    shot "$out"
    [ "$(count_colour "$out" "$skin" "$x" "$y" "$w" "$h")" -gt 10 ] && return 0
    sleep 0.2
  done
  fail "stage 1 did not start: $(cat game.log)"
}

# --- The fixture: a flat floor three screens wide, the start at column 18 near the right edge of the first
# screen, a row of blocks high up on the first screen (row 3, columns 2..7) and on the second (row 5,
# columns 24..30) to tell the screens apart.
fixture=$work/fixture
mkdir -p "$fixture"
cp -r "$build/data-staging/." "$fixture/data"
/usr/bin/python3 "$source_dir/tests/play/fixture.py" "$fixture/data/map/stage01.fmf" <<'MAP'
............................................................
............................................................
............................................................
..######....................................................
............................................................
........................#######.............................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
............................................................
..................S.......................................G.
############################################################
MAP
rm -f "$fixture/data/map/stage01.txt"
"$build/pelvoro-pack" create "$fixture/data.bin" "$fixture/data" >/dev/null
rm -rf "$fixture/data"

# She stands on the floor at (584, 416): her 16 x 32 box right above the floor's top at 448.
start_stage_1 "$fixture" "$work/fixture-stand.png" 584 416 16 32
sleep 1  # the fade-in over
shot "$work/fixture-stand.png"
expect_some "$work/fixture-stand.png" "$skin" 584 416 16 32
expect_none "$work/fixture-stand.png" "$skin" 0 0 560 480
expect_some "$work/fixture-stand.png" "$block" 0 448 640 32    # the floor
expect_some "$work/fixture-stand.png" "$block" 64 96 160 32    # the first screen's marker
expect_none "$work/fixture-stand.png" "$block" 0 160 640 32

standing_top=$(top_of_girl "$work/fixture-stand.png" 576 32)
top=$(jump_top fixture-jump z 576 32)
[ "$top" -lt $((standing_top - 16)) ] || fail "no jump seen: her top went from y $standing_top to $top"
sleep 1.5
shot "$work/fixture-landed.png"
expect_some "$work/fixture-landed.png" "$skin" 584 416 16 32

# Walk right until she leaves the screen; the view then slides one screen in 80 frames, with her frozen.
# Right stays down until the second screen's marker is in view (about 20 s at most on a busy machine).
xdotool keydown Right
for _ in $(seq 100); do
  sleep 0.2
  shot "$work/fixture-scrolled.png"
  [ "$(count_colour "$work/fixture-scrolled.png" "$block" 128 160 224 32)" -gt 1000 ] && break
done
xdotool keyup Right
expect_some "$work/fixture-scrolled.png" "$block" 128 160 224 32  # the second screen's marker (columns 24..30)
expect_none "$work/fixture-scrolled.png" "$block" 0 96 640 32     # the first screen's marker is gone
expect_some "$work/fixture-scrolled.png" "$block" 0 448 640 32
expect_some "$work/fixture-scrolled.png" "$skin" 0 416 160 32     # she is at the left of the new screen
quit_game "$game_pid"
status=$EXIT_STATUS
[ "$status" = "0" ] || fail "exit status $status after Esc"

# --- The real stage 1: the start at column 2, row 12 (72, 384), the first signboard at column 4, the first pit
# at columns 9 and 10.
real=$work/real
mkdir -p "$real"
cp "$build/data.bin" "$real/data.bin"
start_stage_1 "$real" "$work/stage1-stand.png" 72 384 16 32
sleep 1
shot "$work/stage1-stand.png"
expect_some "$work/stage1-stand.png" "$skin" 72 384 16 32
# Short steps, one xdotool call each, so that a slow screenshot on a busy machine never keeps Right down while
# she walks on towards the first pit.
for _ in $(seq 60); do
  xdotool keydown Right sleep 0.3 keyup Right
  sleep 0.3
  shot "$work/stage1-walked.png"
  [ "$(count_colour "$work/stage1-walked.png" "$skin" 60 384 116 32)" -eq 0 ] && break
done
sleep 0.5
shot "$work/stage1-walked.png"
# She has left the start and walked past the signboard, whose window no longer covers the sky.
expect_none "$work/stage1-walked.png" "$skin" 60 384 116 32
expect_some "$work/stage1-walked.png" "$skin" 176 384 100 32
standing_top=$(top_of_girl "$work/stage1-walked.png" 176 100)
top=$(jump_top stage1-jump z 176 100)
[ "$top" -lt $((standing_top - 16)) ] || fail "no jump seen on stage 1: her top went from y $standing_top to $top"
quit_game "$game_pid"
status=$EXIT_STATUS
[ "$status" = "0" ] || fail "exit status $status after Esc"
echo "girl: she stands, jumps, walks and the view scrolls, on a fixture stage and on stage 1"
