#!/usr/bin/env python3
"""Types whole dialogues into the program on a pseudo-terminal, each entry only after its prompt
is on the screen: every prompt must be shown before the program waits, the screen must show the
boards as the program draws them, a typo in a number is skipped with the rest of its line and a
line on standard error (kept apart from the screen here) saying what to type again, instead of
ending the run, and end of input typed as the terminal asks for it (Ctrl-D twice after a partial
line) ends the run at once."""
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


# A whole position-mode dialogue, with a mistyped column, a mistyped value and a lone
# terminator, after a mode answer that is neither r nor i.
session = Session()
for prompt, typed in [
    ("Enter an 'r' or an 'i': ", "x"),
    ("Is this correct? y/n: ", "n"),
    ("Enter an 'r' or an 'i': ", "i"),
    ("If you get it then enter anything but v. : ", "v"),
    ("enter 0 0 0 if you are done: ", "b 3 7"),
    ("enter 0 0 0 if you are done: ", "a q 3"),
    ("error: the value for row A\n", "1 5"),
    ("enter 0 0 0 if you are done: ", "c 2 x"),
    ("error: for cell C2\n", "4"),
    ("enter 0 0 0 if you are done: ", "0"),
    ("Is this correct? y/n: ", "y"),
    ("see grid? (y/n): ", "y"),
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
    b'sudoku-helper: "x" is neither r nor i, so no numbers were entered\n' + several +
    b'sudoku-helper: skipped "q 3": "q" is not a number; type the column and the value for row A\n'
    b'sudoku-helper: skipped "x": "x" is not a number; type the value for cell C2\n' + several +
    b"warning: more than one grid completes the numbers entered, so the techniques could not "
    b"fill every cell\n")
if status != 0:
    problems.append(f"position mode: exit status {status}")
if "v\n" + blank not in session.screen:
    problems.append("position mode: the blank board is not drawn after the visual answer")
if "\tThis is what you entered...\n" + entered not in session.screen:
    problems.append("position mode: the entered board is not drawn as meant")
if "\tThis is what was figured out... \n" + entered not in session.screen:
    problems.append("position mode: the final board is not drawn")
if session.errors != position_errors:
    problems.append(f"position mode: standard error is {session.errors!r}")

# Row mode with typos: an o for a 4 in row B drops the rest of the line, which is typed again
# from column 4; row D typed without blanks is one number, dropped, and typed again; the puzzle
# is then the one meant, and solved. The answer yes answers three questions, and the two
# left-over letters are named.
PUZZLE = "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26"
SOLUTION = "791238645235469817846715239163847952587921364924356781452693178618572493379184526"
rows = [PUZZLE[r * 9:r * 9 + 9] for r in range(9)]
typed_rows = [" ".join("0" if ch == "." else ch for ch in row) for row in rows]
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r\n")
for letter, typed in zip("ABCDEFGHI", typed_rows):
    session.read_until(letter)
    if letter == "B":
        session.type(typed.replace("4", "o", 1) + "\n")
        session.error_until("column 4\n")
        session.type(typed[6:] + "\n")
    elif letter == "D":
        session.type(rows[3].replace(".", "0") + "\n")
        session.error_until("column 1\n")
        session.type(typed + "\n")
    else:
        session.type(typed + "\n")
session.read_until("Is this correct? y/n: ")
session.type("yes\n")
session.read_until("do you want to enter another puzzle? (y/n): ")
status = session.finish()
typos = (b'sudoku-helper: skipped "o 0 9 0 0 0": "o" is not a number; type row B again from '
         b"column 4\n"
         b'sudoku-helper: skipped "160800902": a cell holds one number from 0 to 9 (put a blank '
         b"between the numbers of a row); type row D again from column 1\n"
         b'sudoku-helper: answered with "e", left over from "yes"\n'
         b'sudoku-helper: answered with "s", left over from "yes"\n')
if status != 0:
    problems.append(f"typo: exit status {status}")
if session.errors != typos:
    problems.append(f"typo: standard error is {session.errors!r}")
if "\tThis is what you entered...\n" + board(rows) not in session.screen:
    problems.append("typo: the entered board is not the one meant")
if "see grid? (y/n): " not in session.screen or "This is what was figured out" in session.screen:
    problems.append("typo: the e of yes did not answer the board question")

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
print("every prompt was on the screen before the program waited; typos cost one retype; "
      "left-over letters were named; two Ctrl-Ds ended the input")
