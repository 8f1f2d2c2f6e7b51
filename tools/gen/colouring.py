"""Colouring pages from OpenMoji: each fill shape of the "color" group becomes one white region
picture, the "line" group becomes the outline drawn on top. All pictures of a page share one size and
place, so the activity stacks them; a region is found by its own pixels, never by flood fill (the
outlines are not always closed). Each region picture is then cut down to its visible pixels and its
page.json entry says where that cut lies on the page ("offset", top left in page pixels): a region is a
small part of the page, and a page-sized picture per region cost megabytes each once decoded."""

import copy
import os
import xml.etree.ElementTree as ET

from . import common, sources as S

PAGE_PX = 900
SHAPES = {"path", "polygon", "circle", "ellipse", "rect", "polyline"}
NS = "{http://www.w3.org/2000/svg}"


def _tag(el):
    return el.tag.replace(NS, "")


def _regions(group):
    """Fill shapes of a group in drawing order, each with the transforms of its ancestors."""
    out = []

    def walk(el, transforms):
        t = transforms + ([el.get("transform")] if el.get("transform") else [])
        if _tag(el) in SHAPES:
            if (el.get("fill") or "").lower() not in ("none", ""):
                out.append((el, transforms))
            return
        for child in el:
            walk(child, t)

    for child in group:
        walk(child, [])
    return out


def _wrap(inner, view):
    return '<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s">%s</svg>' % (view, inner)


def _serialise(el, transforms, fill=None):
    el = copy.deepcopy(el)
    if fill:
        el.set("fill", fill)
        el.set("stroke", "none")
    text = ET.tostring(el, encoding="unicode").replace("ns0:", "").replace(' xmlns:ns0="http://www.w3.org/2000/svg"', "")
    for t in reversed(transforms):
        text = '<g transform="%s">%s</g>' % (t, text)
    return text


def page_jobs():
    """(asset path, svg, size) of every region and outline, and the page descriptions."""
    jobs, pages = [], []
    for pid, caption, code, _title in S.COLOURING:
        path = os.path.join(common.OPENMOJI, code + ".svg")
        if not os.path.exists(path):
            raise FileNotFoundError("OpenMoji %s is missing (%s); run tools/setup-tools.sh" % (code, path))
        root = ET.parse(path).getroot()
        view = root.get("viewBox")
        groups = {g.get("id"): g for g in root.iter(NS + "g")}
        colour, line = groups.get("color"), groups.get("line")
        if colour is None or line is None:
            raise ValueError("OpenMoji %s has no color or line group" % code)
        regions = []
        for k, (el, transforms) in enumerate(_regions(colour)):
            sprite = "Colouring/%s/region_%02d" % (pid, k + 1)
            jobs.append((sprite, _wrap(_serialise(el, transforms, "#ffffff"), view), PAGE_PX))
            regions.append({"sprite": sprite, "colour": el.get("fill").lower()})
        inner = "".join(ET.tostring(c, encoding="unicode") for c in line)
        inner = inner.replace("ns0:", "").replace(' xmlns:ns0="http://www.w3.org/2000/svg"', "")
        outline = "Colouring/%s/outline" % pid
        jobs.append((outline, _wrap(inner, view), PAGE_PX))
        pages.append({"id": pid, "caption": caption, "code": code, "regions": regions, "outline": outline})
    return jobs, pages


def measure(sprite):
    """Bounds (x, y, w, h) of the opaque pixels of a region and the share of the page they cover."""
    out = common.run(["convert", common.asset(sprite) + ".png", "-alpha", "extract", "-threshold", "50%",
                      "-format", "%@ %[fx:mean]", "info:"]).decode().split()
    wh, x, y = out[0].split("+")[0], out[0].split("+")[1], out[0].split("+")[2]
    w, h = wh.split("x")
    return [int(x), int(y), int(w), int(h)], float(out[1])


def trim(sprite):
    """Crops a page-sized picture to its visible pixels (alpha above 0); returns their top left [x, y]."""
    file = common.asset(sprite) + ".png"
    geometry = common.run(["convert", file, "-alpha", "extract", "-format", "%@", "info:"]).decode().strip()
    size, x, y = geometry.split("+")
    common.run(["convert", file, "-crop", geometry, "+repage", "PNG32:" + file])
    return [int(x), int(y)]


def build():
    """Renders every page and writes its page.json; returns the page descriptions."""
    for pid, *_ in S.COLOURING:
        common.clean_dir("Colouring/" + pid)
    jobs, pages = page_jobs()
    common.parallel(lambda j: common.svg_to_png(j[1], common.asset(j[0]) + ".png", j[2], j[2]), jobs)
    for page in pages:
        kept = []
        for region in page["regions"]:
            bounds, cover = measure(region["sprite"])
            region["bounds"] = bounds
            if cover < 0.0004:
                # a speck no finger can hit: left out of the page and its file removed
                os.remove(common.asset(region["sprite"]) + ".png")
                continue
            region["offset"] = trim(region["sprite"])
            kept.append(region)
        page["regions"] = kept
    return pages
