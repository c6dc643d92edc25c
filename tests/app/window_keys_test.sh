#!/usr/bin/env bash
# Opens the game in a real window on a virtual X server, sends two real key
# presses with xdotool, leaves the level from its pause menu (Escape, Up to
# the last row, Return) and expects the game to report two moves.
set -u
game="$1"
level="$2"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
out="$(mktemp)"
trap 'rm -f "$out" "$out.err"' EXIT
export ASAN_OPTIONS="detect_leaks=0"  # the X and GL drivers keep allocations past exit
# Without X, SDL would go on to other drivers and might open an invisible window.
export SDL_VIDEODRIVER=x11
# A busy machine can take long to start the X server, map the window and load
# the level, so the wait is generous; the presses go only to a game that said
# it reads input.
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  "$0" --level "$1" --data-dir "$(mktemp -d)" > "$2" 2> "$2.err" & pid=$!
  bound=120
  window=""
  ready=""
  while [ $SECONDS -lt $bound ] && kill -0 $pid 2>/dev/null; do
    [ -n "$window" ] || window=$(xdotool search --name Annelid 2>/dev/null | head -1)
    [ -n "$ready" ] || ready=$(grep -m1 "^annelid: ready: " "$2.err")
    [ -n "$window" ] && [ -n "$ready" ] && break
    sleep 0.2
  done
  if [ -z "$window" ] || [ -z "$ready" ]; then
    if kill -0 $pid 2>/dev/null; then
      when="within ${bound} s"
      kill $pid
    else
      when="before the game ended"
    fi
    [ -n "$window" ] || echo "no window appeared $when"
    [ -n "$ready" ] || echo "no ready line (annelid: ready: NAME) on stderr $when"
    exit 1
  fi
  sleep 0.5
  xdotool key --window "$window" Right; sleep 1.5
  xdotool key --window "$window" Right; sleep 1.5
  xdotool key --window "$window" Escape; sleep 0.5
  xdotool key --window "$window" Up; sleep 0.3
  xdotool key --window "$window" Return
  wait $pid' "$game" "$level" "$out"
status=$?
cat "$out" "$out.err"
[ $status -eq 0 ] || { echo "the game exited with $status"; exit 1; }
grep -q "^level .*: 2 moves, left$" "$out" || { echo "expected two moves to be reported"; exit 1; }
