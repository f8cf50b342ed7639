#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and window tests (offscreen), the formatting check, and a real-window
# check of the program under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWELLWISE_BUILD_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-tests

status=0
scripts/check-format.sh || status=1
scripts/check-layers.sh || status=1
(cd build-tests && ctest --output-on-failure --timeout 180) || status=1
scripts/window-check.sh build-tests/screens/dwellwise || status=1
exit $status
