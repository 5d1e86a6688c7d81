#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree (default ./build),
# unpacks it into a scratch root and checks what a user would get: the two
# programs and the report writer, the desktop entry, the icons, the control
# fields, and that the installed norvessa-compute computes the example survey
# and writes a report.
#
#   scripts/check-package.sh [BUILD_DIR]
#
# NORVESSA_NO_BUILD=1 skips bringing the two programs up to date first (the
# CTest test sets it: a test must not build the tree it runs in).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(realpath "${1:-build}")

fail() {
    echo "check-package: FAIL: $*" >&2
    exit 1
}
note() { echo "check-package: $*"; }

[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder (no CPackConfig.cmake)"
for tool in cpack dpkg-deb; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
if [ "${NORVESSA_NO_BUILD:-0}" != 1 ]; then
    cmake --build "$build" --target norvessa norvessa-compute norvessa-report
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

note "building the package"
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
debs=("$work"/out/norvessa_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no norvessa_*.deb"
deb=${debs[0]}
note "package $(basename "$deb")"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = norvessa ] || fail "package name is '$(field Package)', not norvessa"
[ "$(field Section)" = science ] || fail "section is '$(field Section)', not science"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
depends=$(field Depends)
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2 fonts-arphic-uming fonts-arphic-ukai; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
# Every dependency must be a package Debian knows; on the build machine they
# are all installed, so an unknown name shows up here.
while read -r dep; do
    [ -n "$dep" ] || continue
    dpkg-query -W -f='${Status}\n' "$dep" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $dep is not an installed package on this machine"
done < <(tr ',' '\n' <<<"$depends" | sed -E 's/\(.*\)//; s/\|.*//; s/^ +//; s/ +$//')

# Contents, unpacked as dpkg would install them.
dest="$work/root"
dpkg-deb -x "$deb" "$dest"
for f in usr/bin/norvessa usr/bin/norvessa-compute usr/libexec/norvessa/norvessa-report \
    usr/libexec/norvessa/norvessa-printer-query; do
    [ -x "$dest/$f" ] || fail "/$f missing or not executable"
done
# norvessa-compute itself links no Qt; only its report writer does.
if command -v readelf >/dev/null; then
    qt=$(readelf -d "$dest/usr/bin/norvessa-compute" | grep -o 'libQt6[A-Za-z]*' || true)
    [ -z "$qt" ] || fail "norvessa-compute links Qt: $qt"
fi
desktop="$dest/usr/share/applications/norvessa.desktop"
[ -f "$desktop" ] || fail "desktop entry missing"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
fi
# Without desktop-file-validate, at least the syntax: one group, then only
# comments, blank lines and Key[locale]=value lines, each key once.
bad=$(grep -nvE '^(\[Desktop Entry\]|[A-Za-z0-9-]+(\[[A-Za-z_@.]+\])?=.*|#.*|)$' "$desktop" || true)
[ -z "$bad" ] || fail "desktop entry lines that are no Key=value: $bad"
dups=$(grep -oE '^[A-Za-z0-9-]+(\[[A-Za-z_@.]+\])?=' "$desktop" | sort | uniq -d)
[ -z "$dups" ] || fail "desktop entry keys given twice: $dups"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(head -n1 "$desktop")" = "[Desktop Entry]" ] || fail "desktop entry does not start with [Desktop Entry]"
[ "$(key Type)" = Application ] || fail "desktop Type is not Application"
[ "$(key Name)" = "Norvessa 井眼轨迹" ] || fail "desktop Name is '$(key Name)'"
[ "$(key 'Name\[zh_CN\]')" = "Norvessa 井眼轨迹" ] || fail "desktop Name[zh_CN] is '$(key 'Name\[zh_CN\]')'"
[ -n "$(key Comment)" ] || fail "desktop entry has no Comment"
# "Open with" hands the program one local file; text/plain is what a well
# file is taken for.
[ "$(key Exec)" = "norvessa %f" ] || fail "desktop Exec is '$(key Exec)', not 'norvessa %f'"
grep -Eq '^MimeType=(.*;)?text/plain;' "$desktop" || fail "desktop MimeType lacks text/plain;"
[ "$(key Icon)" = norvessa ] || fail "desktop Icon is '$(key Icon)'"
grep -Eq '^Categories=(.*;)?Engineering;' "$desktop" || fail "desktop Categories lack Engineering;"
exec_program=$(key Exec | cut -d' ' -f1)
[ -x "$dest/usr/bin/$exec_program" ] || fail "desktop Exec names no installed program"

# Icons: every size drawn into assets/ must be installed, as a PNG of its size.
shopt -s nullglob
icons=("$dest"/usr/share/icons/hicolor/*/apps/norvessa.png)
drawn=("$root"/assets/*icon*.png "$root"/assets/norvessa*.png)
if [ "${#icons[@]}" -eq 0 ]; then
    [ "${#drawn[@]}" -eq 0 ] || fail "assets/ holds icons (${drawn[*]##*/}) but the package installs none"
    note "WARNING: no program icon in assets/ yet, so the package has none"
fi
for icon in "${icons[@]}"; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    desc=$(file -b "$icon")
    grep -q "^PNG image data, ${size/x/ x }," <<<"$desc" || fail "icon $size is not a ${size} PNG: $desc"
    note "icon $size"
done
[ -f "$dest/usr/share/doc/norvessa/copyright" ] || fail "no copyright file"

# The installed command-line tool on the example survey: the four key figures
# of the main window, from the survey text and from the well file.
compute="$dest/usr/bin/norvessa-compute"
examples="$dest/usr/share/doc/norvessa/examples"
expected=$'max_displacement: 123.99\nmax_displacement_md: 1300.00\nmax_dogleg_25m: 1.51\nmax_dogleg_md: 400.00'
for mode in survey well; do
    args=(--summary)
    [ "$mode" = well ] && args+=(--well)
    set +e
    out=$("$compute" "${args[@]}" "$examples/$mode.txt" 2>"$work/stderr")
    rc=$?
    set -e
    [ "$rc" -eq 0 ] || fail "installed norvessa-compute ${args[*]} $mode.txt exited $rc: $(cat "$work/stderr")"
    [ "$(head -n4 <<<"$out")" = "$expected" ] || fail "norvessa-compute ${args[*]} $mode.txt printed:
$out"
done
rows=$("$compute" "$examples/survey.txt" | wc -l)
[ "$rows" -eq 5 ] || fail "norvessa-compute printed $rows CSV lines for four stations (want header + 4)"

# --report through the installed report writer, found from the installed
# norvessa-compute; its standard error carries nothing (no Qt warnings).
set +e
env -u XDG_RUNTIME_DIR -u DISPLAY "$compute" --report table --pdf "$work/table.pdf" --well \
    "$examples/well.txt" 2>"$work/stderr"
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "installed norvessa-compute --report table exited $rc: $(cat "$work/stderr")"
[ "$(head -c 5 "$work/table.pdf")" = "%PDF-" ] || fail "norvessa-compute --report table wrote no PDF"
[ ! -s "$work/stderr" ] || fail "norvessa-compute --report printed on standard error: $(cat "$work/stderr")"

note "OK"
