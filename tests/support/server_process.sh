# Sourced by the test fixtures that keep a server running from one test to the
# next. The caller sets $pidfile, the file holding the server's process id.

# True while the server of $pidfile is alive.
running() { [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

# Ends the server of $pidfile: politely first, for up to five seconds.
kill_server() {
    running || return 0
    local pid
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
}
