"""The kids world's content: the planes of the shop, the things to collect, the levels and their spoken
objectives, and every picture they need (under Pictures/KidsWorld/ and UI/KidsWorld/)."""

import math
import random

from . import svg

PICTURES = "Pictures/KidsWorld/"
UI = "UI/KidsWorld/"

PLANE_PX = 180
PROPELLER_PX = 90
ITEM_PX = 130
COIN_PX = 90
OBSTACLE_PX = 150
LEVEL_BUTTON_PX = 240
TILE_PX = 260

# Shop planes in item order: id, body, wings, trim, price in coins. Item 0 is the one a child starts with.
PLANES = [
    ("red", "#fa5252", "#ff8787", "#ffffff", 0),
    ("blue", "#339af0", "#74c0fc", "#ffe066", 3),
    ("yellow", "#fcc419", "#ffe066", "#e8590c", 10),
    ("green", "#40c057", "#8ce99a", "#ffffff", 20),
]

# Things to collect: id, picture source (own: drawn here), whether it takes a random tint.
ITEMS = {
    "balloon": ("own:balloon", True),
    "star": ("tw:2b50", False),
    "apple": ("tw:1f34e", False), "banana": ("tw:1f34c", False), "strawberry": ("tw:1f353", False),
    "grapes": ("tw:1f347", False), "cherries": ("tw:1f352", False), "watermelon": ("tw:1f349", False),
    "pear": ("tw:1f350", False), "orange": ("tw:1f34a", False),
    "cat": ("tw:1f431", False), "dog": ("tw:1f436", False), "rabbit": ("tw:1f430", False),
    "bear": ("tw:1f43b", False), "panda": ("tw:1f43c", False), "lion": ("tw:1f981", False),
    "pig": ("tw:1f437", False), "frog": ("tw:1f438", False), "chick": ("tw:1f424", False),
}
FRUIT = ["apple", "banana", "strawberry", "grapes", "cherries", "watermelon", "pear", "orange"]
ANIMALS = ["cat", "dog", "rabbit", "bear", "panda", "lion", "pig", "frog", "chick"]

# Levels in play order, six to a page of the map: objective shown and spoken, the things to collect,
# coins, whether the things drift a little after the level starts, how they are collected (all at once in
# any order; one by one, each shown when the one before is in; or the one the display shows next among
# them all), and how many storm clouds to fly around (touching one ends the try).
ALL, ONE_BY_ONE, MATCH = "COLLECTALLITEMS", "COLLECTONEBYONE", "MATCHONEBYONE"
LEVELS = [
    ("Pop all the balloons!", ["balloon"] * 5, 5, False, ALL, 0),
    ("Catch the stars!", ["star"] * 6, 5, True, ALL, 0),
    ("Pick up the fruit!", FRUIT[:6], 6, False, ALL, 0),
    ("Find the animals!", ANIMALS[:6], 6, False, ALL, 0),
    ("Balloons and stars!", ["balloon", "star"] * 4, 7, True, ALL, 0),
    ("Collect everything!", ["balloon", "star"] + FRUIT[6:8] + ANIMALS[6:9] + ["balloon", "star", "apple"], 8, True,
     ALL, 0),
    ("Catch the fruit one by one!", FRUIT[2:7], 5, False, ONE_BY_ONE, 0),
    ("Catch the animal in the picture!", ANIMALS[:5], 5, False, MATCH, 0),
    ("Fly around the storm clouds!", ["star"] * 6, 6, False, ALL, 3),
    ("One by one, past the clouds!", ANIMALS[3:8], 6, False, ONE_BY_ONE, 4),
    ("Find the fruit, mind the clouds!", FRUIT[:6], 6, False, MATCH, 4),
    ("The big storm: catch them all!", ["balloon", "star"] * 3 + ["cherries", "lion"], 8, False, ALL, 6),
]
LEVELS_PER_WEEK = 6

# The level's flying area in world units (100 picture pixels a unit): a little larger than the screen,
# so the camera follows and the indicator has work to do.
HALF_W, HALF_H = 15.0, 8.5
START = (0.0, -6.0)

SKY_COLOURS = ["#a5d8ffff", "#c5f6faff", "#ffe8ccff", "#e5dbffff", "#d3f9d8ff"]


