#!/usr/bin/env python3
"""Types whole dialogues into the program on a pseudo-terminal, each entry only after its prompt
is on the screen: every prompt must be shown before the program waits, the screen must show the
boards as the program draws them, each question takes a line of its own and only the answers it
names, each entry is one whole line and a line that is not one is skipped whole with a line on
standard error (kept apart from the screen here) saying what to type again, instead of ending
the run, a puzzle line enters the whole grid, the hint comes below its board and its last line
goes on to the next puzzle in one paste, input ended during entry leaves the line that enters
what was typed, and end of input typed as the terminal asks for it (Ctrl-D twice after a
partial line) ends the run at once."""
import os
import pty
import select
import subprocess
import sys
import time

program = sys.argv[1]
problems = []


class Session:
    """The program on a pseudo-terminal for standard input and output; standard error apart."""

    def __init__(self):
        self.master, slave = pty.openpty()
        self.child = subprocess.Popen([program], stdin=slave, stdout=slave,
                                      stderr=subprocess.PIPE, start_new_session=True)
        os.close(slave)
        self.screen = ""
        self.errors = b""

    def read_until(self, text, seconds=5):
        """Reads the terminal until the screen ends with the text; fails after `seconds`."""
        deadline = time.monotonic() + seconds
        while not self.screen.endswith(text):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                self.child.kill()
                sys.exit(f"FAIL: {text!r} was not on the screen; it ends {self.screen[-120:]!r}")
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                sys.exit(f"FAIL: the terminal closed before {text!r}")
            self.screen += chunk.decode().replace("\r\n", "\n")

    def error_until(self, text, seconds=5):
        """Reads standard error until it holds the text; fails after `seconds`."""
        deadline = time.monotonic() + seconds
        stream = self.child.stderr
        while text.encode() not in self.errors:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([stream], [], [], left)[0]:
                self.child.kill()
                sys.exit(f"FAIL: {text!r} was not on standard error: {self.errors!r}")
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                sys.exit(f"FAIL: standard error closed before {text!r}")
            self.errors += chunk

    def drain_errors(self):
        """Takes whatever standard error holds now, without waiting."""
        stream = self.child.stderr
        while select.select([stream], [], [], 0)[0]:
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                break
            self.errors += chunk

    def type(self, text):
        os.write(self.master, text.encode())

    def exchange(self, steps):
        """Types each answer as a line once its prompt is on the screen, or once standard error
        holds the text after "error: "."""
        for prompt, typed in steps:
            if prompt.startswith("error: "):
                self.error_until(prompt[len("error: "):])
            else:
                self.read_until(prompt)
            self.type(typed + "\n")

    def finish(self, seconds=5):
        """Waits for the program to end; returns its status and the rest of standard error."""
        try:
            status = self.child.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.child.kill()
            sys.exit(f"FAIL: the program did not end; the screen ends {self.screen[-120:]!r}")
        self.errors += self.child.stderr.read()
        os.close(self.master)
        return status


# Accepts the board, declines to see the result and ends the run.
ACCEPT_AND_END = [("Is this correct? y/n: ", "y"), ("see grid? (y/n): ", "n"),
                  ("do you want to enter another puzzle? (y/n): ", "n")]


def board(rows):
    return " _1_2_3_4_5_6_7_8_9_\n" + "".join(
        f"{letter}|" + "".join(("_" if ch == "." else ch) + "|" for ch in row) + "\n"
        for letter, row in zip("ABCDEFGHI", rows))


