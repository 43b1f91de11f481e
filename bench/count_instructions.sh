#!/usr/bin/env bash
# Instructions the exact solver takes a count, with callgrind (they repeat for the same binary
# and grids, whatever else the machine does):
#
#   count_instructions.sh COUNT_TIMING NAME=PATH ...
#
# For each set, runs the count-timing benchmark on it under callgrind, once counting and once
# only reading the grids, and prints the difference divided by the number of counts (three a
# grid).
set -euo pipefail
timing=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The instructions of the command ($@), all of them.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" >"$work/report" 2>/dev/null
    # awk reads to the end: a reader that stops early would fail the pipe.
    callgrind_annotate "$work/out" 2>/dev/null |
        awk '/PROGRAM TOTALS/ && !found { gsub(",", "", $1); print $1; found = 1 }'
}

for set in "$@"; do
    reading=$(instructions "$timing" --read-only "$set")
    grids=$(awk 'NR == 1 { print $2 }' "$work/report")
    counting=$(instructions "$timing" "$set")
    awk -v name="${set%%=*}" -v total="$((counting - reading))" -v grids="$grids" \
        'BEGIN { printf "%-14s %6d grids  %10.0f instructions a count\n", name, grids, total / (3 * grids) }'
done
