#!/usr/bin/env bash
# Counts the instructions the hint takes, with callgrind: instruction counts repeat for the same
# binary and input, whatever else the machine does.
#
#   hint_instructions.sh PROGRAM PUZZLE_FILE
#       a piped stream of the puzzles (each typed in row mode and answered y, y, y; the last n):
#       the hint's own total (printHint and all it calls) and the whole program's.
#   hint_instructions.sh --walk HINT_WALK_DUMP PUZZLE_FILE...
#       every hint met following the puzzles to the end (the test build's hint-walk-dump): the
#       ladder's runs (runLadder and all it calls), two a hint, as the walk finds each hint to
#       follow it and again to print it.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs callgrind on the command ($@) with standard input from $work/stream when it exists.
profile() {
    local input=/dev/null
    [ -f "$work/stream" ] && input=$work/stream
    if ! valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" <"$input" \
        >/dev/null 2>"$work/log"; then
        cat "$work/log" >&2
        exit 1
    fi
}

# The inclusive count of the first function whose name starts with $1.
inclusive() {
    callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
        grep -m1 "$1" | awk '{gsub(",", "", $1); print $1}'
}

if [ "${1:-}" = "--walk" ]; then
    dump=$2
    shift 2
    profile "$dump" "$@"
    echo "hints: $(grep -c '^$' <("$dump" "$@"))"
    runs=$(inclusive 'sudoku::runLadder(' || true)
    echo "instructions, the ladder's runs (runLadder inclusive): ${runs:-not found}"
    exit 0
fi

program=$1
puzzles=$2
python3 - "$puzzles" >"$work/stream" <<'EOF'
import sys
lines = [line.split()[0] for line in open(sys.argv[1]) if line.strip()]
for i, givens in enumerate(lines):
    rows = "\n".join(" ".join("0" if ch == "." else ch for ch in givens[r * 9:r * 9 + 9])
                     for r in range(9))
    print("r\n" + rows + "\ny\ny\n" + ("y" if i + 1 < len(lines) else "n"))
EOF
profile "$program"
whole=$(grep -o 'Collected : [0-9]*' "$work/log" | grep -o '[0-9]*')
hint=$(inclusive 'sudoku::printHint' || true)
echo "puzzles: $(wc -l <"$puzzles")"
echo "instructions, whole program: $whole"
echo "instructions, hint (printHint inclusive): ${hint:-not found}"