# A whole position-mode dialogue: a mode answer that is neither r nor i is skipped and the
# question waits, and a word answers by its first letter; a whole entry typed at the visual
# question is kept as the first one; each line is one whole entry, and a line that is not one is
# skipped whole and the next read as an entry again; a lone 0 ends the entry; an upper-case N and
# a "yes" at the y/n questions are skipped and taken as their notes say.
session = Session()
session.exchange([
    ("Enter an 'r' or an 'i': ", "x"),
    ("error: single cells\n", "items"),
    ("If you get it then enter anything but v. : ", "a 1 5"),
    ("enter 0 0 0 if you are done: ", "b 3 12"),
    ("error: as b 3 7\n", "b 3 x"),
    ("error: as b 3 7\n", "b 3"),
    ("error: as b 3 7\n", "b37"),
    ("enter 0 0 0 if you are done: ", "c 2 x"),
    ("error: as b 3 7\n", "C2 4"),
    ("enter 0 0 0 if you are done: ", "d19"),
    ("enter 0 0 0 if you are done: ", "0"),
    ("Is this correct? y/n: ", "N"),
    ("error: (lower case)\n", "yes"),
    ("see grid? (y/n): ", "Y"),
    ("error: (lower case)\n", "y"),
    ("do you want to enter another puzzle? (y/n): ", "n"),
])
status = session.finish()
blank = board(["........."] * 9)
entered = board(["5........", "..7......", ".4.......", "9........"] + ["........."] * 5)
several = (b"warning: more than one grid completes these numbers, so the techniques cannot fill "
           b"every cell; answer n to add a number\n")
position_errors = (
    b'sudoku-helper: skipped "x": answer r to type the rows or i to type single cells\n'
    b'sudoku-helper: took i from "items" and skipped the rest of the line\n'
    b'sudoku-helper: took "a 1 5" as the first entry\n'
    b'sudoku-helper: skipped "b 3 12": a cell holds one number from 0 to 9; type the whole '
    b'entry again, as b 3 7\n'
    b'sudoku-helper: skipped "b 3 x": "x" is not a number; type the whole entry again, '
    b'as b 3 7\n'
    b'sudoku-helper: skipped "b 3": an entry is a row letter, a column and a number; type the '
    b'whole entry again, as b 3 7\n'
    b'sudoku-helper: skipped "c 2 x": "x" is not a number; type the whole entry again, '
    b'as b 3 7\n' + several +
    b'sudoku-helper: skipped "N": answer y or n (lower case)\n'
    b'sudoku-helper: took y from "yes" and skipped the rest of the line\n'
    b"warning: more than one grid completes the numbers entered, so the techniques could not "
    b"fill every cell\n"
    b'sudoku-helper: skipped "Y": answer y or n (lower case)\n')
if status != 0:
    problems.append(f"position mode: exit status {status}")
if "Enter an 'r' or an 'i': x\nitems\n" not in session.screen:
    problems.append("position mode: the mode question did not wait after the skipped answer")
if blank in session.screen.split("\tThis is what you entered...\n")[0]:
    problems.append("position mode: the blank board was drawn for an entry")
if session.screen.count("enter 0 0 0 if you are done: ") != 4:
    problems.append("position mode: the entry prompt did not come once for each entry taken")
if session.screen.count("\tThis is what you entered...\n") != 1:
    problems.append("position mode: the board was shown back more or less than once")
if "\tThis is what you entered...\n" + entered not in session.screen:
    problems.append("position mode: the entered board is not drawn as meant")
if "(y/n): Y\ny\n\n\n\tThis is what was figured out... \n" + entered not in session.screen:
    problems.append("position mode: the final board is not drawn after the question waited")
if session.errors != position_errors:
    problems.append(f"position mode: standard error is {session.errors!r}")

# Row mode with typos: "rows" answers r and no more; an o for a 4 in row B costs the row, which
# is typed again whole; row C typed with eight numbers is skipped, not run into row D; row D
# typed without blanks is one number, dropped; row I with a tenth number is skipped too. Each is
# typed again, and the puzzle is then the one meant, and solved.
PUZZLE = "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26"
rows = [PUZZLE[r * 9:r * 9 + 9] for r in range(9)]
typed_rows = [" ".join("0" if ch == "." else ch for ch in row) for row in rows]
retyped = {
    "B": typed_rows[1].replace("4", "o", 1),
    "C": "3 0 0 0 0 0 0 0",
    "D": rows[3].replace(".", "0"),
    "I": typed_rows[8] + " 0",
}
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("rows\n")
for letter, typed in zip("ABCDEFGHI", typed_rows):
    session.read_until(letter)
    if letter in retyped:
        session.type(retyped[letter] + "\n")
        session.error_until(f"type row {letter} again\n")
    session.type(typed + "\n")
