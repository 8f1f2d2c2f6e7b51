"""The catalogue: one data file naming every menu entry, sub-menu, activity and the content each uses.
Building it also collects every spoken line, so a clip exists exactly when the catalogue names it."""

import re

from . import colouring, kidsworld, sources as S, strokes

FORMAT = 1


class Voices:
    """Spoken lines by resource path; the same path must always say the same thing."""

    def __init__(self):
        self.say = {}

    def __call__(self, group, text, say=None):
        slug = re.sub(r"[^a-z0-9]+", "_", text.lower()).strip("_")[:48].rstrip("_")
        path = "Audio/Voice/%s/%s" % (group, slug)
        say = say or text
        if self.say.setdefault(path, say) != say:
            raise ValueError("%s would say both %r and %r" % (path, self.say[path], say))
        return path


def _letter_say(ch):
    return S.LETTER_SAY[ch.upper()]


def _trace_title(family, label):
    if family == "upper":
        return "Trace the big letter %s" % label, "Trace the big letter %s." % _letter_say(label)
    if family == "lower":
        return "Trace the small letter %s" % label, "Trace the small letter %s." % _letter_say(label)
    if family == "digit":
        return "Trace the number %s" % label, "Trace the number %s." % S.NUMBER_WORDS[int(label)]
    return "Trace the %s" % S.SHAPE_NAMES[label].lower(), None


