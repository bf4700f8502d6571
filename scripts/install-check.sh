#!/usr/bin/env bash
# Checks Zenthar as a user gets it: installs the build into a temporary prefix and runs the installed
# programs from an empty folder (zrtool on the installed sample fleet; zenthar on the offscreen platform,
# rolling dice and printing a vehicle card to PDF with the game data of the installed data folder), moves
# the install elsewhere and runs them again, validates the desktop entry, the metainfo and the manual
# pages, reads the installed program's windows as a screen reader does (AT-SPI, on an X server of its own),
# and builds the Debian package, looks into it and has lintian check it. Installs nothing on the machine
# but what scripts/deps.sh names.
#   scripts/install-check.sh            with the build in build/
#   scripts/install-check.sh BUILD      with the build in BUILD
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" package

# A build folder that exists keeps its options; ZENTHAR_WERROR=ON|OFF in the environment sets that one.
build="$(realpath -m "${1:-$here/build}")"
options=()
[ -f "$build/CMakeCache.txt" ] || options+=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -z "${ZENTHAR_WERROR:-}" ] || options+=("-DZENTHAR_WERROR=$ZENTHAR_WERROR")
cmake -S "$here" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install-check: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
app_id=org.zenthar.Zenthar
expected=(bin/zenthar bin/zrtool
    share/zenthar/FLEET.ZR2 share/zenthar/XANTOR.ZR1 share/zenthar/ARMY.TK2 share/zenthar/TK_WPNS.DAT
    share/zenthar/PATROL.ZRF share/zenthar/COMPANY.TKF
    share/zenthar/schema/fleet.schema.json share/zenthar/schema/ground-force.schema.json
    "share/mime/packages/$app_id.xml"
    share/zenthar/README.txt share/zenthar/BOOM.BMP
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    share/icons/hicolor/scalable/apps/zenthar.svg
    share/man/man1/zenthar.1.gz share/man/man1/zrtool.1.gz share/bash-completion/completions/zrtool
    share/doc/zenthar/LiberationSans-OFL.txt share/doc/zenthar/copyright share/doc/zenthar/changelog.Debian.gz
    share/lintian/overrides/zenthar)
for value in $(seq -w 1 20); do expected+=("share/zenthar/DIE_$value.BMP"); done
for kind in ships vehicles fleet weapons ulmethi import; do expected+=("share/zenthar/schema/zrtool-$kind.schema.json"); done
for size in 16 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/zenthar.png"); done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done

# The installed programs, from an empty folder, first where they were installed, then moved elsewhere.
check_installed() {
    local at="$1" empty="$work/empty"
    rm -rf "$empty" && mkdir "$empty"
    (
        cd "$empty"
        "$at/bin/zrtool" ships "$at/share/zenthar/FLEET.ZR2" >"$work/ships.txt"
        "$at/bin/zrtool" ships "$at/share/zenthar/FLEET.ZR2" --json >"$work/ships.json"
        grep -q '"count": 6' "$work/ships.json" || fail "zrtool ships does not list the six sample classes"
        # The sample roster and force beside the files they draw from; their reports as the schemas say.
        "$at/bin/zrtool" fleet "$at/share/zenthar/PATROL.ZRF" --json >"$work/fleet.json"
        "$at/bin/zrtool" forces "$at/share/zenthar/COMPANY.TKF" --json >"$work/forces.json"
        /usr/bin/python3 "$here/tests/support/validate_json.py" "$at/share/zenthar/schema/fleet.schema.json" \
            "$work/fleet.json" "$at/share/zenthar/PATROL.ZRF"
        /usr/bin/python3 "$here/tests/support/validate_json.py" "$at/share/zenthar/schema/ground-force.schema.json" \
            "$work/forces.json" "$at/share/zenthar/COMPANY.TKF"
        QT_QPA_PLATFORM=offscreen ZENTHAR_INSTALLED_PREFIX="$at" "$build/tests/install/installed_zenthar_tests"
    )
    [ -z "$(ls -A "$empty")" ] || fail "the programs wrote into the folder they were started in: $(ls -A "$empty")"
}
check_installed "$prefix"
mv "$prefix" "$work/moved"
check_installed "$work/moved"
prefix="$work/moved"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
# The file types: a MIME database built from the installed description alone knows every type the desktop
# entry names, by its glob.
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime"
for type in $(sed -n 's/^MimeType=//p' "$prefix/share/applications/$app_id.desktop" | tr ';' ' '); do
    grep -q ":$type:" "$work/mime/globs2" || fail "no glob for $type in the installed MIME description"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
# The licence and the developer a software centre shows (Debian 12's appstreamcli knows <developer_name>).
grep -q '<project_license>MIT</project_license>' "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo names no project licence"
grep -q '<developer_name>' "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo names no developer"
for page in zenthar zrtool; do
    MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>/dev/null
    grep -q "^NAME" "$work/$page.txt" || fail "man -l $page.1.gz shows no page"
done
for section in "EXIT STATUS" EXAMPLES FILES; do
    grep -q "^$section" "$work/zrtool.txt" || fail "zrtool(1) has no $section"
done

# The bash completion, found where bash-completion looks for it (the install's share folder standing for
# the system's) and completing a command.
# shellcheck disable=SC2016 # expanded by that bash
XDG_DATA_DIRS="$prefix/share" bash -c 'source /usr/share/bash-completion/bash_completion
    __load_completion zrtool || exit 1
    COMP_WORDS=(zrtool veh); COMP_CWORD=1; _zrtool; [[ "${COMPREPLY[*]}" == vehicles ]]' \
    || fail "bash-completion does not complete zrtool from $prefix/share/bash-completion/completions"

# As a screen reader hears it: the installed program read through AT-SPI, with a dice roll announced, and
# the tests of the announcements, which need an accessibility bridge that listens.
reader="$work/reader"
mkdir "$reader"
cp "$prefix/share/zenthar/ARMY.TK2" "$prefix/share/zenthar/FLEET.ZR2" "$reader/"
chmod u+w "$reader"/*
"$here/scripts/accessibility-session.sh" /usr/bin/python3 "$here/scripts/screen-reader-check.py" \
    "$prefix/bin/zenthar" "$reader" || fail "the installed program does not read as it should to a screen reader"
announced="$("$here/scripts/accessibility-session.sh" env FONTCONFIG_FILE="$build/tests/fonts.conf" \
    "$build/tests/tabletop/tabletop_ui_tests" --gtest_filter='*AnnouncedToAScreenReader*' 2>&1)" \
    || fail "the announcements to a screen reader fail: $announced"
[[ "$announced" == *"[  PASSED  ] 2 tests."* ]] || fail "the announcement tests did not run: $announced"

# The Debian package: its control data and its files. Installing it with apt is for a machine of its own.
rm -rf "$build/packages"
cmake --build "$build" --target package >/dev/null
debs=("$build"/packages/zenthar_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package built"
dpkg-deb --info "${debs[0]}"
depends="$(dpkg-deb --field "${debs[0]}" Depends)"
for library in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6; do
    [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
contents="$(dpkg-deb --contents "${debs[0]}")"
for file in "${expected[@]}"; do
    [[ "$contents" == *"./usr/$file"* ]] || fail "not in the package: /usr/$file"
done
# Debian's package checker: no error and no warning (the overrides the package carries say why each is
# not one).
lintian --fail-on error,warning --tag-display-limit 0 "${debs[0]}" || fail "lintian finds fault with ${debs[0]}"
echo "install-check: ${debs[0]} and the install in a temporary prefix are fine"
