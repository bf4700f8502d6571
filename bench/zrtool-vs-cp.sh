#!/usr/bin/env bash
# Whole-process timing of zrtool's listings against `cp` of the same file, on files of 65,535 entries made
# from the sample files: the median of RUNS runs of each, in the page cache, output to /dev/null; then of its
# import of each file's listing against `cp` of that document, with the time per entry and the most memory
# the import held (GNU time's maximum resident set).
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

printf '\n| Command | Median | Ratio to cp of the document | Per entry | Peak memory |\n|---|---|---|---|---|\n'
for kind in ships vehicles; do
    file=$work/FULL.ZR2 out=$work/IMPORT.ZR2
    [ "$kind" = vehicles ] && file=$work/FULL.TK2 out=$work/IMPORT.TK2
    "$zrtool" "$kind" "$file" --json >"$work/$kind.json"
    copy=$(median "rm -f '$work/copy'; cp '$work/$kind.json' '$work/copy'")
    printf '| `cp` of the %s document (%d MB) | %d ms | 1.00 | | |\n' "$kind" \
        $(($(stat -c %s "$work/$kind.json") / 1000000)) $((copy / 1000))
    t=$(median "'$zrtool' import '$work/$kind.json' '$out' --force >/dev/null")
    peak=$(/usr/bin/time -f %M "$zrtool" import "$work/$kind.json" "$out" --force 2>&1 >/dev/null | tail -n 1)
    printf '| `zrtool import` of it | %d ms | %s | %s µs | %s MB |\n' $((t / 1000)) \
        "$(awk -v a="$t" -v b="$copy" 'BEGIN { printf "%.2f", a / b }')" \
        "$(awk -v a="$t" 'BEGIN { printf "%.1f", a / 65535 }')" "$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')"
done
