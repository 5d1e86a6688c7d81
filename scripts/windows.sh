#!/usr/bin/env bash
# Norvessa for Windows, built on this Debian machine: installs the cross
# toolchain, Wine and NSIS from Debian when missing, builds qtbase 6.4.2 for
# Windows once into a cache outside the clone (scripts/windows-qt.sh), then
#
#   bash scripts/windows.sh packages    only installs what the other steps need
#   bash scripts/windows.sh build       cross-builds every program and test
#   bash scripts/windows.sh installer   ... and makes the 64-bit NSIS installer
#   bash scripts/windows.sh test        ... and runs the tests under Wine,
#                                       the installed program's too
#
# Environment: NORVESSA_WINDOWS_BUILD (default build-windows),
# NORVESSA_WINDOWS_CACHE (default /var/cache/norvessa-windows), NORVESSA_JOBS
# (default 4, at most 6). Exit status: 0 when every step and test passed, 77
# when Qt's sources cannot be had here.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
mode=${1:-test}
case $mode in packages | build | installer | test) ;; *)
    echo "usage: bash scripts/windows.sh [packages|build|installer|test]" >&2
    exit 2
    ;;
esac
build=${NORVESSA_WINDOWS_BUILD:-$root/build-windows}
jobs=${NORVESSA_JOBS:-4}
[ "$jobs" -le 6 ] || jobs=6
started=$SECONDS
step() { echo "== windows.sh: $* ($((SECONDS - started)) s)" >&2; }

packages=(wine64 wine nsis xvfb x11-utils xdotool imagemagick poppler-utils fonts-arphic-uming
          fonts-arphic-ukai fonts-dejavu-core)
. scripts/install-missing.sh
install_missing "${packages[@]}"

if [ "$mode" = packages ]; then
    bash scripts/windows-qt.sh packages
    exit
fi
step "Qt for Windows"
qt=$(NORVESSA_JOBS=$jobs bash scripts/windows-qt.sh) || exit

step "configuring $build"
# A build folder made against another Qt (an older cache entry) starts anew:
# CMake would keep finding the Qt it found first.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVESSA_WERROR=ON \
    -DNORVESSA_BUILD_TESTS=ON -DNORVESSA_BUILD_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
step "building"
cmake --build "$build" --parallel "$jobs" >&2
[ "$mode" = build ] && { step "built"; exit 0; }

# The installed tree: the programs, the DLLs they load (Qt's, the compiler's
# runtime), Qt's plugins, Qt's Chinese texts and a qt.conf that makes the
# folder Qt's prefix.
step "staging the programs"
stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$build"/norvessa.exe "$build"/norvessa-compute.exe "$build"/norvessa-report.exe "$stage/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets,PrintSupport}.dll "$stage/"
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
cp "$gcc_dlls"/libstdc++-6.dll "$gcc_dlls"/libgcc_s_seh-1.dll /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$stage/"
cp "$qt"/plugins/platforms/{qwindows,qoffscreen}.dll "$stage/platforms/"
cp "$qt"/plugins/styles/qwindowsvistastyle.dll "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$stage/translations/"
printf '[Paths]\r\nPrefix = .\r\n' >"$stage/qt.conf"
# No README: the English developer guide is no help to a user of the
# installed program, whose help is its own help window.
mkdir -p "$stage/examples"
cp packaging/examples/* "$stage/examples/"
x86_64-w64-mingw32-strip "$stage"/*.exe

# The uninstaller removes exactly what was installed.
list=$build/uninstall-list.nsh
(
    cd "$stage"
    find . -type f | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|'
) >"$list"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
installer=$build/norvessa-$version-setup.exe
step "making $installer"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$installer" \
    -DUNINSTALL_LIST="$list" packaging/windows/norvessa.nsi >&2
echo "installer: $installer ($(stat -c %s "$installer") bytes)" >&2
[ "$mode" = installer ] && { step "done"; exit 0; }

# One Wine prefix for the tests, its user folders plain folders (Wine would
# link them to the home), and one wineserver kept running for the whole run so
# that tests started in parallel do not race to start it.
prefix=$(sed -n 's/^NORVESSA_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$prefix/unix-home
mkdir -p "$prefix" "$HOME"
if [ ! -f "$prefix/system.reg" ]; then
    step "making the Wine prefix $prefix"
    # The registry reaches the prefix's files only when the wineserver ends,
    # so the prefix is made under a server of its own that is let go first.
    wineserver -k 2>/dev/null || true
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w 2>/dev/null || true
fi
for folder in "$prefix"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then rm "$folder" && mkdir "$folder"; fi
done
wineserver -p 2>/dev/null || true # one may be running already
# Tests that end the prefix's Wine processes start it again (wine_display.sh).
export NORVESSA_WINESERVER_PERSISTENT=1
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 || true

step "testing under Wine"
status=0
ctest --test-dir "$build" -j "$jobs" --timeout 600 --output-on-failure || status=$?
step "tests finished with status $status"
exit "$status"
