#!/usr/bin/env bash
# An autosave that cannot be written (a full disk, here a file-size limit of 60 KiB on the game): the editor
# shows it on its own screen, the old autosave stays whole, and the first Esc asks instead of ending the game;
# the second ends it.
# Usage: editor_autosave_fails.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1
unset SDL_VIDEODRIVER
start_xvfb

make_editor_work autosave-fails
cd "$work"
autosave=$work/editor-autosave.plvsd

# An autosave with a StartPoint at column 2, row 3.
start_game
enter_editor
click 54 48
click $((160 + 64 + 16)) $((96 + 16))
for _ in $(seq 100); do [ -f "$autosave" ] && break; sleep 0.1; done
[ -f "$autosave" ] || fail "no autosave after an edit"
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null || true
cp "$autosave" old.plvsd

# The same game with no room for a whole set file.
(ulimit -f 60 && exec "$build/pelvoro") >>"$work/game.log" 2>&1 &
game_pid=$!
on_exit "kill -9 $game_pid 2>/dev/null"
window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat game.log)"
wait_for_title
enter_editor
shot restored.png
expect_icon restored.png $((160 + 64)) 96 1
# A GoalFlag at column 4, row 3.
goal_shown() { icon_at "$1" $((160 + 128)) 96 2; }
click 86 48
click $((160 + 128 + 16)) $((96 + 16))
settle goal.png goal_shown 800x600 || fail "the GoalFlag did not show (see goal.png)"
# The line over the map's lower edge, in red, once the autosave has been tried.
notice_shown() { [ "$(count_colour "$1" "rgb(255,96,96)" 160 448 640 30)" -gt 50 ]; }
settle failing.png notice_shown 800x600 || settle failing.png notice_shown 800x600 ||
  fail "no notice of the failing autosave (see failing.png)"
cmp -s "$autosave" old.plvsd || fail "the old autosave changed"

tap Escape
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the first Esc ended the game with changes that were not saved"
grep -q "もう一度Esc" game.log || fail "the first Esc did not ask: $(cat game.log)"
shot asked.png
expect_some asked.png "rgb(255,224,64)" 160 0 640 60
tap Escape
wait_for_exit "$game_pid" 20
[ "$EXIT_STATUS" = "0" ] || fail "exit status $EXIT_STATUS after the second Esc"
cmp -s "$autosave" old.plvsd || fail "the old autosave changed"
echo "autosave fails: shown on screen, old file whole, Esc asked once"
