#!/usr/bin/env python3
"""Drives a program on a pseudo-terminal, as a person at a terminal would.

Usage: pty_drive.py SCRIPT TRANSCRIPT PROGRAM [ARGUMENTS...]

SCRIPT holds one step a line:
    expect TEXT     wait (at most 30 s) until the output since the last
                    expect holds TEXT
    send TEXT       type TEXT and Return (send alone: Return)
    type TEXT       type TEXT without Return
    ctrl-c          type Control-C (the terminal sends SIGINT)
    ctrl-d          type Control-D at the start of a line (end of input)
    hangup          close the terminal (the program gets SIGHUP)
    signal NAME     send signal NAME (TERM, HUP, ...) to the program
    pause SECONDS   wait
The program's exit status is the driver's: 128 + n when signal n ended it,
125 when an expect timed out (the program is killed then). Everything the
program wrote goes to TRANSCRIPT.
"""
import os
import pty
import select
import signal
import sys
import time


def main():
    script, transcript_path, program = sys.argv[1], sys.argv[2], sys.argv[3:]
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program[0], program)
    out = bytearray()
    seen = 0
    master_open = True

    def pump(timeout):
        nonlocal master_open
        if not master_open:
            time.sleep(timeout)
            return
        ready, _, _ = select.select([fd], [], [], timeout)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            if not data:
                time.sleep(timeout)
            out.extend(data)

    failed = False
    with open(script) as steps:
        for raw in steps:
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "expect":
                deadline = time.time() + 30
                while rest.encode() not in out[seen:]:
                    if time.time() > deadline:
                        sys.stderr.write("pty_drive: no %r in the output\n" % rest)
                        failed = True
                        break
                    pump(0.05)
                if failed:
                    break
                seen = out.index(rest.encode(), seen) + len(rest)
            elif word == "send":
                os.write(fd, rest.encode() + b"\r")
            elif word == "type":
                os.write(fd, rest.encode())
            elif word == "ctrl-c":
                os.write(fd, b"\x03")
            elif word == "ctrl-d":
                os.write(fd, b"\x04")
            elif word == "hangup":
                # Output the program wrote so far is read before the close.
                pump(0.2)
                os.close(fd)
                master_open = False
            elif word == "signal":
                os.kill(pid, getattr(signal, "SIG" + rest.strip()))
            elif word == "pause":
                end = time.time() + float(rest)
                while time.time() < end:
                    pump(0.05)
            else:
                sys.stderr.write("pty_drive: unknown step %r\n" % line)
                failed = True
                break
    if failed:
        os.kill(pid, signal.SIGKILL)
    deadline = time.time() + 60
    while True:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if time.time() > deadline:
            os.kill(pid, signal.SIGKILL)
        pump(0.05)
    while master_open:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if not ready:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        out.extend(data)
    with open(transcript_path, "wb") as transcript:
        transcript.write(bytes(out))
    if failed:
        sys.exit(125)
    if os.WIFSIGNALED(status):
        sys.exit(128 + os.WTERMSIG(status))
    sys.exit(os.WEXITSTATUS(status))


main()
