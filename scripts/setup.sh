#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test PLANDOR.
set -euo pipefail
packages=(cmake g++ make pkg-config python3 libsdl2-dev nlohmann-json3-dev libpng-dev zlib1g-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth
          libx11-dev libxtst-dev openbox libfmt-dev libfast-float-dev emscripten chromium
          libcairo2-dev poppler-utils librsvg2-bin qpdf lintian desktop-file-utils shared-mime-info
          xdg-utils libglib2.0-bin)
missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