def _plane(body, wings, trim):
    # Seen from above, nose up; the propeller is a picture of its own on top.
    return svg.doc(PLANE_PX, PLANE_PX, (
        '<ellipse cx="50" cy="54" rx="46" ry="8" fill="#000" fill-opacity="0.12"/>'
        '<path d="M6 50 Q50 36 94 50 L94 60 Q50 52 6 60 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
        '<rect x="14" y="51" width="10" height="5" rx="2" fill="%s"/><rect x="76" y="51" width="10" height="5" '
        'rx="2" fill="%s"/>'
        '<path d="M32 84 Q50 78 68 84 L68 91 Q50 88 32 91 Z" fill="%s" stroke="%s" stroke-width="2"/>'
        '<ellipse cx="50" cy="52" rx="10" ry="40" fill="%s" stroke="%s" stroke-width="2.5"/>'
        '<ellipse cx="50" cy="36" rx="5.5" ry="9" fill="#d0ebff" stroke="#1c7ed6" stroke-width="1.5"/>'
        '<circle cx="50" cy="14" r="5" fill="%s"/>'
    ) % (wings, body, trim, trim, wings, body, body, "#00000030", trim), view=(0, 0, 100, 100))


def _propeller():
    return svg.doc(PROPELLER_PX, PROPELLER_PX, (
        '<ellipse cx="50" cy="50" rx="46" ry="7" fill="#495057" fill-opacity="0.85"/>'
        '<ellipse cx="50" cy="50" rx="7" ry="46" fill="#495057" fill-opacity="0.85"/>'
        '<circle cx="50" cy="50" r="9" fill="#212529"/>'), view=(0, 0, 100, 100))


def _balloon():
    # White, so that a tint gives it any colour.
    return svg.doc(ITEM_PX, ITEM_PX, (
        '<path d="M50 78 Q46 86 52 92 Q56 96 50 100" fill="none" stroke="#868e96" stroke-width="2"/>'
        '<ellipse cx="50" cy="40" rx="30" ry="36" fill="#ffffff" stroke="#dee2e6" stroke-width="2"/>'
        '<path d="M45 75 L55 75 L50 81 Z" fill="#ffffff" stroke="#dee2e6" stroke-width="1.5"/>'
        '<ellipse cx="38" cy="26" rx="7" ry="11" fill="#ffffff" fill-opacity="0.9" stroke="#f1f3f5"/>'),
        view=(0, 0, 100, 100))


def _coin(px=COIN_PX):
    points = []
    for k in range(10):
        r = 20 if k % 2 == 0 else 9
        a = math.radians(90 + 36 * k)
        points.append("%.1f,%.1f" % (50 + r * math.cos(a), 51 - r * math.sin(a)))
    return svg.doc(px, px, (
        '<circle cx="50" cy="52" r="44" fill="#e8590c" fill-opacity="0.35"/>'
        '<circle cx="50" cy="49" r="44" fill="#fcc419" stroke="#f08c00" stroke-width="5"/>'
        '<circle cx="50" cy="49" r="32" fill="none" stroke="#fab005" stroke-width="4"/>'
        '<polygon points="%s" fill="#fff3bf"/>') % " ".join(points), view=(0, 0, 100, 100))


def _cloud():
    parts = ((70, 90, 45), (120, 60, 55), (175, 85, 45), (125, 105, 50))
    body = "".join('<circle cx="%d" cy="%d" r="%d" fill="#ffffff"/>' % p for p in parts)
    return svg.doc(300, 218, body, view=(15, 0, 220, 160))


def _hills(colour, shade, tops):
    """A row of rounded hills on a band of their colour: the scenery behind the plane."""
    body = '<rect x="0" y="150" width="1000" height="100" fill="%s"/>' % colour
    for cx, r in tops:
        body += '<ellipse cx="%d" cy="170" rx="%d" ry="%d" fill="%s"/>' % (cx, r, r * 0.75, colour)
        body += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="%s" opacity="0.35"/>' % (
            cx - r * 0.3, 170 - r * 0.45, r * 0.35, r * 0.18, shade)
    return svg.doc(1000, 250, body, view=(0, 0, 1000, 250))


def _ground():
    """The meadow the plane flies over, with a darker edge and a few flowers."""
    body = ('<rect x="0" y="20" width="1000" height="230" fill="#69db7c"/>'
            '<path d="M0 30 Q250 0 500 30 T1000 30 V50 H0 Z" fill="#40c057"/>')
    for x, colour in ((90, "#ffd43b"), (260, "#ff8787"), (430, "#ffffff"), (640, "#ffd43b"), (850, "#ff8787")):
        body += '<circle cx="%d" cy="%d" r="9" fill="%s"/>' % (x, 110 + (x % 70), colour)
    return svg.doc(1000, 250, body, view=(0, 0, 1000, 250))


