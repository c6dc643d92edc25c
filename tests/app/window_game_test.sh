#!/usr/bin/env bash
# A new player's first minutes in a real window on a virtual X server: the
# intro skipped with a key, the first slot chosen on the planet with a mouse
# click, its level won with real key presses, back on the planet; then a second
# start finds the next slot open.
set -u
game="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
data="$(mktemp -d)"
out="$(mktemp)"
trap 'rm -rf "$data" "$out" "$out.err"' EXIT
export ASAN_OPTIONS="detect_leaks=0"  # the X and GL drivers keep allocations past exit
export SDL_VIDEODRIVER=x11
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  game="$0"; data="$1"; out="$2"
  "$game" --data-dir "$data" > "$out" 2> "$out.err" & pid=$!
  # Waits until the file has at least N lines matching the pattern; a busy
  # machine may take long to start X and the game, so the bound is generous.
  await() {
    local file="$1" pattern="$2" count="$3" what="$4"
    while [ $SECONDS -lt 180 ] && kill -0 $pid 2>/dev/null; do
      [ "$(grep -c -- "$pattern" "$file")" -ge "$count" ] && return 0
      sleep 0.2
    done
    echo "never saw $what"
    kill $pid 2>/dev/null
    exit 1
  }
  await "$out" "^scene: intro$" 1 "the intro start (scene: intro)"
  window=""
  while [ -z "$window" ] && [ $SECONDS -lt 180 ]; do
    window=$(xdotool search --name Annelid 2>/dev/null | head -1); sleep 0.2
  done
  [ -n "$window" ] || { echo "no window appeared"; kill $pid; exit 1; }
  sleep 0.5
  xdotool key --window "$window" space
  await "$out.err" "^annelid: ready: planet$" 1 "the planet taking input after the intro"
  # The map has turned its first open slot to the middle of the picture.
  sleep 0.5
  xdotool mousemove --window "$window" 640 360; sleep 0.3
  xdotool click --window "$window" 1
  await "$out.err" "^annelid: ready: corridor$" 1 "the first level taking input after the click"
  sleep 0.5
  for key in Right Right Right Right Right Up Up; do
    xdotool key --window "$window" "$key"; sleep 0.8
  done
  await "$out" "^level corridor: 7 moves, won$" 1 "the won line"
  await "$out.err" "^annelid: ready: planet$" 2 "the planet again after the win"
  kill -TERM $pid
  wait $pid' "$game" "$data" "$out"
status=$?
cat "$out" "$out.err"
[ $status -eq 0 ] || { echo "the game exited with $status"; exit 1; }
[ -s "$data/save.sv" ] || { echo "no save file in the data folder"; exit 1; }
# A second start reads the save: the next slot can be chosen now.
env -u SDL_VIDEODRIVER "$game" --offscreen --size 320x180 --data-dir "$data" --select 102 --screenshot "$data/second.png" > "$out" 2>&1 ||
  { cat "$out"; echo "a second start did not find slot 102 open"; exit 1; }
echo "the second start entered slot 102"
