"""A seeded monkey: random taps, drags and keys for MINUTES of game time, headless.

Fails on a crash, a hang (the run takes longer than the bound), a sanitizer report in the output, or
memory that keeps growing: the resident size once the first quarter of the run has filled the caches
and the picture budget is the baseline, and the end may not pass it by more than the bound.

    monkey.py APP MINUTES [SEED] [--growth-mib N]   prints "monkey: ... RSS at start ... at end ..."
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

APP = sys.argv[1]
MINUTES = float(sys.argv[2])
SEED = int(sys.argv[3]) if len(sys.argv) > 3 and not sys.argv[3].startswith("--") else 1
GROWTH_MIB = 24
if "--growth-mib" in sys.argv:
    GROWTH_MIB = int(sys.argv[sys.argv.index("--growth-mib") + 1])
# Script points are in the screens' design space, bottom left at 0, 0.
WIDTH, HEIGHT = 1920, 1080
# Not the back key: on the main menu it asks to quit, and a random tap says yes.
KEYS = ["Return", "Space", "F1"]


def steps(rng, seconds):
    out, t = [], 0.0
    while t < seconds:
        r = rng.random()
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        if r < 0.6:
            out.append("tap %.0f %.0f" % (x, y))
        elif r < 0.9:
            points = " ".join("%.0f %.0f" % (rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT))
                              for _ in range(rng.randint(2, 5)))
            d = rng.uniform(0.1, 1.5)
            out.append("drag %s %.2f" % (points, d))
            t += d
        else:
            out.append("key " + rng.choice(KEYS))
        w = rng.choice([0.05, 0.2, 0.5, 1.0, 2.0])
        out.append("wait %g" % w)
        t += w
    return out + ["quit"]


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    rng = random.Random(SEED)
    data = tempfile.mkdtemp(prefix="tamsolo-monkey-")
    try:
        script = os.path.join(data, "monkey.txt")
        with open(script, "w") as f:
            f.write("\n".join(steps(rng, MINUTES * 60)) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        out_path = os.path.join(data, "out.txt")
        with open(out_path, "w") as out:
            p = subprocess.Popen([APP, "--headless", "--seed", str(SEED), "--data-dir", data, "--script", script],
                                 stdout=out, stderr=subprocess.STDOUT, env=env)
            samples = []
            start = time.monotonic()
            bound = max(300, MINUTES * 60 * 3)  # wall seconds before it counts as hung
            while p.poll() is None:
                r = rss_kib(p.pid)
                if r:
                    samples.append((time.monotonic() - start, r))
                if time.monotonic() - start > bound:
                    p.kill()
                    p.wait()
                    sys.exit("monkey: hung (no end after %d s)" % bound)
                time.sleep(0.25)
        wall = time.monotonic() - start
        text = open(out_path, errors="replace").read()
        problems = []
        if p.returncode not in (0, 1):  # 1: a scripted step could not be carried out (a tap is never that)
            problems.append("exit status %d" % p.returncode)
        if re.search(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:", text):
            problems.append("sanitizer report:\n" + "\n".join(
                l for l in text.splitlines() if "Sanitizer" in l or "runtime error" in l or l.startswith("    #"))[:3000])
        if not samples:
            problems.append("no memory samples")
            base = end = 0
        else:
            quarter = [r for t, r in samples if t >= wall / 4] or [samples[-1][1]]
            base, end = quarter[0], samples[-1][1]
            # A run too short to sample says nothing about growth.
            if wall >= 20 and end - base > GROWTH_MIB * 1024:
                problems.append("memory grew from %d to %d KiB after the first quarter" % (base, end))
        early = re.search(r"the app quit itself at script step (\d+) of (\d+)", text)
        print("monkey: seed %d, %.1f min of game time in %.0f s, RSS at start %d KiB (after the first quarter), "
              "at end %d KiB, exit %d%s" % (SEED, MINUTES, wall, base, end, p.returncode,
                                      ", quit by a tap at step %s of %s" % early.groups() if early else ""))
        if problems:
            print("\n".join(problems))
            print(text[-2000:])
            sys.exit(1)
    finally:
        shutil.rmtree(data, ignore_errors=True)


main()
