#!/usr/bin/env bash
# Sets everything up and runs the whole test suite:
#   1. the regular build and every CTest test (UI tests offscreen, printing
#      through a CUPS server with the cups-pdf printer, desktop runs under Xvfb);
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the survey fuzz target for a bounded time;
#   4. the Debian package, built and installed into a scratch root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

bash scripts/setup.sh

echo "== tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNORVESSA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan --parallel
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 900 -LE 'e2e|packaging'

echo "== fuzzing the survey reader and calculation"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DNORVESSA_BUILD_GUI=OFF -DNORVESSA_BUILD_TESTS=OFF -DNORVESSA_BUILD_BENCH=OFF -DNORVESSA_BUILD_FUZZ=ON
cmake --build build-fuzz --parallel
if [ -x build-fuzz/fuzz/fuzz_survey ]; then
    mkdir -p build-fuzz/corpus
    # The fuzzer's progress lines go to a log; its verdict and final stats are shown.
    if ! build-fuzz/fuzz/fuzz_survey -max_total_time="${NORVESSA_FUZZ_SECONDS:-60}" -max_len=4096 \
        -print_final_stats=1 build-fuzz/corpus fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
        tail -n 60 build-fuzz/fuzz.log
        echo "fuzzing found a fault (crash input saved in this folder)"
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' build-fuzz/fuzz.log
fi

if [ -f scripts/check-package.sh ]; then
    echo "== Debian package"
    bash scripts/check-package.sh
fi
echo "== all tests passed"
