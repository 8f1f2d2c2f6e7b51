"""Small builders for template objects, so that generated screens read like their layout.

Positions are on the 1920x1080 reference canvas. A rect is anchored at its parent's centre unless told
otherwise; (x, y) is the offset of its centre from there, y up.
"""

import json
import os

# The top of every screen is kept for the banner ad, which the ad layer draws over everything at the top
# centre (a 320x50 banner is 640x100 canvas units): bars and titles go below this band.
BANNER_BAND = 110


def write(assets_dir, resource_path, data):
    """Writes one template or data asset as assets/<resource_path>.json (stable bytes)."""
    path = os.path.join(assets_dir, resource_path + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Compact: the templates are a sixth of the installed tree, and only the programs read them.
    text = json.dumps(data, separators=(",", ":"), ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def rect(x=0, y=0, w=100, h=100, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch(left=0, bottom=0, right=0, top=0):
    """Fills the parent, inset by the given margins."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(bottom + top)]}


def obj(name, r=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def canvas(sorting_order=0):
    return {"type": "Canvas", "sortingOrder": sorting_order}


def image(sprite=None, color=None, raycast=True, preserve_aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if preserve_aspect:
        c["preserveAspect"] = True
    return c


def text(value, size=48, color="#3A2E5CFF", alignment="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": alignment,
            "raycastTarget": False}


def spoken(words, clip, on_show=True, button=None, alternatives=None):
    """A written text's voice: said when its screen shows it (`on_show` False where the screen says the
    same line itself) and when it is touched or `button` (a path) pressed; `alternatives` maps the other
    words the text may show to their clips."""
    c = {"type": "SpokenText", "clip": clip, "words": words}
    if not on_show:
        c["sayOnShow"] = False
    if button:
        c["button"] = {"ref": button, "component": "Button"}
    if alternatives:
        c["otherTexts"] = sorted(alternatives)
        c["otherClips"] = [alternatives[k] for k in sorted(alternatives)]
    return c


def said(value, clip, size=48, color="#3A2E5CFF", alignment="MiddleCenter", on_show=True, button=None,
         alternatives=None):
    """A text with its voice. A text not on a button takes the touch that says it, and stays out of the
    keys' focus, which goes to what does something."""
    t = text(value, size, color, alignment)
    extra = [spoken(value, clip, on_show, button, alternatives)]
    if not button:
        t["raycastTarget"] = True
        extra.append({"type": "FocusSkip"})
    return [t] + extra


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(on_click):
    return {"type": "Button", "onClick": on_click}
