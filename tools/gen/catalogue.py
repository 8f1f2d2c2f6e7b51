"""The catalogue: one data file naming every menu entry, sub-menu, activity and the content each uses.
Building it also collects every spoken line, so a clip exists exactly when the catalogue names it."""

import ast
import glob
import importlib.util
import json
import os
import re

from . import colouring, kidsworld, sources as S, strokes

FORMAT = 1
LEDGER = "Content/activity_numbers"
LEDGER_FORMAT = 1
# The entry that ends each row, where the menu marks more to come (a locked one).
ROW_ENDS = {"kids_world", "intro_music", "reveal_hen"}
# A locked cell costs at most this many of its first kind and one of its second.
MAX_FIRST = 2
OPEN_COST = {"resource1TypeVal": 0, "required1Quantity": 1, "resource2TypeVal": 1, "required2Quantity": 1}


def read_ledger(path):
    """The committed ledger of activity numbers, or an empty one when there is none yet."""
    if not os.path.exists(path):
        return {"format": LEDGER_FORMAT, "numbers": {}, "removed": []}
    with open(path, encoding="utf-8") as f:
        ledger = json.load(f)
    if ledger.get("format") != LEDGER_FORMAT or not isinstance(ledger.get("numbers"), dict):
        raise ValueError("%s is no ledger of format %d" % (path, LEDGER_FORMAT))
    return ledger


def number_entries(ids, ledger):
    """({id: activityNumber}, the new ledger) for the main menu's entries. A number indexes the save
    file's activity arrays, so an entry keeps the one the ledger gives it wherever it moves; a new entry
    takes the next free number, and a removed entry's number stays reserved (never given again)."""
    if len(set(ids)) != len(ids):
        raise ValueError("main-menu entry ids repeat: %s" % sorted({i for i in ids if ids.count(i) > 1}))
    old = ledger["numbers"]
    if sorted(old.values()) != list(range(len(old))):
        raise ValueError("the ledger's numbers are not 0..%d, each once" % (len(old) - 1))
    numbers = dict(old)
    for eid in ids:
        if eid not in numbers:
            numbers[eid] = len(numbers)
    by_number = dict(sorted(numbers.items(), key=lambda item: item[1]))
    removed = sorted((eid for eid in numbers if eid not in ids), key=lambda eid: numbers[eid])
    return {eid: numbers[eid] for eid in ids}, {"format": LEDGER_FORMAT, "numbers": by_number,
                                                 "removed": removed}


class Voices:
    """Spoken lines by resource path; the same path must always say the same thing."""

    def __init__(self):
        self.say = {}
        self.written = {}  # the text as it is written, for captions

    def __call__(self, group, text, say=None):
        slug = re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")[:48].rstrip("_")
        path = "Audio/Voice/%s/%s" % (group, slug)
        say = say or text
        if self.say.setdefault(path, say) != say:
            raise ValueError("%s would say both %r and %r" % (path, self.say[path], say))
        self.written.setdefault(path, text)
        return path


KINDS_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "activities")
# The main menu's own entry, not an activity kind's: where it stands among the kinds' entries.
KIDS_WORLD_PLACE = (0, 90)


def kind_parts(folder=KINDS_DIR):
    """{folder name: module} of every activities/<kind>/catalogue.py. Each names its catalogue KIND (one of
    its templates.py's KINDS), its PLACE (main-menu row, order within the row) and build(kit), which adds
    the kind's activities, sub-menus and data files to the kit and returns its main-menu entries in order."""
    found = {}
    for base in sorted(glob.glob(os.path.join(folder, "*", ""))):
        name = os.path.basename(os.path.dirname(base))
        if name.startswith((".", "_")):
            continue
        file = os.path.join(base, "catalogue.py")
        if not os.path.isfile(file):
            raise SystemExit("catalogue: activities/%s/ has no catalogue.py: every activity kind's folder "
                             "holds its part of the catalogue" % name)
        located = importlib.util.spec_from_file_location("activity_catalogue_" + name, file)
        module = importlib.util.module_from_spec(located)
        located.loader.exec_module(module)
        for attr in ("KIND", "PLACE", "build"):
            if not hasattr(module, attr):
                raise SystemExit("catalogue: %s needs KIND, PLACE and build(kit)" % file)
        generated = _generated_kinds(os.path.join(base, "templates.py"))
        if module.KIND not in generated:
            raise SystemExit("catalogue: activities/%s/catalogue.py makes kind %r, but its templates.py writes "
                             "the kinds %s: the two must name the kind alike" % (name, module.KIND, generated))
        found[name] = module
    return found


