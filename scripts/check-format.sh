#!/usr/bin/env bash
# Fails when a C++ source is not formatted by the project's .clang-format,
# as Debian 12's clang-format 14 formats it. Another major version formats
# the same settings differently, so it is refused rather than run.
#
# CLANG_FORMAT names the program to use; by default clang-format-14, or
# clang-format where that is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

expected=14
tool=${CLANG_FORMAT:-}
if [[ -z $tool ]]; then
    tool=clang-format
    command -v "clang-format-$expected" >/dev/null && tool=clang-format-$expected
fi
# "Debian clang-format version 14.0.6", "Ubuntu clang-format version 18.1.3
# (1ubuntu1)", "clang-format version 17.0.6": the first dotted number after
# "version".
found=$({ "$tool" --version 2>/dev/null || true; } | grep -oE 'version [0-9]+(\.[0-9]+)*' |
    head -n 1 || true)
found=${found#version }
if [[ -z $found ]]; then
    echo "Formatting: clang-format $expected (Debian 12's) expected, but \"$tool\" was not" \
        "found or gave no version; run scripts/install-deps.sh --quick." >&2
    exit 1
fi
if [[ ${found%%.*} != "$expected" ]]; then
    echo "Formatting: clang-format $expected (Debian 12's) expected, found $found" \
        "(\"$tool\"); set CLANG_FORMAT to a clang-format $expected." >&2
    exit 1
fi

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
if ! "$tool" --dry-run --Werror "${sources[@]}"; then
    echo "Unformatted sources: run $tool -i on the files above." >&2
    exit 1
fi
echo "Formatting: ${#sources[@]} files clean (clang-format $found)."
