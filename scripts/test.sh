#!/usr/bin/env bash
# Sets everything up and runs the test suite, stage by stage:
#   linux     the regular build and every CTest test (UI tests offscreen,
#             printing through a CUPS server with the cups-pdf printer,
#             desktop runs under Xvfb);
#   sanitize  the same suite built with AddressSanitizer and
#             UndefinedBehaviorSanitizer;
#   fuzz      every fuzz target, each for its share of a bounded time;
#   package   the Debian package, built and installed into a scratch root;
#   windows   the Windows build (scripts/windows.sh): its tests under Wine and
#             its installer installed, run and uninstalled there. The build
#             (and Qt for Windows, built once into a cache outside the clone)
#             starts at once at the lowest priority, beside the stages above,
#             which leave cores idle while their tests wait.
#
#   bash scripts/test.sh             every stage
#   bash scripts/test.sh STAGE...    the stages named (in the order above)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
# Each stage's heading shows the seconds since the start.
stage() { echo "== $* (at ${SECONDS} s)"; }

all_stages=(linux sanitize fuzz package windows)
declare -A wanted=()
for name in "$@"; do
    case " ${all_stages[*]} " in
    *" $name "*) wanted[$name]=1 ;;
    *)
        echo "usage: bash scripts/test.sh [$(IFS='|' && echo "${all_stages[*]}")]..." >&2
        exit 2
        ;;
    esac
done
if [ "$#" -eq 0 ]; then
    for name in "${all_stages[@]}"; do wanted[$name]=1; done
fi
want() { [ -n "${wanted[$1]:-}" ]; }

# The linux and package stages work in ./build; the others need only the packages.
if want linux || want package; then
    bash scripts/setup.sh
else
    bash scripts/setup.sh packages
fi

if want windows; then
    windows_build_log=$root/build/windows-build.log
    mkdir -p build
    bash scripts/windows.sh packages
    # In a session of its own (so that it can be stopped whole), which the
    # scheduler makes a group of its own that competes as an equal unless the
    # group itself is given the lowest priority too.
    NORVESSA_JOBS=$jobs setsid bash -c 'echo 19 2>/dev/null >/proc/self/autogroup
        exec nice -n 19 bash scripts/windows.sh build' >"$windows_build_log" 2>&1 &
    windows_build=$!
    trap 'kill -TERM -- "-$windows_build" 2>/dev/null || true' EXIT
fi

stage_linux() {
    stage "tests"
    ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600
}

stage_sanitize() {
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
}

# fuzz_one SECONDS FUZZER: one fuzz target for its share of seconds; its
# progress lines go to a log, its name and exit status to the standard output
# on one line.
fuzz_one() {
    local share=$1 fuzzer=$2
    local name=${fuzzer##*/fuzz_} status=0
    local seeds=fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=fuzz/corpus
    mkdir -p "build-fuzz/corpus/$name"
    "$fuzzer" -max_total_time="$share" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/$name-" "build-fuzz/corpus/$name" "$seeds" \
        >"build-fuzz/fuzz-$name.log" 2>&1 || status=$?
    echo "$name $status"
}

stage_fuzz() {
    stage "fuzzing the readers and writers"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DNORVESSA_BUILD_GUI=OFF -DNORVESSA_BUILD_TESTS=OFF -DNORVESSA_BUILD_BENCH=OFF -DNORVESSA_BUILD_FUZZ=ON
    cmake --build build-fuzz --parallel
    # Every target the fuzz build made gets its share of NORVESSA_FUZZ_SECONDS
    # (120 s in all by default, at least 1 s each). A target's seeds are
    # fuzz/corpus/<name>/ (the survey reader's: the files of fuzz/corpus); what
    # it finds besides is kept in build-fuzz/corpus/<name>.
    local fuzzers share name status
    mapfile -t fuzzers < <(find build-fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
    [ "${#fuzzers[@]}" -gt 0 ] || return 0
    share=$((${NORVESSA_FUZZ_SECONDS:-120} / ${#fuzzers[@]}))
    [ "$share" -ge 1 ] || share=1
    # A fuzzer runs on one core: as many run at once as there are cores, each
    # still for its whole share. xargs counts only the fuzzers it started, not
    # the Windows build beside them.
    export -f fuzz_one
    local -A verdict=()
    while read -r name status; do
        verdict[$name]=$status
    done < <(printf '%s\0' "${fuzzers[@]}" |
        xargs -0 -n 1 -P "$jobs" bash -c 'fuzz_one "$@"' fuzz_one "$share")
    # Each one's verdict and final stats, in order.
    for fuzzer in "${fuzzers[@]}"; do
        name=${fuzzer##*/fuzz_}
        echo "-- $name, ${share} s"
        if [ -z "${verdict[$name]:-}" ]; then
            echo "fuzzing $name did not run to its end"
            exit 1
        elif [ "${verdict[$name]}" != 0 ]; then
            tail -n 60 "build-fuzz/fuzz-$name.log"
            echo "fuzzing $name found a fault (the input is saved as build-fuzz/$name-crash-*)"
            exit 1
        fi
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "build-fuzz/fuzz-$name.log"
    done
}

stage_package() {
    [ -f scripts/check-package.sh ] || return 0
    stage "Debian package"
    bash scripts/check-package.sh
}

stage_windows() {
    stage "Windows build, tests under Wine and the installer"
    local status=0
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
}

ran=()
for name in "${all_stages[@]}"; do
    want "$name" || continue
    "stage_$name"
    ran+=("$name")
done
if [ "${#ran[@]}" -eq "${#all_stages[@]}" ]; then
    stage "all tests passed"
else
    stage "passed: ${ran[*]}"
fi