def _generated_kinds(file):
    """The KINDS of a kind's templates.py, read without running it (it needs the template tools)."""
    if not os.path.isfile(file):
        return ()
    with open(file, encoding="utf-8") as f:
        tree = ast.parse(f.read(), file)
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", None) == "KINDS" for t in node.targets):
            return tuple(ast.literal_eval(node.value))
    return ()


class Kit:
    """What a kind's build(kit) adds to and draws on: the catalogue's sections, the shared clips and the
    content sources."""

    def __init__(self, voices, tracing_rects, colouring_pages):
        self.v = voices
        self.S, self.strokes, self.colouring = S, strokes, colouring
        self.tracing_rects, self.colouring_pages = tracing_rects, colouring_pages
        self.activities, self.sub_menus, self.files = {}, {}, {}
        self.free = set()
        self.subject = "games"  # the subject of the kind being built, unless an entry names its own
        self.letter_clip = {ch: voices("Letters", ch, S.LETTER_SAY[ch]) for ch in S.LETTERS}
        self.number_clip = {n: voices("Numbers", S.NUMBER_WORDS[n].capitalize()) for n in range(0, 21)}

    def word(self, text):
        return self.v("Words", text)

    def line(self, text, say=None):
        return self.v("Lines", text, say)

    def entry(self, eid, title, said=None, free=False, img=None, subject=None, row=None, **action):
        """A main-menu entry; `free` ones are open from the start; its cell picture is UI/Buttons/<id> unless
        `img` names another; `subject` (one of SUBJECTS) is the group its cell stands in, by default the
        kind's SUBJECT; `row` another main-menu row than the kind's."""
        subject = subject or self.subject
        if subject not in S.SUBJECTS:
            raise SystemExit("catalogue: entry %s names subject %r, not one of %s" % (eid, subject, S.SUBJECTS))
        if free:
            self.free.add(eid)
        placed = {} if row is None else {"_row": row}
        return {"id": eid, "titleName": title, "titleVoice": self.v("Menu", title, said),
                "img": img or "UI/Buttons/" + eid, "subject": subject, **placed, **action}

    def sub_menu(self, *args):
        return _sub_menu(*args)


