#!/usr/bin/env bash
# By hand: the signboard dialog with a real Japanese input method (IBus with Anthy, on a private D-Bus session
# and a private Xvfb, SDL_IM_MODULE=ibus). Romaji typed into line 1 and left unconfirmed, then a click on line 2
# and one more key: the composition stays in line 1 and the key goes to line 2. Romaji typed into line 3, OK,
# F5 again: line 3 kept it. A two-clause conversion (Space) shows the clause being converted in (64,64,192).
# Needs the Debian packages ibus and ibus-anthy, which the suite does not install (apt-get install ibus
# ibus-anthy). Not part of the suite: it has passed by hand, but not yet under a busy machine's load.
# Screenshots stay in the folder it prints.
# Usage: tests/ime/anthy_composition.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "${2:-.}" && pwd)
source "$source_dir/tests/e2e/lib.sh"
source "$source_dir/tests/e2e/editor_lib.sh"
command -v ibus-daemon >/dev/null || fail "ibus-daemon is missing: apt-get install ibus ibus-anthy"

KEEP_SHOTS=1 make_editor_work ime
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" SDL_AUDIODRIVER=dummy PELVORO_NO_MESSAGEBOX=1
export LANG=C.UTF-8 LC_ALL=C.UTF-8 SDL_IM_MODULE=ibus
unset SDL_VIDEODRIVER
start_xvfb

# A private session bus for IBus and the settings store, gone with this script.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | head -n 2)
DBUS_SESSION_BUS_ADDRESS=$(echo "$bus" | head -n 1)
export DBUS_SESSION_BUS_ADDRESS
on_exit "kill $(echo "$bus" | tail -n 1) 2>/dev/null"
# Anthy starts in Latin mode on Debian 12: Hiragana (0) first.
gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0
gsettings set org.freedesktop.ibus.general preload-engines "['anthy']"
# Anthy's engine is a Python program of the system's Python (its gi module), whatever python3 comes first.
PATH=/usr/bin:$PATH ibus-daemon --replace --panel=disable >"$work/ibus.log" 2>&1 &
on_exit "kill $! 2>/dev/null"
for _ in $(seq 100); do ibus engine anthy 2>/dev/null && break; sleep 0.1; done
[ "$(ibus engine)" = anthy ] || fail "IBus did not take the Anthy engine: $(cat "$work/ibus.log")"

cd "$work"
start_game
enter_editor

# Dark text pixels in the field of line $2 (1..4) of a shot, from character $3 (0..) on, $4 characters wide
# (16 pixels each; default: the rest of the line).
# Anything not white in the white field counts (count_colour cannot count black itself).
ink() {
  local w=$((16 * ${4:-27}))
  echo $((w * 16 - $(count_colour "$1" "rgb(255,255,255)" $((204 + 16 * ${3:-0})) $((224 + 40 * ($2 - 1))) $w 16)))
}

tap F5
sleep 0.5
tap s; tap a; tap k; tap u; tap r; tap a     # さくら, not confirmed
shot composing.png
click 300 270                                # line 2
tap a                                        # あ, a new composition in line 2
tap Return                                   # confirmed there
shot after-click.png
[ "$(ink after-click.png 1 2 1)" -gt 10 ] || fail "line 1 lost its composition (see $work/after-click.png)"
[ "$(ink after-click.png 2 0 1)" -gt 10 ] || fail "line 2 has nothing (see $work/after-click.png)"
# Past its one character (and the cursor bar right after it) line 2 is empty.
[ "$(ink after-click.png 2 1)" -lt 40 ] || fail "line 2 holds more than the one key (see $work/after-click.png)"

click 300 310                                # line 3
tap o; tap w; tap a; tap r; tap i            # おわり, not confirmed
click 400 440                                # OK
tap F5
sleep 0.5
shot reopened.png
[ "$(ink reopened.png 3)" -gt 40 ] || fail "OK dropped line 3's composition (see $work/reopened.png)"

click 300 350                                # line 4
for k in k y o u h a a m e; do tap "$k"; done   # きょうはあめ: two clauses once converted, 今日は|雨
tap space
sleep 0.5
shot converting.png
# The first clause (three characters) in the selected text's colour, the second one not.
[ "$(count_colour converting.png "rgb(64,64,192)" 204 344 48 16)" -gt 10 ] ||
  fail "the clause being converted is not in (64,64,192) (see $work/converting.png)"
[ "$(count_colour converting.png "rgb(64,64,192)" 252 344 32 16)" -eq 0 ] ||
  fail "the second clause is drawn as the one being converted (see $work/converting.png)"
[ "$(ink converting.png 4 3 1)" -gt 10 ] || fail "no second clause (see $work/converting.png)"
click 400 440
quit_game "$game_pid"
echo "ok: the composition stayed in its line, OK kept it, the clause being converted was marked"
