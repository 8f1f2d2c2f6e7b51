"""The grown-ups' picture of the child's progress over time, and the daily time limit's rest screen.

    Menues/ProgressGlance   what is counted: per subject its sub-menu items and single games, and the
                            traced letters and numbers (a data asset the app object and the dialog share)
    Menues/ProgressHistory  the dialog opened from the grown-ups screen: stickers and time played per day
                            over four weeks as bars, done out of all per subject, the tracing tiles and
                            the daily time limit
    Menues/Rest             the calm screen at the end of the day's time, with only the grown-ups' gate
"""

from menus import GROWN_UP_TINT, INK, PANEL, picture_button, ref
from ui import button, call, canvas, image, obj, rect, said, stretch, text, write

CHART_DAYS = 28
CHART_HEIGHT = 150
CHART_WIDTH = 480
TILE, TILE_STEP, TILES_PER_ROW = 40, 44, 13
SUBJECTS = ("Letters", "Numbers", "World", "Art", "Games")
STICKER_BAR = "#FFB84DFF"
TIME_BAR = "#4D96FFFF"


def subject_of(entry):
    """The entry's subject: its own when the catalogue gives one, else from what it teaches."""
    if entry.get("subject"):
        return entry["subject"].capitalize()  # the catalogue's "letters" is the grown-up's "Letters"
    eid = entry["id"]
    if any(w in eid for w in ("upper", "lower", "letter", "alphabet")):
        return "Letters"
    if any(w in eid for w in ("digit", "number", "count")):
        return "Numbers"
    if any(w in eid for w in ("colour", "shape", "paint")):
        return "Art"
    if any(w in eid for w in ("world", "pairs", "game")):
        return "Games"
    return "World"


def stars_id(activity_path):
    """The id an activity's stars are kept under: its template's name."""
    return activity_path.rsplit("/", 1)[-1]


def tick_key(info, caption):
    # The sub-menu's own key for a button's tick.
    return info["mainTitle"] + "_" + caption


def glance(cat):
    subjects = {name: {"name": name, "tickKeys": [], "activities": []} for name in SUBJECTS}
    tiles = []
    for row in cat["mainMenu"]["rows"]:
        for e in row:
            s = subjects.setdefault(subject_of(e), {"name": subject_of(e), "tickKeys": [], "activities": []})
            if e.get("subMenu"):
                info = cat["subMenus"][e["subMenu"]]
                s["tickKeys"] += [tick_key(info, b) for b in info["btnTitle"]]
                if info.get("tutorialKind") == "trace" and subject_of(e) in ("Letters", "Numbers"):
                    for caption, activity in zip(info["btnTitle"], info["activity"]):
                        tiles.append({"label": caption, "group": info["mainTitle"],
                                      "tickKey": tick_key(info, caption),
                                      "starsId": stars_id(info["folderPath"] + activity)})
            else:
                s["activities"].append(e["activityNumber"])
    return {"type": "ProgressGlance", "subjects": [s for s in subjects.values() if s["tickKeys"] or s["activities"]],
            "tiles": tiles}


def chart(name, y, colour, heading):
    step = CHART_WIDTH / CHART_DAYS
    bars = [obj("Bar%d" % i, rect(step * (i + 0.5), 0, step - 4, 0, anchor=(0, 0), pivot=(0.5, 0)),
                [image(color=colour, raycast=False)]) for i in range(CHART_DAYS)]
    return obj(name, rect(0, y, 580, 280), children=[
        obj("Heading", rect(0, 115, 580, 50), [text(heading, 40, INK)]),
        obj("Total", rect(0, 72, 580, 40), [text("", 32, INK)]),
        # Right of centre: the tallest bar's figure stands in the margin on the left.
        obj("Bars", rect(40, -25, CHART_WIDTH, CHART_HEIGHT), children=[
            obj("Axis", rect(0, -2, CHART_WIDTH + 10, 3, anchor=(0.5, 0)), [image(color=INK, raycast=False)]),
            obj("Top", rect(-6, 0, 84, 30, anchor=(0, 1), pivot=(1, 1)), [text("", 24, INK, "MiddleRight")]),
            *bars,
        ]),
        obj("From", rect(90, -120, 200, 30, anchor=(0, 0.5), pivot=(0, 0.5)), [text("4 weeks ago", 24, INK, "MiddleLeft")]),
        obj("To", rect(-10, -120, 200, 30, anchor=(1, 0.5), pivot=(1, 0.5)), [text("today", 24, INK, "MiddleRight")]),
    ])


