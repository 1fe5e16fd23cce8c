#!/usr/bin/python3
"""Start-up time of `tavrosine -v` against a program that links only FreeImage.

Runs each command RUNS times (default 30) after a few warm-up runs, alternating them, and
prints the median and quartiles of the wall time and how many shared libraries the loader
maps. Usage: bench/startup.py BUILD_DIR [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time


def libraries(program):
    listing = subprocess.run(["ldd", program], check=True, capture_output=True, text=True).stdout
    return sum(1 for line in listing.splitlines() if "=>" in line or line.strip().startswith("/"))


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    commands = {
        "tavrosine -v": [os.path.join(build, "bin", "tavrosine"), "-v"],
        "freeimage floor": [os.path.join(build, "bin", "freeimage_floor")],
    }
    samples = {name: [] for name in commands}
    for round_number in range(runs + 3):
        for name, command in commands.items():
            start = time.perf_counter()
            subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
            if round_number >= 3:
                samples[name].append((time.perf_counter() - start) * 1000)
    print(f"{runs} alternating runs; wall time in ms")
    print(f"{'program':<16} {'median':>7} {'q1':>7} {'q3':>7} {'libraries':>9}")
    for name, command in commands.items():
        q1, median, q3 = statistics.quantiles(samples[name], n=4)
        print(f"{name:<16} {median:7.2f} {q1:7.2f} {q3:7.2f} {libraries(command[0]):9d}")


if __name__ == "__main__":
    main()
