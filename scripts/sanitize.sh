#!/usr/bin/env bash
# Builds the test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs it: the unit tests of numbers/, worksheet/ and
# core/, and the window tests (offscreen). The first report of either
# sanitizer stops the test that made it and fails the script.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# For example `scripts/sanitize.sh -R worksheet` runs the worksheet tests
# only. Memory leaks count as reports too, in the window tests as well.
set -euo pipefail
cd "$(dirname "$0")/.."

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 keeps the tests quick; the checks are the same. Warnings are the plain
# build's business: with the sanitizers g++ warns of values "maybe used
# uninitialized" inside Qt's own headers where none is.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWELLWISE_BUILD_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
    -DCMAKE_CXX_FLAGS="-O1 -Wno-maybe-uninitialized $flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null

# The build lists the GoogleTest cases by running the programs, so the
# options hold for the build as well.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake --build build-sanitize

cd build-sanitize
ctest --output-on-failure --timeout 300 "$@"
