#!/usr/bin/env python3
"""Drives the program through pipes the way a script would: it writes each answer only after
the prompt that asks for it has arrived. A prompt left in the program's output buffer would
deadlock the two, which the timeout turns into a failure."""
import os
import select
import subprocess
import sys
import time

program = sys.argv[1]
script = [
    ("Enter an 'r' or an 'i': ", "i\n"),
    ("If you get it then enter anything but v. : ", "n\n"),
    ("enter 0 0 0 if you are done: ", "b 3 7\n"),
    ("enter 0 0 0 if you are done: ", "0 0 0\n"),
    ("Is this correct? y/n: ", "y\n"),
    ("see grid? (y/n): ", "y\n"),
    ("do you want to enter another puzzle? (y/n): ", "n\n"),
]

child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
seen = b""
for prompt, answer in script:
    deadline = time.monotonic() + 5
    while not seen.endswith(prompt.encode()):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([child.stdout], [], [], max(left, 0))
        if not ready:
            child.kill()
            sys.exit(f"FAIL: waited 5 s for the prompt {prompt!r}; last output {seen[-80:]!r}")
        chunk = os.read(child.stdout.fileno(), 65536)
        if not chunk:
            sys.exit(f"FAIL: output ended before the prompt {prompt!r}")
        seen += chunk
    child.stdin.write(answer.encode())
    child.stdin.flush()
child.stdin.close()
rest = child.stdout.read()
status = child.wait(timeout=5)
if status != 0 or rest != b"":
    sys.exit(f"FAIL: status {status}, output after the last prompt {rest!r}")
print("every prompt arrived before the program waited")
