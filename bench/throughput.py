#!/usr/bin/python3
"""Batch throughput of tavrosine against the tools users would pick instead.

Makes a corpus with the project's own DDS writer, and sets of copies of the textures from
production encoders in ../shared/bench-textures (mixed-mode BC7, BC6H), converts each set with
tavrosine at its defaults, ImageMagick's mogrify, a Pillow batch script (a process pool of one
process per core) and the libjpeg-turbo floor (cjpeg on PPM files of the same pixels, two
jobs at once, prepared outside the timing), alternating the tools over several runs, and
prints median wall times, ratios, files per second and peak memory; "n/a" where a tool
cannot read the set. Usage: bench/throughput.py BUILD_DIR WORK_DIR [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

SETS = [  # name, count, size, format, alpha
    ("dxt1-1024", 40, 1024, "dxt1", False),
    ("dxt5-1024", 40, 1024, "dxt5", True),
    ("dxt5-4096", 10, 4096, "dxt5", True),
    ("bgra-2048", 10, 2048, "bgra", True),
]
BENCH_TEXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared",
                              "bench-textures")
REAL_SETS = [  # name, copies of each texture, textures
    ("bc7-real", 6, ["bike_bc7_1024.dds", "alpha_bc7_1024.dds", "splash_bc7_2560x1440.dds"]),
    ("bc6h-real", 12, ["sky_bc6h_2160x1080.dds"]),
]

PILLOW_SCRIPT = """
import sys, os
from multiprocessing import Pool
from PIL import Image
def convert(path):
    name = os.path.splitext(os.path.basename(path))[0] + ".jpg"
    Image.open(path).convert("RGB").save(os.path.join(sys.argv[1], name), quality=95, subsampling=0)
if __name__ == "__main__":
    with Pool(os.cpu_count()) as pool:
        pool.map(convert, sys.argv[2:], chunksize=1)
"""


def run(command, cwd=None):
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def timed(command):
    """Wall seconds and peak resident memory (MiB) of the command and its children."""
    start = time.perf_counter()
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if result.returncode != 0:
        return None, None
    peak_kib = int(result.stderr.strip().splitlines()[-1])
    return seconds, peak_kib / 1024


def make_set(work, name, count, write):
    """Fills the set's folder with `count` textures (write(i, path)) and, as the floor's input,
    the same pixels as PPM files, decoded by Pillow outside the timing."""
    from PIL import Image
    folder = os.path.join(work, "corpus", name)
    ppm_folder = os.path.join(work, "ppm", name)
    if os.path.isdir(folder) and len(os.listdir(folder)) == count:
        return
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(ppm_folder, ignore_errors=True)
    os.makedirs(folder)
    os.makedirs(ppm_folder)
    for i in range(count):
        write(i, os.path.join(folder, f"{name}-{i:03}.dds"))
        Image.open(os.path.join(folder, f"{name}-{i:03}.dds")).convert("RGB").save(
            os.path.join(ppm_folder, f"{name}-{i:03}.ppm"))


def make_corpus(build, work):
    make_dds = os.path.join(build, "bin", "make_dds")
    for name, count, size, fmt, alpha in SETS:
        args = [make_dds, "--format", fmt, "--size", f"{size}x{size}"] + (["--alpha"] if alpha else [])
        make_set(work, name, count,
                 lambda i, path: run(args + ["--seed", str(i + 1), path]))
    for name, copies, textures in REAL_SETS:
        make_set(work, name, copies * len(textures), lambda i, path: shutil.copyfile(
            os.path.join(BENCH_TEXTURES, textures[i % len(textures)]), path))


def tools(build, work, name):
    corpus = os.path.join(work, "corpus", name)
    files = sorted(os.path.join(corpus, f) for f in os.listdir(corpus))
    ppms = sorted(os.path.join(work, "ppm", name, f) for f in os.listdir(os.path.join(work, "ppm", name)))
    out = os.path.join(work, "out")
    tavrosine = os.path.join(build, "bin", "tavrosine")
    cjpeg_jobs = "xargs -P2 -I{} sh -c 'cjpeg -quality 95 -sample 1x1 -outfile " + out + \
                 "/$(basename {} .ppm).jpg {}'"
    return {
        "tavrosine": [tavrosine, "-q", "-i", corpus + "/", "-o", out],
        "tavrosine-1thread": [tavrosine, "-q", "-i", corpus + "/", "-o", out, "--threads=1"],
        "mogrify": ["mogrify", "-path", out, "-format", "jpg", "-quality", "95",
                    "-sampling-factor", "1x1"] + files,
        "pillow": ["/usr/bin/python3", "-c", PILLOW_SCRIPT, out] + files,
        "cjpeg-floor": ["sh", "-c", "printf '%s\\n' " + " ".join(ppms) + " | " + cjpeg_jobs],
    }


def main():
    build, work = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    make_corpus(build, work)
    out = os.path.join(work, "out")
    print(f"{runs} alternating runs per tool; median wall time; ratio = tavrosine time / tool time")
    print(f"{'set':<10} {'tool':<18} {'seconds':>8} {'ratio':>7} {'files/s':>8} {'peak MiB':>9}")
    sets = [(name, count) for name, count, *_ in SETS] + \
           [(name, copies * len(textures)) for name, copies, textures in REAL_SETS]
    for name, count in sets:
        commands = tools(build, work, name)
        samples = {tool: [] for tool in commands}
        peaks = {tool: 0.0 for tool in commands}
        for _ in range(runs):
            for tool, command in commands.items():
                shutil.rmtree(out, ignore_errors=True)
                os.makedirs(out)
                seconds, peak = timed(command)
                if seconds is None:
                    samples[tool] = None
                if samples[tool] is not None:
                    samples[tool].append(seconds)
                    peaks[tool] = max(peaks[tool], peak)
            commands = {tool: command for tool, command in commands.items() if samples[tool]}
        ours = statistics.median(samples["tavrosine"])
        for tool, times in samples.items():
            if times is None:
                print(f"{name:<10} {tool:<18} {'n/a':>8}")
                continue
            median = statistics.median(times)
            print(f"{name:<10} {tool:<18} {median:8.3f} {ours / median:7.2f} "
                  f"{count / median:8.1f} {peaks[tool]:9.1f}", flush=True)
    shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
