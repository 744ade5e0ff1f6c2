#!/usr/bin/env bash
# Checks that no folder includes a folder above it:
#   tests/tools/check_floors.sh [SOURCE_DIR]
# Every `#include "FOLDER/..."` of a source or header in a floor's folder is compared with the
# floor of the included file; an include that reaches up is printed and the check fails. Includes
# between folders of one floor (input and settings, input/ui and settings/ui) are allowed. Tests,
# benchmarks and fuzz targets stand outside the house and may include any floor.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# The floors from the bottom up: a folder may include its own floor and those below it.
floor_of() {
    case $1 in
        engine) echo 0 ;;
        files) echo 1 ;;
        input | graphs | settings) echo 2 ;;   # the plain parts of the subsystems
        render) echo 3 ;;                      # pictures painted with Qt, no windows
        windowkit) echo 4 ;;                   # what every window shares
        input/ui | graphs/ui | settings/ui) echo 5 ;;
        app | app/ui) echo 6 ;;
        cli) echo 7 ;;
        *) echo "" ;;
    esac
}
folders=(engine files input graphs settings render windowkit input/ui graphs/ui settings/ui app app/ui cli)

# Upward includes that are allowed: none. Kept as a list so an exception, if one is ever needed,
# is named here line by line instead of by a looser rule.
allowed=()

is_allowed() {
    local a
    for a in "${allowed[@]}"; do [[ $a == "$1" ]] && return 0; done
    return 1
}

faults=0 checked=0
for folder in "${folders[@]}"; do
    [[ -d $folder ]] || continue
    own=$(floor_of "$folder")
    for file in "$folder"/*.h "$folder"/*.cpp; do
        [[ -f $file ]] || continue
        while IFS= read -r target; do
            checked=$((checked + 1))
            dir=${target%/*}
            theirs=$(floor_of "$dir")
            if [[ -z $theirs ]]; then
                echo "$file includes \"$target\": $dir/ is on no floor" >&2
                faults=$((faults + 1))
            elif ((theirs > own)) && ! is_allowed "$file:$target"; then
                echo "$file includes \"$target\": $dir/ is above $folder/" >&2
                faults=$((faults + 1))
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
    done
done

if ((checked == 0)); then
    echo "no include lines found under $root" >&2
    exit 2
fi
if ((faults > 0)); then
    echo "$faults include(s) reach a floor above their own" >&2
    exit 1
fi
echo "floors kept: $checked includes checked"
