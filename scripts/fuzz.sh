#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs each in turn for a
# number of seconds, starting from its seed corpus in fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
#   SECONDS  how long each target runs; 30 when not given
#   TARGET   numbers_fuzz, worksheet_file_fuzz, calculations_fuzz; all three
#            when none is named
#
# The seed corpus is copied to a temporary folder, so the inputs a run finds
# do not land in the repository. A property that does not hold, or a
# sanitizer report, stops the run with a message and fails the script; the
# input that caused it is kept as build-fuzz/findings/<target>-crash-<hash>
# and can be replayed with build-fuzz/fuzz/<target> <file>. A finding worth
# keeping goes into fuzz/corpus/<target>/ under a name that says what it
# shows, so every later run tries it first.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -eq 0 ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
    exit 2
fi
shift || true
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(numbers_fuzz worksheet_file_fuzz calculations_fuzz)
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDWELLWISE_BUILD_FUZZ=ON -DDWELLWISE_BUILD_TESTS=OFF -DDWELLWISE_BUILD_SCREENS=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

status=0
for target in "${targets[@]}"; do
    if [[ ! -d fuzz/corpus/$target ]]; then
        echo "No seed corpus fuzz/corpus/$target" >&2
        exit 2
    fi
    cp -r "fuzz/corpus/$target" "$work/$target"
    echo "== $target: $seconds s"
    # -timeout: one input taking a second is a finding; -rss_limit_mb keeps a
    # runaway allocation from taking the machine.
    if build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
        "$work/$target" >"$work/$target.log" 2>&1; then
        grep -E '^Done|stat::(number_of_executed_units|average_exec_per_sec)' "$work/$target.log" || true
    else
        status=1
        # The property or sanitizer message and where the input was saved.
        grep -v -E '^(INFO|#[0-9]+)' "$work/$target.log" | tail -n 40 >&2
        echo "FAILED: $target (replay: build-fuzz/fuzz/$target <saved input>)" >&2
    fi
done
exit $status
