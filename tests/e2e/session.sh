#!/usr/bin/env bash
# Runs inside an X server and a D-Bus session (scripts/e2e-check.sh starts
# both): starts the accessibility bus and a window manager, runs the
# end-to-end test against the program, and stops what it started.
# Usage: tests/e2e/session.sh path/to/dwellwise WORKDIR [test options]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
work=$2
shift 2

fail() { echo "e2e: $*" >&2; exit 1; }

# scripts/e2e-check.sh hands the real output over on descriptors 3 and 4
# and keeps the daemons' chatter on 1 and 2 in a log.
if { true >&3 && true >&4; } 2>/dev/null; then
    exec 1>&3 2>&4 3>&- 4>&-
fi

# Everything the program and its dialogs write goes to the work folder.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LC_ALL=C QT_QPA_PLATFORM=xcb
# "Today" for the schedules' first payment, so that their dates hold.
export DWELLWISE_TODAY=2026-12-17
# Qt offers its accessibility interface to the bus without a screen reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME

wm=""
# shellcheck disable=SC2317  # run by the trap
stop_wm() {
    [[ -n "$wm" ]] || return 0
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
}
trap stop_wm EXIT
trap 'exit 130' INT TERM

show_logs() {
    [[ -s "$work/openbox.log" ]] && { echo "--- openbox"; cat "$work/openbox.log"; } >&2
    true
}

# Polls a command for up to 10 seconds.
wait_until() {
    local what=$1 deadline=$((SECONDS + 10))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || { show_logs; fail "$what"; }
        sleep 0.1
    done
}

# Asking for the accessibility bus starts it (at-spi-bus-launcher, by D-Bus
# activation) and answers once it runs; the bus starts at-spi2-registryd
# when the test first asks for the desktop.
wait_until "the accessibility bus did not start (package at-spi2-core)" \
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# shellcheck disable=SC2317  # run by wait_until
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until "the window manager did not start" wm_ready

status=0
/usr/bin/python3 "$here/dwellwise_e2e.py" --program "$program" --workdir "$work" "$@" ||
    status=$?
((status == 0)) || show_logs
exit $status
