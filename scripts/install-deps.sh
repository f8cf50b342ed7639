#!/usr/bin/env bash
# Installs the Debian 12 packages Dwellwise needs to build, run and test,
# skipping those already there. Uses sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build clang-format
    qt6-base-dev qt6-svg-dev libgtest-dev libbenchmark-dev
    # The schedule's chart; Qt Charts' CMake package needs Qt OpenGL's.
    qt6-charts-dev libqt6opengl6-dev
    fonts-liberation2 fonts-dancingscript
)
if [[ "${1:-}" == "--tests" ]]; then
    # Real-window checks and screenshots; pdftoppm for the printed pages.
    packages+=(xvfb xauth xdotool x11-utils imagemagick poppler-utils)
    # The window manager check: Openbox, and wmctrl to send it requests.
    packages+=(openbox wmctrl)
    # The end-to-end check: a window manager, a D-Bus session with the
    # accessibility bus, and the Python AT-SPI bindings.
    packages+=(openbox dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
    # The fuzz targets: clang with libFuzzer and the sanitizer runtimes.
    packages+=(clang libclang-rt-14-dev)
    # The package check: validators, the Debian package tools and lintian.
    packages+=(desktop-file-utils appstream dpkg-dev file lintian)
fi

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
