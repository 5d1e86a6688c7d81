#!/usr/bin/env bash
# The installer under Wine, in four steps that ctest runs in order:
#   installed_under_wine.sh install <installer>   silent install into the prefix
#   installed_under_wine.sh compute <examples>    the installed norvessa-compute
#   installed_under_wine.sh window <linux norvessa>  the installed norvessa's window
#   installed_under_wine.sh uninstall             silent uninstall removes everything
# The installed programs run with plain wine: only what the installer put in
# their folder (DLLs, plugins, qt.conf) is there for them.
set -u
step=$1
: "${NORVESSA_WINEPREFIX:?}"
export WINEPREFIX=$NORVESSA_WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$NORVESSA_WINEPREFIX/unix-home
dir_unix=$WINEPREFIX/drive_c/Norvessa-test
dir_win='C:\Norvessa-test'
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Norvessa
desktop=$WINEPREFIX/drive_c/users/Public/Desktop
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Norvessa'
failures=0
check() {
    local what=$1; shift
    if "$@"; then echo "PASS   : $what"; else echo "FAIL!  : $what"; failures=$((failures + 1)); fi
}
finish() { [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }; exit 0; }

case $step in
install)
    installer=$2
    [ -f "$installer" ] || { echo "SKIP: no installer $installer (bash scripts/windows.sh test makes it)"; exit 77; }
    rm -rf "$dir_unix"
    wine "$installer" /S "/D=$dir_win" </dev/null >/dev/null 2>&1
    check "the silent install exits 0" test $? -eq 0
    for f in norvessa.exe norvessa-compute.exe norvessa-report.exe Qt6Core.dll Qt6Gui.dll \
        Qt6Widgets.dll Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
        platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
        translations/qtbase_zh_CN.qm qt.conf uninstall.exe; do
        check "installed $f" test -s "$dir_unix/$f"
    done
    check "Start-menu entry" test -f "$menu/Norvessa.lnk"
    check "desktop shortcut (chosen by default)" test -f "$desktop/Norvessa.lnk"
    check "no English developer README" test ! -e "$dir_unix/README.md"
    # The Start-menu entry shows the program's own icon:
    # norvessa.exe holds the icon's PNG pictures among its resources.
    check "norvessa.exe carries its icon" sh -c "x86_64-w64-mingw32-objdump -s -j .rsrc '$dir_unix/norvessa.exe' | grep -q PNG"
    check "uninstall entry" sh -c "wine reg query '$key' /v UninstallString 2>/dev/null | grep -q 'uninstall.exe'"
    check "uninstall entry has the version" sh -c "wine reg query '$key' /v DisplayVersion 2>/dev/null | grep -q '[0-9]\.[0-9]'"
    check "no file association unless chosen" sh -c "! wine reg query 'HKLM\\Software\\Classes\\Norvessa.WellFile' >/dev/null 2>&1"
    finish
    ;;
compute)
    examples=$2
    [ -f "$dir_unix/norvessa-compute.exe" ] || { echo "FAIL!  : not installed"; exit 1; }
    out=$(wine "$dir_unix/norvessa-compute.exe" "Z:${examples//\//\\}\\well.txt" 2>&1)
    check "the installed norvessa-compute exits 0" test $? -eq 0
    # The last station of the worked example: tvd 1281.93, north -69.25,
    # east 102.84, displacement 123.99, closure azimuth 123.95.
    check "the example's last station" sh -c "printf '%s\n' \"\$1\" | awk -F, '\$1 == 5 && \$11 == \"1281.93\" && \$7 == \"-69.25\" && \$6 == \"102.84\" && \$8 == \"123.99\" && \$9 == \"123.95\"' | grep -q ." _ "$out"
    pdf=$WINEPREFIX/drive_c/Norvessa-test-report.pdf
    rm -f "$pdf"
    # The system's Fonts folder of a Wine prefix has no Chinese font: the
    # installed writer is pointed at the host's.
    WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\arphic' wine "$dir_unix/norvessa-compute.exe" --report table \
        --pdf 'C:\Norvessa-test-report.pdf' "Z:${examples//\//\\}\\well.txt"
    check "the installed report writer writes the PDF" test -s "$pdf"
    check "the PDF has the last station" sh -c "pdftotext '$pdf' - | grep -q 1281.93"
    rm -f "$pdf"
    finish
    ;;
