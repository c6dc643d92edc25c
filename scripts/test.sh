#!/usr/bin/env bash
# Installs what the tests need (only what is missing), builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test through ctest.
# Extra arguments go to ctest, e.g. `bash scripts/test.sh -L host`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" --tests
# The cheap checks come first, so a formatting slip or an undeclared include fails in seconds.
(cd "$root" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror)
python3 "$root/scripts/check_includes.py" --root "$root"
jobs="$(nproc)"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DANNELID_SANITIZE=ON >/dev/null
cmake --build "$root/build/test" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build/test"
ctest --output-on-failure --timeout 300 -j "$jobs" "$@"

# Then the build we ship: optimised, without sanitizers. What only shows there
# (an address the allocator gives again, code the optimiser reorders) fails here.
unset ASAN_OPTIONS UBSAN_OPTIONS
cmake -S "$root" -B "$root/build/release-tests" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release-tests" -j "$jobs"
cd "$root/build/release-tests"
ctest --output-on-failure --timeout 300 -j "$jobs" "$@"
