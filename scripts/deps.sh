#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build and the tests need and the machine lacks.
#   scripts/deps.sh            the native build, its tests (python3-jsonschema checks the document files
#                              against their schemas) and benchmarks
#   scripts/deps.sh clang      ... and Clang 14
#   scripts/deps.sh fuzz       ... and Clang 14 with its runtime libraries, libFuzzer among them (scripts/fuzz.sh)
#   scripts/deps.sh windows    ... and the Windows cross build: mingw-w64, GoogleTest's sources, Wine
#   scripts/deps.sh package    ... and the install and the Debian package: help2man (the manual pages), the
#                              validators of the desktop entry and the metainfo, dpkg-shlibdeps and file
#                              (the package's dependencies), man (to read the pages), lintian (Debian's
#                              package checker), update-mime-database (the file types the desktop entry
#                              names), an X server with an accessibility bus and a screen reader's client
#                              library (the installed program as a screen reader hears it), bash-completion
#                              and pkg-config (where zrtool's completion goes, and a check that it works)
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libxkbcommon-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core poppler-utils nlohmann-json3-dev python3 python3-jsonschema)
for group in "$@"; do
    case "$group" in
        clang) packages+=(clang-14) ;;
        # Named explicitly: without recommends, clang-14 alone leaves out the sanitizer and fuzzer runtimes.
        fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
        windows) packages+=(g++-mingw-w64-x86-64-posix googletest wine64) ;;
        package) packages+=(help2man desktop-file-utils appstream dpkg-dev file man-db lintian shared-mime-info
                            xvfb xauth xdotool dbus at-spi2-core python3-pyatspi bash-completion pkg-config) ;;
        *) echo "usage: $0 [clang] [fuzz] [windows] [package]" >&2; exit 2 ;;
    esac
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
