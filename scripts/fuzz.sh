#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang 14 (build-fuzz/) and runs each of them for a fixed time, all at
# once. Fails when any target reports a crash, a leak, an input that takes more than a minute, or a
# sanitizer error.
#   scripts/fuzz.sh            about 30 seconds each
#   scripts/fuzz.sh 600        ten minutes each
#   scripts/fuzz.sh 30 Listing ShipRecord    only the targets named
# Each target starts from a seed corpus cut from the sample files (build-fuzz/corpus/<target>/, which
# keeps what the runs add to it). An input that breaks a target is left in build-fuzz/artifacts/<target>/:
# copy it into fuzz/regressions/<target>/ so that the normal test suite replays it from then on.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ShipRecord VehicleRecord GroundWeapon ShortString Number Listing Import Document)
"$here/scripts/deps.sh" fuzz

build="$here/build-fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DZENTHAR_FUZZ=ON -DZENTHAR_BUILD_UI=OFF -DZENTHAR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"

# Seeds: the records of the sample files one by one for the record decoders, the whole files for the
# listing, their listings as zrtool writes them for the import, name fields for the short strings, and the
# numbers the samples' sources spell for the number boxes.
data="$build/data"
corpus="$build/corpus"
split_records() { # file record-size target
    mkdir -p "$corpus/$3"
    split -a 4 -d -b "$2" "$data/$1" "$corpus/$3/seed-$1-"
}
split_records FLEET.ZR2 96 ShipRecord
split_records XANTOR.ZR1 96 ShipRecord
split_records ARMY.TK2 1345 VehicleRecord
split_records TK_WPNS.DAT 60 GroundWeapon
mkdir -p "$corpus/Listing" "$corpus/ShortString" "$corpus/Number"
cp "$data/FLEET.ZR2" "$data/XANTOR.ZR1" "$data/ARMY.TK2" "$data/TK_WPNS.DAT" "$corpus/Listing/"
mkdir -p "$corpus/Import"
"$build/src/tool/zrtool" ships "$data/FLEET.ZR2" --json >"$corpus/Import/seed-FLEET.json"
"$build/src/tool/zrtool" ships "$data/XANTOR.ZR1" --xantor --json >"$corpus/Import/seed-XANTOR.json"
"$build/src/tool/zrtool" vehicles "$data/ARMY.TK2" --json >"$corpus/Import/seed-ARMY.json"
mkdir -p "$corpus/Document"
cp "$data/PATROL.ZRF" "$data/COMPANY.TKF" "$corpus/Document/"
for record in "$corpus/ShipRecord"/seed-* "$corpus/GroundWeapon"/seed-*; do
    # The first byte is the field's size less one: a ship name's 21 bytes, a range's 4.
    { printf '\x14'; head -c 21 "$record"; } >"$corpus/ShortString/$(basename "$record")"
done
n=0
while read -r number; do
    printf '%s' "$number" >"$corpus/Number/seed-$n"
    n=$((n + 1))
done < <(cat "$here"/samples/*/*.ships "$here"/samples/*/*.vehicles "$here"/samples/*/*.table \
    | grep -oE '[-+]?[0-9]+' | sort -u | head -n 200)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p "$build/logs"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/artifacts/$target"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target/" "$corpus/$target" >"$build/logs/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    target="${targets[$i]}"
    if wait "${pids[$i]}"; then
        runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log")"
        echo "fuzz_$target: ${runs:-?} inputs in ${seconds} s, no fault"
    else
        failed=1
        echo "fuzz_$target FAILED (log: $build/logs/$target.log; input kept in $build/artifacts/$target/)"
        tail -n 40 "$build/logs/$target.log"
    fi
done
exit "$failed"
