#!/usr/bin/env python3
"""Hostile input, fed to the built program as a separate process: each case must end within the
time limit with the expected exit status, and where it matters, the expected output."""
import os
import signal
import subprocess
import sys
import tempfile
import time

program = sys.argv[1]
LIMIT = 20  # seconds; a run that takes longer counts as a hang

START = ("\n\n\t\t\t Sudoku Program \n\n\t\tThis program figures out a sudoku puzzle.\n\n"
         "\nHow would you like to enter the numbers?\n"
         "*If you want to enter the numbers a whole row at a time then enter an 'r'\n"
         "*If you want to enter the numbers individually by giving the numbers with \n"
         " their positions then enter an 'i'\n\n"
         "Enter an 'r' or an 'i': ").encode()
OFF_BOARD = b"That position is not on the board: rows are A to I and columns 1 to 9.\n"
CLOSING = b"do you want to enter another puzzle? (y/n): "
SEVERAL = (b"warning: more than one grid completes these numbers, so the techniques cannot fill "
           b"every cell; answer n to add a number\n")
# The reminder after the rounds line for the grid accepted.
SEVERAL_AFTER = (b"warning: more than one grid completes the numbers entered, so the techniques "
                 b"could not fill every cell\n")
PUZZLE = "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26"


def rows(puzzle, newline):
    return newline.join(" ".join("0" if ch == "." else ch for ch in puzzle[r * 9:r * 9 + 9])
                        for r in range(9))


def run(stdin, stdout=subprocess.PIPE):
    result = subprocess.run([program], input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                            timeout=LIMIT)
    return result.returncode, result.stdout or b"", result.stderr


failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")


# End of input before anything is answered, however it is padded.
for name, stdin in [("empty input", b""),
                    ("only blanks", b" \t\r\n\v\f" * 1000),
                    ("a 10 MB line of blanks", b" " * (10 * 1024 * 1024))]:
    status, out, err = run(stdin)
    check(name, status == 1, f"status {status}")
    check(name, out == START + b"\n", f"output {out[-80:]!r}")
    check(name, err.startswith(b"sudoku-helper: input ended while waiting for"), repr(err))

# NUL and other bytes are answers like any other character: the first takes the "enter nothing"
# branch, then the grid is accepted, no board is asked for, and the last declines.
status, out, err = run(b"\x00 \xff \x01 \x7f")
check("binary answers", status == 0 and err == SEVERAL + SEVERAL_AFTER and out.endswith(CLOSING),
      f"{status} {err!r}")

# A NUL as a row letter is a position off the board.
status, out, err = run(b"i n \x00 3 7 0 0 0 y n n")
check("NUL row letter", status == 0 and out.count(OFF_BOARD) == 1, f"{status} {err!r}")

# Binary bytes where a number is expected: the run stops and names them printably.
status, out, err = run(b"r 1 \x00\x80")
check("binary number", status == 1 and b"\\x00\\x80" in err, f"{status} {err!r}")

# A number with a million digits: stopped, with a short report.
status, out, err = run(b"r " + b"9" * 1_000_000)
check("million digits", status == 1, f"status {status}")
check("million digits report", err.startswith(b"sudoku-helper: could not read \"999") and
      len(err) < 300, repr(err[:120]))

# The limits of a cell value: stored and shown as typed, with a warning on standard error.
status, out, err = run(b"i n a 1 2147483647 b 2 -2147483648 0 0 0 y y n")
check("int limits status", status == 0, f"status {status} {err!r}")
check("int limits board", b"A|2147483647|_|" in out and b"B|_|-2147483648|_|" in out,
      repr(out[-400:]))
check("int limits warning", b"warning: cell A1 holds 2147483647" in err and
      b"warning: cell B2 holds -2147483648" in err, repr(err))

for value in [b"2147483648", b"-2147483649"]:
    status, out, err = run(b"i n a 1 " + value)
    check(f"value {value!r}", status == 1 and value in err, f"{status} {err!r}")

# CRLF line endings give the same dialogue as LF ones.
lf = ("r\n" + rows(PUZZLE, "\n") + "\ny\ny\nn\n").encode()
crlf = lf.replace(b"\n", b"\r\n")
lf_result, crlf_result = run(lf), run(crlf)
check("CRLF", lf_result[0] == 0 and crlf_result == lf_result, f"{crlf_result[0]} {crlf_result[2]!r}")

