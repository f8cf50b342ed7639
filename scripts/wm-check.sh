#!/usr/bin/env bash
# Real-window check, on Xvfb: first on the bare X server, then under a
# window manager.
#
# Without a window manager nothing frames, places or activates the windows
# but the program itself: the splash appears centred on the screen, a click
# on it opens the Step 1 window centred and closes the splash, the arrow
# opens Step 2 centred and Escape closes it, and File > Exit answered Yes
# ends the program with status 0.
#
# Then under Openbox it goes through the splash, the Step 1 window, the
# debt ratio dialog, Step 2, the payment calculator and the About box. For
# each it checks what the window manager offers and does:
#   - the Motif hints ask for a border and a title bar only, no minimize,
#     maximize or resize, moving for the splash only and a close box only
#     where the window has one; the window manager's allowed actions
#     (_NET_WM_ALLOWED_ACTIONS) hold no maximize, no resize and no move but
#     for the splash;
#   - the frame is centred on the screen's work area, within 2 pixels;
#   - a drag on the title bar leaves every window but the splash where it
#     was (and does move the splash, which shows the drag works);
#   - a minimize (Openbox offers it whatever the hints say) is undone, and
#     so is a roll-up of the window to its title bar (a wheel turn over it);
#   - a modal window is transient for the window beneath and stays above
#     it when that window is raised;
#   - every way back (buttons, menus, the close box, Escape, OK, No, and
#     Step 3's Edit > Worksheet, which closes two windows at once) leaves
#     the window beneath active by itself, and the next key reaches it.
# It ends with File > Exit answered Yes and the program ending with status 0.
#
# Usage: scripts/wm-check.sh path/to/dwellwise
set -euo pipefail
program=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
# The title of the program's windows, as a pattern for xdotool's --name.
version=$("$root/scripts/project-version.sh")
titled="Dwellwise ${version//./\\.}"

if [[ -z "${DWELLWISE_WM_CHECK_DISPLAY:-}" ]]; then
    export DWELLWISE_WM_CHECK_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb LC_ALL=C
pid=
wm=
failures=0
cleanup() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    if [[ -n "$wm" ]]; then kill "$wm" 2>/dev/null || true; fi
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
# A failed expectation is reported and the check goes on; a missing window
# ends it.
problem() {
    echo "wm check: $*" >&2
    failures=$((failures + 1))
}
fatal() {
    echo "wm check: $*" >&2
    exit 1
}

now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((10#$t / 1000))
}
# Runs the command until it succeeds, for at most the given seconds.
within() {
    local seconds=$1
    shift
    local end=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        (($(now_ms) < end)) || return 1
        sleep 0.05
    done
}

# Visible windows with this title, as "id width height" lines.
windows_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        # A window that closes meanwhile has no geometry left.
        local WIDTH='' HEIGHT=''
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
        if [[ -n "$WIDTH" ]]; then echo "$id $WIDTH $HEIGHT"; fi
    done
}
window_of() {
    windows_named "$1" | awk -v w="${2:-}" 'w == "" || $2 == w {print $1; exit}'
}
# Waits up to 10 s for a visible window of this title (and width, if
# given); prints its id.
wait_for() {
    local found=
    # shellcheck disable=SC2317  # run by within
    found_window() {
        found=$(window_of "$1" "${2:-}")
        [[ -n "$found" ]]
    }
    within 10 found_window "$@" || return 1
    echo "$found"
}
gone() { [[ -z "$(window_of "$1" "${2:-}")" ]]; }

# The frame of a window (the client plus the decorations the window manager
# reports in _NET_FRAME_EXTENTS) as "x y width height".
frame_of() {
    local extents left right top bottom
    extents=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ {print "ax=" $2+0}
        /Absolute upper-left Y/ {print "ay=" $2+0}
        /^ *Width/ {print "aw=" $2+0}
        /^ *Height/ {print "ah=" $2+0}')"
    echo "$((ax - left)) $((ay - top)) $((aw + left + right)) $((ah + top + bottom))"
}
# The screen's work area; without a window manager, the whole screen.
work_area() {
    local area
    area=$(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p' | tr -d , |
        awk '{print $1, $2, $3, $4}')
    if [[ -z "$area" ]]; then
        area=$(xwininfo -root | awk -F: '/^ *Width/ {w = $2 + 0} /^ *Height/ {h = $2 + 0}
            END {print 0, 0, w, h}')
    fi
    echo "$area"
}
centred() {
    local x y w h ax ay aw ah
    read -r x y w h < <(frame_of "$1")
    read -r ax ay aw ah < <(work_area)
    local dx=$((2 * x + w - 2 * ax - aw)) dy=$((2 * y + h - 2 * ay - ah))
    ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4))
}
frame_at() { [[ "$(frame_of "$1" | awk '{print $1, $2}')" == "$2" ]]; }
frame_moved_from() { [[ "$(frame_of "$1" | awk '{print $1, $2}')" != "$2" ]]; }

