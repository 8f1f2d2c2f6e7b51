"""Every picture of the app except the colouring pages: item pictures, tracing figures, button art,
stickers, markers, buttons, the icon and the backgrounds. Each is an SVG made here and rasterised by
rsvg-convert at the size it is shown."""

import math

from . import catalogue, common, kidsworld, sources as S, strokes, svg

# Sizes in pixels, chosen from where each picture sits on the 1920 x 1080 canvas.
INTRO_PX = 512      # the page's main picture
QUIZ_PX = 300       # the two neighbours, the gap and the options
SCROLL_PX = 480     # one item of a scroll strip
BUTTON_PX = 240     # main-menu cell picture (shown at its native size)
SUB_BUTTON_PX = 200  # sub-menu cell picture
STICKER_PX = 200
REVEAL_PX = 320
PLANET_PX = 220
BG_W, BG_H = 960, 540  # backgrounds are drawn at half size and scaled up: soft shapes lose nothing

CARD_COLOURS = ["#ffe3e3", "#fff3bf", "#d3f9d8", "#d0ebff", "#e5dbff", "#ffe8cc", "#c5f6fa", "#fcc2d7"]
INK = ["#e03131", "#f08c00", "#2f9e44", "#1971c2", "#7048e8", "#d6336c", "#0c8599"]


def _ink(i):
    return INK[i % len(INK)]


def _glyph_units(gid):
    return strokes.unit_strokes(strokes.glyph_table()[gid][2])


def _word_glyphs(text, family="digit"):
    """Strokes of a short text (a number, "Aa") set side by side, in glyph units."""
    out, x = [], 0.0
    for ch in text:
        gid = ("digit_" if ch.isdigit() else ("upper_" if ch.isupper() else "lower_")) + ch
        dense = _glyph_units(gid)
        xs = [p[0] for s in dense for p in s]
        shift = x - min(xs)
        out.extend([[(px + shift, py) for px, py in s] for s in dense])
        x += max(xs) - min(xs) + 22
    return out


def item_picture(source, px, margin=0.08):
    m = px * margin
    return svg.doc(px, px, svg.picture(source, m, m, px - 2 * m))


def card_with(source, px, colour):
    m = px * 0.17
    return svg.doc(px, px, svg.rounded_card(px, px, colour) + svg.picture(source, m, m * 0.85, px - 2 * m))


def glyph_card(gid_strokes, px, colour, ink, box=0.72):
    inner = px * box
    o = (px - inner) / 2
    return svg.doc(px, px, svg.rounded_card(px, px, colour)
                   + svg.glyph(gid_strokes, o, o * 0.85, inner, inner, ink, svg.darker(ink, 0.6)))


def tracing_figure(gid):
    """The traced figure at canvas scale; returns (svg, rect) with rect = x, y, w, h on the canvas."""
    family, _label, glyph_strokes = strokes.glyph_table()[gid]
    lay = strokes.layout(glyph_strokes, strokes.unit_px(family, glyph_strokes))
    w_px = strokes.STROKE_UNITS * strokes.UNIT_PX
    xs = [p[0] for s in lay for p in s]
    ys = [p[1] for s in lay for p in s]
    pad = w_px * 0.65 + 4
    x0, y0 = math.floor(min(xs) - pad), math.floor(min(ys) - pad)
    x1, y1 = math.ceil(max(xs) + pad), math.ceil(max(ys) + pad)
    local = [[(x - x0, y - y0) for x, y in s] for s in lay]
    # White with a soft grey rim: the activity tints it when the tracing is done.
    body = "".join(svg.polyline(s, "#aab4c8", w_px * 1.22) for s in local)
    body += "".join(svg.polyline(s, "#ffffff", w_px) for s in local)
    return svg.doc(x1 - x0, y1 - y0, body), (x0, y0, x1 - x0, y1 - y0)


def _sizes_picture(scale):
    px = QUIZ_PX
    size = px * 0.86 * scale
    o = (px - size) / 2
    return svg.doc(px, px, svg.emoji("tw:1f34e", o, px * 0.93 - size, size))


