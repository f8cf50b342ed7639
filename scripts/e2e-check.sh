#!/usr/bin/env bash
# End-to-end check in a real X server with a window manager: drives the
# program with real clicks and keys (xdotool) and reads its windows through
# the accessibility bus (tests/e2e). Installs nothing: run
# scripts/install-deps.sh --tests first.
# Usage: scripts/e2e-check.sh path/to/dwellwise [test options, e.g. --timeout 20]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[[ $# -ge 1 ]] || { echo "usage: $0 path/to/dwellwise [test options]" >&2; exit 2; }
program=$(realpath "$1")
shift

fail() { echo "e2e check: $*" >&2; exit 1; }

[[ -x "$program" ]] || fail "no program at $program"
missing=()
for tool in xvfb-run xauth dbus-run-session dbus-send openbox xdotool xprop pdfinfo; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi")
((${#missing[@]} == 0)) || fail "missing ${missing[*]}; run scripts/install-deps.sh --tests"

work=$(mktemp -d "${TMPDIR:-/tmp}/dwellwise-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The chatter of the X server and the D-Bus daemons goes to a log, shown on
# failure; the session gets the real output on descriptors 3 and 4.
timeout --kill-after=10 300 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    dbus-run-session -- "$root/tests/e2e/session.sh" "$program" "$work" "$@" \
    3>&1 4>&2 >"$work/session.log" 2>&1 &
run=$!
# Interrupted: stop the run (and with it the program) before cleaning up.
trap 'kill -TERM "$run" 2>/dev/null; wait "$run"; echo "e2e check: interrupted" >&2; exit 130' INT TERM
status=0
wait "$run" || status=$?
((status == 0)) && { echo "e2e check: passed"; exit 0; }
[[ -s "$work/session.log" ]] && { echo "--- X server and D-Bus"; cat "$work/session.log"; } >&2
case $status in
    124 | 137) fail "the run did not finish within 300 s" ;;
    *) fail "failed (status $status); see the messages above" ;;
esac