session.exchange(ACCEPT_AND_END)
status = session.finish()
typos = (b'sudoku-helper: took r from "rows" and skipped the rest of the line\n'
         b'sudoku-helper: skipped "2 0 0 o 0 9 0 0 0": "o" is not a number; type row B again\n'
         b'sudoku-helper: skipped "3 0 0 0 0 0 0 0": row C needs 9 numbers and this line has 8; '
         b"type row C again\n"
         b'sudoku-helper: skipped "160800902": a cell holds one number from 0 to 9 (put a blank '
         b"between the numbers of a row); type row D again\n"
         b'sudoku-helper: skipped "3 0 0 0 0 4 0 2 6 0": row I needs 9 numbers and this line has '
         b"10; type row I again\n"
         b"sudoku-helper: solved: every cell is filled and every row, column and box holds 1 to 9\n")
if status != 0:
    problems.append(f"typo: exit status {status}")
if session.errors != typos:
    problems.append(f"typo: standard error is {session.errors!r}")
if "\tThis is what you entered...\n" + board(rows) not in session.screen:
    problems.append("typo: the entered board is not the one meant")
if session.screen.count("\tThis is what you entered...\n") != 1:
    problems.append("typo: the board was shown back more or less than once")

# The puzzle line: pasted after r on the mode question's line, its 81 characters enter the
# whole grid, and the confirmation waits; a line that is one character short is skipped with a
# note that names the form and quotes it cut with [...], not with dots like the puzzle's own.
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r " + PUZZLE[:80] + "\n")
session.error_until("type row A again\n")
session.read_until("A")
session.type(PUZZLE + "\n")
session.exchange([
    ("Is this correct? y/n: ", "y"),
    ("see grid? (y/n): ", "n"),
    ("do you want to enter another puzzle? (y/n): ", "y"),
    ("Enter an 'r' or an 'i': ", "r " + PUZZLE),
    ("Is this correct? y/n: ", "n"),
    ("Enter an 'r' or an 'i': ", "i"),
    ("If you get it then enter anything but v. : ", "n"),
    ("enter 0 0 0 if you are done: ", "0 0 0"),
])
session.exchange(ACCEPT_AND_END)
status = session.finish()
solved = b"sudoku-helper: solved: every cell is filled and every row, column and box holds 1 to 9\n"
pasted = (b'sudoku-helper: skipped "...2.....2..4.9.........[...]": a puzzle line holds 81 '
          b"characters, each 1 to 9, or 0 or . for an empty cell, and this one has 80; type row "
          b"A again\n" + solved + solved)
if status != 0:
    problems.append(f"puzzle line: exit status {status}")
if session.errors != pasted:
    problems.append(f"puzzle line: standard error is {session.errors!r}")
if session.screen.count("\tThis is what you entered...\n" + board(rows)) != 3:
    problems.append("puzzle line: the pasted line did not enter the puzzle each time")
if session.screen.count("ABCDEFGHI\n") != 1:
    problems.append("puzzle line: the row letters were not written as for the rows typed")

def puzzle_line(rows):
    return "".join(rows).replace("_", ".")


# Going on from a hint: the techniques stall on this puzzle; the hint comes after the board the
# person asked to see, just above the closing question, and its go-on line, pasted at the next
# puzzle's first question, enters the grid the rounds left with the hinted 4 in I2, and the
# confirmation then waits. Input ended there (Ctrl-D) leaves the line that enters it again.
STALLS = ".6.7......59.1.6.4....5..2...2.4..1...71.9.42......5.9....9.............1.52..8.."
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r " + STALLS + "\n")
session.read_until("Is this correct? y/n: ")
session.type("y\n")
session.read_until("see grid? (y/n): ")
time.sleep(0.2)
session.drain_errors()
if session.errors:
    problems.append(f"go on: the hint came before the board: {session.errors!r}")
