#!/usr/bin/env bash
# Installs what the game needs (only what is missing), builds it and starts it.
# Arguments are passed to the game, e.g. `bash scripts/play.sh --data-dir /tmp/annelid`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DANNELID_TESTS=OFF >/dev/null
cmake --build "$root/build/release"
exec "$root/build/release/src/annelid" "$@"
