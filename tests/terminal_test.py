#!/usr/bin/env python3
"""Types a whole position-mode dialogue into the program on a pseudo-terminal, one entry at a
time, each only after its prompt is on the screen: every prompt must be shown before the
program waits, and the screen must show the boards as the program draws them."""
import os
import pty
import select
import subprocess
import sys
import time

program = sys.argv[1]
steps = [
    ("Enter an 'r' or an 'i': ", "i"),
    ("If you get it then enter anything but v. : ", "v"),
    ("enter 0 0 0 if you are done: ", "b 3 7"),
    ("enter 0 0 0 if you are done: ", "a 1 5"),
    ("enter 0 0 0 if you are done: ", "0 0 0"),
    ("Is this correct? y/n: ", "y"),
    ("see grid? (y/n): ", "y"),
    ("do you want to enter another puzzle? (y/n): ", "n"),
]

master, slave = pty.openpty()
child = subprocess.Popen([program], stdin=slave, stdout=slave, stderr=slave,
                         start_new_session=True)
os.close(slave)
screen = ""


def read_until(text, seconds=5):
    """Reads the terminal until the screen ends with the text; fails after `seconds`."""
    global screen
    deadline = time.monotonic() + seconds
    while not screen.endswith(text):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            child.kill()
            sys.exit(f"FAIL: the prompt {text!r} was not on the screen; it ends {screen[-120:]!r}")
        try:
            chunk = os.read(master, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            sys.exit(f"FAIL: the terminal closed before {text!r}")
        screen += chunk.decode().replace("\r\n", "\n")


for prompt, typed in steps:
    read_until(prompt)
    os.write(master, (typed + "\n").encode())
status = child.wait(timeout=5)
os.close(master)

blank = (" _1_2_3_4_5_6_7_8_9_\n" +
         "".join(f"{row}|_|_|_|_|_|_|_|_|_|\n" for row in "ABCDEFGHI"))
entered = (" _1_2_3_4_5_6_7_8_9_\nA|5|_|_|_|_|_|_|_|_|\nB|_|_|7|_|_|_|_|_|_|\n" +
           "".join(f"{row}|_|_|_|_|_|_|_|_|_|\n" for row in "CDEFGHI"))
problems = []
if status != 0:
    problems.append(f"exit status {status}")
if "v\n" + blank not in screen:
    problems.append("the blank board is not drawn after the visual answer")
if "\tThis is what you entered...\n" + entered not in screen:
    problems.append("the entered board is not drawn as entered")
if "\tThis is what was figured out... \n" + entered not in screen:
    problems.append("the final board is not drawn")
for problem in problems:
    print("FAIL:", problem)
if problems:
    sys.exit(1)
print("every prompt was on the screen before the program waited")