def build(tracing_rects, colouring_pages):
    """Returns (catalogue, voice jobs, tracing files). tracing_rects: id -> picture rect on the canvas."""
    v = Voices()
    activities, sub_menus, tracing = {}, {}, {}
    word = lambda text: v("Words", text)
    line = lambda text, say=None: v("Lines", text, say)

    letter_clip = {ch: v("Letters", ch, _letter_say(ch)) for ch in S.LETTERS}
    number_clip = {n: v("Numbers", S.NUMBER_WORDS[n].capitalize()) for n in range(0, 21)}

    # --- tracing: one activity per figure, chained in order within its sub-menu --------------------
    table = strokes.glyph_table()
    families = [("upper", "trace_upper", "Big Letters", "Big letters"),
                ("lower", "trace_lower", "Small Letters", "Small letters"),
                ("digit", "trace_digits", "Numbers", "Numbers"),
                ("shape", "trace_shapes", "Shapes", "Shapes")]
    for family, sub_id, title, title_said in families:
        ids = [gid for gid, (fam, _l, _s) in table.items() if fam == family]
        names, sprites, templates, btn_voices = [], [], [], []
        for k, gid in enumerate(ids):
            _fam, label, st = table[gid]
            text, say = _trace_title(family, label)
            lay = strokes.layout(st, strokes.unit_px(family, st))
            pts = [strokes.sample_stroke(s) for s in lay]
            starts, flat = [], []
            for p in pts:
                starts.append(len(flat))
                flat.extend(p)
            r1 = lambda p: [round(p[0], 1), round(p[1], 1)]
            tracing["Content/Tracing/" + gid] = {
                "id": gid, "label": label, "family": family, "canvas": [1920, 1080],
                "picture": "Pictures/Tracing/" + gid, "pictureRect": list(tracing_rects[gid]),
                "spacing": list(strokes.SPACING), "strokeStarts": starts,
                "strokes": [[r1(q) for q in p] for p in pts], "points": [r1(q) for q in flat]}
            template = "Trace_" + gid
            nxt = ("Activities/Trace_" + ids[k + 1]) if k + 1 < len(ids) else None
            activities["Activities/" + template] = {
                "kind": "Trace", "caption": label if family != "shape" else S.SHAPE_NAMES[label],
                "titleSound": v("Titles", text, say), "successSound": "",
                "finalLetter": "Pictures/Tracing/" + gid, "points": "Content/Tracing/" + gid,
                "nextActivity": nxt}
            caption = label if family != "shape" else S.SHAPE_NAMES[label]
            names.append(caption)
            sprites.append("UI/Buttons/" + gid)
            templates.append(template)
            if family in ("upper", "lower"):
                btn_voices.append(letter_clip[label.upper()])
            elif family == "digit":
                btn_voices.append(number_clip[int(label)])
            else:
                btn_voices.append(word(caption))
        sub_menus["SubMenus/" + sub_id] = _sub_menu(title, v("Titles", title_said), "UI/Buttons/" + sub_id, names,
                                                    btn_voices, sprites, templates, "trace")

    # --- missing-item quizzes ----------------------------------------------------------------------
    def quiz(qid, title, said, items):
        content = [p for p, _c in items]
        sounds = [c for _p, c in items]
        activities["Activities/Missing_" + qid] = {
            "kind": "Missing", "caption": title, "titleSound": v("Titles", said),
            "hintSound": line("Drag the right picture into the empty box."), "successSound": "",
            "content": content, "buttonSounds": sounds, "options": 3}

    quiz("letters", "Missing Letter", "Which letter is missing?",
         [("Pictures/Letters/" + ch, letter_clip[ch]) for ch in S.LETTERS])
    quiz("numbers", "Missing Number", "Which number is missing?",
         [("Pictures/Numbers/%d" % n, number_clip[n]) for n in range(1, 21)])
    quiz("sizes", "Small to Big", "Which size is missing? From small to big!",
         [("Pictures/Sizes/" + i, word(name)) for i, name, _s in S.SIZES])
    quiz("day", "My Day", "Which part of the day is missing?",
         [("Pictures/Day/" + i, word(name)) for i, name, _s in S.DAY])

    # --- picture introductions ---------------------------------------------------------------------
    for sid, title, items in S.INTRO_SETS:
        folder = "Pictures/%s/" % sid.capitalize()
        activities["Activities/Intro_" + sid] = {
            "kind": "Intro", "caption": title,
            "pages": [{"caption": name, "mainImg": folder + iid, "titleSound": word(name),
                       "mainImgPressSound": line(text)} for iid, name, _src, text in items],
            "setRandomMainSpriteColor": [False] * len(items),
            "hintSound": line("Tap the picture!")}

    # --- scroll introductions ----------------------------------------------------------------------
    def scroll(sid, caption, said, items):
        activities["Activities/Scroll_" + sid] = {
            "kind": "Scroll", "caption": caption, "titleSound": v("Titles", said),
            "items": [{"caption": c, "img": img, "sound": snd} for c, img, snd in items]}

    scroll("alphabet", "A for Apple", "Let's learn the alphabet! Tap a picture.",
           [("%s for %s" % (ch, S.ALPHABET_WORDS[ch][0]), "Pictures/Alphabet/" + ch,
             line("%s for %s" % (ch, S.ALPHABET_WORDS[ch][0]), "%s, for %s." % (_letter_say(ch),
                                                                             S.ALPHABET_WORDS[ch][0])))
            for ch in S.LETTERS])
    scroll("numbers", "Count to 20", "Let's count to twenty! Tap a picture.",
           [("%d %s" % (n, S.COUNT_THINGS[n - 1][0 if n == 1 else 1]), "Pictures/Count/%d" % n,
             line("%s %s" % (S.NUMBER_WORDS[n].capitalize(), S.COUNT_THINGS[n - 1][0 if n == 1 else 1])))
            for n in range(1, 21)])
    scroll("farm", "On the Farm", "Let's meet the farm animals! Tap a picture.",
           [(name, "Pictures/Farm/" + iid, line(text)) for iid, name, _src, text in S.FARM])

    # --- colouring pages ---------------------------------------------------------------------------
    colour_names, colour_voices, colour_sprites, colour_templates = [], [], [], []
    page_files = {}
    palette = ["#%02x%02x%02x" % c for _name, c in S.PALETTE]
    palette_voices = [word(name) for name, _c in S.PALETTE]
    for (pid, caption, _code, title), page in zip(S.COLOURING, colouring_pages):
        page_path = "Colouring/%s/page" % pid
        page_files[page_path] = {"id": pid, "caption": caption, "size": [colouring.PAGE_PX, colouring.PAGE_PX],
                                 "regions": page["regions"], "outline": page["outline"]}
        activities["Activities/Colour_" + pid] = {
            "kind": "Colour", "caption": caption, "titleSound": v("Titles", title),
            "hintSound": line(S.COLOURING_HINT), "page": page_path, "palette": palette,
            "paletteSounds": palette_voices, "cameraSound": "Audio/Sfx/camera"}
        colour_names.append(caption)
        colour_voices.append(word(caption))
        colour_sprites.append("UI/Buttons/colour_" + pid)
        colour_templates.append("Colour_" + pid)
    sub_menus["SubMenus/colouring"] = _sub_menu("Colouring", v("Titles", "Colouring"), "UI/Buttons/colouring",
                                                colour_names, colour_voices, colour_sprites, colour_templates,
                                                "colouring")

    # --- one-by-one reveals ------------------------------------------------------------------------
    for rid, caption, start, items, end in S.REVEALS:
        folder = "Pictures/%s/" % rid.capitalize()
        activities["Activities/Reveal_" + rid] = {
            "kind": "Reveal", "caption": caption, "startSound": line(start), "endSound": line(end),
            "hintSound": line("Press play to start!"),
            "layout": "stack" if rid == "rainbow" else "row",
            "disableObjectColor": [0.25, 0.25, 0.3, 0.35],
            "objects": [{"caption": text, "img": folder + iid, "sound": line(text)} for iid, text, _src in items]}

    # --- the main menu -----------------------------------------------------------------------------
    def entry(eid, title, said=None, **action):
        return {"id": eid, "titleName": title, "titleVoice": v("Menu", title, said), "img": "UI/Buttons/" + eid,
                **action}

    rows = [
        [entry("trace_upper", "ABC", "ay, bee, see", subMenu="SubMenus/trace_upper"),
         entry("trace_lower", "abc", "ay, bee, see", subMenu="SubMenus/trace_lower"),
         entry("trace_digits", "123", "one, two, three", subMenu="SubMenus/trace_digits"),
         entry("trace_shapes", "Trace Shapes", subMenu="SubMenus/trace_shapes"),
         entry("missing_letters", "Missing Letter", activity="Activities/Missing_letters"),
         entry("missing_numbers", "Missing Number", activity="Activities/Missing_numbers"),
         entry("missing_sizes", "Small to Big", activity="Activities/Missing_sizes"),
         entry("missing_day", "My Day", activity="Activities/Missing_day"),
         entry("kids_world", "Kids World", scene=2)],
        [entry("intro_" + sid, title, activity="Activities/Intro_" + sid) for sid, title, _i in S.INTRO_SETS],
        [entry("scroll_alphabet", "A for Apple", "ay, for apple", activity="Activities/Scroll_alphabet"),
         entry("scroll_numbers", "Count to 20", activity="Activities/Scroll_numbers"),
         entry("scroll_farm", "On the Farm", activity="Activities/Scroll_farm"),
         entry("colouring", "Colouring", subMenu="SubMenus/colouring")]
        + [entry("reveal_" + rid, caption, activity="Activities/Reveal_" + rid)
           for rid, caption, *_r in S.REVEALS],
    ]
    unlocked_ids = {"trace_upper", "trace_lower", "trace_digits", "missing_letters", "intro_animals",
                    "intro_fruits", "intro_colours", "scroll_alphabet", "colouring", "reveal_rainbow"}
    number = 0
    unlocked, costs = [], []
    for row in rows:
        for pos, e in enumerate(row):
            e["activityNumber"] = number
            is_open = e["id"] in unlocked_ids
            unlocked.append(is_open)
            # two different kinds, dearer further along the row; open entries keep the record's default
            cost = {"resource1TypeVal": number % 5, "required1Quantity": 1 + pos // 3,
                    "resource2TypeVal": (number + 2) % 5, "required2Quantity": 1 + pos // 4}
            costs.append(cost if not is_open else {"resource1TypeVal": 0, "required1Quantity": 1,
                                                   "resource2TypeVal": 1, "required2Quantity": 1})
            e["unlocked"] = is_open
            number += 1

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
        "tutorials": {kind: {"text": text, "voice": v("Tutorial", text)} for kind, text in S.TUTORIAL_HINTS.items()},
        "texts": S.WRITTEN_TEXTS,
        "ui": {"lock": "UI/lock", "lockOverlay": "UI/lock_overlay", "newIndicator": "UI/new",
               "comingSoon": "UI/coming_soon", "next": "UI/next", "back": "UI/back", "replay": "UI/replay",
               "speaker": "UI/speaker", "play": "UI/play", "music": "UI/music", "musicOff": "UI/music_off",
               "close": "UI/close", "camera": "UI/camera", "home": "UI/home", "eraser": "UI/eraser",
               "traceDot": "UI/trace_dot", "traceStart": "UI/trace_start", "card": "UI/card", "gap": "UI/gap",
               "swatch": "UI/swatch", "panel": "UI/panel", "icon": "UI/icon"},
        "mainMenu": {"rows": rows},
        "activityCount": number,
        "unlockedActivity": unlocked,
        "requiredResources": costs,
        "subMenus": sub_menus,
        "activities": activities,
        "kidsWorld": kidsworld.section(lambda text: v("KidsWorld", text)),
    }
    return catalogue, sorted(v.say.items()), tracing, page_files


def _sub_menu(title, title_voice, img, names, voices, sprites, templates, kind):
    return {"tutorialKind": kind, "mainTitle": title, "mainTitleVoice": title_voice, "mainImg": img, "mainSetNative": False,
            "savePrefs": True, "btnTitle": names, "btnVoice": voices, "imgSetNative": False,
            "imgColor": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 1]], "btnImg": sprites,
            "folderPath": "Activities/", "activity": templates}