session.type("y\n")
session.read_until("do you want to enter another puzzle? (y/n): ")
session.error_until("at the first question:\nr ")
while not session.errors.endswith(b"\n"):
    session.error_until(session.errors.decode() + "\n")
hint_lines = session.errors.decode().split("\n")
figured = session.screen.split("\tThis is what was figured out... \n")[1][:len(blank)]
left = [line[2::2] for line in figured.split("\n")[1:10]]
meant = [row.replace("_", ".") for row in left]
meant[8] = meant[8][0] + "4" + meant[8][2:]
go_on = "r " + puzzle_line(meant)
if hint_lines != ["hint: row I has one place for 4: cell I2",
                  "hint: to go on, answer y and type this line at the first question:", go_on, ""]:
    problems.append(f"go on: the hint's lines are {hint_lines!r}")
if len(go_on) != 83:
    problems.append(f"go on: the go-on line has {len(go_on)} characters")
session.type("y\n")
session.read_until("Enter an 'r' or an 'i': ")
session.type(go_on + "\n")
session.read_until("Is this correct? y/n: ")
time.sleep(0.2)
session.type("n\n")
session.read_until("Enter an 'r' or an 'i': ")
errors_before = len(session.errors)
os.write(session.master, b"\x04")
status = session.finish()
if status != 1:
    problems.append(f"go on: exit status {status}")
if session.screen.count("\tThis is what you entered...\n" + board(meant)) != 1:
    problems.append("go on: the pasted line did not enter the grid the hint leads to")
resume = (b"sudoku-helper: input ended while waiting for the answer to \"Enter an 'r' or an "
          b"'i'\"\nsudoku-helper: to go on later, type this line at the first question:\n" +
          go_on.encode() + b"\n")
if session.errors[errors_before:] != resume:
    problems.append(f"Ctrl-D: standard error ends {session.errors[errors_before:]!r}")

# Ctrl-D in the middle of row entry keeps the rows typed: the line it leaves, pasted in a new
# run, enters them, and the rows not typed are empty.
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r\n")
for letter, typed in zip("ABC", typed_rows):
    session.read_until(letter)
    session.type(typed + "\n")
session.read_until("D")
os.write(session.master, b"\x04")
status = session.finish()
kept = rows[:3] + ["........."] * 6
if status != 1:
    problems.append(f"Ctrl-D in row entry: exit status {status}")
if session.errors != (b"sudoku-helper: input ended while waiting for the numbers of row D\n"
                      b"sudoku-helper: to go on later, type this line at the first question:\n"
                      b"r " + puzzle_line(kept).encode() + b"\n"):
    problems.append(f"Ctrl-D in row entry: standard error is {session.errors!r}")
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r " + puzzle_line(kept) + "\n")
session.read_until("Is this correct? y/n: ")
os.write(session.master, b"\x04")
session.finish()
if "\tThis is what you entered...\n" + board(kept) not in session.screen:
    problems.append("Ctrl-D in row entry: the line left did not enter the rows typed")

# End of input after a partial line: Ctrl-D hands over the line, which is skipped as a short
# row, a second Ctrl-D ends the input, and the run ends there, without waiting for a third.
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r\n")
session.read_until("A")
session.type("2 0 0")
time.sleep(0.2)
session.type("\x04")
time.sleep(0.2)
session.type("\x04")
status = session.finish()
if status != 1:
    problems.append(f"Ctrl-D twice: exit status {status}")
if session.errors != (b'sudoku-helper: skipped "2 0 0": row A needs 9 numbers and this line has 3; '
                      b"type row A again\n"
                      b"sudoku-helper: input ended while waiting for the numbers of row A\n"):
    problems.append(f"Ctrl-D twice: standard error is {session.errors!r}")

for problem in problems:
    print("FAIL:", problem)
if problems:
    sys.exit(1)
print("every prompt was on the screen before the program waited; each question took a line of "
      "its own, and each entry a line; a line that was no entry was skipped whole; the puzzle "
      "line entered the grid; the hint came below its board and its line entered the next grid; "
      "Ctrl-D left the line that enters what was typed; two Ctrl-Ds ended the input")