has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
lacks_state() { ! has_state "$@"; }
wm_state_normal() {
    xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Normal" &&
        xwininfo -id "$1" | grep -q "IsViewable"
}
# Returns once the window manager has handled every event sent to it before:
# it answers a state change in order, and the change is undone at once.
wm_barrier() {
    wmctrl -i -r "$1" -b add,skip_pager
    within 5 has_state "$1" _NET_WM_STATE_SKIP_PAGER || fatal "the window manager does not answer"
    wmctrl -i -r "$1" -b remove,skip_pager
    within 5 lacks_state "$1" _NET_WM_STATE_SKIP_PAGER || fatal "the window manager does not answer"
}

# The Motif hints and the window manager's allowed actions.
check_hints() {
    local id=$1 name=$2 close=$3 move=$4
    local values flags functions decorations
    values=$(xprop -id "$id" -notype _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ,)
    read -r flags functions decorations _ <<<"${values:-0 0 0}"
    flags=$((flags)) functions=$((functions)) decorations=$((decorations))
    # Functions: all 1, resize 2, move 4, minimize 8, maximize 16, close 32.
    if ((!(flags & 1) || (functions & (1 | 2 | 8 | 16)))); then
        problem "$name: the Motif hints allow more than close and move (flags $flags, functions $functions)"
    fi
    (((functions & 4) != 0)) && [[ $move == no ]] && problem "$name: the Motif hints allow moving"
    (((functions & 4) == 0)) && [[ $move == yes ]] && problem "$name: the Motif hints forbid moving"
    (((functions & 32) != 0)) && [[ $close == no ]] && problem "$name: the Motif hints offer a close box"
    (((functions & 32) == 0)) && [[ $close == yes ]] && problem "$name: the Motif hints offer no close box"
    # Decorations: all 1, border 2, resize handles 4, title 8, minimize 32,
    # maximize 64.
    if ((!(flags & 2) || (decorations & (1 | 4 | 32 | 64)) || (decorations & (2 | 8)) != (2 | 8))); then
        problem "$name: the Motif decorations are not a border and a title bar only ($decorations)"
    fi
    local actions
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    grep -q "_NET_WM_ACTION_RESIZE" <<<"$actions" && problem "$name: the window manager allows resizing"
    grep -q "_NET_WM_ACTION_MAXIMIZE" <<<"$actions" && problem "$name: the window manager allows maximizing"
    if grep -q "_NET_WM_ACTION_MOVE" <<<"$actions"; then
        [[ $move == no ]] && problem "$name: the window manager allows moving"
    fi
    return 0
}

# Drags the window by its title bar, pausing until the window manager has
# taken in the press and each move as a hand would; prints the frame's place
# before.
drag_title() {
    local x y w h top
    read -r x y w h < <(frame_of "$1")
    top=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , | awk '{print $3}')
    local px=$((x + w / 3)) py=$((y + ${top:-20} / 2))
    echo "$x $y"
    xdotool mousemove "$px" "$py"
    xdotool mousedown 1
    wm_barrier "$1"
    local step
    for step in 10 25 40; do
        xdotool mousemove $((px + step * 3 / 2)) $((py + step))
        wm_barrier "$1"
    done
    xdotool mouseup 1
}

# Everything but moving, which differs for the splash.
check_window() {
    local id=$1 name=$2 close=$3 move=$4
    within 5 centred "$id" || problem "$name: the frame is not centred ($(frame_of "$id"), work area $(work_area))"
    check_hints "$id" "$name" "$close" "$move"

    # Minimizing: the window (and any window of its stack) comes back.
    xdotool windowminimize "$id"
    wm_barrier "$id"
    within 5 wm_state_normal "$id" || problem "$name: stays minimized"
    local other
    for other in "${stack[@]}"; do
        within 5 wm_state_normal "$other" || problem "$name: minimizing it left a window beneath hidden"
    done

    # Rolling up by a wheel turn over the title bar: rolled down again.
    local x y w h
    read -r x y w h < <(frame_of "$id")
    xdotool mousemove $((x + w / 3)) $((y + 5)) click 4
    wm_barrier "$id"
    within 5 lacks_state "$id" _NET_WM_STATE_SHADED || problem "$name: stays rolled up"
    within 5 centred "$id" || problem "$name: the frame left the centre after minimizing or rolling up"
}