# Positions off the board in every direction change nothing; the one on the board is stored.
status, out, err = run(b"i n @ 1 1 j 1 1 J 1 1 ` 1 1 a 0 1 a 10 1 a -1 1 i 9 9 0 0 0 y y n")
check("off board", status == 0 and out.count(OFF_BOARD) == 7, f"{status} {out.count(OFF_BOARD)}")
check("off board grid", b"\tThis is what you entered...\n _1_2_3_4_5_6_7_8_9_\n"
      b"A|_|_|_|_|_|_|_|_|_|\n" in out and b"I|_|_|_|_|_|_|_|_|9|\n" in out, "")

# Standard input that cannot be read is not an end of input: the run stops with the reason.
for name, stdin_fd, reason in [("input a directory", "directory", b"Is a directory"),
                               ("input closed", None, b"Bad file descriptor")]:
    def arrange(which=stdin_fd):
        if which == "directory":
            os.dup2(os.open(".", os.O_RDONLY), 0)
        else:
            os.close(0)
    result = subprocess.run([program], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=LIMIT, preexec_fn=arrange)
    check(name, result.returncode == 1 and result.stdout == START + b"\n" and
          result.stderr == b"sudoku-helper: could not read standard input: " + reason + b"\n",
          f"{result.returncode} {result.stderr!r}")

# An output that cannot be written is not a finished dialogue.
with open("/dev/full", "wb") as full:
    status, _, err = run(lf, stdout=full)
check("output to a full device", status == 1 and b"could not write" in err, f"{status} {err!r}")

# Standard input left non-blocking by a parent, with nothing written yet: the program waits for
# the writer instead of taking the empty pipe for the end of input.
reader, writer = os.pipe()
os.set_blocking(reader, False)
child = subprocess.Popen([program], stdin=reader, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
os.close(reader)
time.sleep(0.3)
try:
    os.write(writer, lf)
except BrokenPipeError:
    pass  # the program has given up already; the check below says so
os.close(writer)
out, err = child.communicate(timeout=LIMIT)
check("non-blocking input", child.returncode == 0 and err == b"" and out == lf_result[1],
      f"{child.returncode} {err!r}")

# Standard output non-blocking, read slowly: every byte arrives.
again = lf.replace(b"y\nn\n", b"y\ny\n")  # the same puzzle, then another
many = again * 19 + lf
expected = run(many)[1]
reader, writer = os.pipe()
os.set_blocking(writer, False)
child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=writer, stderr=subprocess.PIPE)
os.close(writer)
child.stdin.write(many)
child.stdin.close()
received = b""
while True:
    time.sleep(0.002)
    chunk = os.read(reader, 4096)
    if not chunk:
        break
    received += chunk
os.close(reader)
child.wait(timeout=LIMIT)
check("non-blocking output", child.returncode == 0 and received == expected,
      f"{child.returncode}: {len(received)} of {len(expected)} bytes")

# The reader of standard output goes away early. With SIGPIPE as it comes, the program ends by
# the signal; with SIGPIPE ignored, it stops at its first read after the failed write, says so
# once, and exits with status 1 instead of running the rest of its input.
with tempfile.TemporaryFile() as stream:
    stream.write(again * 4000 + lf)
    stream.flush()
    for name, ignore in [("SIGPIPE as it comes", False), ("SIGPIPE ignored", True)]:
        stream.seek(0)
        def arrange(ignore=ignore):
            signal.signal(signal.SIGPIPE, signal.SIG_IGN if ignore else signal.SIG_DFL)
        child = subprocess.Popen([program], stdin=stream, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, preexec_fn=arrange)
        child.stdout.read(100)
        child.stdout.close()
        err = child.stderr.read()
        child.wait(timeout=LIMIT)
        consumed = os.lseek(stream.fileno(), 0, os.SEEK_CUR)
        if ignore:
            check(name, child.returncode == 1 and err ==
                  b"sudoku-helper: could not write the dialogue to standard output\n",
                  f"{child.returncode} {err!r}")
            check(name + ": stopped early", consumed < len(again) * 2000,
                  f"read {consumed} of {len(again) * 4000 + len(lf)} bytes")
        else:
            check(name, child.returncode == -signal.SIGPIPE, f"{child.returncode} {err!r}")

# Little address space: the program needs no more than a small fixed amount. (Not under
# AddressSanitizer, which reserves far more address space than any limit worth testing.)
if "ASAN_OPTIONS" not in os.environ:
    result = subprocess.run(["bash", "-c", 'ulimit -v 65536 && exec "$0"', program], input=lf,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=LIMIT)
    check("64 MB of address space", result.returncode == 0 and result.stdout == lf_result[1],
          f"{result.returncode} {result.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("every hostile input ended as expected")
