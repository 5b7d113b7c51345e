#!/usr/bin/env bash
# The players' records and the replay of the last death in a real X server. A fixture stage 1 (the goal to
# her left, a trap spike's trigger to her right) is played from a replay file through PELVORO_REPLAY: into the
# spike, R, and to the goal. records.txt then holds the clear with the frame count pelvoro-sim gives for the
# same replay; the clear screen shows the time and deaths, the stage select the record and a tick on stage 1.
# Then, by hand: into the spike again, V shows the replay of the death with the trigger framed, it returns to
# the game-over screen, and R during a second replay restarts. A second run with a faster replay (no death)
# sets the new bests.
# Last, stage 1 of a custom set played from its replay gets its own line, badge and record.
# Usage: records.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1 PELVORO_SEED=7
unset SDL_VIDEODRIVER
[ -d "$build/data-staging/texture" ] || fail "no $build/data-staging: build data.bin first"

work=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-records-XXXXXX")
if [ -z "${KEEP_SHOTS:-}" ]; then on_exit "rm -rf '$work'"; else echo "screenshots kept in $work"; fi

# Stage 1: the start in column 8, the goal in column 3, the trigger (103) of a fast down spike (27) in
# column 10, the spike above column 11.
cp -r "$build/data-staging" "$work/staging"
rm -f "$work/staging/map/stage01.txt"
/usr/bin/python3 - "$source_dir/tests/play" "$work/staging/map/stage01.fmf" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import fixture
fixture.LEGEND.update({'D': 27, 'n': 103})
rows = ['....................'] * 9 + ['...........D........'] + ['....................'] * 3
rows += ['...G....S.n.........', '####################']
open(sys.argv[2], 'wb').write(fixture.fmf_bytes(rows))
PY
"$build/pelvoro-pack" create "$work/data.bin" "$work/staging" >/dev/null
fmf=$work/stage01.fmf
mv "$work/staging/map/stage01.fmf" "$fmf"
rm -rf "$work/staging"  # the in-game chooser below lists only the sample set