def _arrow():
    # Points left when unturned: the indicator's rotation is measured from there.
    return svg.doc(110, 110, (
        '<circle cx="50" cy="50" r="46" fill="#ffffff" stroke="#f76707" stroke-width="6"/>'
        '<path d="M24 50 L58 26 L58 42 L78 42 L78 58 L58 58 L58 74 Z" fill="#f76707"/>'), view=(0, 0, 100, 100))


STEER_PX = 200


def _steer(side):
    """A round steering button: the plane seen from behind, banked towards `side` (-1 left, 1 right), under a
    curved arrow that turns the same way. Unlike the back and next arrows, it shows a turn."""
    body = (
        '<circle cx="50" cy="53" r="46" fill="#000" fill-opacity="0.15"/>'
        '<circle cx="50" cy="50" r="46" fill="#4dabf7" stroke="#ffffff" stroke-width="5"/>'
        # The turn: an arc over the plane, its head at the left.
        '<path d="M76 40 A30 26 0 0 0 30 30" fill="none" stroke="#ffffff" stroke-width="7" '
        'stroke-linecap="round"/>'
        '<path d="M18 36 L33 18 L38 38 Z" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>'
        # The plane from behind, its left wing down.
        '<g transform="rotate(-24 50 62) translate(50 62) scale(0.82) translate(-50 -62)">'
        '<path d="M14 62 Q50 54 86 62 L86 68 Q50 62 14 68 Z" fill="#fa5252" stroke="#c92a2a" stroke-width="2"/>'
        '<path d="M40 50 L50 40 L60 50 Z" fill="#fa5252" stroke="#c92a2a" stroke-width="2"/>'
        '<circle cx="50" cy="63" r="11" fill="#ff8787" stroke="#c92a2a" stroke-width="2.5"/>'
        '<circle cx="50" cy="63" r="4" fill="#495057"/>'
        '</g>')
    if side > 0:
        body = '<g transform="translate(100 0) scale(-1 1)">%s</g>' % body
    return svg.doc(STEER_PX, STEER_PX, body, view=(0, 0, 100, 100))


def _dot():
    return svg.doc(60, 60, '<circle cx="30" cy="30" r="24" fill="#f76707" fill-opacity="0.8"/>')


def _level_button(number, source):
    colours = ["#ff8787", "#ffd43b", "#69db7c", "#4dabf7", "#b197fc", "#ffa94d"]
    c = colours[(number - 1) % len(colours)]
    return svg.doc(LEVEL_BUTTON_PX, LEVEL_BUTTON_PX, (
        '<circle cx="120" cy="126" r="110" fill="#000" fill-opacity="0.15"/>'
        '<circle cx="120" cy="118" r="110" fill="%s" stroke="#ffffff" stroke-width="10"/>' % c)
        + svg.picture(source, 55, 45, 130)
        + '<circle cx="190" cy="190" r="40" fill="#ffffff" stroke="%s" stroke-width="6"/>' % c
        + _number(number, 190, 190, c))


def _number(n, cx, cy, colour):
    """One or two digits centred on (cx, cy)."""
    if n < 10:
        return _digit(n, cx, cy, colour)
    return _digit(n // 10, cx - 13, cy, colour, 8 / 12) + _digit(n % 10, cx + 13, cy, colour, 8 / 12)


def _digit(n, cx, cy, colour, narrow=1.0):
    # Seven-segment style strokes: no font needed, the same on every machine.
    seg = {"a": ((-12, -20), (12, -20)), "b": ((12, -20), (12, 0)), "c": ((12, 0), (12, 20)),
           "d": ((-12, 20), (12, 20)), "e": ((-12, 0), (-12, 20)), "f": ((-12, -20), (-12, 0)),
           "g": ((-12, 0), (12, 0))}
    digits = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
              9: "abfgcd"}
    out = ""
    for s in digits[n]:
        (x1, y1), (x2, y2) = seg[s]
        out += '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            cx + x1 * narrow, cy + y1, cx + x2 * narrow, cy + y2, colour)
    return out


def _circle_icon(colour, source):
    return svg.doc(140, 140, ('<circle cx="70" cy="74" r="64" fill="#000" fill-opacity="0.15"/>'
                              '<circle cx="70" cy="70" r="64" fill="%s" stroke="#ffffff" stroke-width="6"/>'
                              % colour) + svg.picture(source, 30, 28, 80))


def _tile():
    return svg.doc(TILE_PX, TILE_PX + 80, (
        '<rect x="6" y="12" width="248" height="322" rx="36" fill="#000" fill-opacity="0.12"/>'
        '<rect x="6" y="6" width="248" height="322" rx="36" fill="#ffffff" stroke="#74c0fc" stroke-width="6"/>'),
        view=(0, 0, 260, 340))


