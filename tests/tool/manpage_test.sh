#!/usr/bin/env bash
# The manual page zrtool(1) as help2man made it: each command in a paragraph of its own, and the sections a
# user looks for.
#   manpage_test.sh PAGE      (the page's roff source, zrtool.1)
set -uo pipefail
page=${1:?usage: $0 PAGE}
failures=0
fail() { echo "manpage_test: $*" >&2; failures=$((failures + 1)); }
for section in "EXIT STATUS" EXAMPLES FILES OPTIONS "SEE ALSO"; do
    grep -Eq "^\.SH \"?$section\"?$" "$page" || fail "no section $section"
done
# A paragraph (.TP) whose term is the command and its operands, for every command.
for command in "ships FILE" ulmethi "fleet FILE POS:COUNT" "fleet ROSTER.ZRF" "forces FORCE.TKF" "vehicles FILE" "weapons FILE" \
    "import FILE.json OUT"; do
    awk -v term="$command" 'prev == ".TP" && $0 == term { found = 1 } { prev = $0 } END { exit !found }' "$page" \
        || fail "no paragraph of its own for '$command'"
done
# The exit statuses, each a paragraph.
for status in 0 1 2; do
    awk -v term=".B $status" 'prev == ".TP" && $0 == term { found = 1 } { prev = $0 } END { exit !found }' "$page" \
        || fail "no paragraph for exit status $status"
done
[[ $failures -eq 0 ]] || exit 1
echo "manpage_test: $page has its sections and a paragraph for each command"
