#!/usr/bin/env bash
# Builds PLANDOR and runs every test: warnings as errors; with --sanitize a second build
# under AddressSanitizer and UndefinedBehaviorSanitizer runs the tests again; with --clang a
# build with clang (warnings as errors there too) runs them again. CI runs --sanitize.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=0
clang=0
for option in "$@"; do
    case "$option" in
    --sanitize) sanitize=1 ;;
    --clang) clang=1 ;;
    *) echo "usage: $0 [--sanitize] [--clang]" >&2; exit 2 ;;
    esac
done
"$root/scripts/setup.sh"
jobs=$(nproc)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANDOR_WERROR=ON > /dev/null
cmake --build "$root/build" -j"$jobs"
ctest --test-dir "$root/build" --output-on-failure
if [ "$sanitize" = 1 ]; then
    cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPLANDOR_WERROR=ON \
          -DPLANDOR_SANITIZE=ON -DPLANDOR_BENCH=OFF > /dev/null
    cmake --build "$root/build-asan" -j"$jobs"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$root/build-asan" --output-on-failure
fi
if [ "$clang" = 1 ]; then
    if ! command -v clang++ > /dev/null; then
        echo "--clang needs clang++ (apt-get install clang)" >&2
        exit 1
    fi
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DPLANDOR_WERROR=ON > /dev/null
    cmake --build "$root/build-clang" -j"$jobs"
    ctest --test-dir "$root/build-clang" --output-on-failure
fi