def _pill():
    return svg.doc(220, 90, '<rect x="5" y="5" width="210" height="80" rx="40" fill="#ffffff" stroke="#dee2e6" '
                            'stroke-width="4"/>')


def picture_jobs():
    """(asset path, svg text, width, height) of every kids-world picture."""
    out = []
    add = lambda path, text, w, h=None: out.append((path, text, w, h or w))  # noqa: E731
    for pid, body, wings, trim, _price in PLANES:
        add(PICTURES + "plane_" + pid, _plane(body, wings, trim), PLANE_PX)
    add(PICTURES + "propeller", _propeller(), PROPELLER_PX)
    for iid, (source, _tint) in sorted(ITEMS.items()):
        text = _balloon() if source == "own:balloon" else svg.doc(ITEM_PX, ITEM_PX, svg.picture(source, 8, 8, 114))
        add(PICTURES + iid, text, ITEM_PX)
    add(PICTURES + "coin", _coin(), COIN_PX)
    add(PICTURES + "storm", svg.doc(OBSTACLE_PX, OBSTACLE_PX, svg.picture("tw:26c8", 6, 6, OBSTACLE_PX - 12)),
        OBSTACLE_PX)
    add(PICTURES + "cloud", _cloud(), 300, 218)
    add(PICTURES + "hills_far", _hills("#b2f2bb", "#ffffff", ((120, 130), (420, 170), (760, 140), (960, 110))),
        1000, 250)
    add(PICTURES + "hills_near", _hills("#8ce99a", "#ffffff", ((200, 120), (560, 150), (880, 125))), 1000, 250)
    add(PICTURES + "ground", _ground(), 1000, 250)
    add(PICTURES + "sparkle", svg.doc(160, 160, svg.picture("tw:2728", 10, 10, 140)), 160)
    add(UI + "indicator_off", _arrow(), 110)
    add(UI + "indicator_on", _dot(), 60)
    add(UI + "steer_left", _steer(-1), STEER_PX)
    add(UI + "steer_right", _steer(1), STEER_PX)
    for n, (_obj, items, _coins, _drift, _type, _obstacles) in enumerate(LEVELS, 1):
        add(UI + "level_%d" % n, _level_button(n, ITEMS[items[0]][0] if items[0] != "balloon" else "tw:1f388"),
            LEVEL_BUTTON_PX)
    add(UI + "shop", _circle_icon("#20c997", "tw:1f6d2"), 140)
    add(UI + "sky", _circle_icon("#4dabf7", "tw:1f308"), 140)
    add(UI + "coin_small", _coin(64), 64)
    add(UI + "tile", _tile(), TILE_PX, TILE_PX + 80)
    add(UI + "pill", _pill(), 220, 90)
    add(UI + "trophy", svg.doc(320, 320, svg.picture("tw:1f3c6", 10, 10, 300)), 320)
    return out


# A drifting item moves up to this far from where it is placed (a random point in a ball of radius 5).
DRIFT_REACH = 5.0


# The first view (the camera on the start, half a screen high) and what the head-up display covers of it,
# in canvas units in from the top corners: x0, y0, x1, y1 of the count at the left and of settings and
# pause at the right. The canvas fits 1920x1080 into the screen, so a narrow screen has more units.
CAMERA_HALF_H = 5.4
HUD_TOP_LEFT = (40, 40, 360, 180)
HUD_TOP_RIGHT = (200, 40, 500, 180)
SCREEN_ASPECTS = (1024 / 768, 1280 / 800, 1920 / 1080, 2340 / 1080, 2560 / 1080)
# Half the largest collectable's picture, and a little air.
KEEP_CLEAR_MARGIN = ITEM_PX / 200 + 0.15


def _hud_zones():
    zones = []
    for aspect in SCREEN_ASPECTS:
        unit = 2 * CAMERA_HALF_H / max(1080.0, 1920.0 / aspect)
        half_w = CAMERA_HALF_H * aspect
        top = START[1] + CAMERA_HALF_H
        for (x0, y0, x1, y1), side in ((HUD_TOP_LEFT, -1), (HUD_TOP_RIGHT, 1)):
            xs = sorted((side * (half_w - x0 * unit), side * (half_w - x1 * unit)))
            zones.append((xs[0] - KEEP_CLEAR_MARGIN, top - y1 * unit - KEEP_CLEAR_MARGIN,
                          xs[1] + KEEP_CLEAR_MARGIN, top - y0 * unit + KEEP_CLEAR_MARGIN))
    return zones


HUD_ZONES = _hud_zones()


def _under_hud(x, y):
    return any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in HUD_ZONES)


