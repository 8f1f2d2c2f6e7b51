"""The small screens around the activities: quit, review, pause, settings, options, confirmation, name
entry, the tutorial message, the parents' screen and the start-over sequence.

Buttons a child meets are pictures of at least 120 px on the 1920x1080 canvas with a word under them for
the grown-up; lines a child meets are spoken. Paths in references and calls are from the template's root.
"""

from menus import GROWN_UP_TINT, INK, PANEL, picture_button, ref, shade, sticker_counts
from ui import button, call, canvas, image, obj, rect, said, stretch, text, write

LABEL = 34


def word(cat, written):
    """The clip of a word written on a child's screen."""
    return cat["screenWords"][written]


def labelled(name, x, y, sprite, label, on_click, size=170, children=None, label_width=None, cat=None,
             at="Panel"):
    """A picture button with its word under it, clear of the picture at every scale; with `cat` the word
    is spoken (`at`: the path of the button's parent)."""
    width = label_width or size + 120
    words = (said(label, word(cat, label), LABEL, INK, button="%s/%s/Button" % (at, name)) if cat
             else [text(label, LABEL, INK)])
    return obj(name, rect(x, y, size, size + 60), children=[
        picture_button("Button", rect(0, 30, size, size), sprite, on_click, children=children),
        obj("Label", rect(0, -(size / 2) - 4, width, 50), words),
    ])


def panel(w, h, children, y=0):
    return obj("Panel", rect(0, y, w, h), [image("UI/panel", PANEL)], children=children)


def close_button(component, method):
    return picture_button("Close", rect(-75, -75, 130, 130, anchor=(1, 1)), "UI/close",
                          [call("", component, method)])


def quit_menu(cat):
    line = cat["popups"]["quit"]
    q = lambda m: [call("", "QuitGameEventListner", m)]  # noqa: E731
    return obj("QuitMenu", components=[canvas(600), {"type": "QuitGameEventListner", "voice": line["voice"]}],
               children=[shade(), panel(1100, 680, [
                   obj("Picture", rect(0, 200, 220, 220), [image("UI/Characters/owl", raycast=False,
                                                                 preserve_aspect=True)]),
                   obj("Title", rect(0, 30, 1000, 100), said(line["text"], line["voice"], 60, INK, on_show=False)),
                   labelled("No", -230, -170, "UI/play", "Keep playing", q("OnPress_No"), cat=cat),
                   labelled("Yes", 230, -170, "UI/close", "Stop", q("OnPress_Yes"), size=150, cat=cat),
               ])])


def review(cat):
    line = cat["popups"]["review"]
    stars = [obj("Star%d" % i, rect(-240 + 120 * i, 0, 110, 110), [image("Stickers/star", raycast=False,
                                                                       preserve_aspect=True)]) for i in range(5)]
    return obj("Review", components=[canvas(300), {"type": "ReviewEventListner", "voice": line["voice"]}],
               children=[shade(), panel(1200, 700, [
                   obj("Stars", rect(0, 200, 700, 120), children=stars),
                   obj("Title", rect(0, 30, 1080, 160), said(line["text"], line["voice"], 54, INK, on_show=False)),
                   labelled("Rate", 0, -180, "Stickers/star", "Rate us (grown-ups)",
                            [call("", "ReviewEventListner", "onPressReview")], size=150, label_width=460, cat=cat),
                   close_button("ReviewEventListner", "OnPress_Close"),
               ])])


def pause(cat):
    p = lambda m: [call("", "PauseMenuEventListner", m)]  # noqa: E731
    return obj("Pause", components=[canvas(500), {"type": "PauseMenuEventListner"}], children=[
        shade(), panel(1200, 640, [
            obj("Title", rect(0, 210, 1000, 120), said("Paused", word(cat, "Paused"), 84, INK)),
            labelled("Home", -380, -90, "UI/home", "Home", p("Press_Home"), size=160, cat=cat),
            labelled("Play", 0, -70, "UI/play", "Play", p("Press_Play"), size=220, cat=cat),
            labelled("Restart", 380, -90, "UI/replay", "Again", p("Press_Restart"), size=160, cat=cat),
        ])])


