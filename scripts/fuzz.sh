#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang with libFuzzer and the address and undefined-behaviour
# sanitizers) and runs each on its seed corpus for SECONDS, FUZZ_PARALLEL at a time (default two, one
# per core). The seeds run first, so this is also the regression run of every input ever committed
# there. Any finding fails the script; the input that caused it is kept in build/fuzz/findings/ and the
# target's log is printed.
#   scripts/fuzz.sh [SECONDS [TARGET...]]     e.g. scripts/fuzz.sh 3600 receive_chunks_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true

scripts/install-deps.sh fuzz
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    # Every target this tree builds (a parser another branch brings is fuzzed once it is here).
    for source in fuzz/*_fuzz.cpp; do
        target=$(basename "$source" .cpp)
        if [ -x "build/fuzz/fuzz/$target" ]; then targets+=("$target"); fi
    done
fi

# Without allocation stacks the address sanitizer runs the core's targets about twice as fast; a finding
# reruns from its saved input with the full report.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}

mkdir -p build/fuzz/findings build/fuzz/logs
run_one() {
    local target=$1 name=${1%_fuzz}
    # New inputs go to the scratch corpus (first folder); the committed seeds stay as they are.
    mkdir -p "build/fuzz/corpus/$name"
    build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$target-" "build/fuzz/corpus/$name" "fuzz/corpus/$name" \
        >"build/fuzz/logs/$target.log" 2>&1
}

failed=()
parallel=${FUZZ_PARALLEL:-2}
for ((i = 0; i < ${#targets[@]}; i += parallel)); do
    pids=()
    for target in "${targets[@]:i:parallel}"; do
        run_one "$target" &
        pids+=("$!:$target")
    done
    for entry in "${pids[@]}"; do
        if wait "${entry%%:*}"; then
            runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/logs/${entry#*:}.log")
            echo "fuzz ${entry#*:}: ${runs:-?} runs in ${seconds} s, no finding"
        else
            failed+=("${entry#*:}")
            echo "fuzz ${entry#*:}: FINDING (log below, input in build/fuzz/findings/)"
            tail -n 60 "build/fuzz/logs/${entry#*:}.log"
        fi
    done
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz findings in: ${failed[*]}"; exit 1; }
