#!/usr/bin/env bash
# Builds the page into build-web/ (index.html, page.js, plandor.js, .wasm, .data) with
# Debian's emscripten; with --serve, then serves it on http://localhost:8642/ for a try.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${PLANDOR_WEB_BUILD:-$root/build-web}"
# Debian's em++ runs its JavaScript tools with the node first on PATH; Debian's own node
# modules must be found by whichever node that is.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then
    jobs=4
fi
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DPLANDOR_WERROR=ON > /dev/null
cmake --build "$out" -j"$jobs"
if [ "${1:-}" = "--serve" ]; then
    echo "PLANDOR at http://localhost:8642/ (Ctrl+C ends)"
    exec python3 -m http.server 8642 --bind 127.0.0.1 --directory "$out"
fi