# The replays: to the right into the spike (as many frames as pelvoro-sim says it takes), a second of game
# over, R, then left to the goal; and the faster one, left at once. Both end in the frame of the goal.
echo "300 Right" >"$work/right.rep"
death=$("$build/pelvoro-sim" --fmf "$fmf" --replay "$work/right.rep" --trace |
  /usr/bin/python3 -c 'import sys, json
frames = [json.loads(l)["frame"] for l in sys.stdin if l.startswith("{") and json.loads(l)["PlayPhase"] == 1]
print(frames[0] if frames else "")')
[ -n "$death" ] || fail "the fixture's spike does not kill in pelvoro-sim"
printf '%s Right\n60 -\n1 R\n10 -\n400 Left\n30 -\n' "$death" >"$work/slow.rep"
printf '400 Left\n30 -\n' >"$work/fast.rep"
sim_result() { "$build/pelvoro-sim" --fmf "$fmf" --replay "$1" | tail -n 1; }
slow=$(sim_result "$work/slow.rep")
fast=$(sim_result "$work/fast.rep")
[[ $slow =~ ^result:\ cleared\ frame=([0-9]+)\ deaths=1$ ]] || fail "slow replay in pelvoro-sim: $slow"
slow_frames=${BASH_REMATCH[1]}
[[ $fast =~ ^result:\ cleared\ frame=([0-9]+)\ deaths=0$ ]] || fail "fast replay in pelvoro-sim: $fast"
fast_frames=${BASH_REMATCH[1]}
# Cut where the goal is reached, so that the keyboard takes over on the clear screen.
printf '%s Right\n60 -\n1 R\n10 -\n%s Left\n' "$death" $((slow_frames - death - 71)) >"$work/slow.rep"
printf '%s Left\n' "$fast_frames" >"$work/fast.rep"
[ "$(sim_result "$work/slow.rep")" = "$slow" ] && [ "$(sim_result "$work/fast.rep")" = "$fast" ] ||
  fail "the cut replays play otherwise in pelvoro-sim"

start_xvfb
cd "$work"

title_shown() { [ "$(count "$1" logo)" -gt 1500 ]; }
# Starts the game with the replay $1 and goes from the title to stage 1.
start_game() {
  PELVORO_REPLAY=$1 "$build/pelvoro" >"$work/game.log" 2>&1 &
  game_pid=$!
  on_exit "kill $game_pid 2>/dev/null"
  window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat "$work/game.log")"
  wait_for title.png title_shown || fail "no title (see title.png)"
  sleep 1
  tap Return   # title -> main menu
  tap Return   # "ゲームスタート" -> stage select
  sleep 1
  tap Return   # stage 1, played from the replay
}
# The clear picture's band, and the clear's time on its strip below (a fade's dark sky is no band).
clear_shown() {
  [ "$(count "$1" band-blue)" -gt 20000 ] && [ "$(count_colour "$1" "#FFFFFF" 100 344 440 32)" -gt 100 ]
}
gameover_shown() { [ "$(count "$1" band-red)" -gt 50000 ]; }
playing() { [ "$(count "$1" band-red)" -lt 1000 ] && [ "$(count "$1" band-blue)" -lt 1000 ] && [ "$(count "$1" lit)" -gt 50000 ]; }
# The green badge of a cleared stage on stage 1 only, and the record's line above the grid.
select_shown() {
  expect_some "$1" "#28AA46" 50 150 90 40 && expect_none "$1" "#28AA46" 140 150 450 200 &&
    expect_some "$1" "#FFFFFF" 0 108 640 26
}
# Takes shots $1 until check $2 passes on one, for up to five minutes: the game runs at its own pace, which a
# machine busy with builds and tests slows to a few frames a second.
wait_for() {
  local deadline=$((SECONDS + 300))
  while [ $SECONDS -lt $deadline ]; do
    shot "$1"
    ("$2" "$1") 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}
wait_clear() { wait_for "$1" clear_shown || fail "no clear screen (see $1)"; }

start_game "$work/slow.rep"
wait_clear clear1.png
sleep 1
shot clear1.png
line=$(grep '^stage=1 ' records.txt) || fail "no line of stage 1 in records.txt: $(cat records.txt 2>&1)"
[ "$line" = "stage=1 clears=1 deaths=1 best_frames=$slow_frames best_deaths=1" ] ||
  fail "records.txt: '$line', pelvoro-sim: $slow"

# The replay has ended: the keyboard plays on. S to the stage select, which shows the record and the tick.
tap s
wait_for select1.png select_shown || fail "no record on the stage select (see select1.png)"

# Stage 1 again by hand: into the spike, then V.
tap Return
sleep 2
wait_for play2.png playing || fail "stage 1 did not start again (see play2.png)"
xdotool keydown Right
wait_for gameover2.png gameover_shown || { xdotool keyup Right; fail "no game over (see gameover2.png)"; }
xdotool keyup Right
sleep 0.5
tap v
replay_shown() {
  # The red REPLAY mark at the top left, the stage under it (no game-over band), the trigger framed in orange.
  [ "$(count_colour "$1" "#FF3030" 0 0 200 60)" -gt 100 ] && [ "$(count "$1" band-red)" -lt 5000 ] &&
    [ "$(count_colour "$1" "#FFA000" 300 400 80 50)" -gt 10 ]
}
wait_for replay.png replay_shown || fail "no replay with the trigger framed (see replay.png)"
# Three seconds at half speed and a second more: back to the game-over screen by itself.
back_on_gameover() { gameover_shown "$1" && [ "$(count_colour "$1" "#FF3030" 0 0 200 60)" -lt 50 ]; }
wait_for gameover3.png back_on_gameover || fail "the replay did not return to the game-over screen (see gameover3.png)"

# R during a replay restarts as on the game-over screen.
tap v
wait_for replay2.png replay_shown || fail "V did not show the replay again (see replay2.png)"
tap r
wait_for retry.png playing || fail "R during the replay did not restart (see retry.png)"
xdotool key Escape
wait_for_exit "$game_pid" 120
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat "$work/game.log")"
# The abandoned attempt left the record as it was.
[ "$(grep '^stage=1 ' records.txt)" = "$line" ] || fail "an attempt without a clear changed records.txt"

# A faster clear without a death: both bests are new.
start_game "$work/fast.rep"
wait_clear clear2.png
sleep 1
shot clear2.png
line=$(grep '^stage=1 ' records.txt)
[ "$line" = "stage=1 clears=2 deaths=1 best_frames=$fast_frames best_deaths=0" ] ||
  fail "records.txt after the faster clear: '$line' (pelvoro-sim: $fast)"
# "ベスト更新!" in gold beside the time and the deaths.
expect_some clear2.png "#FFD040" 100 344 440 60
xdotool key Escape
wait_for_exit "$game_pid" 120
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat "$work/game.log")"
# A custom stage: stage 1 of the sample set, loaded through the in-game chooser and played from its replay,
# gets a line of its own keyed by its cells, and its badge and record on the custom stage select.
cp "$source_dir/tests/sets/sample.plvsd" "$work/sample.plvsd"
custom=$("$build/pelvoro-sim" --set sample.plvsd --index 0 --replay "$source_dir/tests/sets/walk.rep" | tail -n 1)
[[ $custom =~ ^result:\ cleared\ frame=([0-9]+)\ deaths=0$ ]] || fail "sample set in pelvoro-sim: $custom"
custom_frames=${BASH_REMATCH[1]}
PELVORO_FILE_CHOOSER=builtin PELVORO_REPLAY=$source_dir/tests/sets/walk.rep "$build/pelvoro" >"$work/game.log" 2>&1 &
game_pid=$!
on_exit "kill $game_pid 2>/dev/null"
window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat "$work/game.log")"
wait_for title3.png title_shown || fail "no title (see title3.png)"
sleep 1
tap Return  # title -> menu
tap Down
wait_for menu3.png load_item_selected || fail "the load item is not selected (see menu3.png)"
tap Return  # the chooser, sample.plvsd selected
sleep 2
tap Return
custom_select() { expect_some "$1" "#FFFFFF" 0 108 640 26 && expect_some "$1" "#FFA000" 166 350 43 34; }
wait_for custom-select.png custom_select || fail "no custom stage select (see custom-select.png)"
tap Return
custom_clear_shown() {
  [ "$(count "$1" band-teal)" -gt 20000 ] && [ "$(count_colour "$1" "#FFFFFF" 100 344 440 32)" -gt 100 ]
}
wait_for custom-clear.png custom_clear_shown || fail "no clear screen (see custom-clear.png)"
line=$(grep '^set=' records.txt) || fail "no line of the custom stage in records.txt: $(cat records.txt)"
[[ $line =~ ^set=[0-9a-f]{16}\ stage=1\ clears=1\ deaths=0\ best_frames=$custom_frames\ best_deaths=0$ ]] ||
  fail "records.txt: '$line' (pelvoro-sim: $custom)"
sleep 6  # the rest of the replay's frames, then the keyboard's S
tap s
wait_for custom-select2.png select_shown || fail "no badge and record on the custom stage select (see custom-select2.png)"
xdotool key Escape
wait_for_exit "$game_pid" 120
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after Esc: $(cat "$work/game.log")"
echo "records: replayed clear $slow_frames frames with 1 death, then $fast_frames with none; replay of the death" \
  "shown; custom stage $custom_frames frames"
