#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Norvessa
# needs, then configures and builds it into ./build. Run as root (or with sudo
# available). Safe to run again: it only installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config dpkg-dev file desktop-file-utils
    qt6-base-dev libgl-dev qt6-translations-l10n
    fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core
    xvfb xauth xdotool x11-apps imagemagick
    poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev
    libbenchmark-dev clang libclang-rt-14-dev
    libfontconfig-dev dbus-daemon at-spi2-core libglib2.0-bin
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVESSA_WERROR=ON
cmake --build build --parallel
