"""The menus: the main menu and sub-menu screens, the sub-menu data assets, and the popups around
stickers (unlock, reward, message, consent) and the parental gate.

Every button is a picture at least 120 px on the 1920x1080 canvas; every line a child meets is spoken.
Paths in references and calls are from the template's root, which is written as "".
"""

import os

from ui import BANNER_BAND, button, call, canvas, image, obj, rect, stretch, text, write

PANEL = "#FFF8E7FF"
SHADE = "#00000099"
INK = "#3A2E5CFF"
ROW_TINTS = ["#FFE8A3FF", "#C8F0C0FF", "#CDE3FFFF"]
GROWN_UP_TINT = "#DCE6F5FF"

# Store pages of the maker's other apps (settings of the main menu).
CROSS_PROMOTION_LINKS = [
    "https://tamsolo.example/store/tamsolo-colours",
    "https://tamsolo.example/store/tamsolo-numbers",
]

TOP_BAR_HEIGHT = 190
UNLOCK_SOUND = "Audio/Sfx/unlock"
COLUMN = "Scroll/Viewport/Content/Column"
# Three rows of cells fill the height left under the banner band and the top bar (770 units at 16:9).
ROW_STEP = 250
CELL_HEIGHT = 244
COLUMN_HEIGHT = 3 * ROW_STEP


def top(height, y=0):
    """A band across the top of the parent."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [0, y], "sizeDelta": [0, height]}


def bottom(height, y=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, y], "sizeDelta": [0, height]}


def ref(path):
    return {"ref": path}


def sticker_counts(cat, parent_path, x0, size=90, slot=195, font=52):
    """The sticker kinds side by side, each its picture and the child's count; returns the group's
    children and the references to the count labels, kind by kind."""
    children, labels = [], []
    for s in sorted(cat["stickers"], key=lambda s: s["kind"]):
        k = s["kind"]
        x = x0 + k * slot
        children.append(obj("Sticker%d" % k, rect(x + size / 2, 0, size, size, anchor=(0, 0.5)),
                            [image(s["sprite"], raycast=False, preserve_aspect=True)], children=[
            obj("Count", rect(size / 2 + 55, 0, 90, size), [text("0", font, INK, "MiddleLeft")]),
        ]))
        labels.append(ref("%s/Sticker%d/Count" % (parent_path, k)))
    return children, labels


def picture_button(name, r, sprite, on_click, children=None, focus_first=False):
    """A picture that presses; `focus_first` makes it where the keys' focus starts on its screen."""
    components = [image(sprite, preserve_aspect=True), button(on_click)]
    if focus_first:
        components.append({"type": "FocusFirst"})
    return obj(name, r, components, children=children)


def top_bar(children):
    """The screen's bar of counters and buttons, under the banner band."""
    return obj("TopBar", top(TOP_BAR_HEIGHT, -BANNER_BAND), children=children)


