#!/usr/bin/env bash
# Real-window check under Xvfb: the splash opens, a click on it opens the
# Step 1 window and closes the splash, the arrow opens Step 2 and Escape
# closes it, and File > Exit answered Yes ends the program. With SHOTS=folder it also leaves screenshots there.
# Usage: scripts/window-check.sh path/to/dwellwise
set -euo pipefail
program=$(realpath "$1")

if [[ -z "${INSIDE_XVFB:-}" ]]; then
    export INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
export QT_QPA_PLATFORM=xcb LC_ALL=C
shots=${SHOTS:-}
fail() { echo "window check: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }
shot() { [[ -n "$shots" ]] && mkdir -p "$shots" && /usr/bin/import -window root "$shots/$1.png"; true; }

# Visible windows with this title, as "id width height" lines.
windows_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        echo "$id $WIDTH $HEIGHT"
    done
}
# Waits up to 10 s for a visible window of this title (and width, if
# given); prints its id.
wait_for() {
    local title=$1 width=${2:-} tries=100 line
    while ((tries-- > 0)); do
        line=$(windows_named "$title" | awk -v w="$width" 'w == "" || $2 == w {print $1; exit}')
        [[ -n "$line" ]] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}

"$program" &
pid=$!

splash=$(wait_for "Dwellwise 10.0" 619) || fail "the splash window did not appear"
sleep 2.3  # the captions appear one every 100 ms, 20 in all
shot splash
xdotool mousemove --window "$splash" 300 250 click 1
step1=$(wait_for "Dwellwise 10.0" 630) || fail "a click on the splash did not open the Step 1 window"
sleep 0.3
[[ -z "$(windows_named "Dwellwise 10.0" | awk '$2 == 619')" ]] || fail "the splash stayed open"
shot step1

# The arrow button at the lower right opens Step 2 over Step 1; Escape
# closes it again.
xdotool mousemove --window "$step1" 558 474 click 1
step2=$(wait_for "Dwellwise 10.0" 660) || fail "the arrow button did not open the Step 2 window"
sleep 0.3
shot step2
xdotool windowfocus --sync "$step2"
xdotool key Escape
for _ in $(seq 50); do
    [[ -z "$(windows_named "Dwellwise 10.0" | awk '$2 == 660')" ]] && break
    sleep 0.1
done
[[ -z "$(windows_named "Dwellwise 10.0" | awk '$2 == 660')" ]] || fail "Escape did not close Step 2"

xdotool windowfocus --sync "$step1"
xdotool key --window "$step1" alt+f
sleep 0.3
xdotool key e
question=$(wait_for "Have You Saved Your Worksheet\\?") || fail "File > Exit did not ask for confirmation"
shot exit-question
xdotool windowfocus --sync "$question"
xdotool key --window "$question" y

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after Exit answered Yes"
wait "$pid" || fail "the program ended with an error"
echo "window check: splash, Step 1, Step 2 and exit behave in a real window"