def _place(count, rng, taken, spacing, inset=0.0):
    """`count` points inside the flying area (at least `inset` in from its edge), away from the start, from
    each other and from what the head-up display covers of the first view."""
    points = []
    while len(points) < count:
        x = round(rng.uniform(-HALF_W + 1.5 + inset, HALF_W - 1.5 - inset), 2)
        y = round(rng.uniform(-HALF_H + 1.2 + inset, HALF_H - 1.2 - inset), 2)
        if math.hypot(x - START[0], y - START[1]) < 3.5 or _under_hud(x, y):
            continue
        if all(math.hypot(x - px, y - py) >= spacing for px, py in taken + points):
            points.append((x, y))
    return points


# Centre to centre from a storm cloud to anything to collect: the cloud's and the thing's radius and room
# for the plane to pass between (world units).
OBSTACLE_RADIUS = 0.55
OBSTACLE_CLEARANCE = 3.0


def _place_clear(count, rng, keep_clear_of, distance):
    """`count` points inside the flying area, off the start's way and at least `distance` from each of
    `keep_clear_of` (and 3 from each other)."""
    points = []
    for _ in range(20000):
        if len(points) == count:
            return points
        x = round(rng.uniform(-HALF_W + 1.5, HALF_W - 1.5), 2)
        y = round(rng.uniform(-HALF_H + 1.2, HALF_H - 1.2), 2)
        # Not on the way up from the start: the plane flies up first, before the child steers.
        if abs(x - START[0]) < 2.5 and y < START[1] + 6 or math.hypot(x - START[0], y - START[1]) < 4.5:
            continue
        if _under_hud(x, y):
            continue
        if all(math.hypot(x - px, y - py) >= distance for px, py in keep_clear_of) and \
                all(math.hypot(x - px, y - py) >= 3.0 for px, py in points):
            points.append((x, y))
    raise ValueError("no room for %d storm clouds clear of everything" % count)


def section(voice):
    """The catalogue's "kidsWorld" section; `voice(text)` names the clip that speaks a line."""
    levels = []
    for n, (objective, items, coins, drift, kind, obstacles) in enumerate(LEVELS):
        rng = random.Random(1000 + n)  # the same layout on every run
        # Drifting items start far enough in that they can never drift out of reach.
        inset = DRIFT_REACH - 1.2 if drift else 0.0
        item_points = _place(len(items), rng, [], 2.2 if drift else 3.2, inset)
        coin_points = _place(coins, rng, item_points, 2.2)
        # Clouds keep well clear of every item (with its whole drift) and coin, so that each can be reached
        # without touching one; and of the start, where the plane first flies.
        clear = [(x, y) for x, y in item_points] + coin_points
        obstacle_points = _place_clear(obstacles, rng, clear, OBSTACLE_CLEARANCE + (DRIFT_REACH if drift else 0.0))
        levels.append({
            "objective": objective, "voice": voice(objective), "drift": drift, "type": kind,
            "obstacles": [list(p) for p in obstacle_points],
            "button": UI + "level_%d" % (n + 1),
            "items": [{"id": iid, "img": PICTURES + iid, "tint": ITEMS[iid][1], "at": list(p)}
                      for iid, p in zip(items, item_points)],
            "coins": [list(p) for p in coin_points]})
    return {
        "levelsPerWeek": LEVELS_PER_WEEK,
        "bounds": [-HALF_W, -HALF_H, HALF_W, HALF_H],
        "start": list(START),
        "skyColours": SKY_COLOURS,
        "planes": [{"id": pid, "img": PICTURES + "plane_" + pid, "price": price}
                   for pid, _b, _w, _t, price in PLANES],
        "propeller": PICTURES + "propeller",
        "coin": PICTURES + "coin", "storm": PICTURES + "storm", "obstacleRadius": OBSTACLE_RADIUS,
        "cloud": PICTURES + "cloud", "sparkle": PICTURES + "sparkle",
        "scenery": {"hillsFar": PICTURES + "hills_far", "hillsNear": PICTURES + "hills_near",
                    "ground": PICTURES + "ground"},
        "indicatorOff": UI + "indicator_off", "indicatorOn": UI + "indicator_on",
        "shop": UI + "shop", "sky": UI + "sky", "coinSmall": UI + "coin_small", "tile": UI + "tile", "pill": UI + "pill",
        "trophy": UI + "trophy",
        "lines": {"title": voice("Let's fly!"), "complete": voice("Well done! You did it!"),
                  "locked": voice("Finish the level before to fly here."),
                  "shop": voice("Pick a plane!")},
        "levels": levels,
    }
