#!/usr/bin/env bash
# scripts/check-format.sh with stand-ins for clang-format that report a
# version as each distribution writes it: Debian 12's clang-format 14 is
# run on the sources, and any other version, a missing program or one
# without a version is refused in one line naming the version expected and
# the one found, before any file is read.
#
# Usage: check_format_test.sh path/to/repository
set -euo pipefail
repo=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/dwellwise-format.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A clang-format that says `version` and finds every file formatted, or,
# with `unformatted`, none.
stand_in() {
    local version=$1 formatted=$2
    cat >"$work/clang-format" <<STANDIN
#!/bin/sh
if [ "\$1" = --version ]; then
    echo "$version"
    exit 0
fi
[ "$formatted" = formatted ] || { echo "\$2: error: code should be clang-formatted" >&2; exit 1; }
STANDIN
    chmod +x "$work/clang-format"
}

# what --version prints | the files | exit status | the whole standard
# error, or for a pass the end of the standard output
cases=(
    "Debian clang-format version 14.0.6|formatted|0|clean (clang-format 14.0.6)."
    "Ubuntu clang-format version 14.0.0-1ubuntu1.1|formatted|0|clean (clang-format 14.0.0)."
    "Ubuntu clang-format version 18.1.3 (1ubuntu1)|formatted|1|Formatting: clang-format 14 (Debian 12's) expected, found 18.1.3 (\"$work/clang-format\"); set CLANG_FORMAT to a clang-format 14."
    "clang-format version 15.0.7|formatted|1|Formatting: clang-format 14 (Debian 12's) expected, found 15.0.7 (\"$work/clang-format\"); set CLANG_FORMAT to a clang-format 14."
    "clang-format version 140.1.0|formatted|1|Formatting: clang-format 14 (Debian 12's) expected, found 140.1.0 (\"$work/clang-format\"); set CLANG_FORMAT to a clang-format 14."
    "LLVM (http://llvm.org/)|formatted|1|Formatting: clang-format 14 (Debian 12's) expected, but \"$work/clang-format\" was not found or gave no version; run scripts/install-deps.sh --quick."
)
for case in "${cases[@]}"; do
    IFS='|' read -r version formatted status expected <<<"$case"
    stand_in "$version" "$formatted"
    got=0
    CLANG_FORMAT=$work/clang-format "$repo/scripts/check-format.sh" >"$work/out" 2>"$work/err" || got=$?
    if [[ $got != "$status" ]]; then
        fail "\"$version\": exit status $got, expected $status; $(cat "$work/err")"
    elif [[ $status == 0 && $(cat "$work/out") != *"$expected" ]]; then
        fail "\"$version\": expected the output to end \"$expected\", got: $(cat "$work/out")"
    elif [[ $status != 0 && $(cat "$work/err") != "$expected" ]]; then
        fail "\"$version\": expected the one line \"$expected\", got: $(cat "$work/err")"
    fi
done

# No program at all.
got=0
CLANG_FORMAT=$work/none-such "$repo/scripts/check-format.sh" >"$work/out" 2>"$work/err" || got=$?
expected="Formatting: clang-format 14 (Debian 12's) expected, but \"$work/none-such\" was not found or gave no version; run scripts/install-deps.sh --quick."
[[ $got == 1 && $(cat "$work/err") == "$expected" ]] ||
    fail "a missing clang-format: exit status $got, standard error: $(cat "$work/err")"

# The right version with a source it would change: the failure names it.
stand_in "Debian clang-format version 14.0.6" unformatted
got=0
CLANG_FORMAT=$work/clang-format "$repo/scripts/check-format.sh" >"$work/out" 2>"$work/err" || got=$?
[[ $got == 1 && $(cat "$work/err") == *"code should be clang-formatted"*"run $work/clang-format -i on the files above." ]] ||
    fail "an unformatted source: exit status $got, standard error: $(cat "$work/err")"

exit $((failures > 0))
