#!/usr/bin/env bash
# Rebinding a key in a real X server: jump moved to Space in the key settings (options, "キー設定"), then on
# stage 1 Space jumps and Z does not; the game restarted, the binding is still there and Space still jumps.
# Her jump is seen on screenshots by her skin colour, which neither the map parts nor the background use.
# Usage: keys.test.sh BUILD_DIR SOURCE_DIR   (KEEP_SHOTS=1 keeps the screenshots)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1
unset SDL_VIDEODRIVER PELVORO_LANG
start_xvfb

work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-keys-XXXXXX")
if [ -z "${KEEP_SHOTS:-}" ]; then on_exit "rm -rf '$work'"; else echo "screenshots kept in $work"; fi
cp "$build/data.bin" "$work/data.bin"
cd "$work"

COLOUR_FUZZ=2%
skin="rgb(255,214,178)"
highlight="rgb(0,255,192)"

window=""
game_pid=""
start_game() {
  "$build/pelvoro" >>game.log 2>&1 &
  game_pid=$!
  on_exit "kill $game_pid 2>/dev/null"
  window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat game.log)"
  for _ in $(seq 300); do [ -f save.dat ] && break; sleep 0.1; done
  [ -f save.dat ] || fail "the loading screen did not finish: $(cat game.log)"
  sleep 1
}

# From the main menu with its cursor on the first item: stage 1, and her standing there.
play_stage_1() {
  tap Return  # "ゲームスタート" -> stage select
  tap Return  # stage 1
  for _ in $(seq 100); do
    shot stage.png
    [ "$(count_colour stage.png "$skin" 64 384 32 32)" -gt 10 ] && break
    sleep 0.2
  done
  expect_some stage.png "$skin" 64 384 32 32
  sleep 1  # the fade-in over
}

# Taps key $2 and checks from a burst of shots that she jumps ($3 yes: her top rose over 16 pixels) or stays
# standing ($3 no: it rose at most 2).
expect_jump() {
  local name=$1 key=$2 want=$3 standing top
  shot "$name-stand.png"
  standing=$(top_of_girl "$work/$name-stand.png" 48 64)
  top=$(jump_top "$name" "$key" 48 64)
  if [ "$want" = yes ]; then
    [ "$top" -lt $((standing - 16)) ] || fail "$name: no jump on $key: her top went from y $standing to $top"
    sleep 1.5  # landed
  else
    [ "$top" -ge $((standing - 2)) ] || fail "$name: $key made her jump: her top went from y $standing to $top"
  fi
}

start_game
tap Return       # title -> main menu
tap Down 3       # "オプション"
tap Return
tap Down 5       # "キー設定"
shot options.png
tap Return
tap Down 2       # jump
tap Return       # waits for the key
shot waiting.png
tap space
for _ in $(seq 50); do grep -q '^key jump Space$' settings.txt 2>/dev/null && break; sleep 0.2; done
grep -q '^key jump Space$' settings.txt || fail "settings.txt does not bind jump to Space: $(cat settings.txt 2>&1)"
shot keys.png
# The jump row is selected, with "Space" beside it in the highlight colour.
expect_some keys.png "$highlight" 380 184 120 20

tap x            # back to the options, on "キー設定"
tap Up           # "もどる"
tap Return       # main menu, on "オプション"
tap Up 3
play_stage_1
expect_jump run1-z z no
expect_jump run1-space space yes
quit_game "$game_pid"
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc"

start_game
tap Return
play_stage_1
expect_jump run2-z z no
expect_jump run2-space space yes
quit_game "$game_pid"
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc"
echo "keys: jump rebound to Space in the key settings, Space jumps and Z does not, also after a restart"
