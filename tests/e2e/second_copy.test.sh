#!/usr/bin/env bash
# Two copies of the game on one folder: the second says so and ends at once, without a window and without
# writing anything; once the first is killed, the next start works (the lock died with it).
# Usage: second_copy.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"

export SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1
unset SDL_VIDEODRIVER
start_xvfb

make_editor_work second-copy
cd "$work"
out=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-second-copy-out-XXXXXX")
on_exit "rm -rf '$out'"
# Everything in the folder but the first copy's own log, with its contents and times.
folder_state() { find "$work" -path "$work/game.log" -prune -o -type f -printf '%P %s %T@\n' -exec sha1sum {} \; | sort; }

start_game
first=$game_pid
before=$(folder_state)
status=0
"$build/pelvoro" >"$out/second.log" 2>&1 || status=$?
[ "$status" = 1 ] || fail "the second copy ended with status $status: $(cat "$out/second.log")"
grep -q "すでに起動しています" "$out/second.log" || fail "the second copy said: $(cat "$out/second.log")"
[ "$(xdotool search --name '^Pelvoro!!$' | wc -l)" = 1 ] || fail "the second copy showed a window"
[ "$(folder_state)" = "$before" ] || fail "the second copy changed the folder"
kill -0 "$first" || fail "the first copy ended"

# A copy that dies leaves no lock behind.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start_game
echo "second copy: refused with the message, nothing written; the next start after a kill works"
