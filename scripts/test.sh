#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              the normal build (build/)
#   scripts/test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
#   scripts/test.sh --core-only  without Qt: the core library, its tests and the benchmarks (build-core/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh"

build="$here/build"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DZENTHAR_WERROR=${ZENTHAR_WERROR:-OFF}")
case "${1:-}" in
    "") ;;
    --sanitize) build="$here/build-sanitize"; options+=(-DZENTHAR_SANITIZE=ON) ;;
    --core-only) build="$here/build-core"; options+=(-DZENTHAR_BUILD_UI=OFF -DZENTHAR_BUILD_BENCHMARKS=ON) ;;
    *) echo "usage: $0 [--sanitize | --core-only]" >&2; exit 2 ;;
esac

cmake -S "$here" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
