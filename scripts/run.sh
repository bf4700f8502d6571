#!/usr/bin/env bash
# Builds zenthar and starts it in the sample data folder of the build tree (build/data).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target zenthar sample_data
cd "$build/data"
exec "$build/src/app/zenthar"
