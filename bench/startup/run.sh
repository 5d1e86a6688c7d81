#!/usr/bin/env bash
# Start-up and memory benchmark of the desktop program, measured from outside
# under a private Xvfb (no hooks in the program):
#   - time from process start to the first complete frame of the main window
#     (seen through X DAMAGE events), in interleaved series side by side with
#     the smallest Qt Widgets program, bare and showing one line of Chinese text,
#     and with the fair reference (the main window's strings, stock widgets);
#   - peak resident memory (VmHWM) of a session that opens every window once,
#     beside that of the minimal program with Chinese text.
#
#   bench/startup/run.sh [BUILD_DIR [measure.py options]]
#       (default ./build; RUNS=N runs a series, default 7; SERIES=S, default 5;
#       --steps prints the memory after each window, --memory-only skips the
#       start-up series, --stations 100000 also runs the memory session on a well
#       of 100,000 stations; NORVESSA_BENCH_SMAPS=FILE keeps /proc/PID/smaps of the
#       session at its peak in FILE and of the minimal program in FILE.minimal)
#
# Exit status 0 when both goals are met (first complete frame within 1.05 times the
# fair reference, peak memory within 1.5 times the minimal program with Chinese
# text), 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
shift || true
cmake --build "$build" --target norvessa bench_startup_minimal bench_startup_fair
state=$(mktemp -d "${TMPDIR:-/tmp}/norvessa-bench-startup.XXXXXX")
trap 'bash tests/e2e/xvfb-fixture.sh stop "$state/xvfb" >/dev/null; rm -rf "$state"' EXIT
NORVESSA_XVFB_SCREEN=1280x1024x24 bash tests/e2e/xvfb-fixture.sh start "$state/xvfb" >/dev/null
if [ "$(cat "$state/xvfb/status")" != ready ]; then
    echo "bench/startup: $(cat "$state/xvfb/status")" >&2
    exit 2
fi
python3 bench/startup/measure.py --display "$(cat "$state/xvfb/display")" --runs "${RUNS:-7}" --series "${SERIES:-5}" \
    --norvessa "$build/src/app/norvessa" --minimal "$build/bench/startup/bench_startup_minimal" \
    --fair "$build/bench/startup/bench_startup_fair" \
    --work "$state/work" "$@"
