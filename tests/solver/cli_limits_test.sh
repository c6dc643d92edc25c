#!/usr/bin/env bash
# The search commands' bounds seen from the command line: each case runs the
# command and checks its exit code and what it says. Searches are bounded by
# states; the time bound is only ever 0 here, which stops before any work.
set -u
cli="$1"
data="$2"
failures=0

# expect NAME EXIT PATTERN -- ARGS...: PATTERN is looked for in stdout and stderr together.
expect() {
  local name="$1" code="$2" pattern="$3"
  shift 4
  local out status
  out="$("$cli" "$@" 2>&1)"
  status=$?
  if [ "$status" -ne "$code" ]; then
    echo "FAIL $name: exit $status, expected $code"; echo "$out"; failures=$((failures + 1)); return
  fi
  if ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL $name: no line matching '$pattern'"; echo "$out"; failures=$((failures + 1)); return
  fi
  echo "ok   $name"
}

expect solve-out-of-time 3 "^time limit reached \(explored 1 states" -- solve "$data/open-room.json" --max-seconds 0
expect hint-out-of-time 3 "^time limit reached \(explored 1 states" -- hint "$data/open-room.json" --max-seconds 0
expect solve-seconds-not-a-number 2 "--max-seconds: 'soon'" -- solve "$data/open-room.json" --max-seconds soon
expect solve-seconds-below-zero 2 "--max-seconds: '-1'" -- solve "$data/open-room.json" --max-seconds -1
expect check-takes-no-time-bound 2 "unknown option '--max-seconds'" -- check "$data/corridor-3.json" --max-seconds 5
expect solve-one-state 3 "^limit reached \(explored 1 states\)" -- solve "$data/open-room.json" --max-states 1
expect hint-one-state 3 "^limit reached \(explored 1 states\)" -- hint "$data/open-room.json" --max-states 1
expect solve-threads-capped 0 "^annelid-cli solve: --threads 100000 is more than the [0-9]+ cores; [0-9]+ are used" \
  -- solve "$data/corridor-3.json" --threads 100000
expect solve-threads-capped-still-solves 0 "^solvable in 3 moves: RRR$" -- solve "$data/corridor-3.json" --threads 100000
expect solve-says-why-turns-are-slow 0 "does not take this level \(the grid is too large" \
  -- solve "$data/wide-corridor.json"
expect solve-slow-level-still-solves 0 "^solvable in 3 moves: RRR$" -- solve "$data/wide-corridor.json"
expect solve-plain-level-is-quiet 0 "^solvable in 3 moves: RRR$" -- solve "$data/corridor-3.json"
if "$cli" solve "$data/corridor-3.json" 2>&1 | grep -q "does not take"; then
  echo "FAIL solve-plain-level-is-quiet: a level the fast copy takes was said to be slow"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
