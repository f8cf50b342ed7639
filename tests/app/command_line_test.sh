#!/usr/bin/env bash
# The real program on the command line: what it writes, to which stream,
# and its exit status, with no display and no Qt platform chosen, so that
# anything that reached for the window system would fail here.
# Usage: command_line_test.sh path/to/dwellwise VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME STATUS STDOUT-START STDERR [REDIRECT] -- ARGUMENTS...
# STDOUT-START is what standard output begins with ("" for nothing at all);
# STDERR is all of standard error. REDIRECT "full" sends standard output to
# /dev/full.
check() {
    local name=$1 status=$2 out=$3 err=$4 redirect=$5
    shift 6
    local got=0
    if [[ $redirect == full ]]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
            >/dev/full 2>"$work/err" || got=$?
        : >"$work/out"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
            >"$work/out" 2>"$work/err" || got=$?
    fi
    local problems=()
    [[ $got == "$status" ]] || problems+=("exit status $got, not $status")
    if [[ -z $out ]]; then
        [[ ! -s $work/out ]] || problems+=("standard output is not empty")
    else
        [[ $(head -c "${#out}" "$work/out") == "$out" ]] ||
            problems+=("standard output starts: $(head -c 80 "$work/out")")
    fi
    [[ $(cat "$work/err") == "$err" ]] || problems+=("standard error: $(cat "$work/err")")
    if ((${#problems[@]})); then
        failures=$((failures + 1))
        echo "FAIL: $name"
        printf '  %s\n' "${problems[@]}"
    else
        echo "ok: $name"
    fi
}

csv='Month,Payment,Principal,Interest,Extra,Balance'
check "help" 0 "Usage: dwellwise" "" - -- --help
check "help, short" 0 "Usage: dwellwise" "" - -- -h
check "version" 0 "dwellwise $version" "" - -- --version
check "schedule" 0 "$csv" "" - -- --schedule 200000 30 6
check "an extra after the payoff is noted" 0 "$csv" \
    "dwellwise: note: the --extra-once extra of month 3 is never paid: payment 2 pays off the loan" \
    - -- --schedule 1000 1 12 --extra-monthly 500 --extra-once 3:1
check "schedule on a full disk" 1 "" \
    "dwellwise: cannot write the schedule: No space left on device" full -- --schedule 200000 30 6
check "version on a full disk" 1 "" \
    "dwellwise: cannot write the version: No space left on device" full -- --version
check "help on a full disk" 1 "" \
    "dwellwise: cannot write the help: No space left on device" full -- --help
check "a comma" 2 "" \
    "dwellwise: APR must be a percentage from 1 to 22 in eighths (such as 6.125), not \"1,5\"" \
    - -- --schedule 250000 30 1,5
check "an unknown option" 2 "" "dwellwise: unknown option \"--bogus\"; see dwellwise --help" \
    - -- --bogus
check "an argument after --" 2 "" "dwellwise: unexpected argument \"--help\"; see dwellwise --help" \
    - -- -- --help

# The schedule as it will be paid, byte for byte: dates across a year's end,
# taxes, and PMI of $.42 until payment 2 brings the balance to 80% of the
# $1,100 price.
here=$(dirname "$0")
check "schedule with dates, taxes and PMI" 0 "Month,Date,Payment" "" - -- \
    --schedule 1000 1 12 --first-payment 2026-11 --pmi 0.5 --price 1100 --taxes 10
cmp -s "$work/out" "$here/schedule_dated_pmi.csv" ||
    { failures=$((failures + 1)); echo "FAIL: the dated PMI schedule differs from $here/schedule_dated_pmi.csv"; }
check "PMI without a price" 2 "" "dwellwise: --pmi needs --price PRICE, the home's price" \
    - -- --schedule 200000 30 6 --pmi 0.5
check "FHA without a price" 2 "" "dwellwise: --fha needs --price PRICE, the home's price" \
    - -- --schedule 200000 30 6 --fha
check "PMI and FHA" 2 "" \
    "dwellwise: --pmi and --fha cannot both be given: the loan has PMI or FHA MIP" \
    - -- --schedule 200000 30 6 --fha --pmi 0.5 --price 250000
check "a price below the amount" 2 "" \
    "dwellwise: the --price \"190000\" is below the amount \"200000\"" \
    - -- --schedule 200000 30 6 --fha --price 190000
check "a first payment before 1990" 2 "" \
    "dwellwise: the first payment \"1989-12\" must be from 1990-01 to 2100-12" \
    - -- --schedule 200000 30 6 --first-payment 1989-12
check "a first payment after 2100" 2 "" \
    "dwellwise: the first payment \"2101-01\" must be from 1990-01 to 2100-12" \
    - -- --schedule 200000 30 6 --first-payment 2101-01
check "a malformed first payment" 2 "" \
    "dwellwise: --first-payment wants YYYY-MM, such as 2027-03, not \"March\"" \
    - -- --schedule 200000 30 6 --first-payment March

((failures == 0)) || { echo "$failures of the cases failed"; exit 1; }
