# Sourced by the Wine tests that show windows on a private X server.
#
# wine_display_start <dir>: starts Xvfb through the desktop tests' fixture
# (it picks a free display itself and is ready once the server answers; no
# reset when a probing client leaves) and sets $display. Returns 77 with
# $wine_display_skip set when no server can be started here.
# wine_display_stop <dir>: ends it.
# wine_fresh_desktop [display]: ends every Wine process of $WINEPREFIX and
# waits until its wineserver has gone. Wine's desktop process (explorer.exe)
# outlives the last program of the prefix by a second, and a program started
# meanwhile joins it and draws through its graphics driver: one started by a
# step without DISPLAY draws on no screen at all. After this the next program
# starts a desktop of its own on the DISPLAY it is given. A wineserver kept
# running for a whole test run (scripts/windows.sh sets
# NORVESSA_WINESERVER_PERSISTENT) is started again the same way, with the
# prefix's services, whose desktop is on [display].

wine_display_fixture=$(dirname "${BASH_SOURCE[0]}")/../e2e/xvfb-fixture.sh

wine_display_start() {
    local dir=$1
    NORVESSA_XVFB_SCREEN=${NORVESSA_XVFB_SCREEN:-1280x1024x24} bash "$wine_display_fixture" start "$dir" >/dev/null ||
        return 1
    local status
    status=$(cat "$dir/status")
    if [ "$status" != ready ]; then
        wine_display_skip=${status#skip: }
        return 77
    fi
    display=$(cat "$dir/display")
}

wine_display_stop() { bash "$wine_display_fixture" stop "$1" >/dev/null 2>&1 || true; }

wine_fresh_desktop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [ -n "${NORVESSA_WINESERVER_PERSISTENT:-}" ]; then
        wineserver -p 2>/dev/null || true
        # The prefix's services (services.exe, rpcss.exe, ...) start with the
        # first program and keep its standard output and error while this
        # server runs: started here, they hold /dev/null, not the pipe of a
        # later step that reads a program's output to its end.
        # They start a desktop too, which the next program joins: on the
        # display given, if any.
        DISPLAY=${1:-} wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    fi
}
