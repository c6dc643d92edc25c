#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all. Extra arguments go to each
# benchmark program, e.g. `bash scripts/bench.sh --benchmark_filter=Frame`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DANNELID_TESTS=OFF -DANNELID_BENCH=ON >/dev/null
cmake --build "$root/build/bench"
for program in $(find "$root/build/bench/bench" -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$program")"
  "$program" "$@"
done
