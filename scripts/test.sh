#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit
# and window tests (offscreen), the formatting check, the windows on a bare
# X server and under a window manager, the installation and the Debian package, an
# end-to-end run read through the accessibility bus, the tests again under
# the sanitizers and a short run of every fuzz target.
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
# The windows on a bare X server, then under a window manager: fixed,
# centred, not movable.
scripts/wm-check.sh build-tests/screens/dwellwise || status=1
# A Release build in build-package, installed and packaged as a .deb.
scripts/package-check.sh || status=1
scripts/e2e-check.sh build-tests/screens/dwellwise || status=1
# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# 30 seconds of fuzzing for each fuzz target.
scripts/sanitize.sh || status=1
scripts/fuzz.sh 30 || status=1
exit $status