def scroll_view(column, centred=False):
    """A horizontal scroll view whose content lays its columns out left to right; `column` is the
    inactive template, kept as the content's first child. Centred: content narrower than the view rests in
    its middle (the screen's owner scrolls a longer one to its start)."""
    at = 0.5 if centred else 0
    # Room under the bottom row keeps its labels clear of the window's edge.
    return obj("Scroll", stretch(bottom=30, top=BANNER_BAND + TOP_BAR_HEIGHT), [
        image(color="#FFFFFF00"),
        {"type": "ScrollRect", "content": ref("Scroll/Viewport/Content"), "viewport": ref("Scroll/Viewport"),
         "horizontal": True, "vertical": False, "movementType": "Elastic"},
    ], children=[
        obj("Viewport", stretch(), [image(color="#FFFFFF01"), {"type": "Mask"}], children=[
            obj("Content", {"anchorMin": [at, 0], "anchorMax": [at, 1], "pivot": [at, 0.5],
                            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, [
                {"type": "HorizontalLayoutGroup", "padding": {"left": 40, "right": 40, "top": 0, "bottom": 0},
                 "childAlignment": "MiddleLeft", "spacing": 0},
                {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
            ], children=[column]),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------
# Main menu

def main_menu_cell(r):
    path = "%s/Cell%d" % (COLUMN, r)
    return obj("Cell%d" % r, rect(0, ROW_STEP * (1 - r), 260, CELL_HEIGHT), [
        image("UI/card", ROW_TINTS[r]),
        {"type": "Button"},
        {"type": "MainMenuButtonListner",
         "title": ref(path + "/Title"), "img": ref(path + "/Img"), "button": ref(path),
         "comingSoonObj": ref(path + "/ComingSoon"), "lockObj": ref(path + "/Lock"),
         "lockTimeTxt": ref(path + "/Lock/LockTime"), "newIndicator": ref(path + "/New"),
         "unlockSound": UNLOCK_SOUND},
    ], children=[
        # The picture is set to its native 240 px; drawn at 0.88 it leaves room for the title.
        obj("Img", {**rect(0, 16, 240, 240), "scale": [0.88, 0.88, 1]}, [image(raycast=False, preserve_aspect=True)]),
        obj("Title", rect(0, -104, 260, 42), [text("", 32, INK)]),
        # Badges sit inside the cell's corners: the scroll view clips whatever pokes out of a cell.
        obj("New", rect(-54, -54, 96, 96, anchor=(1, 1)), [image("UI/new", raycast=False)], active=False),
        # In front of the cell: a press on a locked cell reaches the lock, never the cell's own button.
        # Its wobble plays when the activity is unlocked, before the lock breaks open.
        obj("Lock", stretch(), [image("UI/lock_overlay"), button([call(path, "MainMenuButtonListner", "OnPress_Lock")]),
                                {"type": "ShakeAnimation", "enabled": False, "rotateLimit": 8,
                                 "delayInTransition": 0.06, "animationDuration": 0.5, "scaleVal": 0.94}],
            active=False, children=[
            obj("LockTime", rect(0, -98, 240, 40), [text("", 30, "#FFFFFFFF")]),
        ]),
        obj("ComingSoon", rect(54, -54, 96, 96, anchor=(0, 1)), [image("UI/coming_soon", raycast=False)],
            active=False),
    ])


def entry(e):
    """A catalogue entry as a MainMenuButton, its press as an authored call."""
    kinds = [k for k in ("activity", "subMenu", "scene") if k in e]
    assert len(kinds) == 1, "entry %s: exactly one of activity, subMenu, scene" % e["id"]
    if "activity" in e:
        on_click = [call("", "MainMenuEventListner", "_StartActivity", e["activity"])]
    elif "subMenu" in e:
        on_click = [call("", "MainMenuEventListner", "_Init_SubMenu", e["subMenu"])]
    else:
        assert e["scene"] == 2, "entry %s: only the kids-world scene can be opened" % e["id"]
        # The column template's cell carries the operation; it needs nothing of the cell itself.
        on_click = [call(COLUMN + "/Cell0", "MainMenuButtonListner", "OnPress_KidsWorld")]
    return {"titleName": e["titleName"], "activityNumber": e["activityNumber"], "img": e["img"],
            "titleVoice": e["titleVoice"], "onClick": on_click}


def grown_up_button(name, x, label, on_click, sprite=None, picture_size=(90, 90)):
    children = []
    if sprite:
        children.append(obj("Picture", rect(0, 18, *picture_size), [image(sprite, raycast=False, preserve_aspect=True)]))
    children.append(obj("Label", rect(0, -48, 140, 40), [text(label, 28, INK)]))
    return obj(name, rect(x, 0, 140, 150, anchor=(1, 0.5)),
               [image("UI/panel", GROWN_UP_TINT), button(on_click)], children=children)


def main_menu(cat):
    rows = cat["mainMenu"]["rows"]
    assert len(rows) == 3, "the main menu has three rows"
    numbers = sorted(e["activityNumber"] for row in rows for e in row)
    # A removed entry's number stays reserved, so the numbers may have gaps.
    assert len(set(numbers)) == len(numbers) and all(0 <= n < cat["activityCount"] for n in numbers), \
        "activity numbers below activityCount, each once"
    # Clear of the grown-ups' buttons on the right (the canvas is at least 1920 wide).
    stickers, labels = sticker_counts(cat, "TopBar/Stickers", 30, slot=185)
    me = lambda method, arg=None: [call("", "MainMenuEventListner", method, arg)]  # noqa: E731
    column = obj("Column", rect(0, 0, 280, COLUMN_HEIGHT), children=[main_menu_cell(r) for r in range(3)],
                 active=False)
    listener = {"type": "MainMenuEventListner",
                "row1": [entry(e) for e in rows[0]],
                "row2": [entry(e) for e in rows[1]],
                "row3": [entry(e) for e in rows[2]],
                "scrollContent": ref("Scroll/Viewport/Content"),
                "musicOffIndicator": ref("TopBar/Music/Off"),
                "rewardTxt": labels,
                "column": ref(COLUMN),
                "crossPromotionLinks": CROSS_PROMOTION_LINKS,
                # Filled from the online configuration's promoted apps.
                "crossPromotionImages": [ref("TopBar/MoreApps1/Picture"), ref("TopBar/MoreApps2/Picture")],
                "crossPromotionNames": [ref("TopBar/MoreApps1/Label"), ref("TopBar/MoreApps2/Label")]}
    return obj("MainMenu", components=[canvas(0), listener], children=[
        obj("Background", stretch(), [image("Assets/Images/bg_03", raycast=False)]),
        top_bar([
            obj("Stickers", stretch(), children=stickers),
            grown_up_button("Rate", -855, "Rate", me("OnPress_Rate"), "Stickers/star"),
            grown_up_button("Social", -705, "Follow", me("OnPress_Fb"), "UI/icon"),
            grown_up_button("MoreApps1", -555, "More apps", me("OnPress_CP", 0), "UI/play", (132, 99)),
            grown_up_button("MoreApps2", -405, "More apps", me("OnPress_CP", 1), "UI/play", (132, 99)),
            grown_up_button("GrownUps", -255, "Grown-ups", me("OnPress_GrownUps"), "UI/grown_ups"),
            picture_button("Music", rect(-100, 0, 150, 150, anchor=(1, 0.5)), "UI/music", me("OnPress_Music"),
                           children=[obj("Off", stretch(), [image("UI/music_off", raycast=False)], active=False)]),
        ]),
        scroll_view(column),
    ])


# ---------------------------------------------------------------------------------------------------
# Sub-menu screen and its data assets

def sub_menu_cell(r):
    path = "%s/Cell%d" % (COLUMN, r)
    return obj("Cell%d" % r, rect(0, ROW_STEP * (1 - r), 240, CELL_HEIGHT), [
        image("UI/card", ROW_TINTS[r]),
        button([call(path, "SubMenuButtonListner", "OnClick_StartActivity")]),
        {"type": "SubMenuButtonListner",
         "title": ref(path + "/Title"), "img": ref(path + "/Img"), "button": ref(path),
         "line": ref(path + "/Line"), "prefsTick": ref(path + "/Tick")},
    ], children=[
        # Towards the next cell of the row, across the gap between the columns.
        obj("Line", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                     "anchoredPosition": [0, 20], "sizeDelta": [60, 18]},
            [image(color="#9C8AD0FF", raycast=False)]),
        obj("Img", rect(0, 20, 184, 184), [image(raycast=False, preserve_aspect=True)]),
        obj("Title", rect(0, -98, 240, 48), [text("", 38, INK)]),
        obj("Tick", rect(-49, -49, 90, 90, anchor=(1, 1)), [image("Stickers/star", raycast=False)], active=False),
    ])


def sub_menu(cat):
    stickers, labels = sticker_counts(cat, "TopBar/Stickers", 900)
    column = obj("Column", rect(0, 0, 300, COLUMN_HEIGHT), children=[sub_menu_cell(r) for r in range(3)],
                 active=False)
    listener = {"type": "SubMenuEventListner",
                "scrollContent": ref("Scroll/Viewport/Content"),
                "mainTitle": ref("TopBar/Title"),
                "mainImg": ref("TopBar/Picture"),
                "rewardTxt": labels,
                "column": ref(COLUMN),
                "tutorialKinds": sorted(cat.get("tutorials", {})),
                "tutorialTexts": [cat["tutorials"][k]["text"] for k in sorted(cat.get("tutorials", {}))]}
    return obj("SubMenu", components=[canvas(0), listener], active=False, children=[
        obj("Background", stretch(), [image("Assets/Images/bg_05", raycast=False)]),
        top_bar([
            picture_button("Back", rect(110, 0, 150, 150, anchor=(0, 0.5)), "UI/back",
                           [call("", "SubMenuEventListner", "Enable_MainMenu")]),
            obj("Picture", rect(290, 0, 160, 160, anchor=(0, 0.5)), [image(raycast=False, preserve_aspect=True)]),
            obj("Title", rect(400, 0, 480, 160, anchor=(0, 0.5), pivot=(0, 0.5)), [text("", 80, INK, "MiddleLeft")]),
            obj("Stickers", stretch(), children=stickers),
        ]),
        scroll_view(column, centred=True),
    ])


SUB_MENU_FIELDS = ("mainTitle", "mainTitleVoice", "mainImg", "mainSetNative", "savePrefs", "btnTitle",
                   "btnVoice", "imgSetNative", "imgColor", "btnImg", "folderPath", "activity", "tutorialKind")


def sub_menu_asset(path, info):
    n = len(info["btnTitle"])
    assert len(info["btnImg"]) >= n and len(info["activity"]) >= n, path + ": a picture and an activity per button"
    columns = (n + 2) // 3
    rows = (n + columns - 1) // columns if n else 0
    assert len(info["imgColor"]) >= rows, path + ": a colour per grid row"
    return {"type": "SubMenuInfoContainer", **{k: info[k] for k in SUB_MENU_FIELDS if k in info}}


# ---------------------------------------------------------------------------------------------------
# Popups

def shade(name="Shade"):
    """Covers the screen and takes the presses meant for what lies below."""
    return obj(name, stretch(), [image(color=SHADE)])


NUMBER_WORDS = ("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
                "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
                "twenty")


def unlock_button():
    """Grey and faded while the stickers owned do not cover the cost, so it does not look like Play."""
    b = picture_button("Unlock", rect(400, 60, 220, 220), "UI/play",
                       [call("", "UnlockActivityListner", "OnPress_Unlock")])
    b["components"][1]["colors"] = {"normalColor": "#FFFFFFFF", "highlightedColor": "#F5F5F5FF",
                                    "pressedColor": "#C8C8C8FF", "disabledColor": "#50505066",
                                    "colorMultiplier": 1}
    return b


def unlock_popup(cat):
    line = cat["popups"]["unlock"]
    stickers, labels = sticker_counts(cat, "Panel/Owned", 90, slot=200)
    cost = lambda name, x: obj(name, rect(x, 40, 260, 260), children=[  # noqa: E731
        obj("Picture", rect(0, 20, 200, 200), [image(raycast=False, preserve_aspect=True)]),
        obj("Count", rect(0, -115, 200, 100), [text("1", 72, INK)]),
    ])
    return obj("Popup-UnlockActivity", components=[canvas(200), {
        "type": "UnlockActivityListner",
        "reqResource1": ref("Panel/Cost1/Picture"), "reqResourceTxt1": ref("Panel/Cost1/Count"),
        "reqResource2": ref("Panel/Cost2/Picture"), "reqResourceTxt2": ref("Panel/Cost2/Count"),
        "rewardTxt": labels, "voice": line["voice"], "unlockBtn": ref("Panel/Unlock"),
        "numberVoices": ["Audio/Voice/Numbers/" + n for n in NUMBER_WORDS],
        "stickerVoices": [s["voice"] for s in sorted(cat["stickers"], key=lambda s: s["kind"])]}], children=[
        shade(),
        obj("Panel", rect(0, 0, 1200, 800), [image("UI/panel", PANEL)], children=[
            # Left of centre, clear of the close button in the corner.
            obj("Title", rect(-50, 320, 920, 100), [text(line["text"], 52, INK)]),
            obj("Lock", rect(-450, 60, 160, 160), [image("UI/lock", raycast=False, preserve_aspect=True)]),
            cost("Cost1", -150),
            obj("Plus", rect(0, 60, 100, 130), [text("+", 96, INK)]),
            cost("Cost2", 150),
            obj("Owned", rect(0, -190, 1100, 110), [image("UI/panel", "#FFFFFF99", raycast=False)],
                children=stickers),
            unlock_button(),
            picture_button("Close", rect(-75, -75, 150, 150, anchor=(1, 1)), "UI/close",
                           [call("", "UnlockActivityListner", "OnPress_Close")]),
        ]),
    ])


REWARD_LAND_SOUND = "Audio/Sfx/collectable"


def reward_popup(cat):
    line = cat["popups"]["reward"]
    first = sorted(cat["stickers"], key=lambda s: s["kind"])[0]["sprite"]
    # No card over the work: the sticker pops up over what was just finished and flies into the counter
    # at the top, between the corner buttons. A tap on the counter puts it away; the popup removes itself
    # after lifeTime.
    return obj("RewardEffect", components=[canvas(250), {
        "type": "RewardListner", "img": ref("Sticker"), "indicatorImg": ref("Counter/Icon"),
        "valTxt": ref("Counter/Count"), "rewardBtn": ref("Counter"), "lifeTime": 3,
        "sparkle": ref("Sparkle"), "sparkleCount": 8, "sparkleDistance": 120,
        "landSound": REWARD_LAND_SOUND}], children=[
        # Under the banner's band, above the figures.
        obj("Counter", rect(0, -175, 720, 130, anchor=(0.5, 1)),
            [image("UI/panel", PANEL), button([call("", "RewardListner", "Press_Reward")])], children=[
            obj("Icon", rect(-280, 0, 100, 100), [image(first, raycast=False, preserve_aspect=True)]),
            obj("Count", rect(-155, 0, 120, 100), [text("0", 64, INK, "MiddleLeft")]),
            obj("Title", rect(110, 0, 440, 100), [text(line["text"], 46, INK)]),
        ]),
        obj("Sticker", rect(0, 40, 240, 240), [image(first, raycast=False, preserve_aspect=True)]),
        obj("Sparkle", rect(0, 0, 56, 56), [image("Stickers/star", "#FFE066FF", raycast=False),
                                            {"type": "DestroyAfterTime", "time": 0.6}], active=False),
    ])


def spoken_lines(cat):
    lines = [cat["popups"][k] for k in sorted(cat["popups"])]
    return [l["text"] for l in lines], [l["voice"] for l in lines]


def message_popup(cat):
    texts, clips = spoken_lines(cat)
    return obj("Popup-Msg", components=[canvas(300), {
        "type": "PopupMsgEventListner", "msgTxt": ref("Panel/Message"), "isConsentMsg": False,
        "spokenTexts": texts, "spokenClips": clips}], children=[
        shade(),
        obj("Panel", rect(0, 0, 1200, 720), [image("UI/panel", PANEL)], children=[
            obj("Picture", rect(0, 220, 200, 200), [image("Stickers/teddy", raycast=False, preserve_aspect=True)]),
            obj("Message", rect(0, 0, 1060, 260), [text("", 56, INK)]),
            picture_button("Close", rect(0, -220, 180, 180), "UI/next",
                           [call("", "PopupMsgEventListner", "OnPress_Close")]),
        ]),
    ])


CONSENT_TEXT = ("Hello, grown-ups! Tamsolo Academy keeps your child's progress and settings "
                "(stickers, unlocked games, sound and music) on this device only. "
                "The app shows advertisements. Tap the arrow to start playing.")


def consent_popup(cat):
    gate_line = cat["popups"]["parent_gate"]
    return obj("Consent", components=[canvas(300), {
        "type": "PopupMsgEventListner", "msgTxt": ref("Panel/Message"), "isConsentMsg": True,
        "msgVoice": gate_line["voice"]}], children=[
        shade(),
        # Lowered out of the banner ad's band.
        obj("Panel", rect(0, -30, 1500, 900), [image("UI/panel", PANEL)], children=[
            obj("Picture", rect(0, 300, 200, 200), [image("UI/icon", raycast=False, preserve_aspect=True)]),
            obj("Message", rect(0, 30, 1340, 300), [text(CONSENT_TEXT, 44, INK)]),
            obj("Privacy", rect(-300, -290, 460, 140), [
                image("UI/panel", GROWN_UP_TINT),
                button([call("", "PopupMsgEventListner", "OnPress_PrivacyPolicy")])], children=[
                obj("Label", stretch(), [text("Privacy policy", 44, INK)]),
            ]),
            picture_button("Close", rect(300, -290, 200, 200), "UI/next",
                           [call("", "PopupMsgEventListner", "OnPress_Close")], focus_first=True),
        ]),
    ])


def pill(colour):
    """The rounded swipe track's picture, its ends kept round however long it is drawn."""
    c = image("UI/track", colour, raycast=False)
    c["imageType"] = "Sliced"
    return c


GATE_STOPS = [15, 45, 75, 105]  # swipe values (of 0 … 120) of the four numbered stops
GATE_SWIPE_WIDTH = 1000
GATE_HANDLE = 170


def parent_check(cat):
    line = cat["popups"]["parent_gate"]
    words = cat["texts"]["gate"]
    handle_inset = GATE_HANDLE // 2
    travel = GATE_SWIPE_WIDTH - GATE_HANDLE
    track = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [-2 * handle_inset, 0]}
    at = lambda v: {"anchorMin": [v / 120, 0.5], "anchorMax": [v / 120, 0.5], "pivot": [0.5, 0.5],  # noqa: E731
                    "anchoredPosition": [0, 0], "sizeDelta": [28, 28]}
    # Only the handle takes presses: a tap on the track must not jump the value.
    swipe = obj("Swipe", rect(0, -190, GATE_SWIPE_WIDTH, GATE_HANDLE), [{
        "type": "Slider", "minValue": 0, "maxValue": 120, "value": 0,
        "fillRect": ref("Panel/Swipe/FillArea/Fill"), "handleRect": ref("Panel/Swipe/HandleArea/Handle"),
        "targetGraphic": ref("Panel/Swipe/HandleArea/Handle"),
        "onValueChanged": [call("", "ParentCheckListner", "OnSwipe")]}], children=[
        obj("Track", stretch(), [pill("#D9D4E8FF")]),
        # The fill runs from the track's left end to the handle's right edge, so it has the track's round
        # ends at every value (under the handle at 0).
        obj("FillArea", track, children=[
            obj("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                         "anchoredPosition": [0, 0], "sizeDelta": [2 * handle_inset, 0]}, [pill("#7BC96FFF")]),
        ]),
        # A dot on the track under each numbered stop.
        obj("Marks", track, children=[
            obj("Mark%d" % i, at(v), [image("UI/trace_dot", "#8A7FB0FF", raycast=False)])
            for i, v in enumerate(GATE_STOPS)]),
        obj("HandleArea", track, children=[
            obj("Handle", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 0], "sizeDelta": [GATE_HANDLE, 0]},
                [image("UI/next", preserve_aspect=True)]),
        ]),
    ])
    stops = [obj("Stop%d" % i, rect(-travel / 2 + travel * v / 120, -45, 190, 110), [text("", 76, INK)])
             for i, v in enumerate(GATE_STOPS)]
    return obj("ParentCheck", components=[canvas(400), {
        "type": "ParentCheckListner", "bg": ref("Background"), "voice": line["voice"],
        "swipe": {"ref": "Panel/Swipe", "component": "Slider"},
        "questionTxt": {"ref": "Panel/Question", "component": "Text"},
        "againTxt": {"ref": "Panel/Again", "component": "Text"},
        "stopTxt": [{"ref": "Panel/Stops/Stop%d" % i, "component": "Text"} for i in range(len(GATE_STOPS))],
        "stops": GATE_STOPS, "stopReach": 6,
        "numberQuestion": words["number"], "sumQuestion": words["sum"]}], children=[
        obj("Background", stretch(), [image(color="#000000B3")]),
        # Lowered out of the banner ad's band.
        obj("Panel", rect(0, -25, 1300, 790), [image("UI/panel", PANEL)], children=[
            obj("Title", rect(0, 290, 1000, 100), [text(line["text"], 60, INK)]),
            obj("Question", rect(0, 170, 1200, 120), [text("", 50, INK)]),
            obj("Again", rect(0, 80, 1100, 60), [text(words["again"], 36, "#B0413EFF")], active=False),
            obj("Stops", rect(0, 0, GATE_SWIPE_WIDTH, 600), children=stops),
            swipe,
            picture_button("Close", rect(-75, -75, 150, 150, anchor=(1, 1)), "UI/close",
                           [call("", "ParentCheckListner", "OnPressClose")]),
        ]),
    ])


def cross_promotion_popup(cat):
    """One of the maker's other apps: its picture (a tap asks for a grown-up, then opens the store
    page) and name; above the activities, below the parental gate."""
    me = lambda method: [call("", "CrossPromotionListner", method)]  # noqa: E731
    return obj("CrossPromotion", components=[canvas(350), {
        "type": "CrossPromotionListner", "promotionTexture": ref("Panel/Picture"),
        "appNameTxt": ref("Panel/Name")}], children=[
        shade(),
        # Below the banner ad's band, with room to spare at the bottom.
        obj("Panel", rect(0, -45, 1240, 940), [image("UI/panel", PANEL)], children=[
            obj("Picture", rect(0, 80, 920, 690), [image(preserve_aspect=True), button(me("OnPress_Promotion"))]),
            obj("Name", rect(0, -325, 1000, 80), [text("", 60, INK)]),
            obj("Hint", rect(0, -395, 1100, 50),
                [text("Grown-ups: tap the picture to see this app in the store.", 36, INK)]),
            picture_button("Close", rect(-75, -75, 150, 150, anchor=(1, 1)), "UI/close", me("OnPress_Close")),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------

def check_sprites(assets_dir, data, out_dir=None):
    """Every picture a generated file names exists (among the inputs, or written by this run under
    `out_dir`), so that a typo fails here and not on screen."""
    missing = set()

    def walk(v):
        if isinstance(v, dict):
            for key, item in v.items():
                if key in ("sprite", "img", "mainImg", "btnImg"):
                    for path in item if isinstance(item, list) else [item]:
                        if isinstance(path, str) and path and not any(
                                os.path.exists(os.path.join(d, path + ".png")) for d in (assets_dir, out_dir) if d):
                            missing.add(path)
                walk(item)
        elif isinstance(v, list):
            for item in v:
                walk(item)
    walk(data)
    assert not missing, "missing pictures: %s" % sorted(missing)


def generate(cat, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    files = [
        ("Screens/MainMenu", main_menu(cat)),
        ("Screens/SubMenu", sub_menu(cat)),
        ("Menues/Popup-UnlockActivity", unlock_popup(cat)),
        ("RewardEffect", reward_popup(cat)),
        ("Menues/Popup-Msg", message_popup(cat)),
        ("Menues/Consent", consent_popup(cat)),
        ("Menues/ParentCheck", parent_check(cat)),
        ("Menues/CrossPromotion", cross_promotion_popup(cat)),
    ]
    for path in sorted(cat["subMenus"]):
        assert path.startswith("SubMenus/"), path
        files.append((path, sub_menu_asset(path, cat["subMenus"][path])))
    for path, data in files:
        check_sprites(assets_dir, data, out_dir)
        write(out_dir, path, data)