check_pinned() {
    local id=$1 name=$2 place
    place=$(drag_title "$id")
    wm_barrier "$id"
    within 5 frame_at "$id" "$place" || problem "$name: a drag moved it from $place to $(frame_of "$id")"
}

check_modal() {
    local id=$1 name=$2 owner=$3 transient
    transient=$(xprop -id "$id" WM_TRANSIENT_FOR | sed -n 's/.*# //p')
    [[ $((transient)) -eq $((owner)) ]] || problem "$name: not transient for the window beneath ($transient)"
    xdotool windowraise "$owner"
    wm_barrier "$id"
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ,)
    local position=0 owner_at=-1 id_at=-1 entry
    for entry in $order; do
        (($((entry)) == owner)) && owner_at=$position
        (($((entry)) == id)) && id_at=$position
        position=$((position + 1))
    done
    ((id_at > owner_at)) || problem "$name: went below the window beneath when that was raised"
}

is_active() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
# Gives the window the keyboard and types the keys.
keys_to() {
    local id=$1
    shift
    within 5 is_active "$id" || xdotool windowactivate "$id" || true
    within 5 is_active "$id" || problem "window $id did not take the keyboard"
    xdotool key "$@"
}
# Visible windows of the program, menus included.
program_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
more_windows_than() { (($(program_windows) > $1)); }
# Opens a menu by its access key and waits for it to show.
open_menu() {
    local id=$1 key=$2 before
    before=$(program_windows)
    keys_to "$id" "$key"
    within 5 more_windows_than "$before" || fatal "$key did not open a menu"
}
# Runs the first entry of the menu with this access key.
menu_entry() {
    open_menu "$1" "alt+$2"
    xdotool key Return
}

# ----- On the bare X server --------------------------------------------
# No window manager: nothing gives a window the keyboard but the program
# itself or xdotool's windowfocus.
focus_and_keys() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key "$@"
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

"$program" &
pid=$!
splash=$(wait_for "$titled" 619) || fatal "bare X: the splash window did not appear"
within 5 centred "$splash" || problem "bare X: the splash is not centred ($(frame_of "$splash"), screen $(work_area))"
xdotool mousemove --window "$splash" 300 250 click 1
step1=$(wait_for "$titled" 630) || fatal "bare X: a click on the splash did not open the Step 1 window"
within 5 gone "$titled" 619 || problem "bare X: the splash stayed open"
within 5 centred "$step1" || problem "bare X: Step 1 is not centred ($(frame_of "$step1"), screen $(work_area))"
# The arrow button at the lower right of Step 1 opens Step 2 over it;
# Escape closes it again.
xdotool mousemove --window "$step1" 558 474 click 1
step2=$(wait_for "$titled" 660) || fatal "bare X: the arrow button did not open the Step 2 window"
within 5 centred "$step2" || problem "bare X: Step 2 is not centred ($(frame_of "$step2"), screen $(work_area))"
focus_and_keys "$step2" Escape
within 5 gone "$titled" 660 || fatal "bare X: Escape did not close Step 2"
focus_and_keys "$step1" alt+f
within 5 more_windows_than 1 || fatal "bare X: Alt+F did not open the File menu"
xdotool key e
question=$(wait_for "Have You Saved Your Worksheet\\?") || fatal "bare X: File > Exit did not ask for confirmation"
focus_and_keys "$question" y
within 10 ended || fatal "bare X: the program did not end after Exit answered Yes"
status=0
wait "$pid" || status=$?
pid=
((status == 0)) || problem "bare X: the program ended with status $status"

# ----- Under Openbox ---------------------------------------------------
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
wm_ready() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p')
    [[ -n "$check" ]] && xprop -id "$check" -notype _NET_WM_NAME 2>/dev/null | grep -q Openbox
}
within 10 wm_ready || fatal "Openbox did not start"

"$program" &
pid=$!
stack=()

splash=$(wait_for "$titled" 619) || fatal "the splash window did not appear"
check_window "$splash" splash no yes
place=$(drag_title "$splash")
within 5 frame_moved_from "$splash" "$place" || problem "splash: a drag on its title bar did not move it (from $place to $(frame_of "$splash"))"

