#!/usr/bin/env python3
"""Types whole dialogues into the program on a pseudo-terminal, each entry only after its prompt
is on the screen: every prompt must be shown before the program waits, the screen must show the
boards as the program draws them, each question takes a line of its own and only the answers it
names, a typo in a number is skipped with the rest of its line and a line on standard error
(kept apart from the screen here) saying what to type again, instead of ending the run, the
hint's last line goes on to the next puzzle in one paste, and end of input typed as the
terminal asks for it (Ctrl-D twice after a partial line) ends the run at once."""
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

    def type(self, text):
        os.write(self.master, text.encode())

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


def board(rows):
    return " _1_2_3_4_5_6_7_8_9_\n" + "".join(
        f"{letter}|" + "".join(("_" if ch == "." else ch) + "|" for ch in row) + "\n"
        for letter, row in zip("ABCDEFGHI", rows))


# A whole position-mode dialogue: a mode answer that is neither r nor i is skipped and the
# question waits; a visual answer takes its line; a mistyped column and a mistyped value are
# skipped; what follows the terminator is dropped; an upper-case N and a "yes" at the y/n
# questions are skipped and taken as their notes say.
session = Session()
for prompt, typed in [
    ("Enter an 'r' or an 'i': ", "x"),
    ("error: single cells\n", "i"),
    ("If you get it then enter anything but v. : ", "vv"),
    ("enter 0 0 0 if you are done: ", "b 3 7"),
    ("enter 0 0 0 if you are done: ", "a q 3"),
    ("error: the value for row A\n", "1 5"),
    ("enter 0 0 0 if you are done: ", "c 2 x"),
    ("error: for cell C2\n", "4"),
    ("enter 0 0 0 if you are done: ", "0 0 0 5"),
    ("Is this correct? y/n: ", "N"),
    ("error: (lower case)\n", "yes"),
    ("see grid? (y/n): ", "Y"),
    ("error: (lower case)\n", "y"),
    ("do you want to enter another puzzle? (y/n): ", "n"),
]:
    if prompt.startswith("error: "):
        session.error_until(prompt[len("error: "):])
    else:
        session.read_until(prompt)
    session.type(typed + "\n")
status = session.finish()
blank = board(["........."] * 9)
entered = board(["5........", "..7......", ".4......."] + ["........."] * 6)
several = (b"warning: more than one grid completes these numbers, so the techniques cannot fill "
           b"every cell; answer n to add a number\n")
position_errors = (
    b'sudoku-helper: skipped "x": answer r to type the rows or i to type single cells\n'
    b'sudoku-helper: took v from "vv" and skipped the rest of the line\n'
    b'sudoku-helper: skipped "q 3": "q" is not a number; type the column and the value for row A\n'
    b'sudoku-helper: skipped "x": "x" is not a number; type the value for cell C2\n'
    b'sudoku-helper: skipped "5": the puzzle was already complete\n' + several +
    b'sudoku-helper: skipped "N": answer y or n (lower case)\n'
    b'sudoku-helper: took y from "yes" and skipped the rest of the line\n'
    b"warning: more than one grid completes the numbers entered, so the techniques could not "
    b"fill every cell\n"
    b'sudoku-helper: skipped "Y": answer y or n (lower case)\n')
if status != 0:
    problems.append(f"position mode: exit status {status}")
if "Enter an 'r' or an 'i': x\ni\n" not in session.screen:
    problems.append("position mode: the mode question did not wait after the skipped answer")
if "vv\n" + blank not in session.screen:
    problems.append("position mode: the blank board is not drawn after the visual answer")
if session.screen.count("\tThis is what you entered...\n") != 1:
    problems.append("position mode: the board was shown back more or less than once")
if "\tThis is what you entered...\n" + entered not in session.screen:
    problems.append("position mode: the entered board is not drawn as meant")
if "(y/n): Y\ny\n\n\n\tThis is what was figured out... \n" + entered not in session.screen:
    problems.append("position mode: the final board is not drawn after the question waited")
if session.errors != position_errors:
    problems.append(f"position mode: standard error is {session.errors!r}")

