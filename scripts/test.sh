#!/usr/bin/env bash
# Builds everything and runs every test (each benchmark program runs once among them, briefly).
#   scripts/test.sh              the normal build (build/): GCC, RelWithDebInfo, windows, benchmarks
#   scripts/test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize/)
#   scripts/test.sh --core-only  without Qt: the core library, its tests and the benchmarks (build-core/)
#   scripts/test.sh --release    GCC, Release (build-release/)
#   scripts/test.sh --clang      Clang 14 (build-clang/)
# ZENTHAR_WERROR=ON makes warnings errors (CI sets it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

build="$here/build"
groups=()
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DZENTHAR_WERROR=${ZENTHAR_WERROR:-OFF}" -DZENTHAR_BUILD_BENCHMARKS=ON)
case "${1:-}" in
    "") ;;
    --sanitize) build="$here/build-sanitize"; options+=(-DZENTHAR_SANITIZE=ON -DZENTHAR_BUILD_BENCHMARKS=OFF) ;;
    --core-only) build="$here/build-core"; options+=(-DZENTHAR_BUILD_UI=OFF) ;;
    --release) build="$here/build-release"; options+=(-DCMAKE_BUILD_TYPE=Release) ;;
    --clang) build="$here/build-clang"; groups+=(clang); options+=(-DCMAKE_CXX_COMPILER=clang++-14) ;;
    *) echo "usage: $0 [--sanitize | --core-only | --release | --clang]" >&2; exit 2 ;;
esac
"$here/scripts/deps.sh" "${groups[@]}"

cmake -S "$here" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
