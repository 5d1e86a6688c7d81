#!/usr/bin/env bash
# The installer's Chinese pages under Wine, with a Chinese font present as a
# Chinese Windows has one: the font file in the Fonts folder, its name for
# the dialog font the pages ask for ("宋体", SimSun) in FontSubstitutes and
# the links that give the system's Latin fonts its characters (FontLink).
# The installer runs on a private X server and is walked page by page with
# xdotool's clicks, then the uninstaller; on each page window_texts reads what
# it shows and the test checks its Chinese texts and that the dialog font has
# every character of them (a bare prefix has none: the pages show boxes).
# Each page's picture is kept in <state dir>. It runs in a copy of the tests'
# prefix, which the installed program and the font do not reach.
#   installer_pages_under_wine.sh <installer> <window_texts.exe> <prefix> <state dir> <version>
set -u
installer=$1 texts_exe=$2 prefix=$3 dir=$4 version=$5
skip() { echo "SKIP   : $*"; exit 77; }
[ -f "$installer" ] || skip "no installer $installer (bash scripts/windows.sh test makes it)"
for tool in iconv import convert; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (ImageMagick, libc-bin)"
done
font=/usr/share/fonts/truetype/arphic/uming.ttc
[ -f "$font" ] || skip "no Chinese font to give the prefix: $font (fonts-arphic-uming)"
[ -f "$prefix/system.reg" ] || { echo "FAIL!  : no Wine prefix at $prefix"; exit 1; }
. "$(dirname "$0")/wine_display.sh"