# Row mode with typos: an o for a 4 in row B costs the row, which is typed again whole; row D
# typed without blanks is one number, dropped, and typed again; a number left after row I is
# dropped. The puzzle is then the one meant, and solved.
PUZZLE = "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26"
rows = [PUZZLE[r * 9:r * 9 + 9] for r in range(9)]
typed_rows = [" ".join("0" if ch == "." else ch for ch in row) for row in rows]
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r\n")
for letter, typed in zip("ABCDEFGHI", typed_rows):
    session.read_until(letter)
    if letter == "B":
        session.type(typed.replace("4", "o", 1) + "\n")
        session.error_until("type row B again\n")
        session.type(typed + "\n")
    elif letter == "D":
        session.type(rows[3].replace(".", "0") + "\n")
        session.error_until("type row D again\n")
        session.type(typed + "\n")
    elif letter == "I":
        session.type(typed + " 0\n")
    else:
        session.type(typed + "\n")
session.read_until("Is this correct? y/n: ")
session.type("y\n")
session.read_until("see grid? (y/n): ")
session.type("n\n")
session.read_until("do you want to enter another puzzle? (y/n): ")
session.type("n\n")
status = session.finish()
typos = (b'sudoku-helper: skipped "o 0 9 0 0 0": "o" is not a number; type row B again\n'
         b'sudoku-helper: skipped "160800902": a cell holds one number from 0 to 9 (put a blank '
         b"between the numbers of a row); type row D again\n"
         b'sudoku-helper: skipped "0": the puzzle was already complete\n')
if status != 0:
    problems.append(f"typo: exit status {status}")
if session.errors != typos:
    problems.append(f"typo: standard error is {session.errors!r}")
if "\tThis is what you entered...\n" + board(rows) not in session.screen:
    problems.append("typo: the entered board is not the one meant")

# Going on from a hint: the techniques stall on this puzzle; the hint's last line, pasted at the
# next puzzle's first question, enters the grid the rounds left with the hinted 4 in I2, and the
# confirmation then waits.
STALLS = ".6.7......59.1.6.4....5..2...2.4..1...71.9.42......5.9....9.............1.52..8.."
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r " + " ".join("0" if ch == "." else ch for ch in STALLS) + "\n")
session.read_until("Is this correct? y/n: ")
session.type("y\n")
session.read_until("see grid? (y/n): ")
session.type("y\n")
session.read_until("do you want to enter another puzzle? (y/n): ")
session.error_until("at its first question:\nr ")
while not session.errors.endswith(b"\n"):
    session.error_until(session.errors.decode() + "\n")
hint_lines = session.errors.decode().split("\n")
go_on = next((line for line in hint_lines if line.startswith("r ")), "")
figured = session.screen.split("\tThis is what was figured out... \n")[1][:len(blank)]
left = [line[2::2] for line in figured.split("\n")[1:10]]
meant = [row.replace("_", ".") for row in left]
meant[8] = meant[8][0] + "4" + meant[8][2:]
if hint_lines[:3] != ["hint: row I has one place for 4: cell I2",
                      "hint: to go on, start another puzzle and type this line at its first "
                      "question:", go_on] or go_on.split() != ["r"] + [
                          "0" if ch == "." else ch for ch in "".join(meant)]:
    problems.append(f"go on: the hint's lines are {hint_lines!r}")
session.type("y\n")
session.read_until("Enter an 'r' or an 'i': ")
session.type(go_on + "\n")
session.read_until("Is this correct? y/n: ")
time.sleep(0.2)
session.type("n\n")
session.read_until("Enter an 'r' or an 'i': ")
os.write(session.master, b"\x04")
status = session.finish()
if status != 1:
    problems.append(f"go on: exit status {status}")
if session.screen.count("\tThis is what you entered...\n" + board(meant)) != 1:
    problems.append("go on: the pasted line did not enter the grid the hint leads to")

# End of input after a partial line: Ctrl-D hands over the line, a second Ctrl-D ends the input,
# and the run ends there, without waiting for a third.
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
if session.errors != b"sudoku-helper: input ended while waiting for the value for row A, column 4\n":
    problems.append(f"Ctrl-D twice: standard error is {session.errors!r}")

for problem in problems:
    print("FAIL:", problem)
if problems:
    sys.exit(1)
print("every prompt was on the screen before the program waited; each question took a line of "
      "its own; a typo cost its row; what was left after the grid was dropped; the hint's line "
      "entered the next grid; two Ctrl-Ds ended the input")
