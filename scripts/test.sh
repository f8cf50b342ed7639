#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# formatting and layer checks, the unit and window tests (offscreen), the
# windows under a window manager and on a bare X server, the installation
# and the Debian package, an end-to-end run read through the accessibility
# bus, the tests again under the sanitizers and a short run of every fuzz
# target. CI (.ci/run) runs this.
#
# Usage: scripts/test.sh [--quick]
#   --quick  the everyday subset, a few minutes: formatting, layers, the
#            build and the unit and window tests (ctest), installing only
#            what those need.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=no
case "${1:-}" in
    "") ;;
    --quick) quick=yes ;;
    *)
        echo "usage: scripts/test.sh [--quick]" >&2
        exit 2
        ;;
esac

# The quick run installs only what the build, the formatting check and the
# ctests need: no X server, window manager, clang or package tools.
if [[ $quick == yes ]]; then
    scripts/install-deps.sh --quick
else
    scripts/install-deps.sh --tests
fi
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDWELLWISE_BUILD_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-tests

status=0
scripts/check-format.sh || status=1
scripts/check-layers.sh || status=1
(cd build-tests && ctest --output-on-failure --timeout 180) || status=1
if [[ $quick == yes ]]; then
    ((status == 0)) && echo "Quick tests passed; scripts/test.sh without --quick runs them all."
    exit $status
fi

# The windows under a window manager (fixed, centred, not movable, every
# way back) and on an X server without one.
scripts/wm-check.sh build-tests/app/dwellwise || status=1
# A Release build in build-package, installed and packaged as a .deb.
scripts/package-check.sh || status=1
scripts/e2e-check.sh build-tests/app/dwellwise || status=1
# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and
# 30 seconds of fuzzing for each fuzz target.
scripts/sanitize.sh || status=1
scripts/fuzz.sh 30 || status=1
exit $status
