#!/usr/bin/env bash
# Builds qtbase 6.4.2 (Debian's source package, with Debian's patches) for
# 64-bit Windows once, into a cache outside the clone, and prints the path of
# the installed Qt. The cache entry is keyed by this script and the
# install-missing.sh it sources, the cross toolchain file and the versions of
# the packages the build uses, so a change of any of them builds a new entry.
# The build runs in a temporary folder that is renamed into place only when
# complete: a killed run leaves no half cache.
#
#   bash scripts/windows-qt.sh           (NORVESSA_WINDOWS_CACHE, default
#                                         /var/cache/norvessa-windows)
#   bash scripts/windows-qt.sh packages  only installs what the build needs
#
# Exit status 77 when the sources cannot be had here (no source package
# reachable), 1 when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cache=${NORVESSA_WINDOWS_CACHE:-/var/cache/norvessa-windows}
jobs=${NORVESSA_JOBS:-$(nproc)}

packages=(
    g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev cmake ninja-build
    qt6-base-dev qt6-base-dev-tools
)

. scripts/install-missing.sh

# apt-get source needs a deb-src entry for bookworm main.
sources=/etc/apt/sources.list.d/norvessa-deb-src.sources
sources_added=()
if ! grep -rqs '^\(Types:.*deb-src\|deb-src \)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    as_root tee "$sources" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    sources_added=(--update)
fi
install_missing "${sources_added[@]}" "${packages[@]}"

source_version=$(apt-cache showsrc qt6-base 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n 1)
if [ -z "$source_version" ]; then
    echo "windows-qt: no source package qt6-base is reachable" >&2
    exit 77
fi
[ "${1:-}" = packages ] && exit 0
key=$( {
    cat "$root/scripts/windows-qt.sh" "$root/scripts/install-missing.sh" "$root/cmake/mingw-w64-x86_64.cmake"
    echo "$source_version"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    dpkg-query -W -f='${Package} ${Version}\n' "${packages[@]}" mingw-w64-x86-64-dev
} | sha256sum | cut -c1-16)
prefix="$cache/qtbase-6.4.2-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT
(
    cd "$work"
    if ! apt-get source --download-only qt6-base="$source_version" >&2; then
        echo "windows-qt: the source package qt6-base $source_version cannot be downloaded" >&2
        exit 77
    fi
    dpkg-source -x qt6-base_*.dsc src >&2
    cmake -S src -B build -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DCMAKE_INSTALL_PREFIX="$work/install" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_pkg_config=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_glib=OFF -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
        -DINPUT_opengl=no \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF >&2
    cmake --build build --parallel "$jobs" >&2
    cmake --install build >&2
    touch install/.complete
)
# Rename into place; a concurrent run that finished first wins.
mv -T "$work/install" "$prefix" 2>/dev/null || [ -f "$prefix/.complete" ]
echo "$prefix"