xdotool mousemove --window "$splash" 300 250 click 1
step1=$(wait_for "$titled" 630) || fatal "a click on the splash did not open the Step 1 window"
within 5 gone "$titled" 619 || problem "the splash stayed open"
check_window "$step1" "Step 1" no no
check_pinned "$step1" "Step 1"
stack=("$step1")

menu_entry "$step1" d # DebtRatios > Change
ratios=$(wait_for "$titled" 540) || fatal "DebtRatios > Change did not open the debt ratio dialog"
check_window "$ratios" "debt ratio dialog" no no
check_pinned "$ratios" "debt ratio dialog"
check_modal "$ratios" "debt ratio dialog" "$step1"
keys_to "$ratios" Return # OK
within 5 gone "$titled" 540 || fatal "OK did not close the debt ratio dialog"

# The arrow button at the lower right of Step 1 opens Step 2.
xdotool mousemove --window "$step1" 558 474 click 1
step2=$(wait_for "$titled" 660) || fatal "the arrow button did not open the Step 2 window"
check_window "$step2" "Step 2" yes no
check_pinned "$step2" "Step 2"
check_modal "$step2" "Step 2" "$step1"
stack+=("$step2")

menu_entry "$step2" p # PaymentCalculator > Open
calculator=$(wait_for "$titled" 615) || fatal "PaymentCalculator > Open did not open the calculator"
check_window "$calculator" "payment calculator" yes no
check_pinned "$calculator" "payment calculator"
check_modal "$calculator" "payment calculator" "$step2"
stack+=("$calculator")

menu_entry "$calculator" p # Program > About
about=$(wait_for "About") || fatal "Program > About did not open the About box"
check_window "$about" "About box" yes no
check_pinned "$about" "About box"
check_modal "$about" "About box" "$calculator"

keys_to "$about" Return # OK
within 5 gone "About" || fatal "OK did not close the About box"
keys_to "$calculator" Escape
within 5 gone "$titled" 615 || fatal "Escape did not close the calculator"
keys_to "$step2" Escape
within 5 gone "$titled" 660 || fatal "Escape did not close Step 2"

# Every way back, as the user takes it, with nothing here activating a
# window: the window beneath must become active by itself, and the next key
# must reach it. Where a button of the window beneath had the focus, that
# key is Space, Return or the keypad's Enter on it, which opens the window
# above again.
came_back() {
    local id=$1 how=$2
    wm_barrier "$id"
    within 5 is_active "$id" && return 0
    problem "$how left window $(xdotool getactivewindow 2>/dev/null || echo none) active, not the window beneath ($id)"
    xdotool windowactivate "$id" || true
    within 5 is_active "$id" || fatal "window $id does not take the keyboard"
}
# Takes the way back: a click on a button at these window coordinates, a
# command of the window's menus by its keys, the close box, or a key.
take_way() {
    local id=$1 way=$2
    case $way in
        click:*)
            local x y
            read -r x y <<<"${way#click:}"
            xdotool mousemove --window "$id" "$x" "$y" click 1
            ;;
        menu:*) open_menu "$id" "alt+${way:5:1}" && xdotool key "${way:6}" ;;
        "close box") wmctrl -i -c "$id" ;;
        *) xdotool key "$way" ;;
    esac
}
# Opens a window with a key and waits for it.
opened_by_key() {
    local key=$1 title=$2 width=${3:-} how=$4
    xdotool key "$key"
    wait_for "$title" "$width" || fatal "$how: the key did not reach the window beneath"
}

# Step 1 has the focus on its arrow, which opened Step 2 before.
within 5 is_active "$step1" || problem "Escape on Step 2 left Step 1 inactive"
for way in "click:62 492" "menu:fc" "menu:eReturn" "close box" Escape; do
    step2=$(opened_by_key Return "$titled" 660 "Step 2 way back before $way")
    take_way "$step2" "$way"
    within 5 gone "$titled" 660 || fatal "Step 2: $way did not close it"
    came_back "$step1" "Step 2: $way"
done
step2=$(opened_by_key space "$titled" 660 "Step 2: Escape")
# A fresh Step 2 has the focus on its arrow to Step 3.
step3=$(opened_by_key space "$titled" 766 "Step 2 opened")
for way in "click:62 462" "menu:fc" "close box" Escape; do
    take_way "$step3" "$way"
    within 5 gone "$titled" 766 || fatal "Step 3: $way did not close it"
    came_back "$step2" "Step 3: $way"
    step3=$(opened_by_key KP_Enter "$titled" 766 "Step 3: $way")
