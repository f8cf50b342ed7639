#!/usr/bin/env bash
# The real program on the command line: what it writes, to which stream,
# and its exit status, with no display and no Qt platform chosen, so that
# anything that reached for the window system would fail here.
# Usage: command_line_test.sh path/to/dwellwise VERSION
set -uo pipefail
program=$(realpath "$1")
version=$2
here=$(realpath "$(dirname "$0")")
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
check "help names the comparison" 0 "Usage: dwellwise
       dwellwise --schedule AMOUNT YEARS APR [--extra-monthly AMOUNT]
                 [--extra-once MONTH:AMOUNT] [--extra-yearly MONTH:AMOUNT]
                 [--biweekly] [--first-payment YYYY-MM] [--taxes AMOUNT]
                 [--insurance AMOUNT] [--hoa AMOUNT]
                 [--pmi RATE --price PRICE | --fha --price PRICE] [--summary]
       dwellwise --compare WORKSHEET" "" - -- --help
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
# FHA: $201,658.98 and its 1.75% ($3,529.03) make $205,188.01, which pays
# $1,165.03 at 5.5%; HUD's premium on its original schedule is $83.51 a month
# in the first year and $57.22 in the sixteenth, where $500 a month pays it
# off with payment 182: the extras end the premium but do not lower it.
check "FHA with extras: HUD's premium to the payoff" 0 \
    $'Month,Payment,Principal,Interest,Extra,Balance,Mortgage insurance,Total payment\r\n1,1165.03,224.58,940.45,500.00,204463.43,83.51,1748.54\r' \
    "" - -- --schedule 201658.98 30 5.5 --fha --price 220057.26 --extra-monthly 500