def build(tracing_rects, colouring_pages, ledger, parts=None):
    """Returns (catalogue, voice jobs, data files, ledger). tracing_rects: id -> picture rect on the canvas;
    ledger: the committed one (read_ledger), which the returned one extends; parts: kind_parts()."""
    v = Voices()
    kit = Kit(v, tracing_rects, colouring_pages)
    placed = []
    for name, part in sorted((parts if parts is not None else kind_parts()).items(),
                             key=lambda item: (tuple(item[1].PLACE), item[0])):
        before = set(kit.activities)
        kit.subject = getattr(part, "SUBJECT", "games")
        entries = part.build(kit)
        wrong = sorted(p for p in set(kit.activities) - before if kit.activities[p].get("kind") != part.KIND)
        if wrong:
            raise SystemExit("catalogue: activities/%s/catalogue.py makes entries of another kind than %r: %s"
                             % (name, part.KIND, ", ".join(wrong)))
        placed.append((tuple(part.PLACE), entries))
    placed.append((KIDS_WORLD_PLACE, [kit.entry("kids_world", "Kids World", subject="games", scene=2)]))
    row_count = 1 + max(place[0] for place, _e in placed)
    # An entry may stand in another row than its kind's (`kit.entry(..., row=r)`), to keep the rows even.
    rows = [[e for place, entries in sorted(placed, key=lambda p: p[0]) for e in entries
             if e.get("_row", place[0]) == r] for r in range(row_count)]
    for row in rows:
        for e in row:
            e.pop("_row", None)
    activities, sub_menus = kit.activities, kit.sub_menus
    word = kit.word
    line = kit.line

    unlocked_ids = kit.free
    numbers, new_ledger = number_entries([e["id"] for row in rows for e in row], ledger)
    # A cell keeps its column as entries are added: each row in number order, its closing (coming-soon)
    # entry last.
    rows = [sorted(row, key=lambda e: (e["id"] in ROW_ENDS, numbers[e["id"]])) for row in rows]
    count = len(new_ledger["numbers"])
    # A reserved number (its entry removed) keeps its place in the arrays: locked, at the default cost.
    unlocked = [False] * count
    costs = [dict(OPEN_COST) for _n in range(count)]
    for row in rows:
        for pos, e in enumerate(row):
            number = e["activityNumber"] = numbers[e["id"]]
            is_open = e["id"] in unlocked_ids
            unlocked[number] = is_open
            # two different kinds, a little dearer further along the row, but never more than the three
            # activities before it give (each gives at least one sticker); open entries keep the default
            if not is_open:
                costs[number] = {"resource1TypeVal": number % 5, "required1Quantity": min(1 + pos // 3, MAX_FIRST),
                                 "resource2TypeVal": (number + 2) % 5, "required2Quantity": 1}
            e["unlocked"] = is_open

    catalogue = {
        "format": FORMAT,
        "canvas": [1920, 1080],
        "backgroundFolder": "Assets/Images/",
        "backgrounds": ["Assets/Images/bg_%02d" % i for i in range(1, 9)],
        "stickers": [{"kind": k, "id": sid, "name": name, "sprite": "Stickers/" + sid, "voice": word(name)}
                     for k, (sid, name, _src) in enumerate(S.STICKERS)],
        "audio": {
            "menuBG": "Audio/Music/menu",
            "introCallout": line(S.GREETING),
            "buttonPressYes": "Audio/Sfx/press_yes", "buttonPressNo": "Audio/Sfx/press_no",
            "ding": "Audio/Sfx/ding", "popup": "Audio/Sfx/pop", "color": "Audio/Sfx/colour",
            "pick": "Audio/Sfx/pick", "back": "Audio/Sfx/back", "collectable": "Audio/Sfx/collectable",
            "genericSuccessSounds": [v("Praise", t) for t in S.PRAISE],
            "genericFailSounds": [v("Fail", t) for t in S.FAIL],
            "genericRewardSoundEffects": ["Audio/Sfx/reward_%d" % i for i in (1, 2, 3)],
        },
        "popups": {key: {"text": text, "voice": v("Popups", text)} for key, text in S.POPUP_LINES.items()},
        "screenWords": {text: v("Words", text, say) for text, say in S.SCREEN_WORDS.items()},
        "tutorials": {kind: {"text": text, "voice": v("Tutorial", text)} for kind, text in S.TUTORIAL_HINTS.items()},
        "texts": S.WRITTEN_TEXTS,
        "ui": {"lock": "UI/lock", "lockOverlay": "UI/lock_overlay", "newIndicator": "UI/new",
               "comingSoon": "UI/coming_soon", "next": "UI/next", "back": "UI/back", "replay": "UI/replay",
               "speaker": "UI/speaker", "play": "UI/play", "music": "UI/music", "musicOff": "UI/music_off",
               "close": "UI/close", "camera": "UI/camera", "home": "UI/home", "eraser": "UI/eraser",
               "traceDot": "UI/trace_dot", "traceStart": "UI/trace_start", "card": "UI/card", "gap": "UI/gap",
               "swatch": "UI/swatch", "panel": "UI/panel", "icon": "UI/icon"},
        "mainMenu": {"rows": rows},
        "activityCount": count,
        "unlockedActivity": unlocked,
        "requiredResources": costs,
        "subMenus": sub_menus,
        "activities": activities,
        "kidsWorld": kidsworld.section(lambda text: v("KidsWorld", text)),
    }
    # Every line's words, shown while it plays when the grown-ups turned captions on.
    catalogue["captions"] = dict(sorted(v.written.items()))
    return catalogue, sorted(v.say.items()), kit.files, new_ledger


def _sub_menu(title, title_voice, img, names, voices, sprites, templates, kind):
    return {"tutorialKind": kind, "mainTitle": title, "mainTitleVoice": title_voice, "mainImg": img, "mainSetNative": False,
            "savePrefs": True, "btnTitle": names, "btnVoice": voices, "imgSetNative": False,
            "imgColor": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]], "btnImg": sprites,
            "folderPath": "Activities/", "activity": templates}
