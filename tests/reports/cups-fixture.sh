#!/usr/bin/env bash
# cups-fixture.sh start|stop|status DIR
# cups-fixture.sh reject DIR [REASON] | accept DIR | pause DIR | resume DIR
#
# A private CUPS server for the printing tests: its own cupsd (configuration,
# spool, logs and socket under DIR, no TCP port) with one cups-pdf queue named
# "PDF" as its default printer, and a second one, "Stopped", that is stopped
# (cupsdisable) but accepts jobs, for the print dialog's list of states. A system CUPS that may be running is never
# touched: clients reach this server only through CUPS_SERVER=DIR/cups.sock.
#
# cups-pdf reads the configuration of a queue from /etc/cups/cups-pdf-NAME.conf
# for the device URI cups-pdf:/NAME; the fixture writes one such file of its own
# (NAME unique to DIR) that sends the printed PDF files to DIR/out.
#
# DIR/status tells the tests what they can expect:
#   ready           the server runs and "PDF" is the default printer;
#   skip: REASON    no server can be started here (not root, packages missing).
# "start" exits 0 in both cases and fails only when a server that should start
# does not. Both commands are idempotent.
#
# For the tests of failed prints: "reject" makes "PDF" refuse jobs with
# REASON as its state message (cupsreject -r), "accept" takes them again;
# "pause" stops the server process (SIGSTOP: its socket still takes
# connections but nothing answers), "resume" lets it go on. A client gives
# up on a paused server only after its time-out: the tests that wait for that
# set NORVESSA_PRINT_TIMEOUT=1 (1 s instead of the program's 3). A test that
# stops the server runs "start" afterwards to bring it back.
set -euo pipefail

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
    echo "usage: $0 start|stop|status DIR" >&2
    exit 2
fi

sock="$dir/cups.sock"
pidfile="$dir/cupsd.pid"
queue_id="norvessa-$(printf '%s' "$dir" | md5sum | cut -c1-10)"
pdfconf="/etc/cups/cups-pdf-$queue_id.conf"

# shellcheck source=../support/server_process.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/server_process.sh"

answers() {
    [ -S "$sock" ] && LC_ALL=C CUPS_SERVER="$sock" lpstat -r 2>/dev/null | grep -q 'scheduler is running'
}

skip() {
    mkdir -p "$dir"
    echo "skip: $*" >"$dir/status"
    echo "cups fixture: skipped: $*"
    exit 0
}

stop_server() {
    # A paused server takes no signal but this one until it goes on.
    running && kill -CONT "$(cat "$pidfile")" 2>/dev/null || true
    kill_server
    rm -f "$pidfile" "$sock"
}

start() {
    mkdir -p "$dir"
    rm -f "$dir/status"
    [ "$(id -u)" -eq 0 ] || skip "cupsd and the cups-pdf backend need root"
    for tool in /usr/sbin/cupsd lpadmin lpstat /usr/lib/cups/backend/cups-pdf gs; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (cups, cups-client, printer-driver-cups-pdf)"
    done
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -f "$ppd" ] || skip "$ppd is missing (printer-driver-cups-pdf)"

    if ! { running && answers; }; then
        stop_server
        mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state/certs,log,out}
        chmod 0755 "$dir" "$dir/etc" "$dir/out"
        chmod 0710 "$dir/spool"
        chmod 1777 "$dir/spool/tmp"
        chgrp lp "$dir/spool" "$dir/spool/tmp" "$dir/cache" 2>/dev/null || true
        chmod 0770 "$dir/cache"
        cat >"$dir/etc/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
MaxLogSize 0
Browsing Off
WebInterface No
DefaultAuthType None
IdleExitTimeout 0
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
        cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice No
Sandboxing Relaxed
EOF
        # setsid: the server outlives this script and ctest's process group.
        setsid /usr/sbin/cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
            >"$dir/log/cupsd.out" 2>&1 </dev/null &
        echo $! >"$pidfile"
        for _ in $(seq 1 100); do
            answers && break
            running || break
            sleep 0.1
        done
        if ! answers; then
            echo "cups fixture: cupsd did not start; its log:" >&2
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            stop_server
            exit 1
        fi
    fi

    cat >"$pdfconf" <<EOF
# Written by the Norvessa test fixture ($dir); removed by its stop command.
Out $dir/out
AnonDirName $dir/out
Label 0
UserUMask 0022
Grp root
EOF
    CUPS_SERVER="$sock" lpadmin -p PDF -E -v "cups-pdf:/$queue_id" -P "$ppd" \
        -o printer-error-policy=abort-job
    CUPS_SERVER="$sock" lpadmin -p Stopped -E -v "cups-pdf:/$queue_id" -P "$ppd" \
        -D "Norvessa test: stopped queue"
    CUPS_SERVER="$sock" cupsdisable -r "Norvessa test: stopped" Stopped
    CUPS_SERVER="$sock" lpadmin -d PDF
    CUPS_SERVER="$sock" cupsenable PDF 2>/dev/null || true
    CUPS_SERVER="$sock" cupsaccept PDF 2>/dev/null || true
    echo ready >"$dir/status"
    echo "cups fixture: ready (CUPS_SERVER=$sock, output in $dir/out)"
}

case "$cmd" in
start) start ;;
stop)
    stop_server
    rm -f "$pdfconf"
    echo "cups fixture: stopped"
    ;;
status)
    if running && answers; then echo ready; else echo stopped; exit 1; fi
    ;;
reject)
    CUPS_SERVER="$sock" cupsreject -r "${3:-rejecting jobs}" PDF
    ;;
accept)
    CUPS_SERVER="$sock" cupsaccept PDF
    ;;
pause)
    running || { echo "cups fixture: no server to pause" >&2; exit 1; }
    kill -STOP "$(cat "$pidfile")"
    ;;
resume)
    running || { echo "cups fixture: no server to resume" >&2; exit 1; }
    kill -CONT "$(cat "$pidfile")"
    ;;
*)
    echo "usage: $0 start|stop|status|reject|accept|pause|resume DIR" >&2
    exit 2
    ;;
esac
