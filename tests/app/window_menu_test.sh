#!/usr/bin/env bash
# The whole game in a real window on a virtual X server, driven by real keys.
# The first slot's level is entered once offscreen, so the window resumes in
# it; there the pause menu is opened with Escape, the arrows go to "Leave
# level" and Return is pressed: the game must be back on the planet (the level
# reported left), and its main menu's Exit, confirmed, must end it.
set -u
game="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
out="$(mktemp)"
data="$(mktemp -d)"
trap 'rm -rf "$out" "$out.err" "$data"' EXIT
export ASAN_OPTIONS="detect_leaks=0"
"$game" --offscreen --screenshot "$data/entered.png" --data-dir "$data" --select 101 > /dev/null ||
  { echo "the first slot could not be entered offscreen"; exit 1; }
export SDL_VIDEODRIVER=x11
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  log="$2"
  "$0" --data-dir "$1" > "$log" 2> "$log.err" & pid=$!
  bound=120
  # Waits for a line in the output files; false if the game ended or time ran out.
  await() {
    while [ $SECONDS -lt $bound ] && kill -0 $pid 2>/dev/null; do
      grep -q "$1" "$log" "$log.err" 2>/dev/null && return 0
      sleep 0.2
    done
    return 1
  }
  window=""
  while [ $SECONDS -lt $bound ] && [ -z "$window" ] && kill -0 $pid 2>/dev/null; do
    window=$(xdotool search --name Annelid 2>/dev/null | head -1)
    sleep 0.2
  done
  [ -n "$window" ] || { echo "no window appeared"; kill $pid 2>/dev/null; exit 1; }
  await "^annelid: ready: " || { echo "the level left in progress was not resumed"; kill $pid 2>/dev/null; exit 1; }
  sleep 1
  xdotool key --window "$window" Escape; sleep 0.6
  xdotool key --window "$window" Up; sleep 0.3
  xdotool key --window "$window" Return
  await "^level .*: 0 moves, left$" || { echo "the level was not left"; kill $pid 2>/dev/null; exit 1; }
  sleep 3
  xdotool key --window "$window" Escape; sleep 0.6
  xdotool key --window "$window" Up; sleep 0.3
  xdotool key --window "$window" Return; sleep 0.6
  xdotool key --window "$window" Return
  for i in $(seq 1 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "Exit from the main menu did not end the game"; kill $pid; exit 1; fi
  wait $pid' "$game" "$data" "$out"
status=$?
cat "$out" "$out.err"
[ $status -eq 0 ] || { echo "the game exited with $status"; exit 1; }
grep -q "^level .*: 0 moves, left$" "$out" || { echo "expected the level to be left"; exit 1; }
