#!/usr/bin/env bash
# Installs the Debian 12 packages Dwellwise needs, skipping those already
# there. Uses sudo when not run as root.
#
# Usage: scripts/install-deps.sh [--quick | --tests]
#   (none)   what the build and the program need
#   --quick  also what scripts/test.sh --quick runs: the formatting check
#            and every ctest
#   --tests  also what every check of scripts/test.sh runs
set -euo pipefail

# The build and the program.
build=(
    g++ cmake ninja-build
    qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev
    # The schedule's chart; Qt Charts' CMake package needs Qt OpenGL's.
    qt6-charts-dev libqt6opengl6-dev
    fonts-liberation2 fonts-dancingscript
)
# The formatting check (scripts/check-format.sh) and what the ctests run
# beside the test programs: the window tests draw offscreen and need no X
# server; the print and report tests read the printed pages with
# pdftoppm, pdftotext and pdfinfo.
quick=(clang-format poppler-utils)
# The slower checks.
full=(
    # Real-window checks and screenshots.
    xvfb xauth xdotool x11-utils imagemagick
    # The window manager check: Openbox, and wmctrl to send it requests.
    openbox wmctrl
    # The end-to-end check: Openbox too, a D-Bus session with the
    # accessibility bus, and the Python AT-SPI bindings.
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
    clang libclang-rt-14-dev
    # The package check: validators, the Debian package tools and lintian.
    desktop-file-utils appstream dpkg-dev file lintian
)

packages=("${build[@]}")
case "${1:-}" in
    "") ;;
    --quick) packages+=("${quick[@]}") ;;
    --tests) packages+=("${quick[@]}" "${full[@]}") ;;
    *)
        echo "usage: scripts/install-deps.sh [--quick | --tests]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
# Without recommended packages: one of them swaps Qt's file dialog for GTK's.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
