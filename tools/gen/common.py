"""Shared helpers of the asset generators: paths, deterministic writes, external commands."""

import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROOT = os.path.dirname(TOOLS)
ASSETS = os.path.join(ROOT, "assets")
NODE = os.path.join(TOOLS, "node_modules")
TWEMOJI = os.path.join(NODE, "@twemoji", "svg")
OPENMOJI = os.path.join(NODE, "openmoji", "color", "svg")
WORK = os.path.join(ROOT, "build-content", "gen")  # scratch space, never committed

# Reference canvas every screen is laid out on.
CANVAS_W, CANVAS_H = 1920, 1080


def asset(path):
    """Absolute file path of an asset path relative to assets/."""
    return os.path.join(ASSETS, *path.split("/"))


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)


def clean_dir(rel, keep=()):
    """Empties a generated folder of assets/ so that dropped items do not linger; the entries named in
    keep are hand-made and stay."""
    path = asset(rel)
    if os.path.isdir(path):
        for name in os.listdir(path):
            if name in keep:
                continue
            entry = os.path.join(path, name)
            if os.path.isdir(entry) and not os.path.islink(entry):
                shutil.rmtree(entry)
            else:
                os.remove(entry)
    ensure_dir(path)


def write_text(path, text):
    ensure_dir(os.path.dirname(path))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


_NUMBERS = re.compile(r"\[\s*((?:-?[\d.]+|true|false)(?:,\s*(?:-?[\d.]+|true|false))*)\s*\]")


def write_json(path, data):
    """Indented JSON with arrays of plain numbers or flags kept on one line, so diffs stay readable."""
    text = json.dumps(data, indent=1, ensure_ascii=False)
    text = _NUMBERS.sub(lambda m: "[" + re.sub(r",\s*", ", ", m.group(1)) + "]", text)
    write_text(path, text + "\n")


def run(cmd, stdin=None):
    """Runs a command without a shell; fails loudly with its output."""
    proc = subprocess.run(cmd, input=stdin, capture_output=True, env=_env())
    if proc.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (proc.returncode, " ".join(cmd),
                                                           proc.stderr.decode(errors="replace")))
    return proc.stdout


def _env():
    env = dict(os.environ)
    env["LC_ALL"] = "C"
    env["SOURCE_DATE_EPOCH"] = "0"
    return env


def parallel(fn, items, jobs=None):
    """Maps fn over items on a thread pool (the work is in subprocesses); keeps the order."""
    items = list(items)
    jobs = jobs or max(1, min(16, os.cpu_count() or 2))
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(fn, items))


def stable_int(text, bits=31):
    """A number derived from a text that never changes between runs (unlike hash())."""
    return int.from_bytes(hashlib.sha256(text.encode()).digest()[:8], "big") % (1 << bits)


def strip_png(path):
    """Keeps only the chunks that describe pixels (header, palette, transparency, data): no dates, no text."""
    with open(path, "rb") as f:
        data = f.read()
    sig, pos, out = data[:8], 8, [data[:8]]
    assert sig == b"\x89PNG\r\n\x1a\n", path
    keep = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        chunk = data[pos:pos + 12 + length]
        if kind in keep:
            out.append(chunk)
        pos += 12 + length
    with open(path, "wb") as f:
        f.write(b"".join(out))


def svg_to_png(svg_text, out_path, width, height):
    """Rasterises an SVG document at exactly width x height pixels."""
    ensure_dir(os.path.dirname(out_path))
    run(["rsvg-convert", "--format=png", "--width=%d" % width, "--height=%d" % height,
         "--output=" + out_path], stdin=svg_text.encode())
    strip_png(out_path)
