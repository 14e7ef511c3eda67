#!/usr/bin/env python3
"""Times commands in interleaved rounds: each round runs every command once, in turn, so that a
machine that slows down or speeds up during the run weighs on all of them alike.

usage: interleaved.py [--warmup N] [--runs N] [--json FILE] NAME=COMMAND...

Each COMMAND is split like a shell's words and started directly (no shell in between: a
program started through `sh -c` or another process that forks and waits may run otherwise
than one started directly). Its standard output goes to a pipe that is read to its end, as
hyperfine's --output=pipe does (some tools stop early when their output is /dev/null); the
time is from the start to the end of output and exit. Prints the median, the least and the
most of each command's runs; --json writes them, in seconds, by name.
"""
import json
import shlex
import statistics
import subprocess
import sys
import time


def main(argv):
    warmup, runs, out = 1, 5, None
    named = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a in ("--warmup", "--runs", "--json"):
            value = argv[i + 1]
            if a == "--warmup":
                warmup = int(value)
            elif a == "--runs":
                runs = int(value)
            else:
                out = value
            i += 2
            continue
        name, sep, command = a.partition("=")
        if not sep:
            sys.exit(f"interleaved.py: not NAME=COMMAND: {a}")
        named.append((name, shlex.split(command)))
        i += 1
    times = {name: [] for name, _ in named}
    for round_ in range(warmup + runs):
        for name, command in named:
            start = time.perf_counter()
            p = subprocess.Popen(command, stdout=subprocess.PIPE)
            p.stdout.read()
            p.wait()
            elapsed = time.perf_counter() - start
            if round_ >= warmup:
                times[name].append(elapsed)
    width = max(len(name) for name, _ in named)
    result = {}
    for name, _ in named:
        t = times[name]
        result[name] = {"median": statistics.median(t), "min": min(t), "max": max(t), "times": t}
        print(f"  {name:{width}s}  median {statistics.median(t) * 1000:8.1f} ms"
              f"   ({min(t) * 1000:.1f} to {max(t) * 1000:.1f} ms, {len(t)} runs)")
    if out:
        with open(out, "w") as f:
            json.dump(result, f)


if __name__ == "__main__":
    main(sys.argv[1:])