def audio_switch(name, x, y, sprite, label, on_click, size=200, cat=None):
    """A switch: its picture, the word of what it switches, and On or Off under it; with `cat` both words
    are spoken, again at each press."""
    press = "Panel/%s/Button" % name
    words = said(label, word(cat, label), 40, INK, button=press) if cat else [text(label, 40, INK)]
    state = (said("On", word(cat, "On"), 40, INK, button=press, alternatives={"Off": word(cat, "Off")}) if cat
             else [text("On", 40, INK)])
    return obj(name, rect(x, y, 260, 330), children=[
        picture_button("Button", rect(0, 150 - size / 2, size, size), sprite, on_click),
        obj("Label", rect(0, -90, 260, 50), words),
        obj("State", rect(0, -140, 260, 50), state),
    ])


def settings_menu(cat):
    line = cat["popups"]["settings"]
    s = lambda m: [call("", "SettingsMenuEventListner", m)]  # noqa: E731
    return obj("SettingsMenu", components=[canvas(500), {
        "type": "SettingsMenuEventListner",
        "soundOnImg": "UI/speaker", "soundOffImg": "UI/speaker_off",
        "musicOnImg": "UI/music", "musicOffImg": "UI/music_off",
        "soundImg": {"ref": "Panel/Sound/Button", "component": "Image"},
        "musicImg": {"ref": "Panel/Music/Button", "component": "Image"},
        "soundTxt": {"ref": "Panel/Sound/State", "component": "Text"},
        "musicTxt": {"ref": "Panel/Music/State", "component": "Text"},
        "voice": line["voice"]}], children=[shade(), panel(1000, 660, [
            obj("Title", rect(0, 230, 900, 110), said(line["text"].rstrip("."), line["voice"], 68, INK, on_show=False)),
            audio_switch("Sound", -200, -60, "UI/speaker", "Sound", s("OnSoundToggle"), cat=cat),
            audio_switch("Music", 200, -60, "UI/music", "Music", s("OnMusicToggle"), cat=cat),
            close_button("SettingsMenuEventListner", "OnPressClose"),
        ])])


def options_menu(cat):
    o = lambda m: [call("", "OptionsMenuEventHandler", m)]  # noqa: E731
    return obj("Options", components=[canvas(650), {
        "type": "OptionsMenuEventHandler",
        "soundOnSprite": ref("Panel/Sound/On"), "soundOffSprite": ref("Panel/Sound/Off")}], children=[
        shade(), panel(900, 600, [
            obj("Title", rect(0, 200, 800, 110), said("Options", word(cat, "Options"), 68, INK)),
            obj("Sound", rect(0, -20, 200, 200), [image(color="#FFFFFF00"), button(o("Press_SoundButton"))], children=[
                obj("On", stretch(), [image("UI/speaker", raycast=False, preserve_aspect=True)]),
                obj("Off", stretch(), [image("UI/speaker_off", raycast=False, preserve_aspect=True)], active=False),
            ]),
            obj("Label", rect(0, -160, 400, 50), said("Sound", word(cat, "Sound"), 40, INK, button="Panel/Sound")),
            close_button("OptionsMenuEventHandler", "Press_CloseButton"),
        ])])


def sure_menu():
    s = lambda m: [call("", "SureEventListner", m)]  # noqa: E731
    return obj("SureMenu", components=[canvas(650), {"type": "SureEventListner"}], children=[
        shade(), panel(1100, 640, [
            obj("Title", rect(0, 220, 1000, 100), [text("Are you sure?", 68, INK)]),
            obj("Message", rect(0, 80, 1000, 140),
                [text("The ticks of finished games and the tips already shown are cleared.", 42, INK)]),
            labelled("No", -220, -170, "UI/close", "No", s("Press_NoButton"), size=150),
            labelled("Yes", 220, -170, "UI/next", "Yes, clear", s("Press_YesButton"), size=150),
        ])])


