#!/usr/bin/env bash
# Builds PLANDOR and starts it in its window, working in the current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$root/build" -j"$(nproc)" --target plandor
exec "$root/build/plandor" "$@"