def dialog(cat):
    g = glance(cat)
    tiles = []
    for i, t in enumerate(g["tiles"]):
        col, row = i % TILES_PER_ROW, i // TILES_PER_ROW
        x = (col - (TILES_PER_ROW - 1) / 2) * TILE_STEP
        tiles.append(obj("Tile%d" % i, rect(x, -row * TILE_STEP, TILE, TILE, anchor=(0.5, 1), pivot=(0.5, 1)),
                         [image("UI/panel", raycast=False)],
                         children=[obj("Label", stretch(), [text(t["label"], 26, INK)])]))
    p = lambda m: [call("", "ProgressHistoryListner", m)]  # noqa: E731
    lines = [obj("Subject%d" % i, rect(0, 270 - 52 * i, 580, 48), [text("", 34, INK, "MiddleLeft")])
             for i in range(len(g["subjects"]))]
    days = obj("Days", rect(-320, -40, 620, 780), [image("UI/panel", "#FFFFFFAA", raycast=False)], children=[
        chart("Stickers", 225, STICKER_BAR, "Stickers won per day"),
        chart("Time", -85, TIME_BAR, "Time played per day"),
        obj("Limit", rect(0, -335, 560, 64), [image("UI/panel", GROWN_UP_TINT), button(p("OnPress_Limit"))],
            children=[obj("Label", stretch(), [text("Daily time: no limit", 36, INK)])]),
    ])
    done = obj("Done", rect(320, -40, 620, 780), [image("UI/panel", "#FFFFFFAA", raycast=False)], children=[
        obj("Heading", rect(0, 335, 580, 60), [text("Done out of all", 40, INK)]),
        obj("Subjects", rect(0, 0, 580, 0), children=lines),
        obj("TracingHeading", rect(0, -10, 580, 50), [text("Tracing", 40, INK)]),
        obj("Tiles", rect(0, -60, 620, 300, anchor=(0.5, 0.5), pivot=(0.5, 1)), children=tiles),
        obj("Legend", rect(0, -335, 580, 44),
            [text("Grey: not yet; deeper green: traced better", 26, INK)]),
    ])
    n = len(g["tiles"])
    return obj("ProgressHistory", components=[canvas(360), {
        "type": "ProgressHistoryListner",
        "glance": "Menues/ProgressGlance",
        "chartHeight": CHART_HEIGHT,
        "stickerBars": [{"ref": "Panel/Days/Stickers/Bars/Bar%d" % i, "component": "Image"} for i in range(CHART_DAYS)],
        "timeBars": [{"ref": "Panel/Days/Time/Bars/Bar%d" % i, "component": "Image"} for i in range(CHART_DAYS)],
        "stickerTotal": {"ref": "Panel/Days/Stickers/Total", "component": "Text"},
        "timeTotal": {"ref": "Panel/Days/Time/Total", "component": "Text"},
        "stickerTop": {"ref": "Panel/Days/Stickers/Bars/Top", "component": "Text"},
        "timeTop": {"ref": "Panel/Days/Time/Bars/Top", "component": "Text"},
        "subjectTxt": [{"ref": "Panel/Done/Subjects/Subject%d" % i, "component": "Text"} for i in range(len(lines))],
        "tiles": [{"ref": "Panel/Done/Tiles/Tile%d" % i, "component": "Image"} for i in range(n)],
        "limitTxt": {"ref": "Panel/Days/Limit/Label", "component": "Text"}}], children=[
        obj("Background", stretch(), [image(color="#2E2A4DF2")]),
        obj("Panel", rect(0, -55, 1320, 940), [image("UI/panel", GROWN_UP_TINT)], children=[
            obj("Title", rect(0, -60, 1100, 90, anchor=(0.5, 1)), [text("Progress over four weeks", 60, INK)]),
            days,
            done,
            picture_button("Close", rect(-75, -75, 130, 130, anchor=(1, 1)), "UI/close",
                           p("OnPress_Close")),
        ]),
    ])


def rest(cat):
    line = cat["popups"]["rest"]
    return obj("Rest", components=[canvas(390), {"type": "RestScreenListner", "voice": line["voice"]}], children=[
        # Takes every touch: only the gate below it leads on.
        obj("Background", stretch(), [image(color="#2B3A67FF")]),
        obj("Owl", rect(0, 150, 360, 360), [image("UI/Characters/owl", raycast=False, preserve_aspect=True)]),
        # The screen says its goodbye itself; touched, the words are said again.
        obj("Message", rect(0, -120, 1200, 120), said(line["text"], line["voice"], 64, "#FFF8E7FF", on_show=False)),
        obj("GrownUps", rect(-140, 150, 150, 200, anchor=(1, 0)), children=[
            picture_button("Button", rect(0, 25, 120, 120), "UI/grown_ups",
                           [call("", "RestScreenListner", "OnPress_GrownUps")]),
            # Said when pressed: it leads to the grown-ups' gate.
            obj("Label", rect(0, -65, 220, 40), said("Grown-ups", cat["screenWords"]["Grown-ups"], 30, "#FFF8E7FF",
                                                     on_show=False, button="GrownUps/Button")),
        ]),
    ])


def generate(cat, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    from menus import check_sprites
    files = [
        ("Menues/ProgressGlance", glance(cat)),
        ("Menues/ProgressHistory", dialog(cat)),
        ("Menues/Rest", rest(cat)),
    ]
    for path, data in files:
        check_sprites(assets_dir, data, out_dir)
        write(out_dir, path, data)