[[ $(tail -n 1 "$work/out") == $'182,1165.03,1157.87,7.16,404.91,0.00,57.22,1627.16\r' ]] ||
    { failures=$((failures + 1)); echo "FAIL: the FHA schedule with extras does not end at payment 182 with \$57.22"; }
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
# The schedule's summary as text: the same options, every line of the
# window's summary in its order. Each expected line is a pattern matched
# against a whole line of standard output, in order, other lines between
# them allowed. $200,000 at 6% over 30 years pays $1,199.10 a month; its
# figures are worked out by hand from the rule in the README (interest =
# balance × eighths / 9600, rounded half away from zero) and are those the
# window tests pin for the same loans.
# summary NAME STATUS STDERR EXPECTED-LINES -- ARGUMENTS...
summary() {
    local name=$1 status=$2 err=$3 expected=$4
    shift 5
    local got=0 problems=() line
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" || got=$?
    [[ $got == "$status" ]] || problems+=("exit status $got, not $status")
    [[ $(cat "$work/err") == "$err" ]] || problems+=("standard error: $(cat "$work/err")")
    local -a want=() lines=()
    mapfile -t want <<<"$expected"
    mapfile -t lines <"$work/out"
    local next=0
    for line in "${lines[@]}"; do
        # shellcheck disable=SC2053 # each expected line is a pattern
        if ((next < ${#want[@]})) && [[ $line == ${want[next]} ]]; then
            next=$((next + 1))
        fi
    done
    ((next == ${#want[@]})) || problems+=("no line, or out of order: ${want[next]}")
    if ((${#problems[@]})); then
        failures=$((failures + 1))
        echo "FAIL: summary: $name"
        printf '  %s\n' "${problems[@]}"
    else
        echo "ok: summary: $name"
    fi
}
summary "the loan's lines, its note and its years; no CSV, no dates" 0 "" \
    'Loan: $200,000.00
APR: 6%
Term: 30 years
Monthly principal and interest: $1,199.10
Number of payments: 360
Total interest: $231,677.04
Total paid: $431,677.04
Paid off after: 30 years
Payment × months: $431,676.00
Extra payments: $.00
Months saved by the extras: 0 months
Interest saved by the extras: $.00
Note: The total paid is $1.04 more than payment × months: the last payment, $1,200.14, pays off what rounding the payment to the cent left.
Year 1: 12 payments; Payment $14,389.20; Principal $2,456.01; Interest $11,933.19; Extra $.00; Balance $197,543.99
Year 30: 12 payments; Payment $14,390.24; Principal $13,933.23; Interest $457.01; Extra $.00; Balance $.00' \
    -- --schedule 200000 30 6 --summary
grep -qE '^(Month,|First payment|Paid off in|Calendar year)' "$work/out" &&
    { failures=$((failures + 1)); echo "FAIL: summary: a CSV row or a date without --first-payment"; }
[[ $(wc -l <"$work/out") == 43 ]] ||
    { failures=$((failures + 1)); echo "FAIL: summary: not 12 lines, 1 note and 30 years"; }
# From April 2026: nine payments in 2026, three in 2056.
summary "dated: the payoff month and the calendar years" 0 "" \
    'Paid off after: 30 years
First payment: April 2026
Paid off in: March 2056
Year 1: 12 payments; Payment $14,389.20; *
Calendar year 2026: 9 payments; Payment $10,791.90; Principal $1,828.16; Interest $8,963.74; Extra $.00; Balance $198,171.84
Calendar year 2056: 3 payments; Payment $3,598.34; Principal $3,562.65; Interest $35.69; Extra $.00; Balance $.00' \
    -- --schedule --summary 200000 30 6 --first-payment 2026-04
# $1,000 extra a month: payment 122 pays its $1,199.10 and an extra of
# $118.13 that ends the loan, so the one-time extra of payment 200 is never
# paid, in a note on standard error as with the CSV and in the summary.
summary "extras: the payoff with and without them, and an extra never paid" 0 \
    "dwellwise: note: the --extra-once extra of month 200 is never paid: payment 122 pays off the loan" \
    'Total interest: $67,408.33
Total paid: $267,408.33
Paid off after: 10 years 2 months
Total paid without the extras: $431,677.04
Extra payments: $121,118.13
Months saved by the extras: 19 years 10 months
Interest saved by the extras: $164,268.71
First payment: April 2026
Paid off in: May 2036
Paid off without the extras in: March 2056
Note: The extra payments save $164,268.71 of interest: the total paid is that much less than without them. The last payment, $1,199.10 with an extra of $118.13, pays off what is left.
Note: The one-time extra with payment 200 is not paid: the loan is paid off with payment 122.
Year 11: 2 payments; Payment $2,398.20; Principal $2,374.19; Interest $24.01; Extra $1,118.13; Balance $.00
Calendar year 2036: 5 payments; *; Extra $4,118.13; Balance $.00' \
    -- --schedule 200000 30 6 --extra-monthly 1000 --extra-once 200:5000 --first-payment 2026-04 \
    --summary
# PMI of 0.5% × $200,000 / 12 = $83.33: 80% of $220,000 is $176,000, reached
# with payment 95; 78%, $171,600, with payment 108; the midpoint is 180.
summary "conventional PMI: its three ends, which one ended it and its total" 0 "" \
    'PMI rate: 0.5% a year
PMI a month: $83.33
PMI on request at 80%: payment 95, January 2035
PMI by itself at 78%: payment 108, February 2036
PMI at the midpoint: payment 180, February 2042
PMI ended by: the request at 80%
Last payment with PMI: payment 95, January 2035
Total PMI: $7,916.35
PMI saved by the extras: $.00
First month'"'"'s whole payment: $1,282.43
Note: PMI ends on request at 80% of the price*
Year 8: 12 payments; *; Mortgage insurance $916.63; Total payment $15,305.83
Year 9: 12 payments; *; Mortgage insurance $.00; Total payment $14,389.20
Calendar year 2027: 10 payments; *; Mortgage insurance $833.30; *' \
    -- --schedule 200000 30 6 --pmi 0.5 --price 220000 --first-payment 2027-03 --summary
# FHA: $200,000 is 95.2% of $210,000, above 95%: 55 basis points for the
# life of the loan, on the base loan with its 1.75% ($3,500) financed.
summary "FHA MIP: the base loan, the financed premium and how long it is charged" 0 "" \
    'Loan: $203,500.00
FHA base loan: $200,000.00
FHA upfront premium, financed: $3,500.00
FHA annual premium: 0.55% a year
FHA annual premium charged for: the life of the loan
MIP a month in the first year: $*
Total MIP: $*
Note: The FHA premiums are those *
Year 1: 12 payments; *; Mortgage insurance $*; Total payment $*' \
    -- --schedule 200000 30 6 --fha --price 210000 --summary
summary "with --biweekly and taxes" 0 "" \
    'Half the payment every two weeks: $99.93 extra a month
Taxes a month: $250.00
First month'"'"'s whole payment: $1,549.03
Note: Half the payment every two weeks is modelled as its plain equivalent*
Year 1: 12 payments; Payment $14,389.20; *; Extra $1,199.16; Balance $*; Taxes $3,000.00; Total payment $18,588.36' \
    -- --schedule 200000 30 6 --biweekly --taxes 250 --summary
check "summary: refused as the CSV is" 2 "" "dwellwise: the --hoa amount is empty" \
    - -- --schedule 200000 30 6 --summary --hoa ''
check "summary: given twice" 2 "" "dwellwise: --summary is given twice" \
    - -- --schedule 200000 30 6 --summary --summary
check "summary: only of a schedule" 2 "" \
    "dwellwise: unknown option \"--summary\"; see dwellwise --help" - -- --summary
check "an empty PMI rate is refused as an empty amount is" 2 "" \
    "dwellwise: the --pmi rate is empty" - -- --schedule 200000 30 6 --pmi '' --price 250000
check "an empty PMI rate is refused with --summary too" 2 "" \
    "dwellwise: the --pmi rate is empty" - -- --schedule 200000 30 6 --price 250000 --pmi '' \
    --summary

# The manual page names every option the help names, in roff ("\-\-pmi").
for option in $(env -u DISPLAY "$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$here/../../packaging/dwellwise.1.in" ||
        { failures=$((failures + 1)); echo "FAIL: the manual page does not name $option"; }
done

# The comparison of a worksheet file, byte for byte: the built-in worksheet
# as SaveAs writes it, with $25,000 of cash and every other option where
# What If starts from Step 2.
sheet=$work/wsheet1.txt
printf '"5000","Car Payment","300","Visa","50","Student Loan","50","Mastercard","25","Store Credit Card","75"%s\r\n' \
    "$(printf ',""%.0s' {1..22})" >"$sheet"
compare_ok() {
    local name=$1 expected=$2
    shift 2
    local got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
        >"$work/out" 2>"$work/err" || got=$?
    if [[ $got == 0 && ! -s $work/err ]] && cmp -s "$work/out" "$expected"; then
        echo "ok: $name"
    else
        failures=$((failures + 1))
        echo "FAIL: $name (exit status $got; standard error: $(cat "$work/err"))"
        diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$work/out") | head -20
    fi
}
compare_ok "compare" "$here/compare_built_in_cash_25000.csv" --compare "$sheet" --cash 25000
compare_ok "compare, the defaults given" "$here/compare_built_in_cash_25000.csv" \
    --compare --ratios 28/36 --hoa 0 --pmi 0 --cash 25000 --closing 3 --credit 580 \
    --first-time yes --va first --conventional-pmi 0.5 -- "$sheet"
check "compare: a Step 3 value makes the values Step 3's" 0 \
    $'Values used,,,,,,,,,,,\r\nSource,Term years,APR,Taxes,Insurance,Down payment,Mortgage ratio,Mortgage and debts ratio,HOA dues,PMI rate,,\r\nStep 3,15,6.125,' \
    "" - -- --compare "$sheet" --years 15 --apr 6.125
check "compare without cash" 0 "Values used" "" - -- --compare "$sheet"
grep -q $'^Note,Type the cash you have for the down payment and closing costs' "$work/out" ||
    { failures=$((failures + 1)); echo "FAIL: without cash the loan programs do not ask for it"; }
check "compare on a full disk" 1 "" \
    "dwellwise: cannot write the comparison: No space left on device" full -- --compare "$sheet"

# Refusals: one line on standard error, nothing on standard output, status 2.
usage='usage: dwellwise --compare WORKSHEET [--ratios M/T] [--years N] [--apr A] [--taxes T] [--insurance I] [--down D] [--hoa H] [--pmi R] [--cash C] [--closing P] [--credit 580|500] [--first-time yes|no] [--va first|later|exempt] [--conventional-pmi R]'
refused() {
    local line=$1
    shift
    check "compare refuses: $line" 2 "" "dwellwise: $line" - -- --compare "$@"
}
refused "--compare needs a WORKSHEET file; $usage"
refused "unknown option \"--cahs\"; $usage" "$sheet" --cahs 25000
refused "unexpected argument \"25000\"; $usage" "$sheet" 25000
refused "--cash needs an amount" "$sheet" --cash
refused "--cash is given twice" "$sheet" --cash 1 --cash 2
refused "the --cash amount \"25,000\" has a \",\": write amounts without \"\$\", \",\" or \"&\", such as 1234.50" \
    "$sheet" --cash 25,000
refused "the --taxes amount \"abc\" is not a number" "$sheet" --taxes abc
refused "the --down amount \"-1\" is below zero" "$sheet" --down -1
refused "--years must be a whole number from 1 to 40, not \"41\"" "$sheet" --years 41
refused "--ratios must be M/T with M from 28 to 33 and T from 36 to 41, such as 28/36, not \"34/36\"" \
    "$sheet" --ratios 34/36
refused "the --closing percentage \"21\" is not from 0 to 20" "$sheet" --closing 21
refused "--va must be first, later or exempt, not \"none\"" "$sheet" --va none

# A file that cannot be read as a worksheet, with the reason; short names,
# so that no message cuts a long temporary folder's path.
cd "$work" || exit 1
mkdir folder.txt
printf 'not a worksheet\n' >notes.txt
refused "cannot read the worksheet \"missing.txt\": The file does not exist." missing.txt
refused "cannot read the worksheet \"folder.txt\": A folder has that name." folder.txt
refused "cannot read the worksheet \"notes.txt\": It is not a worksheet file: one line of 33 quoted, comma-separated fields within its first MiB." \
    notes.txt
refused "cannot read the worksheet \"wsheet1.txt/\": Part of the path is a file, not a folder." \
    wsheet1.txt/

# The worksheet that --compare reads: what Step 1's entry rules would not
# take is refused in one line naming the box, a text cut to its box gets a
# note, and a creditor's control characters reach standard output as "?".
cd "$work" || exit 1
sheet_of() { # FILE INCOME CREDITOR PAYMENT: the first line filled, the others empty;
    # backslash escapes in the texts stand for their bytes
    printf '"%b","%b","%b"%s\r\n' "$2" "$3" "$4" "$(printf ',""%.0s' {1..30})" >"$1"
}
sheet_of minus.txt 5000 Refund -300
sheet_of hex.txt 5000 Car '&HFFFF'
sheet_of nul.txt 5000 Car '3\x0000'
sheet_of huge.txt 5000 Car 1e400
sheet_of noincome.txt "" Car 300
sheet_of letters.txt abc Car 300
sheet_of parens.txt '(5000)' Car 300
printf '\xff\xfe"\x005\x000\x000\x000\x00"\x00,\x00"\x00"\x00%s' "$(printf ',%.0s' {1..40})" >utf16.txt
sheet_of exponent.txt 5000 Car 1.00e+003
sheet_of digits.txt 12345678901 Car 300
sheet_of escape.txt 5000 'Car\x1b[2J\x07' 300
refused 'in the worksheet "minus.txt", the payment of line 1 "-300" is below zero' minus.txt --cash 25000
refused 'in the worksheet "hex.txt", the payment of line 1 "&HFFFF" is below zero' hex.txt
refused 'in the worksheet "nul.txt", the payment of line 1 "3?00" is not a number' nul.txt
refused 'in the worksheet "huge.txt", the payment of line 1 "1e400" is too large to calculate' huge.txt
refused 'in the worksheet "noincome.txt", the income is empty' noincome.txt
refused 'in the worksheet "letters.txt", the income "abc" is not a number' letters.txt
refused 'in the worksheet "parens.txt", the income "(5000)" is below zero' parens.txt
refused $'in the worksheet "utf16.txt", the income "\xc3\xbf\xc3\xbe"?5?0?0?" is not a number' utf16.txt
# Files whose first field no one can foresee: one line, status 2.
head -c 5000 /dev/urandom >random.bin
for file in random.bin /proc/self/status; do
    got=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --compare "$file" \
        >"$work/out" 2>"$work/err" || got=$?
    if [[ $got == 2 && ! -s $work/out && $(wc -l <"$work/err") == 1 ]] &&
        grep -q '^dwellwise: ' "$work/err"; then
        echo "ok: compare refuses $file"
    else
        failures=$((failures + 1))
        echo "FAIL: compare refuses $file (exit status $got; standard error: $(cat "$work/err"))"
    fi
done
check "compare notes a payment cut to its box" 0 "Values used" \
    'dwellwise: note: in the worksheet "exponent.txt", the payment of line 1 is cut to the 8 characters its box holds: "1.00e+00"' \
    - -- --compare exponent.txt
grep -q $'^1,Car,1.00,' "$work/out" ||
    { failures=$((failures + 1)); echo "FAIL: the cut payment is not \$1.00"; }
check "compare notes an income cut to its box" 0 "Values used" \
    'dwellwise: note: in the worksheet "digits.txt", the income is cut to the 10 characters its box holds: "1234567890"' \
    - -- --compare digits.txt
check "compare shows a creditor's control characters as ?" 0 "Values used" "" - -- --compare escape.txt
if grep -q $'\x1b\|\x07' "$work/out" || ! grep -q '^1,Car?\[2J?,300.00,' "$work/out"; then
    failures=$((failures + 1))
    echo "FAIL: a creditor's control characters reach standard output"
fi

# Amounts too large to calculate say so, on the command line and in the CSV.
refused 'the --taxes amount "1e400" is too large to calculate' wsheet1.txt --taxes 1e400
refused "the --cash amount \"$(printf '9%.0s' {1..80})\"... is too large to calculate" \
    wsheet1.txt --cash "$(printf '9%.0s' {1..400})"
check "compare with taxes too large to calculate" 0 \
    $'Values used,,,,,,,,,,,\r\nSource,Term years,APR,Taxes,Insurance,Down payment,Mortgage ratio,Mortgage and debts ratio,HOA dues,PMI rate,,\r\nStep 3,30,5.5,too large,' \
    "" - -- --compare wsheet1.txt --taxes 1e15 --cash 25000
grep -q '^Note,"The amounts entered are too large to calculate: the figures wait for amounts below \$1,000,000,000,000,000."' "$work/out" ||
    { failures=$((failures + 1)); echo "FAIL: the loan programs do not say the taxes are too large"; }

# A payment whose cent a double cannot be sure of is refused, not written a
# cent off: 500000000000 at 4% over 4 years pays exactly 11289527320.84499...
check "a payment near ten billion a month" 2 "" \
    'dwellwise: the amount "500000000000" is too large to calculate at this term and APR' \
    - -- --schedule 500000000000 4 4
check "a payment of nine billion a month, to the cent" 0 \
    $'Month,Payment,Principal,Interest,Extra,Balance\r\n1,9031621856.68,' "" \
    - -- --schedule 400000000000 4 4

# Taxes, insurance or dues whose whole payments would add up past what a
# total of cents holds are refused, not written with a wrong sign.
check "taxes whose total overflows" 2 "" \
    'dwellwise: the --taxes amount "300000000000000" is too large to calculate' \
    - -- --schedule 100000 30 5.5 --taxes 300000000000000 --summary
check "the largest taxes that fit, to the cent" 0 "Loan: \$100,000.00" "" \
    - -- --schedule 100000 30 5.5 --taxes 99999999999999.99 --summary

# Without a display, arguments that are not the window system's own get
# their one line and status 2 before anything of it is loaded.
check "bare words" 2 "" "dwellwise: unexpected argument \"schedule\"; see dwellwise --help" \
    - -- schedule 1 2 3
check "a word after a window-system option" 2 "" \
    "dwellwise: unexpected argument \"extra\"; see dwellwise --help" - -- -platform offscreen extra
check "an option of one dash" 2 "" "dwellwise: unexpected argument \"-x\"; see dwellwise --help" \
    - -- -x
check "a window-system option without its value" 2 "" \
    "dwellwise: -platform needs a value; see dwellwise --help" - -- -platform
# Asked for its windows with no display to open them on, it says so in one
# line, rather than the window system aborting with lines of its own.
check "the windows without a display" 1 "" \
    "dwellwise: no display to open the windows on (DISPLAY is not set); --schedule and --compare need none, see dwellwise --help" \
    - --

((failures == 0)) || { echo "$failures of the cases failed"; exit 1; }
