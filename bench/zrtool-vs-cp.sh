#!/usr/bin/env bash
# Whole-process timing of zrtool's listings against `cp` of the same file, on files of 65,535 entries made
# from the sample files: the median of RUNS runs of each, in the page cache, output to /dev/null.
#   bench/zrtool-vs-cp.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-21}
zrtool=$build/src/tool/zrtool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A file of 65,535 entries: the sample file's records repeated, behind an empty header record.
make_full() { # SAMPLE RECORD_SIZE OUT
    local sample=$1 size=$2 out=$3
    tail -c +$((size + 1)) "$sample" >"$work/body"
    while [ "$(stat -c %s "$work/body")" -lt $((65535 * size)) ]; do
        cat "$work/body" "$work/body" >"$work/body2"
        mv "$work/body2" "$work/body"
    done
    { head -c "$size" /dev/zero; head -c $((65535 * size)) "$work/body"; } >"$out"
}
make_full "$build/samples/ships/FLEET.ZR2" 96 "$work/FULL.ZR2"
make_full "$build/samples/vehicles/ARMY.TK2" 1345 "$work/FULL.TK2"

# The median wall-clock time of a command line, in microseconds.
median() {
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        eval "$1"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

printf '| Command | Median | Ratio to cp |\n|---|---|---|\n'
for kind in ships vehicles; do
    file=$work/FULL.ZR2
    [ "$kind" = vehicles ] && file=$work/FULL.TK2
    rm -f "$work/copy"
    copy=$(median "rm -f '$work/copy'; cp '$file' '$work/copy'")
    printf '| `cp` of the %s file | %d ms | 1.00 |\n' "$kind" $((copy / 1000))
    for format in --json --csv ""; do
        t=$(median "'$zrtool' $kind '$file' $format >/dev/null")
        printf '| `zrtool %s FILE%s` | %d ms | %s |\n' "$kind" "${format:+ $format}" $((t / 1000)) \
            "$(awk -v a="$t" -v b="$copy" 'BEGIN { printf "%.2f", a / b }')"
    done
done
