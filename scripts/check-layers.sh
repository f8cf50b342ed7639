#!/usr/bin/env bash
# Fails when a folder includes from a folder above it. The layers, bottom up:
# numbers, worksheet, core, window_kit, screens; the lower three use no Qt.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
check() {
    local folder=$1 forbidden=$2
    local hits
    hits=$(grep -nE "#include [<\"]($forbidden)" "$folder"/*.h "$folder"/*.cpp || true)
    if [[ -n "$hits" ]]; then
        echo "$folder/ includes from a layer above it or from Qt:" >&2
        echo "$hits" >&2
        status=1
    fi
}
check numbers 'worksheet/|core/|window_kit/|screens/|Q'
check worksheet 'core/|window_kit/|screens/|Q'
check core 'window_kit/|screens/|Q'
check window_kit 'screens/'
[[ $status -eq 0 ]] && echo "Layers: numbers < worksheet < core < window_kit < screens, no Qt below the window kit."
exit $status