def _count_picture(n, thing, colour, ink):
    px = SCROLL_PX
    body = svg.rounded_card(px, px, colour)
    body += svg.glyph(_word_glyphs(str(n)), px * 0.25, px * 0.05, px * 0.5, px * 0.3, ink, svg.darker(ink, 0.6))
    cols = 1 if n == 1 else 2 if n <= 4 else 3 if n <= 9 else 4 if n <= 12 else 5
    rows = math.ceil(n / cols)
    area_x, area_y, area_w, area_h = px * 0.1, px * 0.37, px * 0.8, px * 0.52
    cell = min(area_w / cols, area_h / rows)
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        x = area_x + (area_w - in_row * cell) / 2 + c * cell
        y = area_y + (area_h - rows * cell) / 2 + r * cell
        body += svg.picture(thing, x + cell * 0.06, y + cell * 0.06, cell * 0.88)
    return svg.doc(px, px, body)


def _alphabet_picture(letter, source, colour, ink):
    px = SCROLL_PX
    body = svg.rounded_card(px, px, colour)
    body += svg.glyph(_word_glyphs(letter + letter.lower()), px * 0.2, px * 0.05, px * 0.6, px * 0.36, ink,
                      svg.darker(ink, 0.6))
    body += svg.picture(source, px * 0.24, px * 0.4, px * 0.52)
    return svg.doc(px, px, body)


def _missing_card(left, right, px, colour, ink):
    """Two glyphs with a dashed gap between them: the picture of a missing-item quiz."""
    body = svg.rounded_card(px, px, colour)
    third = px * 0.27
    y = px * 0.3
    body += svg.glyph(_word_glyphs(left), px * 0.06, y, third, third * 1.2, ink, svg.darker(ink, 0.6))
    body += ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#ffffff" fill-opacity="0.7" stroke="%s" '
             'stroke-width="%g" stroke-dasharray="%g %g"/>') % (px * 0.37, y + px * 0.02, third, third * 1.1,
                                                                 px * 0.05, ink, px * 0.02, px * 0.05, px * 0.03)
    body += svg.glyph(_word_glyphs(right), px * 0.67, y, third, third * 1.2, ink, svg.darker(ink, 0.6))
    return svg.doc(px, px, body)


def _circle_button(colour, symbol, px=160):
    body = ('<circle cx="50" cy="53" r="45" fill="%s"/><circle cx="50" cy="49" r="45" fill="%s"/>'
            '<circle cx="50" cy="49" r="39" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="3"/>'
            % (svg.darker(colour, 0.7), colour)) + symbol
    return svg.doc(px, px, body, view=(0, 0, 100, 100))


_ARROW = '<path d="M30 49 H66 M52 33 L68 49 L52 65" fill="none" stroke="#fff" stroke-width="10" ' \
         'stroke-linecap="round" stroke-linejoin="round"/>'
_BACK = '<path d="M70 49 H34 M48 33 L32 49 L48 65" fill="none" stroke="#fff" stroke-width="10" ' \
        'stroke-linecap="round" stroke-linejoin="round"/>'
_REPLAY = ('<path d="M68 49 A18 18 0 1 1 60 34" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round"/>'
           '<path d="M52 22 L66 32 L52 42 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>')
_SPEAKER = ('<path d="M26 41 H36 L50 29 V69 L36 57 H26 Z" fill="#fff" stroke="#fff" stroke-width="3" '
            'stroke-linejoin="round"/><path d="M58 39 Q64 49 58 59 M64 32 Q75 49 64 66" fill="none" stroke="#fff" '
            'stroke-width="6" stroke-linecap="round"/>')
_PLAY = '<path d="M40 30 L70 49 L40 68 Z" fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>'
_NOTE = ('<path d="M44 64 V30 L68 25 V58" fill="none" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>'
         '<ellipse cx="38" cy="65" rx="9" ry="7" fill="#fff"/><ellipse cx="62" cy="59" rx="9" ry="7" fill="#fff"/>')
