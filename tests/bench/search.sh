#!/bin/bash
# The clear check's search without route hints on the built-in stages: `pelvoro-solve --stage N` with no
# --source, one stage at a time, within a time limit. For each stage: found or not, the wall-clock seconds,
# and the frame of the clear; every replay found is played back by pelvoro-sim, which must report a clear
# (the search's word is never taken). Then the number found, how many within 10 s, and the median seconds.
#
#   tests/bench/search.sh [BUILD_DIR]      (default: build; must hold pelvoro-solve, pelvoro-sim, data.bin)
#   STAGES="1 2 3" (default all thirty)  LIMIT=60 (seconds per stage, the editor's budget; a search still
#   running then is stopped and counts as not found)
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
stages=${STAGES:-$(seq 1 30)}
limit=${LIMIT:-60}
for f in pelvoro-solve pelvoro-sim data.bin; do
  [ -e "$build/$f" ] || { echo "$build: no $f" >&2; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$build" || exit 1

printf '%-6s %-10s %9s %8s  %s\n' stage search seconds frames "pelvoro-sim replay"
found=0 fast=0 total=0 bad=0
times=()
for n in $stages; do
  total=$((total + 1))
  start=$(date +%s.%N)
  # A subshell, so that the shell's report of a search stopped by the limit stays out of the table.
  (timeout -s KILL $((limit + 5)) ./pelvoro-solve --stage "$n" --out "$tmp/$n.rep" >/dev/null 2>"$tmp/$n.log") \
    2>/dev/null
  status=$?
  seconds=$(echo "$(date +%s.%N) - $start" | bc)
  frames=- check=-
  if [ $status -eq 0 ] && [ "$(echo "$seconds <= $limit" | bc)" = 1 ]; then
    result=$(./pelvoro-sim --stage "$n" --replay "$tmp/$n.rep" | tail -n 1)
    check=${result:-"no result"}
    case "$result" in
      "result: cleared "*)
        search=found
        found=$((found + 1))
        frames=$(echo "$result" | sed -n "s/.*frame=\([0-9]*\).*/\1/p")
        [ "$(echo "$seconds <= 10" | bc)" = 1 ] && fast=$((fast + 1))
        ;;
      *) search="NOT CLEARING"; bad=$((bad + 1)) ;;
    esac
  elif [ $status -eq 0 ]; then
    search="over limit"
  elif [ $status -eq 137 ]; then
    search="stopped"
  else
    search="not found"
  fi
  times+=("$seconds")
  printf '%-6s %-10s %9.1f %8s  %s\n' "$n" "$search" "$seconds" "$frames" "$check"
done
median=$(printf '%s\n' "${times[@]}" | sort -g |
  awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}')
echo "found $found of $total (limit $limit s), $fast within 10 s; median $(printf '%.1f' "$median") s over all" \
  "stages (a stage not found counts its full time); replays that do not clear: $bad"
[ $bad -eq 0 ]