done
# Edit > Worksheet closes Step 3 and Step 2 at once. Which window the
# window manager picks then depends on timing, so it is taken three times.
for round in 1 2 3; do
    take_way "$step3" "menu:eReturn"
    within 5 gone "$titled" 766 || fatal "Step 3: Edit > Worksheet did not close it"
    within 5 gone "$titled" 660 || fatal "Step 3: Edit > Worksheet did not close Step 2"
    came_back "$step1" "Step 3: Edit > Worksheet ($round)"
    step2=$(opened_by_key space "$titled" 660 "Step 3: Edit > Worksheet ($round)")
    ((round < 3)) && step3=$(opened_by_key space "$titled" 766 "Step 2 opened again")
done
keys_to "$step2" Escape
within 5 gone "$titled" 660 || fatal "Escape did not close Step 2"
came_back "$step1" "Step 2: Escape"

# The payment calculator over a fresh Step 2 each time (Alt+P is
# PaymentCalculator the first time only); Escape on Step 2 is the key that
# must reach it, and Space on Step 1's arrow the next key.
for way in "click:543 386" "menu:fc" "close box" Escape; do
    step2=$(opened_by_key space "$titled" 660 "the calculator's way back before $way")
    menu_entry "$step2" p
    calculator=$(wait_for "$titled" 615) || fatal "PaymentCalculator > Open did not open the calculator"
    take_way "$calculator" "$way"
    within 5 gone "$titled" 615 || fatal "payment calculator: $way did not close it"
    came_back "$step2" "payment calculator: $way"
    xdotool key Escape
    within 5 gone "$titled" 660 || fatal "payment calculator: $way: Escape did not reach Step 2"
    came_back "$step1" "Step 2: Escape"
done

# The About box over the calculator, the help window and the debt ratio
# dialog over Step 1.
menu_entry "$step1" p
calculator=$(wait_for "$titled" 615) || fatal "PaymentCalculator > Open did not open the calculator"
for way in Return "close box"; do
    open_menu "$calculator" alt+p # PaymentCalculator has no menu here: Program
    xdotool key Return
    about=$(wait_for "About") || fatal "Program > About did not open the About box"
    take_way "$about" "$way"
    within 5 gone "About" || fatal "About box: $way did not close it"
    came_back "$calculator" "About box: $way"
done
take_way "$calculator" Escape
within 5 gone "$titled" 615 || fatal "Escape did not close the calculator"
came_back "$step1" "payment calculator: Escape"
for way in Return "close box"; do
    open_menu "$step1" alt+d
    xdotool key h
    help=$(wait_for "Help") || fatal "DebtRatios > Help did not open the help window"
    take_way "$help" "$way"
    within 5 gone "Help" || fatal "help window: $way did not close it"
    came_back "$step1" "help window: $way"
done
menu_entry "$step1" d # DebtRatios > Change
ratios=$(wait_for "$titled" 540) || fatal "DebtRatios > Change did not open the debt ratio dialog"
open_menu "$ratios" alt+h
xdotool key Return
help=$(wait_for "Help") || fatal "Help > About Debt Ratios did not open the help window"
take_way "$help" Return
within 5 gone "Help" || fatal "OK did not close the help window"
came_back "$ratios" "help window over the debt ratio dialog: OK"
take_way "$ratios" Return
within 5 gone "$titled" 540 || fatal "OK did not close the debt ratio dialog"
came_back "$step1" "debt ratio dialog: OK"
open_menu "$step1" alt+f
xdotool key e
question=$(wait_for "Have You Saved Your Worksheet\\?") || fatal "File > Exit did not ask for confirmation"
take_way "$question" n
within 5 gone "Have You Saved Your Worksheet\\?" || fatal "No did not close the exit question"
came_back "$step1" "the exit question: No"

open_menu "$step1" alt+f
xdotool key e
question=$(wait_for "Have You Saved Your Worksheet\\?") || fatal "File > Exit did not ask for confirmation"
keys_to "$question" y
within 10 ended || fatal "the program did not end after Exit answered Yes"
status=0
wait "$pid" || status=$?
pid=
((status == 0)) || problem "the program ended with status $status"

if ((failures > 0)); then
    echo "wm check: $failures problem(s) under Openbox" >&2
    exit 1
fi
echo "wm check: under Openbox every window is fixed, centred and stays put; the splash alone moves"
