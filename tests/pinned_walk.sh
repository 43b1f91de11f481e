#!/usr/bin/env bash
# Compares every hint met following the shared puzzles to the end with the pinned ones, and shows
# the first differences. Usage: pinned_walk.sh HINT_WALK_DUMP DATA_DIR
set -euo pipefail
dump=$1
data=$2
walked=$(mktemp)
trap 'rm -f "$walked"' EXIT
"$dump" "$data/puzzles-1000.txt" "$data/hard17.txt" "$data/expert-1000.txt" >"$walked"
if ! cmp -s "$walked" "$data/walked-hints.txt"; then
    echo "the hints met on the walk differ from the pinned ones (first differences below);"
    echo "once check_hints.py passes on the new ones, pin them again with"
    echo "    hint-walk-dump $data/puzzles-1000.txt $data/hard17.txt $data/expert-1000.txt > $data/walked-hints.txt"
    diff -u "$data/walked-hints.txt" "$walked" | head -80
    exit 1
fi
echo "$(grep -c '^$' "$walked") hints, each as pinned"
