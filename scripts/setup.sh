#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Norvessa
# needs, then configures and builds it into ./build. Run as root (or with sudo
# available). Safe to run again: it only installs what is missing.
#
#   bash scripts/setup.sh            installs, configures and builds everything
#   bash scripts/setup.sh programs   installs, configures and builds only the
#                                    programs (norvessa, norvessa-compute and
#                                    its report writer), as start.sh needs
#   bash scripts/setup.sh packages   only installs
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in "" | packages | programs) ;; *)
    echo "usage: bash scripts/setup.sh [packages | programs]" >&2
    exit 2
    ;;
esac

packages=(
    build-essential cmake ninja-build pkg-config dpkg-dev file desktop-file-utils
    qt6-base-dev libgl-dev qt6-translations-l10n
    fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core
    xvfb xauth xdotool x11-apps imagemagick
    poppler-utils cups cups-client cups-bsd printer-driver-cups-pdf libcups2-dev
    libbenchmark-dev clang libclang-rt-14-dev
    libfontconfig-dev dbus-daemon at-spi2-core libglib2.0-bin
)

. scripts/install-missing.sh
install_missing "${packages[@]}"
[ "${1:-}" = packages ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVESSA_WERROR=ON
if [ "${1:-}" = programs ]; then
    cmake --build build --parallel --target norvessa norvessa-compute norvessa-report
else
    cmake --build build --parallel
fi