def set_name():
    n = lambda m: [call("", "SetNameEventListner", m)]  # noqa: E731
    field = obj("Field", rect(0, 40, 900, 120), [
        image("UI/panel", "#FFFFFFFF"),
        {"type": "InputField", "textComponent": {"ref": "Panel/Field/Label", "component": "Text"},
         "placeholder": {"ref": "Panel/Field/Placeholder", "component": "Text"},
         "onValueChanged": n("CheckReq")}], children=[
        obj("Placeholder", stretch(30, 0, 30, 0), [text("Type the child's name", 48, "#9AA0A8FF", "MiddleLeft")]),
        obj("Label", stretch(30, 0, 30, 0), [text("", 56, INK, "MiddleLeft")]),
    ])
    return obj("SetName", components=[canvas(450), {
            "type": "SetNameEventListner", "field": {"ref": "Panel/Field", "component": "InputField"},
            "btn": {"ref": "Panel/Save/Button", "component": "Button"}}], children=[
            # As wide as the grown-ups' panel and with its top corner on theirs: opened from there, its
            # close button covers theirs.
            shade(), panel(1320, 620, [
                obj("Title", rect(0, 210, 1000, 100), [text("The child's name", 64, INK)]),
                field,
                obj("Hint", rect(0, -60, 1000, 60), [text("At least 3 letters", 36, "#6C6A80FF")]),
                labelled("Save", 0, -190, "UI/next", "Save", n("Click_SetName"), size=140),
                close_button("SetNameEventListner", "OnPress_Close"),
            ], y=105)])


def tutorial(cat):
    hints = cat.get("tutorials", {})
    kinds = sorted(hints)
    # Low on the screen, so the sub-menu it explains stays in sight above it.
    box = obj("Panel", rect(0, 40, 1300, 470, anchor=(0.5, 0), pivot=(0.5, 0)), [image("UI/panel", PANEL)], children=[
        obj("Owl", rect(200, 0, 330, 330, anchor=(0, 0.5)), [image("UI/Characters/owl", raycast=False,
                                                                   preserve_aspect=True)], active=False),
        obj("Bear", rect(200, 0, 330, 330, anchor=(0, 0.5)), [image("UI/Characters/bear", raycast=False,
                                                                    preserve_aspect=True)], active=False),
        obj("Title", rect(390, -70, 720, 90, anchor=(0, 1), pivot=(0, 0.5)), [text("", 60, INK, "MiddleLeft")],
            active=False),
        obj("Message", rect(390, -20, 720, 240, anchor=(0, 0.5), pivot=(0, 0.5)),
            [text("", 48, INK, "UpperLeft")]),
        picture_button("Close", rect(-70, -70, 120, 120, anchor=(1, 1)), "UI/close", []),
        picture_button("Next", rect(-100, 100, 150, 150, anchor=(1, 0)), "UI/next", []),
    ])
    return obj("Tutorial_Msg", components=[canvas(450), {
        "type": "TutorialEventListner",
        "titleTxt": {"ref": "Panel/Title", "component": "Text"},
        "msgTxt": {"ref": "Panel/Message", "component": "Text"},
        "character": [ref("Panel/Owl"), ref("Panel/Bear")],
        "closeBtn": {"ref": "Panel/Close", "component": "Button"},
        "nextBtn": {"ref": "Panel/Next", "component": "Button"},
        "handObj": [],
        "spokenTexts": [hints[k]["text"] for k in kinds],
        "spokenClips": [hints[k]["voice"] for k in kinds]}], children=[
        obj("Shade", stretch(), [image(color="#00000055")]),
        box,
    ])


# ---------------------------------------------------------------------------------------------------
# The parents' screen

