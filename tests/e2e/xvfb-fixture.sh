#!/usr/bin/env bash
# xvfb-fixture.sh start|stop DIR
#
# A private X server for the desktop tests: Xvfb on a free display (it picks
# the number itself through -displayfd), no window manager, no TCP. DIR/display
# holds the DISPLAY value (":N") once the server answers; DIR/status is
# "ready" or "skip: REASON" when no server can be started here (Xvfb or
# xdotool missing). Both commands are idempotent.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop DIR" >&2
    exit 2
fi
pidfile="$dir/xvfb.pid"
# Large enough for every window at QT_SCALE_FACTOR=2.
screen=${NORVESSA_XVFB_SCREEN:-2048x1536x24}

# shellcheck source=../support/server_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/server_process.sh"
answers() { [ -f "$dir/display" ] && DISPLAY=$(cat "$dir/display") xdotool getdisplaygeometry >/dev/null 2>&1; }

stop() {
    kill_server
    rm -f "$pidfile" "$dir/display"
}

start() {
    mkdir -p "$dir"
    rm -f "$dir/status"
    for tool in Xvfb xdotool import; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skip: $tool is not installed (xvfb, xdotool, imagemagick)" >"$dir/status"
            echo "xvfb fixture: skipped, $tool missing"
            exit 0
        fi
    done
    if running && answers; then
        echo ready >"$dir/status"
        exit 0
    fi
    stop
    rm -f "$dir/displayfd"
    # setsid: the server outlives this script and ctest's process group.
    # -displayfd writes the display number it chose to fd 3 once it listens.
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset +extension RANDR \
        3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 </dev/null &
    echo $! >"$pidfile"
    for _ in $(seq 1 100); do
        if [ -s "$dir/displayfd" ]; then
            echo ":$(tr -d '[:space:]' <"$dir/displayfd")" >"$dir/display"
            answers && break
        fi
        running || break
        sleep 0.05
    done
    if ! answers; then
        echo "xvfb fixture: Xvfb did not start; its log:" >&2
        cat "$dir/xvfb.log" >&2 || true
        stop
        exit 1
    fi
    echo ready >"$dir/status"
    echo "xvfb fixture: ready on $(cat "$dir/display")"
}

case "$cmd" in
start) start ;;
stop)
    stop
    echo "xvfb fixture: stopped"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
