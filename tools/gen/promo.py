"""The online configuration's content: the built-in document with its cross-promotion pictures
(assets/Online/), and the sample server's document with its own pictures (tools/config-server/www/).
The sample pictures sit on a dark night sky instead of a light one, so a screen shows at a glance which
of the two it got.

    python3 tools/gen/promo.py     (also part of tools/generate.sh)
"""

import os
import sys

if __package__ in (None, ""):
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    from gen import common, strokes, svg  # noqa: E402
    from gen.pictures import _word_glyphs  # noqa: E402
else:
    from . import common, strokes, svg
    from .pictures import _word_glyphs

W, H = 800, 600  # 4:3; shown at 800 x 600 in the popup and small on the main menu's buttons
APP = "com.tamsolo.academy"
MAKER_CONFIG = "https://config.tamsolo.example/gamesdata/"
SAMPLE_PORT = 8765
SAMPLE_CONFIG = "http://127.0.0.1:%d/gamesdata/" % SAMPLE_PORT
SERVER_DIR = os.path.join(common.TOOLS, "config-server", "www")

# Each app: bundle, the name its button shows, store page, picture name, what the picture draws.
APPS = [
    (APP, "Academy", "https://tamsolo.example/store/academy", "academy", "Aa"),
    ("com.tamsolo.colours", "Colours", "https://tamsolo.example/store/tamsolo-colours", "colours", "colours"),
    ("com.tamsolo.numbers", "Numbers", "https://tamsolo.example/store/tamsolo-numbers", "numbers", "123"),
    ("com.tamsolo.shapes", "Shapes", "https://tamsolo.example/store/tamsolo-shapes", "shapes", "shapes"),
]
SKIES = {"built-in": ("#d0ebff", "#fff0f6"), "sample": ("#1c2541", "#3a506b")}


def _glyph_row(text, x, y, w, h, fill, edge):
    return svg.glyph(_word_glyphs(text), x, y, w, h, fill, edge)


def _motif(kind):
    if kind == "colours":
        spots = ((260, 200, "#ff6b6b"), (400, 150, "#fcc419"), (540, 200, "#51cf66"), (320, 310, "#4dabf7"),
                 (460, 310, "#cc5de8"))
        body = '<ellipse cx="400" cy="235" rx="290" ry="185" fill="#f8f0e3" stroke="#a0522d" stroke-width="10"/>'
        body += '<circle cx="585" cy="330" r="36" fill="#ffffff" stroke="#a0522d" stroke-width="8"/>'
        return body + "".join('<circle cx="%d" cy="%d" r="52" fill="%s"/>' % s for s in spots)
    if kind == "shapes":
        body = ""
        for name, x in (("circle", 90), ("star", 300), ("triangle", 510)):
            body += '<svg x="%d" y="150" width="200" height="200" viewBox="0 0 100 100">%s</svg>' % (
                x, svg._shape(name)())
        return body
    return _glyph_row(kind, 170, 110, 460, 300, "#ffd43b", "#e8590c")


def picture(kind, sky):
    top, bottom = SKIES[sky]
    body = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="%d" height="%d" rx="48" fill="url(#s)"/>') % (top, bottom, W, H)
    # No name in the picture: the button and the popup write it under the picture once.
    body += '<g transform="translate(0,65)">%s</g>' % _motif(kind)
    return svg.doc(W, H, body)


def document(base, ad_delay, positions):
    def game(bundle, cp_index=0):
        return {"appBundle": bundle, "showAdDelay": ad_delay, "showCpAtPositions": positions,
                "cpIndex": cp_index, "showBAds": True, "showIAds": True}
    return {
        "gameData": [game(bundle) for bundle, *_ in APPS],
        "cpData": [{"appBundle": bundle, "appName": name, "appLink": link,
                    "texturePath": base + "cp/" + file + ".png"} for bundle, name, link, file, _ in APPS],
    }


def build():
    jobs = []
    for bundle, name, link, file, kind in APPS:
        jobs.append((common.asset("Online/cp_" + file) + ".png", picture(kind, "built-in")))
        jobs.append((os.path.join(SERVER_DIR, "gamesdata", "cp", file + ".png"), picture(kind, "sample")))
    common.parallel(lambda job: common.svg_to_png(job[1], job[0], W, H), jobs)
    # The app's own configuration: an interstitial at most every three minutes and never in a
    # session's first three; the popup at the 5th, 15th and 30th activity start.
    common.write_json(common.asset("Online/games_server_data.json"), document(MAKER_CONFIG, 180, [5, 15, 30]))
    # The sample server's: quicker to try out (the popup at the 2nd start).
    common.write_json(os.path.join(SERVER_DIR, "gamesdata", "games_server_data.json"),
                      document(SAMPLE_CONFIG, 180, [2, 6, 12]))


def default_pictures():
    """The shipped pictures of the built-in document, entry by entry (DB's defaultPictures)."""
    return ["Online/cp_" + file for _b, _n, _l, file, _k in APPS]


if __name__ == "__main__":
    build()
