#!/usr/bin/env bash
# Fails when a file includes from where its room may not reach. The layers,
# bottom up: numbers, worksheet, core, cli, window_kit, screens, app. Each
# feature of the core (core/<feature>/) stands above the core and below the
# command line (cli/), and its window (screens/<feature>/) above the step
# windows. The lending rules (core/lending/) stand between the core's own
# files and the features:
#   - a layer includes only from itself and the layers below it;
#   - the core's own files include no feature, and the features never
#     include each other; every feature may include core/lending/, which
#     includes no feature;
#   - the window kit includes no window, no feature and no feature window;
#   - a feature's window includes only its own feature and the layers below
#     the step windows, and the step windows include no feature window;
#   - only the program (app/) includes from app/ and from cli/;
#   - a file's x_testing.h, what only the tests reach, is included among
#     the program's files by x.cpp (or x.h) alone;
#   - numbers, worksheet, the core and its features, and the command line
#     use no Qt.
# Every file of every subfolder is read.
#
# Usage: scripts/check-layers.sh [source root]   (the repository by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

mapfile -t files < <(find numbers worksheet core cli window_kit screens app -type f \
    \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) | sort)
if ((${#files[@]} == 0)); then
    echo "check-layers: no source files under $(pwd)" >&2
    exit 1
fi

grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${files[@]}" | awk '
# The room of a path: core/ and screens/ have one per feature subfolder,
# the other folders one each.
function room(path,    parts, n) {
    n = split(path, parts, "/")
    if ((parts[1] == "core" || parts[1] == "screens") && n > 2) return parts[1] "/" parts[2]
    return parts[1]
}
# How high a room stands; -1 for what is not the program'"'"'s (the standard
# library, the system).
function height(r) {
    if (r == "numbers") return 0
    if (r == "worksheet") return 1
    if (r == "core") return 2
    if (r == "core/lending") return 2.5
    if (r ~ /^core\//) return 3
    if (r == "cli") return 3.5
    if (r == "window_kit") return 4
    if (r == "screens") return 5
    if (r ~ /^screens\//) return 6
    if (r == "app") return 7
    return -1
}
# Why `from` may not include from `to`; "" when it may.
function refusal(from, to) {
    if (from == to || from == "app") return ""
    if (to == "app") return "only the program includes from app/"
    if (to == "cli") return "only the program includes from cli/"
    if (from == "core/lending" && to ~ /^core\//) return "core/lending/ includes no feature"
    if (to == "core/lending")
        return height(from) < height(to) ? from "/ includes from core/lending/, a layer above it" : ""
    if (from == "core" && to ~ /^core\//) return "the core'"'"'s own files include no feature"
    if (from ~ /^core\// && to ~ /^core\//) return "the features never include each other"
    if (from == "window_kit" && to ~ /^core\//) return "the window kit includes no feature"
    if (from == "window_kit" && to ~ /^screens/) return "the window kit includes no window"
    if (from ~ /^screens\// && to ~ /^screens\//) return "the features'"'"' windows never include each other"
    if (from ~ /^screens\// && to == "screens") return "a feature'"'"'s window includes no step window"
    if (from ~ /^screens\// && to ~ /^core\// && substr(from, 9) != substr(to, 6))
        return "a feature'"'"'s window includes only its own feature"
    if (from == "screens" && to ~ /^screens\//) return "the step windows include no feature window"
    if (height(to) > height(from)) return from "/ includes from " to "/, a layer above it"
    return ""
}
# Whether `target`, a header of what only the tests reach, is the one of
# `file`: x_testing.h belongs to x.cpp (and to x.h, which may declare beside it).
function ownTestingHeader(file, target,    own) {
    own = target; sub(/_testing\.h$/, "", own)
    return file == own ".cpp" || file == own ".h"
}
function usesNoQt(from, file) {
    return from == "numbers" || from == "worksheet" || from ~ /^core/ || from == "cli"
}
{
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    target = text
    sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", target)
    sub(/[>"].*/, "", target)
    from = room(file)
    why = ""
    if (target ~ /^Q/) {
        if (usesNoQt(from, file)) why = from "/ uses no Qt"
    } else if (target ~ /_testing\.h$/ && !ownTestingHeader(file, target)) {
        why = "only its own file, the tests, the fuzz targets and the benchmarks include " target
    } else if (height(room(target)) >= 0) {
        why = refusal(from, room(target))
    }
    if (why != "") {
        print file ":" line ": " text ": " why > "/dev/stderr"
        failed = 1
    }
}
END { exit failed }
' || {
    echo "Layers: an include above reaches where its file may not." >&2
    exit 1
}
echo "Layers: numbers < worksheet < core < core/lending < core/<feature> < cli < window_kit <" \
    "screens < screens/<feature> < app; no feature includes another, no Qt below the window kit."