_PAUSE = ('<rect x="33" y="30" width="12" height="38" rx="4" fill="#fff"/>'
          '<rect x="55" y="30" width="12" height="38" rx="4" fill="#fff"/>')
_SHARE = ('<path d="M38 49 L62 35 M38 49 L62 63" stroke="#fff" stroke-width="6"/><circle cx="36" cy="49" r="9" '
          'fill="#fff"/><circle cx="64" cy="33" r="9" fill="#fff"/><circle cx="64" cy="65" r="9" fill="#fff"/>')
_SLASH = '<line x1="24" y1="24" x2="76" y2="74" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
_CROSS = '<path d="M34 33 L66 65 M66 33 L34 65" stroke="#fff" stroke-width="10" stroke-linecap="round"/>'
_CAMERA = ('<rect x="24" y="36" width="52" height="34" rx="6" fill="#fff"/><rect x="38" y="29" width="20" height="10" '
           'rx="3" fill="#fff"/><circle cx="50" cy="53" r="11" fill="#1098ad"/><circle cx="50" cy="53" r="6" '
           'fill="#fff"/>')
_HOME = '<path d="M26 50 L50 28 L74 50 M34 44 V70 H66 V44" fill="none" stroke="#fff" stroke-width="8" ' \
        'stroke-linecap="round" stroke-linejoin="round"/>'
_ERASER = '<path d="M30 62 L52 34 L72 50 L54 72 H38 Z" fill="#fff"/><path d="M40 50 L60 66" stroke="#e64980" ' \
          'stroke-width="5"/>'


def _badge_new():
    pts = []
    for k in range(24):
        r = 48 if k % 2 == 0 else 38
        a = math.radians(90 + 15 * k)
        pts.append("%.2f,%.2f" % (50 + r * math.cos(a), 50 - r * math.sin(a)))
    star = []
    for k in range(10):
        r = 22 if k % 2 == 0 else 9
        a = math.radians(90 + 36 * k)
        star.append("%.2f,%.2f" % (50 + r * math.cos(a), 52 - r * math.sin(a)))
    body = '<polygon points="%s" fill="#ff6b6b" stroke="#c92a2a" stroke-width="2"/>' % " ".join(pts)
    body += '<polygon points="%s" fill="#fff"/>' % " ".join(star)
    return svg.doc(96, 96, body, view=(0, 0, 100, 100))


def icon():
    """The app icon: the traced A with a star and a balloon on a rounded square, 512 units."""
    px = 512
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#74c0fc"/>'
            '<stop offset="1" stop-color="#9775fa"/></linearGradient></defs>'
            '<rect x="16" y="16" width="480" height="480" rx="96" fill="url(#g)"/>'
            '<circle cx="256" cy="300" r="170" fill="#ffffff" fill-opacity="0.18"/>')
    body += svg.glyph(_glyph_units("upper_A"), 106, 90, 300, 330, "#ffd43b", "#e8590c")
    body += svg.emoji("tw:2b50", 330, 40, 140)
    body += svg.emoji("tw:1f388", 40, 300, 130)
    return svg.doc(px, px, body)


