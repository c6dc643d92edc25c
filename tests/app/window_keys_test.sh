#!/usr/bin/env bash
# Opens the game in a real window on a virtual X server, sends two real key
# presses with xdotool and expects the game to report two moves.
set -u
game="$1"
level="$2"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
out="$(mktemp)"
trap 'rm -f "$out" "$out.err"' EXIT
export ASAN_OPTIONS="detect_leaks=0"  # the X and GL drivers keep allocations past exit
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  "$0" --level "$1" --data-dir "$(mktemp -d)" > "$2" 2> "$2.err" & pid=$!
  # The game names the level on stderr once it is ready for input.
  for _ in $(seq 1 300); do
    window=$(xdotool search --name Annelid 2>/dev/null | head -1)
    [ -n "$window" ] && grep -q "^annelid: " "$2.err" && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window appeared"; kill $pid; exit 1; }
  sleep 0.5
  xdotool key --window "$window" Right; sleep 1.5
  xdotool key --window "$window" Right; sleep 1.5
  xdotool key --window "$window" Escape
  wait $pid' "$game" "$level" "$out"
status=$?
cat "$out" "$out.err"
[ $status -eq 0 ] || { echo "the game exited with $status"; exit 1; }
grep -q "^level .*: 2 moves, left$" "$out" || { echo "expected two moves to be reported"; exit 1; }
