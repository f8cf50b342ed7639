#!/usr/bin/env bash
# Prints the program's version, as project(Dwellwise VERSION ...) in
# CMakeLists.txt gives it: the one place it is written. The scripts that
# look for the program's windows by their title ("Dwellwise x.y") take it
# from here.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Dwellwise VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
if [[ -z "$version" ]]; then
    echo "project-version: no 'project(Dwellwise VERSION x.y' in CMakeLists.txt" >&2
    exit 1
fi
echo "$version"
