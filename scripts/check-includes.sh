#!/usr/bin/env bash
# Fails when a source file includes one from a folder above its own. The folders, from the bottom up:
#   0 records
#   1 tabletop                     (the random generator and the table-top games over it)
#   2 ships, vehicles, forces      (side by side: none includes another)
#   3 shell                        (the application state over them)
#   4 ui, tool                     (the helpers every window uses; zrtool, core only)
#   5 */windows                    (one window per unit; no windows folder includes another)
#   6 app                          (the program, and the dispatch table that knows every window)
# A file may include files of its own folder and of any folder on a lower level.
#   scripts/check-includes.sh [source folder]     (default: src beside this script)
set -euo pipefail

src=${1:-$(dirname "$0")/../src}

level() {
    case "$1" in
        app) echo 6 ;;
        */windows) echo 5 ;;
        ui | tool) echo 4 ;;
        shell) echo 3 ;;
        ships | vehicles | forces) echo 2 ;;
        tabletop) echo 1 ;;
        records) echo 0 ;;
        *) echo unknown ;;
    esac
}

status=0
while IFS= read -r -d '' file; do
    from=$(dirname "${file#"$src"/}")
    from_level=$(level "$from")
    while IFS= read -r included; do
        to=$(dirname "$included")
        [[ "$to" == "$from" || "$to" == . ]] && continue
        to_level=$(level "$to")
        if [[ "$from_level" == unknown || "$to_level" == unknown ]]; then
            echo "${file#"$src"/}: includes $included: a folder the order does not name" >&2
            status=1
        elif ((to_level >= from_level)); then
            echo "${file#"$src"/}: includes $included, which is not below $from" >&2
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) -print0)
exit $status
