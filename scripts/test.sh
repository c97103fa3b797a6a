#!/usr/bin/env bash
# Builds PLANDOR and runs every test: warnings as errors; with --sanitize a second build
# under AddressSanitizer and UndefinedBehaviorSanitizer runs the tests again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANDOR_WERROR=ON > /dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure
if [ "${1:-}" = "--sanitize" ]; then
    cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPLANDOR_WERROR=ON \
          -DPLANDOR_SANITIZE=ON -DPLANDOR_BENCH=OFF > /dev/null
    cmake --build "$root/build-asan" -j"$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$root/build-asan" --output-on-failure
fi
