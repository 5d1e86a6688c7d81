#!/usr/bin/env bash
# Sets everything up and runs the whole test suite:
#   1. the regular build and every CTest test (UI tests offscreen, printing
#      through a CUPS server with the cups-pdf printer, desktop runs under Xvfb);
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. every fuzz target, each for its share of a bounded time;
#   4. the Debian package, built and installed into a scratch root;
#   5. the Windows build (scripts/windows.sh): its tests under Wine and its
#      installer installed, run and uninstalled there. The build (and Qt for
#      Windows, built once into a cache outside the clone) starts at once at
#      the lowest priority, beside the stages above, which leave cores idle
#      while their tests wait.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
# Each stage's heading shows the seconds since the start.
stage() { echo "== $* (at ${SECONDS} s)"; }

bash scripts/setup.sh

windows_build_log=$root/build/windows-build.log
bash scripts/windows.sh packages
# In a session of its own (so that it can be stopped whole), which the
# scheduler makes a group of its own that competes as an equal unless the
# group itself is given the lowest priority too.
NORVESSA_JOBS=$jobs setsid bash -c 'echo 19 2>/dev/null >/proc/self/autogroup
    exec nice -n 19 bash scripts/windows.sh build' >"$windows_build_log" 2>&1 &
windows_build=$!
trap 'kill -TERM -- "-$windows_build" 2>/dev/null || true' EXIT

stage "tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Line tables are all the sanitizers' reports need (-g1: functions, files and
# lines); full debug information makes this build a fifth slower.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DNORVESSA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan --parallel
# These tests spend much of their time waiting for the programs they start and
# for CUPS: one more than the cores keeps the cores busy.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure --parallel "$((jobs + 1))" --timeout 900 -LE 'e2e|packaging'

stage "fuzzing the readers and writers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DNORVESSA_BUILD_GUI=OFF -DNORVESSA_BUILD_TESTS=OFF -DNORVESSA_BUILD_BENCH=OFF -DNORVESSA_BUILD_FUZZ=ON
cmake --build build-fuzz --parallel
# Every target the fuzz build made gets its share of NORVESSA_FUZZ_SECONDS
# (120 s in all by default, at least 1 s each). A target's seeds are
# fuzz/corpus/<name>/ (the survey reader's: the files of fuzz/corpus); what
# it finds besides is kept in build-fuzz/corpus/<name>.
# A fuzzer runs on one core: as many run at once as there are cores, each
# still for its whole share.
mapfile -t fuzzers < <(find build-fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
# The fuzzers are counted by their own processes: the Windows build runs in
# the background too.
fuzz_pids=()
running_fuzzers() {
    local n=0 pid
    for pid in "${fuzz_pids[@]}"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
    echo "$n"
}
if [ "${#fuzzers[@]}" -gt 0 ]; then
    share=$(( ${NORVESSA_FUZZ_SECONDS:-120} / ${#fuzzers[@]} ))
    [ "$share" -ge 1 ] || share=1
    for fuzzer in "${fuzzers[@]}"; do
        name=${fuzzer##*/fuzz_}
        seeds=fuzz/corpus/$name
        [ -d "$seeds" ] || seeds=fuzz/corpus
        mkdir -p "build-fuzz/corpus/$name"
        while [ "$(running_fuzzers)" -ge "$jobs" ]; do sleep 0.2; done
        # The fuzzer's progress lines go to a log, its exit status to a file.
        (
            status=0
            "$fuzzer" -max_total_time="$share" -max_len=4096 -print_final_stats=1 \
                -artifact_prefix="build-fuzz/$name-" "build-fuzz/corpus/$name" "$seeds" \
                >"build-fuzz/fuzz-$name.log" 2>&1 || status=$?
            echo "$status" >"build-fuzz/fuzz-$name.status"
        ) &
        fuzz_pids+=("$!")
    done
    wait "${fuzz_pids[@]}"
    # Each one's verdict and final stats, in order.
    for fuzzer in "${fuzzers[@]}"; do
        name=${fuzzer##*/fuzz_}
        echo "-- $name, ${share} s"
        if [ "$(cat "build-fuzz/fuzz-$name.status")" != 0 ]; then
            tail -n 60 "build-fuzz/fuzz-$name.log"
            echo "fuzzing $name found a fault (the input is saved as build-fuzz/$name-crash-*)"
            exit 1
        fi
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "build-fuzz/fuzz-$name.log"
    done
fi

if [ -f scripts/check-package.sh ]; then
    stage "Debian package"
    bash scripts/check-package.sh
fi

stage "Windows build, tests under Wine and the installer"
status=0
wait "$windows_build" || status=$?
trap - EXIT
if [ "$status" -eq 77 ]; then
    echo "skipped: Qt for Windows cannot be built here: $(grep '^windows-qt: ' "$windows_build_log" | tail -n 1)"
elif [ "$status" -ne 0 ]; then
    tail -n 60 "$windows_build_log"
    echo "the Windows build failed (the whole log: $windows_build_log)"
    exit 1
else
    NORVESSA_JOBS=$jobs bash scripts/windows.sh test
fi
stage "all tests passed"
