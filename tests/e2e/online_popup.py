#!/usr/bin/env python3
"""The built app pointed at the sample configuration server (Python's http.server on a free loopback
port): no interstitial in the session's first minutes, the cross-promotion popup with the downloaded
picture at the configured activity start, and the parental gate in front of its link."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import ROOT, Run  # noqa: E402

APP = sys.argv[1]
SAMPLE = os.path.join(ROOT, "tools", "config-server", "www")
sys.path.insert(0, os.path.join(ROOT, "tools", "config-server"))
import local_server  # noqa: E402
SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
POPUP = "CrossPromotion(Clone)"
# A point near the top of the popup's picture on a 1280x720 screen, and the two skies it can show.
PICTURE_TOP = (640, 122)
SAMPLE_SKY, BUILT_IN_SKY = (28, 37, 65), (208, 235, 255)


def fail(message):
    sys.exit("online popup: " + message)


def serve(www, port):
    return local_server.serve(www, port) or fail("the sample server did not start")


def pixel(png, x, y):
    channels = " ".join("%%[fx:int(255*p{%d,%d}.%s)]" % (x, y, c) for c in "rgb")
    out = subprocess.run(["convert", png, "-format", channels, "info:"],
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    return tuple(int(v) for v in out.split())


def near(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def run(data, url, steps):
    path = os.path.join(data, "steps.txt")
    with open(path, "w") as f:
        f.write("\n".join(steps) + "\n")
    r = subprocess.run([APP, "--headless", "--seed", "3", "--data-dir", data, "--config-url", url,
                        "--script", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        fail("the program stopped with %d:\n%s" % (r.returncode, r.stdout[-3000:]))
    return r.stdout


def session(data, url):
    # The download starts once the consent is closed; the headless clock runs fast, so the waits are
    # long in game time to leave the loopback transfers real time.
    return run(data, url, [
        "wait 0.5", "click Consent(Clone)/Panel/Close", "wait 20",
        "screenshot menu.png",
        "click MainMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0", "wait 1",
        "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",  # the tracing tip of the first sub-menu
        "click " + SUB_CELL % (0, 0), "wait 2",  # 1st activity start: paced, no interstitial
        "expect %s gone" % POPUP,
        "click Trace_upper_A(Clone)/BackBtn", "wait 1",
        "wait 180",  # past the first minutes of the session, which nothing interrupts
        "click " + SUB_CELL % (1, 0), "wait 1",  # 2nd start: the popup in the interstitial's place
        "expect %s active" % POPUP,
        "screenshot popup.png",
        "click %s/Panel/Picture" % POPUP, "wait 1",
        "expect ParentCheck(Clone) active", "expect %s active" % POPUP,
        "screenshot gate.png",
        "click ParentCheck(Clone)/Panel/Close", "wait 1",
        "expect ParentCheck(Clone) gone", "expect %s active" % POPUP,
        "click %s/Panel/Close" % POPUP, "wait 1",
        "expect %s gone" % POPUP,
        "quit"])


def main():
    work = Run.from_args("online popup").data
    server = None
    try:
        port = local_server.free_port()
        www = os.path.join(work, "www")
        shutil.copytree(SAMPLE, www)
        doc = os.path.join(www, "gamesdata", "games_server_data.json")
        text = open(doc).read().replace("127.0.0.1:8765", "127.0.0.1:%d" % port)
        open(doc, "w").write(text)
        server = serve(www, port)
        url = "http://127.0.0.1:%d/gamesdata/games_server_data.json" % port

        data = os.path.join(work, "online")
        os.makedirs(data)
        log = session(data, url)
        if "Ads=Showing interstitial ad." in log:
            fail("an interstitial was shown in the session's first minutes")
        if log.count("Ads=Interstitial ad is paced: the loaded ad is kept for later.") != 1:
            fail("the first start should keep its loaded ad as paced, the second be the popup's")
        sky = pixel(os.path.join(data, "popup.png"), *PICTURE_TOP)
        if not near(sky, SAMPLE_SKY):
            fail("the popup should show the downloaded picture (sky %s, got %s)" % (SAMPLE_SKY, sky))

        # A document nested 150,000 deep is refused like any other that does not parse; the session goes on.
        with open(os.path.join(www, "gamesdata", "deep.json"), "w") as f:
            f.write("[" * 150000 + "]" * 150000)
        deep = os.path.join(work, "deep")
        os.makedirs(deep)
        log = run(deep, url.replace("games_server_data.json", "deep.json"),
                  ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 20", "expect MainMenu active", "quit"])
        if "Server Prefs Getting Failed!" not in log:
            fail("the deep document should be refused:\n" + log[-2000:])

        # Without the server the built-in configuration serves: its picture, at its own start (the 5th),
        # once the session's first minutes are over.
        server.kill()
        server.wait()
        server = None
        offline = os.path.join(work, "offline")
        os.makedirs(offline)
        steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 3",
                 "click MainMenu/Scroll/Viewport/Content/Column(Clone)[0]/Cell0", "wait 1",
                 "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5"]
        for i in range(4):
            steps += ["click " + SUB_CELL % (i, 0), "wait 1", "click Trace_upper_%s(Clone)/BackBtn" % "ABCD"[i],
                      "wait 1"]
        steps += ["wait 180", "click " + SUB_CELL % (4, 0), "wait 1", "expect %s active" % POPUP, "screenshot popup.png",
                  "quit"]
        run(offline, url, steps)
        sky = pixel(os.path.join(offline, "popup.png"), *PICTURE_TOP)
        if not near(sky, BUILT_IN_SKY):
            fail("offline the popup should show the shipped picture (sky %s, got %s)" % (BUILT_IN_SKY, sky))
        print("online popup: ok")
    finally:
        if server:
            server.kill()


main()
