#!/usr/bin/env bash
# Ends the editor in every way a session can end, a moment after an edit, and checks that the edit is in the
# autosave that the next start restores and that the game did not crash. Run by hand (not in CI; each run
# starts an X server and the game, about 15 s):
#   tests/kill/session_end.sh BUILD_DIR [ROUNDS] [CASE...]          (default 20 rounds of every case)
# A case is WAY/WHEN. WAY: term int hup quit xserver windowkill windowclose. WHEN: 0.5 and 3 (seconds after the
# edit was seen on screen), testplay (F2 at once, ended 4 s later), unfocused (another window focused at once,
# ended 4 s later), chooser (F4's chooser opened at once, ended 4 s later). In the last three the autosave must
# also be on disk before the end ("early"), since the autosave keeps its delay whatever the game does.
# Prints one line per run and a table: runs, edit restored, written before the end, exit statuses, crashes.
set -uo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
ROUNDS=${2:-20}
shift 2 2>/dev/null || shift $#
CASES=("$@")
if [ ${#CASES[@]} -eq 0 ]; then
  for way in term int hup quit xserver windowkill windowclose; do
    for when in 0.5 3 testplay unfocused chooser; do CASES+=("$way/$when"); done
  done
fi
results=$(mktemp "${TMPDIR:-/tmp}/pelvoro-session-end-XXXXXX")
trap 'rm -f "$results"' EXIT

# The cells of the edit: a StartPoint (part 1) at column 2, row 3 and a GoalFlag (part 2) at column 4, row 3
# of stage 1, stored at 30848 + 45 * column + row of the set file.
byte_at() { od -An -tu1 -j "$2" -N1 "$1" 2>/dev/null | tr -d ' '; }

# One run in a subshell of its own (its own X server, folder and clean-up). Prints "RESULT way when status
# restored early".
one_run() {
  local way=$1 when=$2
  (
    source "$source_dir/tests/e2e/lib.sh"
    source "$source_dir/tests/e2e/editor_lib.sh"
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} PELVORO_NO_MESSAGEBOX=1 PELVORO_FILE_CHOOSER=zenity
    unset SDL_VIDEODRIVER
    start_xvfb
    make_editor_work session-end
    # A run that fails before its end keeps its log and shots too (placed before the folder's removal).
    keep_unfinished() {
      [ -n "${finished:-}" ] && return 0
      keep=$(mktemp -d "${TMPDIR:-/tmp}/pelvoro-session-end-failed-XXXXXX")
      cp "$work/game.log" "$work"/*.png "$keep/" 2>/dev/null
      echo "  kept the log and shots of this run in $keep" >&2
    }
    E2E_CLEANUPS=(keep_unfinished "${E2E_CLEANUPS[@]}")
    cd "$work"
    ulimit -c unlimited
    autosave=$work/editor-autosave.plvsd
    # A script's background job starts with SIGINT and SIGQUIT ignored (and SIGHUP under nohup), which the
    # game keeps as it should; a game started from a terminal has them at their defaults.
    perl -e '$SIG{INT} = $SIG{QUIT} = $SIG{HUP} = "DEFAULT"; exec @ARGV' "$build/pelvoro" >>"$work/game.log" 2>&1 &
    game_pid=$!
    on_exit "kill -9 $game_pid 2>/dev/null"
    window=$(wait_for_window "Pelvoro!!" 20) || fail "no game window: $(cat "$work/game.log")"
    wait_for_title
    enter_editor
    # The part picked and placed, seen on screen (a busy machine may lose a click: placed again until seen);
    # the clock starts when the StartPoint shows.
    place() {
      local part=$1 px=$2 column=$3 attempt
      for attempt in 1 2 3; do
        click "$px" 48
        click $((160 + 32 * column + 16)) $((96 + 16))
        for _ in $(seq 20); do shot edit.png && icon_at edit.png $((160 + 32 * column)) 96 "$part" && return 0; sleep 0.1; done
      done
      fail "part $part did not show at column $column"
    }
    [ "$when" = testplay ] && place 2 86 4
    place 1 54 2
    seen=$(date +%s%N)
    case $when in
      testplay) tap F2 ;;
      unfocused)
        xmessage -name other "another window" &
        on_exit "kill $! 2>/dev/null"
        other=$(wait_for_window other 10 || xdotool search --class xmessage | head -n 1)
        xdotool windowfocus "$other" 2>/dev/null
        ;;
      chooser) tap F4 ;;
    esac
    case $when in
      0.5 | 3) delay=$when ;;
      *) delay=4 ;;
    esac
    while [ $((($(date +%s%N) - seen) / 1000000)) -lt "$(awk -v d="$delay" 'BEGIN { print int(d * 1000) }')" ]; do sleep 0.05; done
    early=-
    case $when in
      testplay | unfocused | chooser)
        if [ "$(byte_at "$autosave" 30941)" = 1 ]; then early=yes; else early=no; fi
        ;;
    esac
    case $way in
      term) kill -TERM "$game_pid" ;;
      int) kill -INT "$game_pid" ;;
      hup) kill -HUP "$game_pid" ;;
      quit) kill -QUIT "$game_pid" ;;
      xserver) kill -9 "$E2E_XVFB_PID" ;;
      windowkill) xdotool windowkill "$window" ;;
      windowclose) xdotool windowclose "$window" ;;
    esac
    wait_for_exit "$game_pid" 30
    [ "$EXIT_STATUS" = timeout ] && kill -9 "$game_pid" 2>/dev/null
    restored=no
    [ "$(stat -c %s "$autosave" 2>/dev/null)" = 111848 ] && [ "$(byte_at "$autosave" 30941)" = 1 ] && restored=yes
    crash=no
    if [ "$EXIT_STATUS" = timeout ] || [ "$EXIT_STATUS" -ge 128 ] || ls "$work"/core* >/dev/null 2>&1; then crash=yes; fi
    [ "$restored" = no ] || [ "$crash" = yes ] || [ "$early" = no ] || finished=1
    echo "RESULT $way $when $EXIT_STATUS $restored $early $crash"
  ) 2>&1 | grep -E '^RESULT|^FAIL|kept the log'
}

for round in $(seq "$ROUNDS"); do
  for c in "${CASES[@]}"; do
    line=$(one_run "${c%/*}" "${c#*/}")
    echo "round $round $c: ${line:-no result}"
    grep -q '^RESULT' <<<"$line" || line="RESULT ${c%/*} ${c#*/} setup-failed no - no"
    grep '^RESULT' <<<"$line" >>"$results"
  done
done

echo
echo "| case | runs | edit restored | written before the end | exit statuses | crashes |"
echo "|---|---|---|---|---|---|"
status=0
for c in "${CASES[@]}"; do
  awk -v way="${c%/*}" -v when="${c#*/}" '
    $2 == way && $3 == when {
      runs++; if ($5 == "yes") ok++; if ($6 == "yes") early++; if ($6 != "-") asked = 1
      if ($7 == "yes") crashes++; codes[$4]++
    }
    END {
      list = ""; for (c in codes) list = list (list == "" ? "" : ", ") c " x" codes[c]
      printf "| %s/%s | %d | %d | %s | %s | %d |\n", way, when, runs, ok, asked ? early + 0 : "-", list, crashes
    }' "$results"
done
bad=$(awk '$5 != "yes" || $7 == "yes" || $6 == "no"' "$results" | wc -l)
echo
echo "runs with a lost edit, a crash or a late autosave: $bad"
[ "$bad" -eq 0 ] || status=1
exit $status
