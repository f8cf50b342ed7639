#!/usr/bin/env bash
# Builds the Release program into build-package, installs it into a
# temporary prefix and checks what lands there (the program, the desktop
# entry, the metainfo, the icons, the manual page), validates the desktop
# entry and the metainfo, then makes the Debian package and checks its
# contents, its dependencies and its lintian report. Needs no display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests

build="build-package"
app_id=com.quorvale.Dwellwise
icon_sizes=(16 24 32 48 64 128 256)

# Debian's hardening flags, as a Debian build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDWELLWISE_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "package check: $*" >&2
    status=1
}

# The files every installation holds, relative to the prefix.
expected=(
    bin/dwellwise
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
    share/man/man1/dwellwise.1.gz
    share/doc/dwellwise/copyright
    share/doc/dwellwise/changelog.gz
)
for size in "${icon_sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"

# Width and height of a PNG, from its header.
png_size() {
    local bytes
    read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[0] << 24) + (bytes[1] << 16) + (bytes[2] << 8) + bytes[3]))x$(((bytes[4] << 24) + (bytes[5] << 16) + (bytes[6] << 8) + bytes[7]))"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# --- cmake --install into a temporary prefix
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
if ! diff -u "$work/expected" "$work/installed" >"$work/install.diff"; then
    fail "the installed files differ from the expected ones (- missing, + unexpected):"
    grep '^[-+][^-+]' "$work/install.diff" >&2 || true
fi
[[ -x $prefix/bin/dwellwise ]] || fail "bin/dwellwise is not executable"
if missing=$(ldd "$prefix/bin/dwellwise" | grep 'not found'); then
    fail "the installed program misses libraries: $missing"
fi
if readelf -d "$prefix/bin/dwellwise" | grep -qE 'RPATH|RUNPATH'; then
    fail "the installed program keeps a library search path (RPATH or RUNPATH)"
fi
# The installed program answers on the command line without a display.
if ! answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/dwellwise" \
    --version 2>&1) || [[ $answer != "dwellwise $version" ]]; then
    fail "dwellwise --version without a display gave: $answer"
fi
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [[ -f $png ]] || continue
    [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' ') == 89504e470d0a1a0a ]] ||
        fail "$png is not a PNG"
    [[ $(png_size "$png") == "${size}x${size}" ]] ||
        fail "$png is $(png_size "$png"), not ${size}x${size}"
done

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [[ -f $desktop ]]; then
    # Hints count too: a desktop entry without a main category still passes.
    if ! report=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $report ]]; then
        fail "desktop-file-validate finds fault with $app_id.desktop:"
        echo "$report" >&2
    fi
    grep -qx "Exec=dwellwise" "$desktop" || fail "the desktop entry does not run dwellwise"
    grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"
    grep -qx "Name=Dwellwise" "$desktop" || fail "the desktop entry is not named Dwellwise"
fi
if [[ -f $metainfo ]]; then
    if ! report=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
        fail "appstreamcli rejects the metainfo:"
        echo "$report" >&2
    fi
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $app_id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release entry for version $version"
fi

# --- the Debian package
deb=$build/dwellwise_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/dwellwise_*.deb
if ! report=$(cd "$build" && cpack -G DEB 2>&1); then
    fail "cpack failed:"
    echo "$report" >&2
fi
if [[ ! -f $deb ]]; then
    fail "cpack did not make $(basename "$deb")"
    exit 1
fi
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./usr/||' | sort >"$work/packaged"
if ! diff -u "$work/expected" "$work/packaged" >"$work/package.diff"; then
    fail "the package contents differ from the expected ones (- missing, + unexpected):"
    grep '^[-+][^-+]' "$work/package.diff" >&2 || true
fi
if dpkg-deb -c "$deb" | awk '{print $1, $2}' | grep -v ' root/root$'; then
    fail "the package holds files not owned by root"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in fonts-liberation2 fonts-dancingscript libqt6widgets6 libqt6printsupport6 \
    libqt6svg6 libqt6gui6; do
    [[ ", $depends," == *", $dependency "* || ", $depends," == *", $dependency,"* ]] ||
        fail "the package does not depend on $dependency (Depends: $depends)"
done
[[ $(dpkg-deb -f "$deb" Package) == dwellwise ]] || fail "the package is not named dwellwise"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package version is not $version"
dpkg-deb -x "$deb" "$work/unpacked"
file -b "$work/unpacked/usr/bin/dwellwise" | grep -q ', stripped' ||
    fail "the packaged program is not stripped"
if ! lint=$(lintian --fail-on error,warning "$deb" 2>&1); then
    fail "lintian reports errors or warnings:"
    grep -v '^running with root privileges' <<<"$lint" >&2
fi

[[ $status -eq 0 ]] && echo "Package: $(basename "$deb") installs and validates."
exit $status