def _background(i):
    """Calm backgrounds: a soft vertical gradient and a few large, faint shapes."""
    skies = [("#d0ebff", "#e6fcf5"), ("#fff4e6", "#fff9db"), ("#f3f0ff", "#e7f5ff"), ("#ebfbee", "#f8f9fa"),
             ("#fff0f6", "#f3f0ff"), ("#e3fafc", "#f4fce3"), ("#fff9db", "#ffe8cc"), ("#e7f5ff", "#fff0f6")]
    top, bottom = skies[i]
    body = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="1920" height="1080" fill="url(#s)"/>') % (top, bottom)
    white = 'fill="#ffffff" fill-opacity="0.55"'
    if i % 4 == 0:  # hills and clouds
        body += '<path d="M0 860 Q480 700 960 860 T1920 840 V1080 H0 Z" fill="#b2f2bb" fill-opacity="0.55"/>'
        body += '<path d="M0 940 Q600 820 1200 950 T1920 930 V1080 H0 Z" fill="#8ce99a" fill-opacity="0.45"/>'
        body += _cloud(320, 200, 1.0, white) + _cloud(1500, 150, 0.8, white)
    elif i % 4 == 1:  # a faint sun and waves
        body += '<circle cx="1620" cy="200" r="150" fill="#ffe066" fill-opacity="0.35"/>'
        body += '<path d="M0 900 Q240 850 480 900 T960 900 T1440 900 T1920 900 V1080 H0 Z" fill="#a5d8ff" ' \
                'fill-opacity="0.45"/>'
    elif i % 4 == 2:  # big soft circles
        for cx, cy, r, c in ((220, 240, 200, "#d0bfff"), (1700, 820, 260, "#a5d8ff"), (1500, 180, 120, "#ffc9c9"),
                             (380, 900, 160, "#b2f2bb")):
            body += '<circle cx="%d" cy="%d" r="%d" fill="%s" fill-opacity="0.3"/>' % (cx, cy, r, c)
    else:  # stars and clouds
        body += _cloud(1400, 260, 1.2, white) + _cloud(300, 780, 0.9, white)
        for cx, cy in ((260, 180), (860, 120), (1720, 620), (1100, 940)):
            body += _star(cx, cy, 36, "#ffe066", 0.5)
    return svg.doc(BG_W, BG_H, body, view=(0, 0, 1920, 1080))


def _cloud(x, y, s, attrs):
    parts = ((0, 40, 90), (80, 0, 110), (180, 30, 90), (100, 60, 100))
    return "".join('<circle cx="%g" cy="%g" r="%g" %s/>' % (x + dx * s, y + dy * s, r * s, attrs) for dx, dy, r in parts)


def _star(cx, cy, r, colour, opacity):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = math.radians(90 + 36 * k)
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy - rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" fill-opacity="%g"/>' % (" ".join(pts), colour, opacity)


