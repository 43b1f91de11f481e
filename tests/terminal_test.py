#!/usr/bin/env python3
"""Types whole dialogues into the program on a pseudo-terminal, each entry only after its prompt
is on the screen: every prompt must be shown before the program waits, the screen must show the
boards as the program draws them, a typo in a number is skipped with a line on standard error
(kept apart from the screen here) instead of ending the run, and end of input typed as the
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


# A whole position-mode dialogue.
session = Session()
for prompt, typed in [
    ("Enter an 'r' or an 'i': ", "i"),
    ("If you get it then enter anything but v. : ", "v"),
    ("enter 0 0 0 if you are done: ", "b 3 7"),
    ("enter 0 0 0 if you are done: ", "a 1 5"),
    ("enter 0 0 0 if you are done: ", "0 0 0"),
    ("Is this correct? y/n: ", "y"),
    ("see grid? (y/n): ", "y"),
    ("do you want to enter another puzzle? (y/n): ", "n"),
]:
    session.read_until(prompt)
    session.type(typed + "\n")
status = session.finish()
blank = board(["........."] * 9)
entered = board(["5........", "..7......"] + ["........."] * 7)
if status != 0:
    problems.append(f"position mode: exit status {status}")
if "v\n" + blank not in session.screen:
    problems.append("position mode: the blank board is not drawn after the visual answer")
if "\tThis is what you entered...\n" + entered not in session.screen:
    problems.append("position mode: the entered board is not drawn as entered")
if "\tThis is what was figured out... \n" + entered not in session.screen:
    problems.append("position mode: the final board is not drawn")

# Row mode with a typo: an o for a 0 in row A is skipped, the user types the value again, and the
# puzzle goes on to be solved.
PUZZLE = "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26"
SOLUTION = "791238645235469817846715239163847952587921364924356781452693178618572493379184526"
rows = [PUZZLE[r * 9:r * 9 + 9] for r in range(9)]
typed_rows = [" ".join("0" if ch == "." else ch for ch in row) for row in rows]
session = Session()
session.read_until("Enter an 'r' or an 'i': ")
session.type("r\n")
session.read_until("Enter the numbers now.\n 1_2_3_4_5_6_7_8_9\nA")
session.type("0 0 0 2 o\n")
session.error_until("\n")
session.type(typed_rows[0][8:] + "\n")
for letter, typed in zip("BCDEFGHI", typed_rows[1:]):
    session.read_until(letter)
    session.type(typed + "\n")
for prompt, typed in [("Is this correct? y/n: ", "y"), ("see grid? (y/n): ", "y"),
                      ("do you want to enter another puzzle? (y/n): ", "n")]:
    session.read_until(prompt)
    session.type(typed + "\n")
status = session.finish()
skip = (b'sudoku-helper: skipped "o": not a number; '
        b"the next number typed is the value for row A, column 5\n")
if status != 0:
    problems.append(f"typo: exit status {status}")
if session.errors != skip:
    problems.append(f"typo: standard error is {session.errors!r}")
if "\tThis is what you entered...\n" + board(rows) not in session.screen:
    problems.append("typo: the entered board does not hold every number typed but the typo")
if "\tThis is what was figured out... \n" + board(
        [SOLUTION[r * 9:r * 9 + 9] for r in range(9)]) not in session.screen:
    problems.append("typo: the puzzle was not solved")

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
print("every prompt was on the screen before the program waited; a typo was skipped; "
      "two Ctrl-Ds ended the input")
