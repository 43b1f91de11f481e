#!/usr/bin/env bash
# Counts the instructions the hint takes over a piped stream of real puzzles (each typed in row
# mode and answered y, y, y; the last n), with callgrind: the hint's own total (printHint and
# all it calls) and the whole program's. Instruction counts repeat for the same binary and
# input, whatever else the machine does. Usage: hint_instructions.sh PROGRAM PUZZLE_FILE
set -euo pipefail
program=$1
puzzles=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$puzzles" >"$work/stream" <<'EOF'
import sys
lines = [line.split()[0] for line in open(sys.argv[1]) if line.strip()]
for i, givens in enumerate(lines):
    rows = "\n".join(" ".join("0" if ch == "." else ch for ch in givens[r * 9:r * 9 + 9])
                     for r in range(9))
    print("r\n" + rows + "\ny\ny\n" + ("y" if i + 1 < len(lines) else "n"))
EOF
if ! valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" <"$work/stream" \
    >/dev/null 2>"$work/log"; then
    cat "$work/log" >&2
    exit 1
fi
whole=$(grep -o 'Collected : [0-9]*' "$work/log" | grep -o '[0-9]*')
hint=$(callgrind_annotate --inclusive=yes "$work/out" 2>/dev/null |
    grep -m1 'sudoku::printHint' | awk '{gsub(",", "", $1); print $1}')
echo "puzzles: $(wc -l <"$puzzles")"
echo "instructions, whole program: $whole"
echo "instructions, hint (printHint inclusive): ${hint:-not found}"
