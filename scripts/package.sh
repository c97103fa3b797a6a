#!/usr/bin/env bash
# Builds the Debian package from the source tree in a fresh Release build (stripped, with the
# copyright file, the compressed changelog and manual page) and checks it with lintian when
# lintian is installed: no error may remain.
#
#     scripts/package.sh [BUILD_DIR]        a fresh Release build in BUILD_DIR (default build-package)
#     scripts/package.sh --built BUILD_DIR  the package of a build that is already there (the test)
#
# The package lands in BUILD_DIR (with --built: in BUILD_DIR/package); its path is the last
# line of the output.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --built ]; then
    build=$(cd "$2" && pwd)
    out=$build/package
else
    build=${1:-$source_dir/build-package}
    out=$build
    rm -rf "$build"
    mkdir -p "$build"
    build=$(cd "$build" && pwd)
    # The hardening flags Debian builds with, so that lintian finds them.
    hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong"
    cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLANDOR_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
          -DCMAKE_CXX_FLAGS="$hardening" -DCMAKE_C_FLAGS="$hardening" \
          -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" > "$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; exit 1; }
    cmake --build "$build" -j"${PLANDOR_JOBS:-4}" --target plandor plandor_docs > "$build/build.log" 2>&1 ||
        { tail -50 "$build/build.log"; exit 1; }
fi
mkdir -p "$out"
rm -f "$out"/plandor_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/plandor_*.deb)
if command -v lintian > /dev/null; then
    # Errors fail the package; warnings and notes are shown.
    status=0
    lintian --fail-on error --display-info "$deb" > "$out/lintian.txt" 2>&1 || status=$?
    grep -v '^running with root privileges' "$out/lintian.txt" || true
    [ $status -eq 0 ] || { echo "lintian found errors in $deb"; exit 1; }
else
    echo "lintian is not installed: the package was not checked"
fi
echo "$deb"
