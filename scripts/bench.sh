#!/usr/bin/env bash
# Builds an optimised core and prints the time of its functions.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWELLWISE_BUILD_TESTS=OFF \
    -DDWELLWISE_BUILD_SCREENS=OFF -DDWELLWISE_BUILD_BENCH=ON >/dev/null
cmake --build build-bench --target core_bench
exec build-bench/bench/core_bench "$@"
