#!/usr/bin/env bash
# repeat-tests.sh [--idle] N [BUILD_DIR]
#
# Runs the tests that drive windows – the widgets, views, reports and printing,
# main-window and e2e tests: all but the engine, fileio, cli, bench and
# packaging labels – N times in a row with `ctest -j$(nproc)`, beside a CPU
# load the script starts and stops itself: busy loops on half the cores
# (--idle: none). A suite that passes once may still depend on how fast the
# machine is; this shows whether it does.
#
# One line per run, then the runs, the passes and every test that failed with
# the runs it failed in. The exit status is 0 only when every run passed.
# Each run's ctest output is kept in BUILD_DIR/repeat-tests/run-K.log
# (BUILD_DIR: build/ by default, configured and built).
set -euo pipefail
cd "$(dirname "$0")/.."

load=1
if [ "${1:-}" = "--idle" ]; then
    load=0
    shift
fi
runs=${1:-}
build=${2:-build}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]] || [ $# -gt 2 ]; then
    echo "usage: $0 [--idle] N [BUILD_DIR]" >&2
    exit 2
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "repeat-tests: $build is not a configured build folder" >&2
    exit 2
fi

jobs=$(nproc)
logs=$build/repeat-tests
mkdir -p "$logs"

busy=()
stop_load() {
    if [ ${#busy[@]} -gt 0 ]; then
        kill "${busy[@]}" 2>/dev/null || true
        wait "${busy[@]}" 2>/dev/null || true
    fi
    busy=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM

loaders=0
if [ "$load" = 1 ]; then
    loaders=$((jobs / 2 > 0 ? jobs / 2 : 1))
    for _ in $(seq "$loaders"); do
        bash -c 'while :; do :; done' &
        busy+=($!)
    done
fi
echo "repeat-tests: $runs runs of ctest -j$jobs in $build, $loaders busy loops beside them"

passed=0
declare -A failed_in=()
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    start=$SECONDS
    status=0
    ctest --test-dir "$build" --parallel "$jobs" --timeout 600 --output-on-failure \
        -LE '^(engine|fileio|cli|bench|packaging)$' >"$log" 2>&1 || status=$?
    # "  62 - tst_well_file (Failed)" under "The following tests FAILED:"
    failures=$(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \(.*\) (.*)$/\1/p' "$log")
    summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "ctest ended with status $status")
    if [ "$status" = 0 ] && [ -z "$failures" ]; then
        passed=$((passed + 1))
        echo "run $run: passed ($summary, $((SECONDS - start)) s)"
    else
        echo "run $run: FAILED ($summary, $((SECONDS - start)) s):" "${failures//$'\n'/ }"
        for name in $failures; do
            failed_in[$name]="${failed_in[$name]:-}${failed_in[$name]:+,}$run"
        done
        [ -n "$failures" ] || failed_in["(ctest itself)"]="${failed_in["(ctest itself)"]:-}${failed_in["(ctest itself)"]:+,}$run"
    fi
done
stop_load

echo "repeat-tests: $runs runs, $passed passed, $((runs - passed)) failed"
for name in "${!failed_in[@]}"; do
    echo "  $name failed in runs ${failed_in[$name]}"
done
[ "$passed" = "$runs" ]