mkdir -p "$dir"
rm -f "$dir"/*.png "$dir"/*.txt
copy=$dir/wine-prefix
# Wine reads its arguments in the locale's character set: UTF-8.
export WINEPREFIX=$copy WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME=$copy/unix-home LC_ALL=C.UTF-8
unset NORVESSA_WINESERVER_PERSISTENT
failures=0
check() {
    local what=$1; shift
    if "$@"; then echo "PASS   : $what"; else echo "FAIL!  : $what"; failures=$((failures + 1)); fi
}
pid_installer= pid_uninstaller=
cleanup() {
    kill $pid_installer $pid_uninstaller 2>/dev/null
    wineserver -k 2>/dev/null
    wine_display_stop "$dir/xvfb"
    rm -rf "$copy"
}
trap cleanup EXIT
rm -rf "$copy"
cp -a "$prefix" "$copy"
rm -f "$copy"/.norvessa-settings.lock
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

# The fault the check is there for: in the bare prefix the pages' dialog font
# has no Chinese character.
wine "$texts_exe" glyphs "$(winpath "$installer")" "欢迎使用" >"$dir/bare-font.txt" 2>&1
echo "the bare prefix's dialog font: $(grep '^font' "$dir/bare-font.txt" | tr '\t\n' '  ')"
check "the bare prefix: the dialog font has none of \"欢迎使用\"" \
    awk -F'\t' '$1 == "glyphs" && $2 == 4 { found = 1 } END { exit !found }' "$dir/bare-font.txt"

# The font as a Chinese Windows has it, and no Norvessa installed: the
# installer offers the folder of an install it finds (the other installer
# tests' silent one may be in the prefix copied).
cp "$font" "$copy/drive_c/windows/Fonts/uming.ttc"
face="AR PL UMing CN"
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[-HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Norvessa]\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\r\n'
    printf '"%s (TrueType)"="uming.ttc"\r\n\r\n' "$face"
    printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
    for name in 宋体 SimSun 新宋体 NSimSun; do printf '"%s"="%s"\r\n' "$name" "$face"; done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    # REG_MULTI_SZ: "uming.ttc,AR PL UMing CN" and the list's end, in UTF-16.
    link=$(printf 'uming.ttc,%s\0\0' "$face" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -s ' \n' ',,' |
        sed 's/^,//; s/,$//')
    for name in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
        printf '"%s"=hex(7):%s\r\n' "$name" "$link"
    done
} | iconv -f UTF-8 -t UTF-16 >"$dir/chinese-font.reg"
wine regedit /S "$(winpath "$dir/chinese-font.reg")" >/dev/null 2>&1
check "the font's registry entries are in the prefix" \
    sh -c "wine reg query 'HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes' /v SimSun 2>/dev/null | grep -q 'AR PL UMing CN'"
# The registry reaches the prefix's files, and the next program starts its
# desktop on the X server, once this wineserver has gone.
wine_fresh_desktop

wine_display_start "$dir/xvfb"
case $? in
0) ;;
77) skip "no X server for the installer's pages: $wine_display_skip" ;;
*) echo "FAIL!  : Xvfb did not start"; exit 1 ;;
esac
export DISPLAY=$display

# page <name> <window title> <awaited text> <texts...>: waits for the window
# to show the awaited text, keeps its listing and picture, and checks that it
# shows each text (a line holding it) and that the dialog font has every
# character of every text shown.
page() {
    local name=$1 title=$2 awaited=$3
    shift 3
    title_of_page=$title
    if ! wine "$texts_exe" texts "$title" "$awaited" >"$dir/$name.txt" 2>&1; then
        echo "FAIL!  : $name: the page did not come: $(tr '\n' ' ' <"$dir/$name.txt")"
        failures=$((failures + 1))
        return 1
    fi
    picture "$dir/$name.png"
    local text
    for text in "$@"; do
        check "$name: \"$text\"" awk -F'\t' -v t="$text" '($1 == "control" || $1 == "item") && index($7, t) { found = 1 }
            END { exit !found }' "$dir/$name.txt"
    done
    check "$name: the dialog font is the Chinese font" \
        awk -F'\t' -v face="$face" '$1 == "font" { n++; if ($4 != face) bad = 1 } END { exit bad || !n }' "$dir/$name.txt"
    check "$name: the dialog font has every character shown" \
        awk -F'\t' '($1 == "control" || $1 == "item") && $6 != 0 { print "  missing " $6 ": " $7; bad = 1 }
            END { exit bad }' "$dir/$name.txt"
}
# The screen once it stays the same in two pictures in a row: painted.
picture() {
    local previous= now
    for _ in $(seq 50); do
        import -window root "$1"
        now=$(convert "$1" rgb:- | md5sum)
        [ "$now" = "$previous" ] && return
        previous=$now
    done
}
# line <page> <text>: the listing's line of the control or item showing exactly <text>.
line() { awk -F'\t' -v t="$2" '($1 == "control" || $1 == "item") && $7 == t { print; exit }' "$dir/$1.txt"; }
# click <page> <text> [left]: a click on that control, in its middle (or near
# its left end: a check box's box), once it takes clicks (the page's buttons
# are enabled as the page has started).
click() {
    local found
    for _ in $(seq 100); do
        found=$(line "$1" "$2")
        [ -z "$found" ] || [ "$(cut -f5 <<<"$found")" = 1 ] && break
        wine "$texts_exe" texts "$title_of_page" "$2" >"$dir/$1.txt" 2>&1
    done
    [ -n "$found" ] || { echo "FAIL!  : $1: nothing shows \"$2\" to click"; failures=$((failures + 1)); return 1; }
    [ "$(cut -f5 <<<"$found")" = 1 ] || { echo "FAIL!  : $1: \"$2\" takes no clicks"; failures=$((failures + 1)); return 1; }
    local l t r b
    IFS=, read -r l t r b <<<"$(cut -f3 <<<"$found")"
    local x=$(((l + r) / 2))
    [ "${3:-}" = left ] && x=$((l + 7))
    xdotool mousemove "$x" $(((t + b) / 2)) click 1
}
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed; the pages' pictures: $dir"; exit 1; }
    echo "the pages' pictures: $dir"
    exit 0
}

setup="Norvessa $version 安装"
name="Norvessa $version"
wine "$installer" >/dev/null 2>&1 &
pid_installer=$!
page 1-welcome "$setup" "欢迎使用" "欢迎使用 $name 安装程序" "此程序将引导你完成 $name 的安装。" \
    "下一步(&N) >" "取消(&C)" || finish
check "1-welcome: the window's title" grep -q "^window	[-0-9,]*	$setup" "$dir/1-welcome.txt"
click 1-welcome "下一步(&N) >"
page 2-components "$setup" "选择组件" "选择你想安装的 $name 功能组件。" "请勾选你想安装的组件，并取消勾选你不想安装的组件。" \
    "Norvessa 程序" "桌面快捷方式" "在“打开方式”中加入 Norvessa（井文件 .txt）" "所需空间: " || finish
# The program is always installed, the shortcut is offered ticked, the
# association unticked.
check "2-components: the ticks" test "$(line 2-components "Norvessa 程序" | cut -f4)$(line 2-components "桌面快捷方式" |
    cut -f4)$(line 2-components "在“打开方式”中加入 Norvessa（井文件 .txt）" | cut -f4)" = 110
click 2-components "下一步(&N) >"
page 3-directory "$setup" "选择安装位置" "选择 $name 的安装文件夹。" "安装程序将把 $name 安装到以下目录。" \
    'C:\Program Files\Norvessa' "浏览(&B)..." "所需空间: " "可用空间: " "安装(&I)" || finish
click 3-directory "安装(&I)"
# The files page goes on to the last page by itself once it has installed.
page 4-finish "$setup" "安装程序结束" "$name 安装程序结束" "$name 已经成功安装到本机。" "运行 $name(&R)" "完成(&F)" || finish
check "4-finish: \"运行 $name\" is ticked" test "$(line 4-finish "运行 $name(&R)" | cut -f4)" = 1
click 4-finish "运行 $name(&R)" left
unticked=
for _ in $(seq 100); do
    wine "$texts_exe" texts "$setup" "完成(&F)" >"$dir/4-finish-unticked.txt" 2>&1
    [ "$(awk -F'\t' -v t="运行 $name(&R)" '$7 == t { print $4 }' "$dir/4-finish-unticked.txt")" = 0 ] && { unticked=1; break; }
done
check "4-finish: \"运行 $name\" unticked by a click" test -n "$unticked"
click 4-finish "完成(&F)"
wait "$pid_installer"
check "the installer ends with exit status 0" test $? -eq 0
pid_installer=
installed=$copy/drive_c/Program\ Files/Norvessa
check "the program is installed" test -s "$installed/norvessa.exe"
check "the desktop shortcut is there" test -f "$copy/drive_c/users/Public/Desktop/Norvessa.lnk"
[ -f "$installed/uninstall.exe" ] || finish

uninstall="Norvessa $version 卸载"
wine "$installed/uninstall.exe" >/dev/null 2>&1 &
pid_uninstaller=$!
page 5-uninstall "$uninstall" "卸载(&U)" "卸载 $name" "从本机卸载 $name。" "此向导将从本机卸载 $name。 点击 [卸载(U)] 开始卸载。" "卸载目录: " \
    "取消(&C)" || finish
click 5-uninstall "卸载(&U)"
page 6-uninstalled "$uninstall" "卸载完成" "卸载程序成功完成卸载。" "关闭(&L)" || finish
check "the program folder is gone" test ! -e "$installed"
click 6-uninstalled "关闭(&L)"
check "the uninstaller's window closes" wine "$texts_exe" gone "$uninstall"
finish
