#!/usr/bin/env bash
# The start-up benchmark: how long Dwellwise takes to show and paint its
# splash and each window it opens, and how much memory it takes at its peak,
# next to a floor program that does the least a Qt 6 program can do (one
# empty window of the splash's size that shows a second window on a click;
# bench/startup/floor.cpp).
#
# Usage: scripts/startup-bench.sh [rounds] [NAME=path/to/dwellwise...]
#   rounds  interleaved rounds (default 15), after one warm-up round.
#   NAME=PATH  more builds of the program to time in the same run, beside
#           the one built here (for example a build before a change).
#
# Builds Dwellwise (Release) into build-startup/ and the floor and the
# timer (bench/startup/) into build-startup/bench/, then runs the timer
# under one Xvfb (-noreset, no window manager). Each round launches the
# floor, then each program; the timer watches the root window for their
# windows (a title beginning with "Dwellwise ", and the size), counts a
# window as shown at its MapNotify and as painted at its first DAMAGE
# report, and clicks and types with XTEST: the splash, Step 1's arrow, Step 2's arrow, then Alt+P
# and Enter on Step 3 for the payment calculator, and there 200000 and
# Alt+S, S for the loan schedule with its chart; after Escape and File >
# Close, Alt+W, C on Step 3 for the What If window. It prints every round,
# then each figure's median with its min - max spread and the ratio of
# the program's median to the floor's, measured in the same run; the
# floor's one click to its second window is what every click is compared
# with. Peak memory is VmHWM just before the program is ended.
#
# The figures depend on the machine and its load (printed with them):
# compare ratios measured in one run, not figures from different runs.
# Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-15}
shift || true
if ! [[ $rounds =~ ^[0-9]+$ ]] || ((rounds < 1)); then
    echo "usage: scripts/startup-bench.sh [rounds] [NAME=path/to/dwellwise...]" >&2
    exit 2
fi

scripts/install-deps.sh
# Xvfb, and Xlib with the DAMAGE and XTEST extensions for the timer.
needed=(xvfb xauth libx11-dev libxdamage-dev libxtst-dev)
missing=()
for package in "${needed[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} > 0)); then
    as_root=()
    [[ $(id -u) -ne 0 ]] && as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

build="build-startup"
mkdir -p "$build"
# Quiet builds; the log is shown when one fails.
quietly() {
    if ! "$@" >"$build/build.log" 2>&1; then
        cat "$build/build.log" >&2
        exit 1
    fi
}
echo "Building the program and the floor (Release) in $build/ ..."
quietly cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWELLWISE_BUILD_TESTS=OFF
quietly cmake --build "$build" --target dwellwise
quietly cmake -S bench/startup -B "$build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release
quietly cmake --build "$build/bench"

programs=(--program "dwellwise=$(realpath "$build/app/dwellwise")")
for extra in "$@"; do
    if [[ $extra != *=* || ! -x ${extra#*=} ]]; then
        echo "startup-bench: not NAME=path/to/program: $extra" >&2
        exit 2
    fi
    programs+=(--program "${extra%%=*}=$(realpath "${extra#*=}")")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs' environment: a private runtime folder, the X11 platform,
# the C locale; no accessibility bus.
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb LC_ALL=C
unset DBUS_SESSION_BUS_ADDRESS QT_LOGGING_RULES
echo "Machine: $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    "$build/bench/startup_timer" --rounds "$rounds" \
    --floor "$(realpath "$build/bench/startup_floor")" "${programs[@]}"
