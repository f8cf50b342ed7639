#!/usr/bin/env bash
# Fails when a C++ source is not formatted by the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [[ ${#sources[@]} -eq 0 ]]; then
    exit 0
fi
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Unformatted sources: run clang-format -i on the files above." >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} files clean."