def grown_ups(cat):
    line = cat["popups"]["grown_ups"]
    g = lambda m: [call("", "GrownUpsEventListner", m)]  # noqa: E731
    # Two columns of 620 units: the screen fits a 4:3 window, where the canvas is 1365 units wide.
    stickers, labels = sticker_counts(cat, "Panel/Progress/Stickers", 10, size=70, slot=112, font=40)
    sub_menus = sorted(cat["subMenus"])
    # One column while six lines fit the 400 units, two beyond.
    columns = 1 if len(sub_menus) <= 6 else 2
    per_column = max(1, -(-len(sub_menus) // columns))
    step, width = min(64, 440 / per_column), 580 / columns
    progress_lines = [obj("SubMenu%d" % i, rect((i // per_column - (columns - 1) / 2) * width,
                                                170 - step * (i % per_column) + (64 - step) / 2, width - 10, step - 4),
                          [text("", 36 if columns == 1 else 24, INK, "MiddleLeft")])
                      for i in range(len(sub_menus))]
    share = labelled("Share", -225, -220, "UI/share", "Share", [
        call("Panel/Settings/Share/Button", "NativeAndroidShareToParticularApp", "ShareText")], size=120)
    # The share button carries the share component itself.
    share["children"][0]["components"].append({"type": "NativeAndroidShareToParticularApp"})
    settings = obj("Settings", rect(-320, -40, 620, 780), [image("UI/panel", "#FFFFFFAA", raycast=False)], children=[
        audio_switch("Sound", -205, 200, "UI/speaker", "Sound", g("OnPress_Sound"), size=180),
        audio_switch("Music", 0, 200, "UI/music", "Music", g("OnPress_Music"), size=180),
        labelled("Name", 205, 215, "UI/name", "Name", g("OnPress_Name"), size=150),
        obj("ChildName", rect(0, -45, 580, 60), [text("", 44, INK)]),
        share,
        labelled("Rate", -75, -220, "Stickers/star", "Rate", g("OnPress_Rate"), size=120),
        labelled("Privacy", 75, -220, "UI/privacy", "Privacy", g("OnPress_Privacy"), size=120),
        labelled("StartOver", 225, -220, "UI/replay", "Start over", g("OnPress_StartOver"), size=120),
        # Play without a pointer: one or two switches (Space, Return), for a child who needs them.
        obj("SwitchAccess", rect(-95, -355, 390, 64), [image("UI/panel", GROWN_UP_TINT), button(g("OnPress_SwitchAccess"))],
            children=[obj("Label", stretch(), [text("Switch access: off", 36, INK)])]),
        # The captions of spoken lines, in a dialog of their own.
        obj("Captions", rect(205, -355, 170, 64), [image("UI/panel", GROWN_UP_TINT), button(g("OnPress_Captions"))],
            children=[obj("Label", stretch(), [text("Captions", 34, INK)])]),
    ])
    progress = obj("Progress", rect(320, -40, 620, 780), [image("UI/panel", "#FFFFFFAA", raycast=False)], children=[
        obj("Heading", rect(0, 330, 580, 70), [text("Progress", 52, INK)]),
        # The days, the subjects and the tiles, and the daily time limit, in a dialog of their own.
        obj("History", rect(210, 330, 150, 64), [image("UI/panel", GROWN_UP_TINT), button(g("OnPress_History"))],
            children=[obj("Label", stretch(), [text("More", 36, INK)])]),
        obj("Stickers", rect(0, 240, 620, 100), children=stickers),
        obj("Lines", rect(0, -80, 580, 400), children=progress_lines),
        obj("Unlocked", rect(0, -330, 580, 60), [text("", 40, INK)]),
    ])
    return obj("GrownUps", components=[canvas(350), {
        "type": "GrownUpsEventListner",
        "soundOnImg": "UI/speaker", "soundOffImg": "UI/speaker_off",
        "musicOnImg": "UI/music", "musicOffImg": "UI/music_off",
        "soundImg": {"ref": "Panel/Settings/Sound/Button", "component": "Image"},
        "musicImg": {"ref": "Panel/Settings/Music/Button", "component": "Image"},
        "soundTxt": {"ref": "Panel/Settings/Sound/State", "component": "Text"},
        "musicTxt": {"ref": "Panel/Settings/Music/State", "component": "Text"},
        "nameTxt": {"ref": "Panel/Settings/ChildName", "component": "Text"},
        "switchTxt": {"ref": "Panel/Settings/SwitchAccess/Label", "component": "Text"},
        "rewardTxt": labels,
        "progressTxt": [{"ref": "Panel/Progress/Lines/SubMenu%d" % i, "component": "Text"}
                        for i in range(len(sub_menus))],
        "subMenus": sub_menus,
        "unlockedTxt": {"ref": "Panel/Progress/Unlocked", "component": "Text"},
        "voice": line["voice"]}], children=[
        obj("Background", stretch(), [image(color="#2E2A4DE6")]),
        # Under the banner band, whose height the panel gives up.
        obj("Panel", rect(0, -55, 1320, 940), [image("UI/panel", GROWN_UP_TINT)], children=[
            obj("Title", rect(0, -70, 1200, 100, anchor=(0.5, 1)), [text("For grown-ups", 68, INK)]),
            obj("Children", rect(170, -75, 300, 130, anchor=(0, 1)), children=[
                picture_button("Button", rect(-85, 0, 120, 120), "UI/grown_ups", g("OnPress_Children")),
                obj("Label", rect(75, 0, 180, 50), [text("Children", LABEL, INK, "MiddleLeft")])]),
            settings,
            progress,
            close_button("GrownUpsEventListner", "OnPress_Close"),
            levels_button(g("OnPress_Levels")),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------
# The levels: each kind's level now, and a grown-up's choice to let it follow the child or hold it

# What a grown-up calls each kind; a kind not named here shows as it is.
KIND_NAMES = {"Trace": "Tracing", "Missing": "Missing item", "Intro": "Picture cards", "Scroll": "Picture strip",
              "Colour": "Colouring", "Reveal": "One by one", "Count": "Counting", "Pairs": "Pairs"}
LEVEL_CHOICES = ("Automatic", "1", "2", "3")


def levels_button(on_click):
    """The grown-ups screen's way to the levels, on the title's row beside the close button."""
    return obj("Levels", rect(-280, -68, 240, 84, anchor=(1, 1)), [image("UI/panel", "#FFFFFFCC"), button(on_click)],
               children=[obj("Label", stretch(), [text("Levels", 44, INK)])])


def levels(cat):
    kinds = sorted({a["kind"] for a in cat["activities"].values()})
    row_h = min(100, 650 // max(1, len(kinds)))  # every row above the help line, whatever the kinds
    rows, labels, choices = [], [], []
    for i, kind in enumerate(kinds):
        y = 300 - row_h / 2 - i * row_h
        path = "Panel/Rows/%s" % kind
        buttons = []
        for c, choice in enumerate(LEVEL_CHOICES):
            w = 220 if c == 0 else 110
            x = 100 if c == 0 else 180 + 120 * c
            buttons.append(obj("Choice%d" % c, rect(x, 0, w, row_h - 12),
                               [image("UI/panel"), button([call("", "LevelsEventListner", "OnPress_Hold",
                                                                "%s=%d" % (kind, c))])],
                               children=[obj("Label", stretch(), [text(choice, 38, INK)])]))
            choices.append({"ref": "%s/Choice%d" % (path, c), "component": "Image"})
        labels.append({"ref": path + "/Level", "component": "Text"})
        rows.append(obj(kind, rect(0, y, 1200, row_h), children=[
            obj("Name", rect(-465, 0, 270, row_h), [text(KIND_NAMES.get(kind, kind), 40, INK, "MiddleLeft")]),
            obj("Level", rect(-185, 0, 280, row_h), [text("", 32, INK, "MiddleLeft")]),
            *buttons,
        ]))
    return obj("Levels", components=[canvas(400), {
        "type": "LevelsEventListner", "kinds": kinds, "levelTxt": labels, "choiceImg": choices}], children=[
        obj("Background", stretch(), [image(color="#2E2A4DE6")]),
        # Under the banner band, whose height the panel gives up.
        obj("Panel", rect(0, -55, 1320, 940), [image("UI/panel", GROWN_UP_TINT)], children=[
            obj("Title", rect(0, -70, 1100, 100, anchor=(0.5, 1)), [text("Levels", 68, INK)]),
            obj("Help", rect(0, 75, 1200, 60, anchor=(0.5, 0)),
                [text("Automatic: the level follows how your child plays. 1, 2 or 3: it stays there.", 34, INK)]),
            obj("Rows", rect(0, -10, 1200, 700), children=rows),
            close_button("LevelsEventListner", "OnPress_Close"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------
# The privacy notice, shipped with the app

PRIVACY_WIDTH = 1180
HEADING, BODY = 44, 34


def text_height(value, size, width):
    """A wrapped paragraph's height with a little room to spare: the font's letters average under 0.45 of
    its size, and a line takes 1.3 of it."""
    per_line = max(1, int(width / (0.45 * size)))
    lines, line = 1, 0
    for word in value.split():
        if line and line + 1 + len(word) > per_line:
            lines, line = lines + 1, len(word)
        else:
            line += (1 if line else 0) + len(word)
    return int(lines * size * 1.3 + size * 0.6)


def privacy(cat):
    notice = cat["texts"]["privacy"]
    p = lambda m: [call("", "PrivacyEventListner", m)]  # noqa: E731
    children, y = [], 20
    for i, (heading, body) in enumerate(notice["sections"]):
        children.append(obj("Heading%d" % i, rect(0, -y, PRIVACY_WIDTH, 64, anchor=(0.5, 1), pivot=(0.5, 1)),
                            [text(heading, HEADING, INK, "MiddleLeft")]))
        y += 70
        h = text_height(body, BODY, PRIVACY_WIDTH)
        children.append(obj("Section%d" % i, rect(0, -y, PRIVACY_WIDTH, h, anchor=(0.5, 1), pivot=(0.5, 1)),
                            [text(body, BODY, INK, "UpperLeft")]))
        y += h + 30
    scroll = obj("Scroll", rect(0, 0, PRIVACY_WIDTH + 60, 600), [
        image(color="#FFFFFF00"),
        {"type": "ScrollRect", "content": ref("Panel/Scroll/Viewport/Content"),
         "viewport": ref("Panel/Scroll/Viewport"), "horizontal": False, "vertical": True,
         "movementType": "Elastic"},
    ], children=[
        obj("Viewport", stretch(), [image(color="#FFFFFF01"), {"type": "Mask"}], children=[
            obj("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                            "anchoredPosition": [0, 0], "sizeDelta": [0, y]}, children=children),
        ]),
    ])
    web = obj("Web", rect(-340, -385, 520, 110), [image("UI/panel", GROWN_UP_TINT), button(p("OnPress_Web"))],
              children=[obj("Label", stretch(), [text(notice["web"], 40, INK)])])
    return obj("Privacy", components=[canvas(450), {"type": "PrivacyEventListner", "webBtn": ref("Panel/Web")}],
               children=[
        obj("Background", stretch(), [image(color="#2E2A4DE6")]),
        # Under the banner band, whose height the panel gives up.
        obj("Panel", rect(0, -55, 1400, 940), [image("UI/panel", PANEL)], children=[
            obj("Title", rect(0, -70, 1100, 100, anchor=(0.5, 1)), [text(notice["title"], 68, INK)]),
            scroll,
            web,
            close_button("PrivacyEventListner", "OnPress_Close"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------
# Start over: a sequence of two pages and its confirmation

def sequence_page(name, title, message, buttons):
    return obj(name, stretch(), components=[canvas(0), {"type": "MenuSequencePage"}], children=[
        panel(1300, 720, [
            obj("Title", rect(0, 260, 1200, 100), [text(title, 68, INK)]),
            obj("Message", rect(0, 90, 1150, 200), [text(message, 44, INK)]),
            picture_button("Options", rect(75, -75, 120, 120, anchor=(0, 1)), "UI/settings",
                           [call("", "MenuSequencePage", "Options")]),
            picture_button("Close", rect(-75, -75, 120, 120, anchor=(1, 1)), "UI/close",
                           [call("", "MenuSequencePage", "Close")]),
        ] + buttons),
    ])


def start_over_pages():
    page = lambda m: [call("", "MenuSequencePage", m)]  # noqa: E731
    first = sequence_page(
        "StartOver_1", "Start over",
        "Clear the ticks of finished games, so your child can earn them again? "
        "Stickers and unlocked games stay as they are.",
        [labelled("Next", 0, -200, "UI/next", "Go on", page("Forward"), size=150)])
    second = sequence_page(
        "StartOver_2", "Clear the ticks",
        "After clearing, the menu starts again and the tips show once more.",
        [labelled("Back", -220, -200, "UI/back", "Back", page("Back"), size=150),
         labelled("Clear", 220, -200, "UI/replay", "Clear ticks", page("AskSure"), size=150)])
    return first, second


def captions_dialog():
    """The captions switch, over the grown-ups' panel with its cross on theirs, as the name entry is."""
    c = lambda m: [call("", "CaptionsDialog", m)]  # noqa: E731
    return obj("Captions", components=[canvas(450), {
        "type": "CaptionsDialog", "stateTxt": {"ref": "Panel/Switch/Label", "component": "Text"}}], children=[
        shade(), panel(1320, 620, [
            obj("Title", rect(0, 210, 1000, 100), [text("Captions", 64, INK)]),
            obj("Hint", rect(0, 90, 1100, 110),
                [text("The words of every spoken line, shown while it plays.", 40, "#6C6A80FF")]),
            obj("Switch", rect(0, -110, 560, 120), [image("UI/panel", GROWN_UP_TINT), button(c("OnPress_Toggle"))],
                children=[obj("Label", stretch(), [text("Captions: off", 48, INK)])]),
            close_button("CaptionsDialog", "OnPress_Close"),
        ], y=105)])


def start_over():
    return obj("StartOver", components=[canvas(400), {
        "type": "MenuHandler", "menuList": ["Menues/StartOver_1", "Menues/StartOver_2"],
        "graphics": ref("Graphics")}], children=[
        obj("Graphics", stretch(), [image(color="#2E2A4DE6")]),
    ])


def generate(cat, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    first, second = start_over_pages()
    files = [
        ("Menues/QuitMenu", quit_menu(cat)),
        ("Menues/Review", review(cat)),
        ("Menues/Pause", pause(cat)),
        ("Menues/SettingsMenu", settings_menu(cat)),
        ("Menues/Options", options_menu(cat)),
        ("Menues/SureMenu", sure_menu()),
        ("Menues/SetName", set_name()),
        ("Menues/Captions", captions_dialog()),
        ("Menues/Tutorial_Msg", tutorial(cat)),
        ("Menues/GrownUps", grown_ups(cat)),
        ("Menues/Privacy", privacy(cat)),
        ("Menues/Levels", levels(cat)),
        ("Menues/StartOver", start_over()),
        ("Menues/StartOver_1", first),
        ("Menues/StartOver_2", second),
    ]
    from menus import check_sprites
    for path, data in files:
        check_sprites(assets_dir, data, out_dir)
        write(out_dir, path, data)