window)
    linux=$2
    [ -x "$linux" ] || { echo "SKIP: no Linux build of norvessa at $linux to compare the window with"; exit 77; }
    command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v convert >/dev/null ||
        { echo "SKIP: Xvfb, xdotool or ImageMagick is missing"; exit 77; }
    work=$(mktemp -d)
    . "$(dirname "$0")/wine_display.sh"
    pid_win= pid_linux=
    trap 'kill $pid_win $pid_linux 2>/dev/null; wine_fresh_desktop; wine_display_stop "$work/xvfb"; rm -rf "$work"' EXIT
    wine_display_start "$work/xvfb"
    case $? in
    0) ;;
    77) echo "SKIP: no X server: $wine_display_skip"; exit 77 ;;
    *) echo "FAIL!  : Xvfb did not start"; exit 1 ;;
    esac
    # The installed program gets a desktop of its own on this display, not
    # the one an earlier step's program left without a display.
    wine_fresh_desktop "$display"
    # The places of the boxes in a window: the bounding box of the survey
    # box's cyan and of the readouts' yellow, relative to the window.
    boxes() { # boxes <window id> <name>
        local geometry x y
        geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$1")
        x=$(sed -n 's/^X=//p' <<<"$geometry") y=$(sed -n 's/^Y=//p' <<<"$geometry")
        # The boxes once the window has painted them: both colours found, and
        # at the same places in two pictures in a row.
        local found previous=
        for _ in $(seq 100); do
            DISPLAY=$display import -window root "$work/$2.png"
            found=$(for colour in '#C0FFFF' '#FFFFC0'; do
                convert "$work/$2.png" -fill black +opaque "$colour" -fill white -opaque "$colour" \
                    -format '%@' info: | awk -F'[x+]' -v x="$x" -v y="$y" '{ print $1 "x" $2 "+" $3 - x "+" $4 - y }'
            done)
            if [ "$found" = "$previous" ] && ! grep -q '^0x0' <<<"$found"; then
                break
            fi
            previous=$found
        done
        echo "$found"
    }
    # The program's window, by its title (one program runs at a time).
    window_of() { DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Norvessa - ' 2>/dev/null | head -n 1; }
    DISPLAY=$display wine "$dir_unix/norvessa.exe" >/dev/null 2>&1 &
    pid_win=$!
    win=$(window_of)
    check "the installed norvessa opens its window" test -n "$win"
    [ -n "$win" ] && boxes "$win" windows >"$work/windows.txt"
    wine taskkill /f /im norvessa.exe </dev/null >/dev/null 2>&1
    DISPLAY=$display QT_QPA_PLATFORM=xcb "$linux" >/dev/null 2>&1 &
    pid_linux=$!
    for _ in $(seq 50); do DISPLAY=$display xdotool search --onlyvisible --name '^Norvessa - ' >/dev/null 2>&1 || break; sleep 0.1; done
    lin=$(window_of)
    check "the Linux norvessa opens its window" test -n "$lin"
    [ -n "$lin" ] && boxes "$lin" linux >"$work/linux.txt"
    echo "boxes (Windows): $(tr '\n' ' ' <"$work/windows.txt")"
    echo "boxes (Linux):   $(tr '\n' ' ' <"$work/linux.txt")"
    # Within 3 pixels: the styles' scroll bars and frames differ slightly
    # (the Windows style's scroll bar is wider), the boxes' places do not.
    near() {
        paste -d' ' "$work/windows.txt" "$work/linux.txt" | tr 'x+' '  ' | awk '
            NF != 8 { bad = 1 }
            { for (i = 1; i <= 4; ++i) { d = $i - $(i + 4); if (d > 3 || d < -3) bad = 1 } }
            END { exit bad || NR != 2 }'
    }
    check "the boxes are where the Linux window has them (within 3 px)" near
    finish
    ;;
uninstall)
    [ -f "$dir_unix/uninstall.exe" ] || { echo "FAIL!  : no uninstaller"; exit 1; }
    # The uninstaller runs a copy of itself from the temporary folder and
    # returns at once: wait for the copy to finish its work.
    wine "$dir_unix/uninstall.exe" /S </dev/null >/dev/null 2>&1
    check "the silent uninstall exits 0" test $? -eq 0
    for _ in $(seq 60); do [ -e "$dir_unix" ] || break; sleep 1; done
    check "the program folder is gone" test ! -e "$dir_unix"
    check "the Start-menu entries are gone" test ! -e "$menu"
    check "the desktop shortcut is gone" test ! -e "$desktop/Norvessa.lnk"
    check "the uninstall entry is gone" sh -c "! wine reg query '$key' >/dev/null 2>&1"
    finish
    ;;
esac
echo "usage: installed_under_wine.sh install|compute|window|uninstall ..." >&2
exit 2
