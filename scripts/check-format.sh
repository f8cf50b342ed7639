#!/usr/bin/env bash
# Fails when a C++ source is not formatted by the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

# The project's own sources: those git knows of, or, outside a git checkout
# (an unpacked source archive), every source outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
else
    mapfile -t sources < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
if [[ ${#sources[@]} -eq 0 ]]; then
    echo "Formatting: no C++ sources found." >&2
    exit 1
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Unformatted sources: run clang-format -i on the files above." >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} files clean."
