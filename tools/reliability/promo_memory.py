#!/usr/bin/env python3
"""Peak memory of the app fed hostile cross-promotion documents, against an ordinary one.

    python3 tools/reliability/promo_memory.py APP [SECONDS] [--max-ratio R]

Serves each document on the loopback (Python's http.server), runs the headless app on it for SECONDS of
real time (default 20) past the consent, stops it with SIGTERM and reads its peak resident set. Prints
one line per document; fails when a hostile one peaks at more than R (default 1.5) times the ordinary.
"""

import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SAMPLE = os.path.join(ROOT, "tools", "config-server", "www")
sys.path.insert(0, os.path.join(ROOT, "tools", "config-server"))
import local_server  # noqa: E402
BUNDLE = "com.tamsolo.academy"


def png(width, height, rgba):
    """A PNG of one colour, written without any imaging library."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\x00" + bytes(rgba) * width
    pixels = zlib.compress(row * height, 9)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def document(base, pictures):
    """This app's settings and one cross-promotion entry per picture address."""
    return json.dumps({
        "gameData": [{"appBundle": BUNDLE, "showAdDelay": 180, "showCpAtPositions": [2, 6, 12], "cpIndex": 0}],
        "cpData": [{"appBundle": "com.example.app%d" % i, "appName": "App %d" % i,
                    "appLink": "https://store.example/%d" % i, "texturePath": base + path}
                   for i, path in enumerate(pictures)]})


def peak_kib(app, url, seconds, work, name):
    data = os.path.join(work, "data-" + name)
    os.makedirs(data)
    script = os.path.join(data, "steps.txt")
    with open(script, "w") as f:
        f.write("wait 0.5\nclick Consent(Clone)/Panel/Close\nwait 1000000\n")
    child = subprocess.Popen([app, "--headless", "--seed", "1", "--data-dir", data, "--config-url", url,
                              "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    child.send_signal(signal.SIGTERM)
    give_up = time.time() + 30
    while time.time() < give_up:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid:
            return usage.ru_maxrss, os.waitstatus_to_exitcode(status)
        time.sleep(0.05)
    child.kill()
    pid, status, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss, "killed"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("seconds", nargs="?", type=float, default=20)
    parser.add_argument("--max-ratio", type=float, default=1.5)
    args = parser.parse_args()

    work = tempfile.mkdtemp()
    server = None
    try:
        www = os.path.join(work, "www")
        shutil.copytree(SAMPLE, www)
        port = local_server.free_port()
        base = "http://127.0.0.1:%d/" % port
        folder = os.path.join(www, "gamesdata")
        for side in (2048, 4096):
            with open(os.path.join(folder, "huge%d.png" % side), "wb") as f:
                f.write(png(side, side, (200, 40, 90, 255)))
        sample = open(os.path.join(folder, "games_server_data.json")).read()
        documents = {
            "ordinary": sample.replace("http://127.0.0.1:8765/", base),
            # The same picture at a new address each time: the server ignores the query.
            "5000 apps of 800x600": document(base, ["gamesdata/cp/colours.png?%d" % i for i in range(5000)]),
            "50 apps of 2048x2048": document(base, ["gamesdata/huge2048.png?%d" % i for i in range(50)]),
            "50 apps of 4096x4096": document(base, ["gamesdata/huge4096.png?%d" % i for i in range(50)]),
        }
        server = local_server.serve(www, port)
        if not server:
            sys.exit("promo memory: the server did not start")
        figures = {}
        for i, (name, text) in enumerate(documents.items()):
            path = "gamesdata/doc%d.json" % i
            with open(os.path.join(www, path), "w") as f:
                f.write(text)
            kib, status = peak_kib(args.app, base + path, args.seconds, work, str(i))
            figures[name] = kib
            print("promo memory: %-22s peak %7.1f MiB (status %s)" % (name, kib / 1024, status))
        ordinary = figures.pop("ordinary")
        worst = max(figures.values())
        print("promo memory: worst hostile / ordinary = %.2f (at most %.2f)" % (worst / ordinary, args.max_ratio))
        if worst > args.max_ratio * ordinary:
            sys.exit(1)
    finally:
        if server:
            server.kill()
        shutil.rmtree(work, ignore_errors=True)


main()
