"""Serves a folder on a free loopback port with Python's http.server, for the e2e and reliability scripts."""

import socket
import subprocess
import sys
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def serve(www, port):
    """The running server, once it answers; None when it does not within 10 s."""
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1",
                               "--directory", www], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    give_up = time.time() + 10
    while time.time() < give_up:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return server
        except OSError:
            time.sleep(0.05)
    server.kill()
    return None
