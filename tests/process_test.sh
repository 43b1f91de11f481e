#!/usr/bin/env bash
# Runs the built program as its own process with piped input: the real main, its stream
# binding and its exit status.
set -u
program=$1
failures=0

check() { # name, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A whole puzzle that enters nothing, accepted, solved, then declined: status 0, no stderr.
printf 'x y n n\n' | "$program" ignored arguments >"$work/out" 2>"$work/err"
check "declined run status" 0 $?
check "declined run stderr" \
    "warning: more than one grid completes these numbers, so the techniques cannot fill every cell; answer n to add a number
warning: more than one grid completes the numbers entered, so the techniques could not fill every cell" \
    "$(cat "$work/err")"
check "declined run first line" "" "$(head -n 1 "$work/out")"
check "declined run banner" $'\t\t\t Sudoku Program ' "$(sed -n 3p "$work/out")"
check "declined run ends at the closing question" \
    "do you want to enter another puzzle? (y/n): " "$(tail -c 44 "$work/out")"

# No input at all: the program stops with status 1 and says why on stderr.
"$program" </dev/null >"$work/out" 2>"$work/err"
check "empty input status" 1 $?
check "empty input stderr" \
    "sudoku-helper: input ended while waiting for the answer to \"Enter an 'r' or an 'i'\"" \
    "$(cat "$work/err")"
check "empty input ends the line after the prompt" "Enter an 'r' or an 'i': ." \
    "$(tail -n 1 "$work/out" | tr '\n' .)"

# An unreadable number: status 1.
printf 'r 1 x' | "$program" >"$work/out" 2>"$work/err"
check "unreadable number status" 1 $?

# Both channels into one pipe: a stall's hint comes between the report and the board question,
# as a terminal would show it. (Row H of this puzzle has one place for 6.)
puzzle='..3..6.2..1....7....5.2...9.....5........9...2...7863.8.....9..9..73..8.1.6......'
rows=$(for r in 0 1 2 3 4 5 6 7 8; do
    echo "${puzzle:$((r * 9)):9}" | sed 's/\./0/g; s/./& /g'
done)
printf 'r\n%s\ny\nn\nn\n' "$rows" | "$program" 2>&1 | cat >"$work/both"
check "hint between the report and the question" \
    "hint: row H has one place for 6: cell H9|see grid? (y/n): " \
    "$(grep -A1 '^hint: ' "$work/both" | cut -c1-41 | paste -sd'|')"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "process checks passed"
