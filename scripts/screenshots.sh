#!/usr/bin/env bash
# Makes the README's screenshots from the program itself: runs it under Xvfb
# (no window manager), clicks through the splash and the three steps, opens
# the payment calculator and works out a payment, opens its loan schedule,
# then What If on Step 3, and captures each window into docs/screenshots/.
# Usage: scripts/screenshots.sh [path/to/dwellwise]
#   Without a path, builds the program into build/ as scripts/run.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${INSIDE_XVFB:-}" ]]; then
    scripts/install-deps.sh --tests
    if [[ $# -gt 0 ]]; then
        program=$(realpath "$1")
    else
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWELLWISE_BUILD_TESTS=OFF \
            >/dev/null
        cmake --build build --target dwellwise
        program=$(realpath build/app/dwellwise)
    fi
    export INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$program"
fi

program=$1
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
export QT_QPA_PLATFORM=xcb LC_ALL=C
# A fixed "today", so that the schedules' dates and pictures do not change.
export DWELLWISE_TODAY=2026-12-17
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "screenshots: $*" >&2
    exit 1
}

# The visible top-level window of the program with this title and width
# (the step windows share their title; their widths tell them apart; the
# figure windows have titles of their own and a width that follows their
# contents, given as "any"). Waits up to 10 s and prints its id.
wait_for() {
    local title=$1 width=$2 deadline=$((SECONDS + 10)) id
    while ((SECONDS < deadline)); do
        for id in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            if [[ $width == any ||
                $(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p') == "$width" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# Clicks a window at (x, y) of its controls' layout, which stands below the
# window's menu bar (about 20 pixels; every point clicked is the middle of a
# control at least 32 pixels high).
menu_bar=20
click() {
    local id=$1 x=$2 y=$3
    xdotool mousemove --window "$id" "$x" $((y + menu_bar)) click 1
}

# Waits up to 10 s for the window to look different from the capture in
# the named file: the command just given has shown its results.
wait_for_change() {
    local id=$1 reference=$2 deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        import -window "$id" "$work/now.png"
        if [[ $(compare -metric AE "$reference" "$work/now.png" null: 2>&1) != 0 ]]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Captures the window into a file once it has stopped changing (painted,
# any animation over): two captures a third of a second apart are the same.
# Waits up to 10 s.
settled() {
    local id=$1 file=$2 deadline=$((SECONDS + 10))
    import -window "$id" "$work/before.png"
    while ((SECONDS < deadline)); do
        sleep 0.33
        import -window "$id" "$work/after.png"
        if [[ $(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1) == 0 ]]; then
            mv "$work/after.png" "$file"
            return 0
        fi
        mv "$work/after.png" "$work/before.png"
    done
    return 1
}

# Saves the settled window as docs/screenshots/<name>.png, without time
# stamps, so that an unchanged window gives an unchanged file.
capture() {
    local id=$1 name=$2
    settled "$id" "$work/$name.png" || fail "the $name window kept changing"
    convert "$work/$name.png" -strip -define png:exclude-chunks=date,time "$out/$name.png"
    echo "screenshots: $out/$name.png"
}

# The windows' title, "Dwellwise" and the project's version, as a pattern
# for xdotool's --name.
version=$(scripts/project-version.sh)
title="Dwellwise ${version//./\\.}"
"$program" &
pid=$!

splash=$(wait_for "$title" 619) || fail "the splash window did not appear"
capture "$splash" splash
click "$splash" 300 250
step1=$(wait_for "$title" 630) || fail "a click on the splash did not open Step 1"
capture "$step1" step1

# The arrow at the lower right of each step opens the next (form2.cpp and
# form3.cpp place them).
click "$step1" 558 452
step2=$(wait_for "$title" 660) || fail "the arrow of Step 1 did not open Step 2"
capture "$step2" step2

click "$step2" 598 470
step3=$(wait_for "$title" 766) || fail "the arrow of Step 2 did not open Step 3"
settled "$step3" "$work/step3-before.png" || fail "the Step 3 window kept changing"
click "$step3" 600 100 # Calculate, as form4.cpp places it
wait_for_change "$step3" "$work/step3-before.png" || fail "Calculate on Step 3 showed nothing"
capture "$step3" step3

# PaymentCalculator > Open, then 200,000 over 30 years at 6 percent.
xdotool windowfocus --sync "$step3"
xdotool key --window "$step3" alt+p
xdotool key Return
calculator=$(wait_for "$title" 615) || fail "PaymentCalculator > Open did not open the calculator"
xdotool windowfocus --sync "$calculator"
xdotool type --delay 20 200000
xdotool key Tab Tab Right Right Right Right Tab
settled "$calculator" "$work/calculator-before.png" || fail "the calculator kept changing"
xdotool key space
wait_for_change "$calculator" "$work/calculator-before.png" ||
    fail "CALCULATE on the payment calculator showed nothing"
capture "$calculator" calculator

# Schedule > Show Schedule for the calculator's loan.
xdotool key --window "$calculator" alt+s
xdotool key s
schedule=$(wait_for "Loan Schedule" any) || fail "Schedule > Show Schedule did not open the schedule"
capture "$schedule" schedule
xdotool windowfocus --sync "$schedule"
xdotool key Escape

# File > Close on the calculator, then What If > Compare... on Step 3, with
# the Scenarios section and the full cost for HOA dues of 150 and PMI at 0.5%.
xdotool windowfocus --sync "$calculator"
xdotool key --window "$calculator" alt+f
xdotool key c
xdotool windowfocus --sync "$step3"
xdotool key --window "$step3" alt+w
xdotool key c
what_if=$(wait_for "What If" any) || fail "What If > Compare... did not open the What If window"
capture "$what_if" what-if
xdotool windowfocus --sync "$what_if"
xdotool key alt+s
wait_for_change "$what_if" "$out/what-if.png" || fail "Alt+S did not show the scenarios"
capture "$what_if" what-if-scenarios
# The loan programs for $25,000 of cash, before any HOA dues are typed.
xdotool key alt+r alt+a
xdotool type --delay 20 25000
wait_for_change "$what_if" "$out/what-if-scenarios.png" || fail "Alt+R did not show the loan programs"
capture "$what_if" what-if-loan-programs
# The FHA loan's schedule as it will be paid, from its row: Tab from the
# cash to the program to show, the third, then Show schedule.
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Down Down Tab space
program_schedule=$(wait_for "Loan Schedule" any) ||
    fail "Show schedule did not open the FHA loan's schedule"
capture "$program_schedule" schedule-fha
xdotool key Escape
xdotool windowfocus --sync "$what_if"
xdotool key alt+m alt+h
xdotool type --delay 20 150
xdotool key alt+p
xdotool type --delay 20 0.5
settled "$what_if" "$work/full-cost-before.png" || fail "the What If window kept changing"
xdotool key Return
wait_for_change "$what_if" "$work/full-cost-before.png" || fail "Calculate showed no full cost"
capture "$what_if" what-if-full-cost
