#!/usr/bin/env bash
# The bash completion of zrtool (data/zrtool.bash), word by word as bash asks for it: what it offers for the
# words typed so far, in a folder of files of every kind.
#   completion_test.sh COMPLETION_SCRIPT
set -uo pipefail
script=$(realpath "${1:?usage: $0 COMPLETION_SCRIPT}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
touch -- FLEET.ZR2 xantor.zr1 ARMY.TK2 TK_WPNS.DAT fleet.json notes.txt -odd.ZR2 PATROL.ZRF COMPANY.TKF
mkdir saved
# shellcheck source=/dev/null
source "$script"

failures=0
# expect "WORDS TYPED" "OFFERED..." : the last word of WORDS TYPED is the one completed ('' for a new one).
expect() {
    local line=$1 wanted=$2
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    _zrtool
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    wanted=$(tr ' ' '\n' <<<"$wanted" | sort | tr '\n' ' ')
    wanted=${wanted% }
    if [[ $got != "$wanted" ]]; then
        echo "completion_test: '$line': offered '$got', wanted '$wanted'" >&2
        failures=$((failures + 1))
    fi
}

expect "zrtool " "ships vehicles fleet forces weapons ulmethi import"
expect "zrtool v" "vehicles"
expect "zrtool --" "--help --version --"
expect "zrtool -- s" "ships"
expect "zrtool ships " "FLEET.ZR2 xantor.zr1 -odd.ZR2 saved"
expect "zrtool ships --" "--help --version -- --xantor --opt --json --csv"
expect "zrtool ships FLEET.ZR2 " ""
expect "zrtool ships --opt " "beam xantor mass18 mass36 armor"
expect "zrtool ships --opt beam,ma" "beam,mass18 beam,mass36"
expect "zrtool ships --json --opt armor " "FLEET.ZR2 xantor.zr1 -odd.ZR2 saved"
expect "zrtool ships -- -" "-odd.ZR2"
expect "zrtool fleet " "FLEET.ZR2 xantor.zr1 -odd.ZR2 PATROL.ZRF saved"
expect "zrtool fleet FLEET.ZR2 " ""
expect "zrtool fleet FLEET.ZR2 1:2 --c" "--csv"
expect "zrtool vehicles " "ARMY.TK2 saved"
expect "zrtool vehicles --" "--help --version -- --json --csv"
expect "zrtool fleet PATROL.ZRF --" "--help --version -- --text --json --csv"
expect "zrtool forces " "COMPANY.TKF saved"
expect "zrtool weapons " "TK_WPNS.DAT saved"
expect "zrtool ulmethi --" "--help --version -- --json --csv"
expect "zrtool import " "fleet.json saved"
expect "zrtool import fleet.json " "FLEET.ZR2 xantor.zr1 ARMY.TK2 -odd.ZR2 saved"
expect "zrtool import fleet.json COPY.ZR2 --" "--help --version -- --xantor --human --opt --skip-invalid --force"
expect "zrtool import --force fleet.json " "FLEET.ZR2 xantor.zr1 ARMY.TK2 -odd.ZR2 saved"

if [[ $failures -gt 0 ]]; then
    echo "completion_test: $failures failed" >&2
    exit 1
fi
echo "completion_test: every completion as wanted"