# The swipe track's height in pixels: drawn sliced at 100 pixels per unit, its ends are half circles on a
# track of that many units.
TRACK_H = 170
# Pictures drawn sliced: borders (left, bottom, right, top, in pixels) that keep their size as the middle
# stretches.
SLICED = {"UI/track": [TRACK_H // 2, 0, TRACK_H // 2, 0]}


def jobs():
    """All pictures as (asset path without .png, svg text, width, height); also returns tracing rects."""
    out = []
    add = lambda path, text, w, h=None: out.append((path, text, w, h or w))

    for sid, _title, items in S.INTRO_SETS:
        for iid, _name, source, _line in items:
            add("Pictures/%s/%s" % (sid.capitalize(), iid), item_picture(source, INTRO_PX), INTRO_PX)
    for i, letter in enumerate(S.LETTERS):
        add("Pictures/Letters/%s" % letter,
            glyph_card(_glyph_units("upper_" + letter), QUIZ_PX, CARD_COLOURS[i % 8], _ink(i)), QUIZ_PX)
        word, source = S.ALPHABET_WORDS[letter]
        add("Pictures/Alphabet/%s" % letter, _alphabet_picture(letter, source, CARD_COLOURS[i % 8], _ink(i)), SCROLL_PX)
    for n in range(1, 21):
        add("Pictures/Numbers/%d" % n, glyph_card(_word_glyphs(str(n)), QUIZ_PX, CARD_COLOURS[n % 8], _ink(n)), QUIZ_PX)
        add("Pictures/Count/%d" % n, _count_picture(n, S.COUNT_THINGS[n - 1][2], CARD_COLOURS[n % 8], _ink(n)),
            SCROLL_PX)
    for iid, _name, scale in S.SIZES:
        add("Pictures/Sizes/%s" % iid, _sizes_picture(scale), QUIZ_PX)
    for iid, _name, source in S.DAY:
        add("Pictures/Day/%s" % iid, item_picture(source, QUIZ_PX), QUIZ_PX)
    for iid, _name, source, _line in S.FARM:
        add("Pictures/Farm/%s" % iid, item_picture(source, SCROLL_PX), SCROLL_PX)
    for rid, _caption, _start, items, _end in S.REVEALS:
        for k, (iid, _line, source) in enumerate(items):
            path = "Pictures/%s/%s" % (rid.capitalize(), iid)
            if rid == "rainbow":
                add(path, svg.band(k), 1200, 620)
            elif rid == "planets":
                add(path, item_picture(source, PLANET_PX, 0.02), PLANET_PX)
            else:
                add(path, item_picture(source, REVEAL_PX), REVEAL_PX)

    out.extend(_grown_set_jobs())

    rects = {}
    for gid in strokes.glyph_table():
        text, rect = tracing_figure(gid)
        rects[gid] = rect
        add("Pictures/Tracing/%s" % gid, text, rect[2], rect[3])

    for path, art in button_art().items():
        add(path, art[0], art[1])
    for i, (kind, _name, source) in enumerate(S.STICKERS):
        add("Stickers/%s" % kind, item_picture(source, STICKER_PX, 0.04), STICKER_PX)

    add("UI/next", _circle_button("#40c057", _ARROW), 160)
    add("UI/back", _circle_button("#fd7e14", _BACK), 120)
    add("UI/replay", _circle_button("#339af0", _REPLAY), 140)
    add("UI/speaker", _circle_button("#845ef7", _SPEAKER), 140)
    add("UI/play", _circle_button("#40c057", _PLAY), 220)
    add("UI/music", _circle_button("#f06595", _NOTE), 120)
    add("UI/music_off", _circle_button("#adb5bd", _NOTE + _SLASH), 120)
    add("UI/speaker_off", _circle_button("#adb5bd", _SPEAKER + _SLASH), 140)
    add("UI/pause", _circle_button("#339af0", _PAUSE), 140)
    add("UI/settings", _circle_button("#845ef7", svg.emoji("tw:2699", 24, 23, 52)), 140)
    add("UI/share", _circle_button("#15aabf", _SHARE), 120)
    add("UI/grown_ups", _circle_button("#5c7cfa", svg.emoji("tw:1f46a", 22, 21, 56)), 140)
    add("UI/privacy", _circle_button("#868e96", svg.emoji("tw:1f512", 26, 25, 48)), 120)
    add("UI/name", _circle_button("#fab005", svg.emoji("tw:270f", 26, 25, 48)), 120)
    add("UI/Characters/owl", item_picture("tw:1f989", 360, 0.04), 360)
    add("UI/Characters/bear", item_picture("tw:1f43b", 360, 0.04), 360)
    add("UI/close", _circle_button("#fa5252", _CROSS), 120)
    add("UI/camera", _circle_button("#15aabf", _CAMERA), 140)
    add("UI/home", _circle_button("#fab005", _HOME), 120)
    add("UI/eraser", _circle_button("#f783ac", _ERASER), 140)
    add("UI/lock", item_picture("tw:1f512", 120, 0.04), 120)
    add("UI/lock_overlay", svg.doc(BUTTON_PX, BUTTON_PX,
                                   '<rect x="10" y="10" width="220" height="220" rx="36" fill="#212529" '
                                   'fill-opacity="0.45"/>' + svg.emoji("tw:1f512", 60, 55, 120)), BUTTON_PX)
    # The level buttons are round: their lock takes their shape.
    add("UI/lock_overlay_round", svg.doc(BUTTON_PX, BUTTON_PX,
                                         '<circle cx="120" cy="120" r="112" fill="#212529" fill-opacity="0.45"/>' +
                                         svg.emoji("tw:1f512", 60, 55, 120)), BUTTON_PX)
    add("UI/new", _badge_new(), 96)
    add("UI/coming_soon", svg.doc(96, 96, '<circle cx="48" cy="48" r="46" fill="#74c0fc" stroke="#1c7ed6" '
                                          'stroke-width="3"/>' + svg.emoji("tw:23f3", 20, 18, 56)), 96)
    add("UI/trace_dot", svg.doc(48, 48, '<circle cx="24" cy="24" r="21" fill="#ffffff" stroke="#868e96" '
                                        'stroke-width="4"/>'), 48)
    add("UI/trace_start", svg.doc(64, 64, '<circle cx="32" cy="32" r="29" fill="#40c057" stroke="#2b8a3e" '
                                          'stroke-width="4"/>' + _star(32, 33, 17, "#ffffff", 1)), 64)
    add("UI/card", svg.doc(QUIZ_PX, QUIZ_PX, svg.rounded_card(QUIZ_PX, QUIZ_PX, "#ffffff", border="#e9ecef")), QUIZ_PX)
    add("UI/gap", svg.doc(QUIZ_PX, QUIZ_PX, '<rect x="12" y="12" width="276" height="276" rx="44" fill="#ffffff" '
                                            'fill-opacity="0.6" stroke="#748ffc" stroke-width="8" '
                                            'stroke-dasharray="26 18"/>'), QUIZ_PX)
    add("UI/swatch", svg.doc(120, 120, '<circle cx="60" cy="62" r="52" fill="#000" fill-opacity="0.15"/>'
                                       '<circle cx="60" cy="58" r="52" fill="#ffffff"/>'), 120)
    add("UI/panel", svg.doc(600, 400, '<rect x="8" y="14" width="584" height="378" rx="48" fill="#000" '
                                      'fill-opacity="0.15"/><rect x="8" y="8" width="584" height="378" rx="48" '
                                      'fill="#fffdf5" stroke="#ffd43b" stroke-width="8"/>'), 600, 400)
    # A pill, drawn sliced (SLICED) and tinted: the gate's swipe track and its fill share its rounded ends.
    add("UI/track", svg.doc(TRACK_H * 2, TRACK_H, '<rect x="1" y="1" width="%d" height="%d" rx="%g" fill="#ffffff"/>'
                            % (TRACK_H * 2 - 2, TRACK_H - 2, TRACK_H / 2 - 1)), TRACK_H * 2, TRACK_H)
    add("UI/icon", icon(), 512)
    for i in range(8):
        add("Assets/Images/bg_%02d" % (i + 1), _background(i), BG_W, BG_H)
    out.extend(kidsworld.picture_jobs())
    return out, rects


def _word_card(text, px, colour, ink):
    """A short word (a number, "Mon") set on a card; longer words get a flatter box."""
    box_w = min(0.84, 0.3 + 0.18 * len(text))
    box_h = min(0.5, box_w * 0.9)
    body = svg.rounded_card(px, px, colour)
    body += svg.glyph(_word_glyphs(text), px * (1 - box_w) / 2, px * (1 - box_h) / 2 * 0.9, px * box_w, px * box_h,
                      ink, svg.darker(ink, 0.6))
    return svg.doc(px, px, body)


def _paint_blob(rgb, px):
    return svg.doc(px, px, '<circle cx="%g" cy="%g" r="%g" fill="#000" fill-opacity="0.12"/>'
                           '<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#ffffff" stroke-width="%g"/>'
                   % (px / 2, px * 0.53, px * 0.42, px / 2, px / 2, px * 0.42, rgb, px * 0.03))


def _quiz_card(source, px, i):
    kind, _sep, rest = source.partition(":")
    if kind == "num":
        return glyph_card(_word_glyphs(rest), px, CARD_COLOURS[int(rest) % 8], _ink(int(rest)))
    if kind == "low":
        k = S.LETTERS.index(rest.upper())
        return glyph_card(_glyph_units("lower_" + rest), px, CARD_COLOURS[(k + 3) % 8], _ink(k + 2))
    if kind == "word":
        return _word_card(rest, px, CARD_COLOURS[i % 8], _ink(i))
    if kind == "blob":
        return _paint_blob(rest, px)
    return item_picture(source, px)


def _grown_set_jobs():
    """The pictures of the books, quizzes, strips and reveals beyond the first set, each drawn once."""
    out, seen = [], {}

    def add(path, text, w, h=None, source=None):
        if path in seen:
            if seen[path] != source:
                raise ValueError("%s would show both %s and %s" % (path, seen[path], source))
            return
        seen[path] = source
        out.append((path, text, w, h or w))

    for _shelf, _t, _icon, _subject, books in S.BOOK_SHELVES:
        for _bid, _title, _cell, items in books:
            for iid, _name, source, _line in items:
                add(S.thing_picture(iid), item_picture(source, INTRO_PX), INTRO_PX, source=source)
    for word, source, _line in S.OPPOSITES:
        add(S.thing_picture(S.opposite_id(word)), item_picture(source, SCROLL_PX), SCROLL_PX, source=source)
    for _shelf, _t, _icon, _subject, quizzes in S.QUIZ_SHELVES:
        for _qid, _title, _said, _cell, items in quizzes:
            for i, (source, _name, _say) in enumerate(items):
                path = S.quiz_picture(source)
                if path.startswith("Pictures/Numbers/") and int(source[4:]) <= 20 or path == source:
                    continue  # drawn with the first set
                add(path, _quiz_card(source, QUIZ_PX, i), QUIZ_PX, source=source)
    for i, (letter, _word, source) in enumerate(S.ANIMAL_ALPHABET):
        add("Pictures/AnimalAbc/" + letter, _alphabet_picture(letter, source, CARD_COLOURS[i % 8], _ink(i)),
            SCROLL_PX, source=source)
    for rid, _caption, _subject, _start, items, _end in S.MORE_REVEALS:
        px = PLANET_PX if len(items) > 5 else REVEAL_PX
        for k, (iid, _line, source) in enumerate(items):
            text = _quiz_card(source, px, k) if source.startswith("word:") else item_picture(source, px)
            add("Pictures/%s/%s" % (rid.capitalize(), iid), text, px, source=source)
    return out


def button_art():
    """Menu and sub-menu cell pictures: path -> (svg, size). Main-menu art is named after the activity."""
    art = {}
    b, sb = BUTTON_PX, SUB_BUTTON_PX
    c = CARD_COLOURS

    glyphs = _word_glyphs
    art["UI/Buttons/trace_upper"] = (glyph_card(glyphs("ABC"), b, c[0], INK[0], 0.7), b)
    art["UI/Buttons/trace_lower"] = (glyph_card(glyphs("abc"), b, c[1], INK[3], 0.7), b)
    art["UI/Buttons/trace_digits"] = (glyph_card(glyphs("123"), b, c[2], INK[4], 0.7), b)
    art["UI/Buttons/trace_shapes"] = (card_with("own:shape_star", b, c[3]), b)
    art["UI/Buttons/missing_letters"] = (_missing_card("A", "C", b, c[4], INK[1]), b)
    art["UI/Buttons/missing_numbers"] = (_missing_card("1", "3", b, c[5], INK[2]), b)
    art["UI/Buttons/missing_sizes"] = (card_with("tw:1f34e", b, c[6]), b)
    art["UI/Buttons/missing_day"] = (card_with("tw:1f305", b, c[7]), b)
    art["UI/Buttons/kids_world"] = (card_with("tw:1f3ce", b, c[3]), b)
    icons = {"animals": "tw:1f981", "fruits": "tw:1f34c", "vegetables": "tw:1f955", "vehicles": "tw:1f68c",
             "colours": "tw:1f3a8", "shapes": "own:shape_triangle", "body": "tw:270b", "music": "tw:1f3b8"}
    for i, (sid, _t, _items) in enumerate(S.INTRO_SETS):
        art["UI/Buttons/intro_" + sid] = (card_with(icons[sid], b, c[i % 8]), b)
    art["UI/Buttons/scroll_alphabet"] = (card_with("tw:1f34e", b, c[0]), b)
    art["UI/Buttons/scroll_numbers"] = (glyph_card(glyphs("20"), b, c[1], INK[5], 0.6), b)
    art["UI/Buttons/scroll_farm"] = (card_with("tw:1f404", b, c[2]), b)
    art["UI/Buttons/colouring"] = (card_with("tw:1f58d", b, c[3]), b)
    reveal_icons = {"rainbow": "tw:1f308", "planets": "tw:1fa90", "butterfly": "tw:1f98b", "hen": "tw:1f423"}
    for i, (rid, *_rest) in enumerate(S.REVEALS):
        art["UI/Buttons/reveal_" + rid] = (card_with(reveal_icons[rid], b, c[(i + 4) % 8]), b)
    # A kind may name its main-menu cells' pictures in its catalogue.py: CELLS = {entry id: picture}.
    for _name, part in sorted(catalogue.kind_parts().items()):
        for i, (eid, picture) in enumerate(getattr(part, "CELLS", {}).items()):
            art["UI/Buttons/" + eid] = (card_with(picture, b, c[i % 8]), b)

    for i, letter in enumerate(S.LETTERS):
        art["UI/Buttons/upper_" + letter] = (glyph_card(_glyph_units("upper_" + letter), sb, c[i % 8], _ink(i)), sb)
        art["UI/Buttons/lower_" + letter.lower()] = (
            glyph_card(_glyph_units("lower_" + letter.lower()), sb, c[(i + 3) % 8], _ink(i + 2)), sb)
    for d in range(10):
        art["UI/Buttons/digit_%d" % d] = (glyph_card(_glyph_units("digit_%d" % d), sb, c[d % 8], _ink(d + 1)), sb)
    for i, name in enumerate(strokes.SHAPES):
        art["UI/Buttons/shape_" + name] = (card_with("own:shape_" + name, sb, c[i % 8]), sb)
    for i, (pid, *_rest) in enumerate(S.COLOURING):
        art["UI/Buttons/colour_" + pid] = (card_with("om:" + S.COLOURING[i][2], sb, c[i % 8]), sb)

    def cell(source, px, i):
        return _quiz_card(source, px, i) if source.partition(":")[0] in ("num", "low", "word", "blob") \
            else card_with(source, px, c[i % 8])

    for i, (shelf, _t, icon_source, _subject, books) in enumerate(S.BOOK_SHELVES):
        art["UI/Buttons/" + shelf] = (cell(icon_source, b, i + 2), b)
        for k, (bid, _title, cell_source, _items) in enumerate(books):
            art["UI/Buttons/book_" + bid] = (cell(cell_source, sb, k), sb)
    for i, (shelf, _t, icon_source, _subject, quizzes) in enumerate(S.QUIZ_SHELVES):
        if shelf:
            art["UI/Buttons/" + shelf] = (cell(icon_source, b, i + 5), b)
        for k, (qid, _title, _said, cell_source, _items) in enumerate(quizzes):
            if shelf is None:
                art["UI/Buttons/missing_" + qid] = (_missing_card("a", "c", b, c[(i + k) % 8], INK[3]), b)
            art["UI/Buttons/quiz_" + qid] = (cell(cell_source, sb, k + 1), sb)
    art["UI/Buttons/scroll_animal_abc"] = (card_with("tw:1f41c", b, c[4]), b)
    art["UI/Buttons/scroll_opposites"] = (card_with("tw:1f525", b, c[5]), b)
    art["UI/Buttons/scroll_colours"] = (card_with("tw:1f3a8", b, c[6]), b)
    art["UI/Buttons/scroll_shapes"] = (card_with("own:shape_circle", b, c[7]), b)
    art["UI/Buttons/stories"] = (card_with("tw:1f4d6", b, c[1]), b)
    for k, (rid, _caption, _subject, _start, items, _end) in enumerate(S.MORE_REVEALS):
        art["UI/Buttons/reveal_" + rid] = (cell(items[-1][2], sb, k), sb)
    art["UI/Buttons/colouring_easy"] = (card_with("om:1F34E", b, c[2]), b)
    art["UI/Buttons/colouring_more"] = (card_with("om:1F99A", b, c[5]), b)
    return art


def render(jobs_list):
    def one(job):
        path, text, w, h = job
        common.svg_to_png(text, common.asset(path) + ".png", w, h)
        if path in SLICED:
            common.write_json(common.asset(path) + ".meta.json", {"border": SLICED[path]})
    common.parallel(one, jobs_list)
