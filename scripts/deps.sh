#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build and the tests need and the machine lacks.
set -euo pipefail

packages=(build-essential cmake ninja-build qt6-base-dev libxkbcommon-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core poppler-utils)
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
