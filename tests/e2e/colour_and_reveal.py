#!/usr/bin/env python3
"""A child colours the fish: three regions with two colours, then the camera; the capture in the data
folder shows those colours there. Then the rainbow: played to its next button, every line said in order,
and next closes it."""

import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import ASSETS, CATALOGUE, MENU_CELL, Run  # noqa: E402

SUB_CELL = "SubMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d"
RUN = None


def fail(message):
    RUN.fail(message)


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s is not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _c, _f, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        fail("%s: only 8-bit RGB or RGBA PNGs are read here" % path)
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _y in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + channels]) + ((255,) if channels == 3 else ()) for x in range(0, stride, channels)])
        prev = line
    return width, height, rows


def jpeg_size(path):
    """(width, height) from the frame header of a JPEG file."""
    data = open(path, "rb").read()
    if data[:3] != b"\xff\xd8\xff":
        fail("%s is not a JPEG" % path)
    pos = 2
    while pos + 9 <= len(data) and data[pos] == 0xFF:
        marker, length = data[pos + 1], struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", data[pos + 5:pos + 9])
            return width, height
        pos += 2 + length
    fail("%s has no frame header" % path)


def region_points(page):
    """For each region, a page pixel well inside it where it lies on top, away from the line art."""
    # A region's picture is cut to its own pixels and lies at its offset on the page.
    pictures = [(read_png(os.path.join(ASSETS, r["sprite"] + ".png")), r.get("offset", (0, 0)))
                for r in page["regions"]]
    outline = read_png(os.path.join(ASSETS, page["outline"] + ".png"))[2]
    size = page["size"][0]

    def solid(k, x, y):
        (w, h, rows), (ox, oy) = pictures[k]
        return 0 <= x - ox < w and 0 <= y - oy < h and rows[y - oy][x - ox][3] >= 128

    def top(x, y):
        for k in range(len(pictures) - 1, -1, -1):
            if solid(k, x, y):
                return k
        return -1

    points = {}
    for y in range(8, size - 8, 6):
        for x in range(8, size - 8, 6):
            k = top(x, y)
            near = [(x + dx, y + dy) for dx in (-6, 0, 6) for dy in (-6, 0, 6)]
            if k >= 0 and k not in points and all(top(u, v) == k and outline[v][u][3] < 64 for u, v in near):
                points[k] = (x, y)
    return points


def menu_cell(entry_id):
    for row, entries in enumerate(CATALOGUE["mainMenu"]["rows"]):
        for column, e in enumerate(entries):
            if e["id"] == entry_id:
                return MENU_CELL % (column, row)
    fail("no menu entry " + entry_id)


def colouring(data):
    template = CATALOGUE["subMenus"]["SubMenus/colouring"]["activity"][0]
    entry = CATALOGUE["activities"]["Activities/" + template]
    page = json.load(open(os.path.join(ASSETS, entry["page"] + ".json")))
    points = region_points(page)
    if len(points) < 3:
        fail("%s has fewer than three regions a finger can reach" % template)
    chosen = sorted(points)[:3]
    red, blue = 0, 5  # swatches: the first two regions red, the third blue
    paint = {chosen[0]: red, chosen[1]: red, chosen[2]: blue}
    root = template + "(Clone)"
    # Where the page lies on the 1920x1080 design, from the template: its rect's centre and drawn size.
    tmpl = json.load(open(os.path.join(ASSETS, "Activities", template + ".json")))
    picture = next(c for c in tmpl["children"] if c["name"] == "Picture")["rect"]
    shown = picture["sizeDelta"][0] / page["size"][0]
    left = 960 + picture["anchoredPosition"][0] - picture["sizeDelta"][0] / 2
    top = 540 - picture["anchoredPosition"][1] - picture["sizeDelta"][1] / 2
    design = lambda k: (left + (points[k][0] + 0.5) * shown, top + (points[k][1] + 0.5) * shown)  # noqa: E731
    tap = lambda k: "tap %g %g" % design(k)  # noqa: E731
    # The colouring sub-menu opens the first time with its tip, which the child closes.
    steps = ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 1.5", "click " + menu_cell("colouring"),
             "wait 1", "expect Tutorial_Msg(Clone) active", "click Tutorial_Msg(Clone)/Panel/Close", "wait 0.5",
             "click " + SUB_CELL % (0, 0), "wait 1",
             "expect %s active" % root,
             "click %s/Palette/Swatch_%02d" % (root, red + 1), tap(chosen[0]), tap(chosen[1]),
             "click %s/Palette/Swatch_%02d" % (root, blue + 1), tap(chosen[2]), "wait 0.3",
             "screenshot painted.png", "click %s/CameraBtn" % root, "wait 0.1", "expect %s/Flash active" % root, "wait 0.5",
             "expect %s/Flash inactive" % root, "click %s/BackBtn" % root, "wait 0.5", "expect %s gone" % root,
             "quit"]
    RUN.script(steps, "colour", seed=3)

    capture = os.path.join(data, "Screen.jpg")
    if not os.path.exists(capture):
        fail("the camera saved no Screen.jpg")
    if jpeg_size(capture) != (1280, 720):
        fail("the capture is %s, the headless screen 1280x720" % (jpeg_size(capture),))
    # The colours as painted, from the script's own PNG of the same screen just before the camera.
    width, height, rows = read_png(os.path.join(data, "painted.png"))
    scale = height / 1080.0
    offset_x = (width - 1920 * scale) / 2
    for k, swatch in paint.items():
        want = entry["palette"][swatch]
        want = tuple(int(want[i:i + 2], 16) for i in (1, 3, 5))
        x = int(offset_x + design(k)[0] * scale)
        y = int(design(k)[1] * scale)
        got = rows[y][x][:3]
        if any(abs(a - b) > 6 for a, b in zip(got, want)):
            fail("region %d shows %s on the screen, painted %s" % (k, got, want))
    log = open(os.path.join(data, "audio.log")).read()
    for clip in ("Audio/Sfx/colour", entry["cameraSound"], entry["paletteSounds"][red], entry["paletteSounds"][blue]):
        if " %s " % clip not in log:
            fail("%s was never heard" % clip)


def reveal(data):
    path = "Activities/Reveal_rainbow"
    entry = CATALOGUE["activities"][path]
    root = "Reveal_rainbow(Clone)"
    lines = [entry["startSound"]] + [o["sound"] for o in entry["objects"]] + [entry["endSound"]]
    steps = ["wait 1.5", "click " + menu_cell("reveal_rainbow"), "wait 0.5", "expect %s/NextBtn inactive" % root,
             "click %s/PlayBtn" % root, "wait 4", "expect %s/NextBtn inactive" % root, "wait 30",
             "expect %s/NextBtn active" % root, "click %s/NextBtn" % root, "wait 0.5", "expect %s gone" % root,
             "quit"]
    RUN.script(steps, "reveal", seed=3)
    said = [clip for clip in RUN.voices() if clip in lines]
    if said != lines:
        fail("the rainbow said %s, not %s" % (said, lines))


def main():
    global RUN
    RUN = Run.from_args("colour and reveal")
    colouring(RUN.data)
    reveal(RUN.data)
    print("colour and reveal: ok")


main()
