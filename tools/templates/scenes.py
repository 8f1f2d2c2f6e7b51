"""The scenes and the app's own screens: the boot scene with the app object, the main scene, the
kids-world scene, the loading screen, the head-up display and the screens that are plain panels for now.
"""

from ui import BANNER_BAND, button, call, canvas, image, obj, rect, said, stretch, text, write

# Screens of the template table whose own behaviour comes later: a titled panel with a close button.
PLACEHOLDERS = {
    "Menues/LowCoins": "Not enough coins",
    "Menues/TryAgain": "Try again!",
    "Menues/Leaderboard": "Best scores",
    "Menues/MainMenu": "Menu",
    "Menues/DailyReward": "Daily reward",
    "Tutorial": "How to play",
}

# The built-in configuration's pictures, one per cross-promotion entry (tools/gen/promo.py).
DEFAULT_PICTURES = ["Online/cp_academy", "Online/cp_colours", "Online/cp_numbers", "Online/cp_shapes"]

PANEL_COLOUR = "#FFF8E7FF"
SHADE = "#00000099"


def placeholder(resource_path, title, voice=None):
    name = resource_path.split("/")[-1]
    return obj(name, {}, components=[canvas(100), {"type": "PlaceholderScreen"}], children=[
        obj("Shade", stretch(), [image(color=SHADE)]),
        obj("Panel", rect(0, 0, 1000, 640), [image("UI/panel", PANEL_COLOUR)], children=[
            obj("Title", rect(0, 120, 900, 160), said(title, voice, 72) if voice else [text(title, 72)]),
            obj("Close", rect(0, -170, 200, 200),
                [image("UI/close"), button([call("", "PlaceholderScreen", "OnPress_Close")])]),
        ]),
    ])


def loading_screen():
    return obj("Loading", {}, components=[canvas(1000), {"type": "Loading", "loadingBar": {"ref": "Bar/Fill", "component": "Image"}}],
               active=False, children=[
        obj("Background", stretch(), [image("Assets/Images/bg_01", raycast=True)]),
        obj("Picture", rect(0, 140, 360, 360), [image("UI/icon", preserve_aspect=True, raycast=False)]),
        obj("Bar", rect(0, -200, 900, 60), [image("UI/panel", "#FFFFFF99", raycast=False)], children=[
            obj("Fill", stretch(8, 8, 8, 8), [dict(image(color="#7BC96FFF", raycast=False),
                                                   type="Image", imageType="Filled", fillMethod="Horizontal",
                                                   fillAmount=0)]),
        ]),
    ])


def hud(cat):
    press = lambda method: button([call("", "HUDEventListner", method)])  # noqa: E731
    # Pause and settings sit at the top right, left of an activity's own corner button.
    game_buttons = obj("GameButtons", stretch(), active=False, children=[
        obj("Settings", rect(-430, -110, 140, 140, anchor=(1, 1)), [image("UI/settings"), press("Press_Settings")]),
        obj("Pause", rect(-270, -110, 140, 140, anchor=(1, 1)), [image("UI/pause"), press("Press_Pause")]),
    ])
    return obj("HUD", {}, components=[canvas(50), {
        "type": "HUDEventListner", "gameButtons": {"ref": "GameButtons"},
        "playBtn": {"ref": "PlayBtn"}, "ControlsPanel": {"ref": "Controls"},
        "countdownPanel": {"ref": "Countdown"},
        "objectiveTxt": {"ref": "Objective", "component": "Text"},
        "itemsLeft": {"ref": "ItemsLeft"},
        "itemsLeftImg": {"ref": "ItemsLeft/Picture", "component": "Image"},
        "itemsLeftTxt": {"ref": "ItemsLeft/Count", "component": "Text"},
        # Where no collectable of a level may lie; tools/gen/kidsworld.py places them clear of these.
        "keepClear": [{"ref": p, "component": "RectTransform"} for p in (
            "ItemsLeft", "GameButtons/Settings", "GameButtons/Pause", "Controls/Left", "Controls/Right")]}],
        children=[
        obj("PlayBtn", rect(0, 0, 240, 240), [image("UI/play"), press("Press_Play")], active=False),
        obj("Controls", stretch(), active=False, children=[
            # Round buttons with the plane banking, not the back and next arrows.
            obj("Left", rect(160, 160, 200, 200, anchor=(0, 0)), [image("UI/KidsWorld/steer_left"), {
                "type": "EventTrigger",
                "onPointerDown": [call("", "HUDEventListner", "Press_Left")],
                "onPointerUp": [call("", "HUDEventListner", "Release_SteerArrow")]}]),
            obj("Right", rect(-160, 160, 200, 200, anchor=(1, 0)), [image("UI/KidsWorld/steer_right"), {
                "type": "EventTrigger",
                "onPointerDown": [call("", "HUDEventListner", "Press_Right")],
                "onPointerUp": [call("", "HUDEventListner", "Release_SteerArrow")]}]),
        ]),
        obj("Countdown", rect(0, 0, 600, 300), [image("UI/panel", PANEL_COLOUR)], active=False, children=[
            obj("Text", stretch(), said("Get ready!", cat["screenWords"]["Get ready!"], 80)),
        ]),
        # Below the banner ad's band, where nothing covers it.
        obj("Objective", rect(0, -(BANNER_BAND + 55), 1200, 100, anchor=(0.5, 1)), [text("", 56)]),
        game_buttons,
        # What is left to collect in a level: the item's picture and how many, at the top left.
        obj("ItemsLeft", rect(200, -110, 320, 140, anchor=(0, 1)), [image("UI/panel", PANEL_COLOUR, raycast=False)],
            active=False, children=[
            obj("Picture", rect(-75, 0, 120, 120), [image(preserve_aspect=True, raycast=False)]),
            obj("Count", rect(70, 0, 150, 120), [text("0", 80)]),
        ]),
    ])


def captions(cat):
    """The caption of the line speaking now, over everything at the bottom of the screen, shown only when the
    grown-ups turned captions on: the words with the speaker's picture."""
    lines = cat.get("captions", {})
    return obj("Captions", {}, components=[canvas(950), {
        "type": "CaptionStrip", "panel": {"ref": "App/Captions/Panel"},
        "caption": {"ref": "App/Captions/Panel/Words", "component": "Text"},
        "clips": list(lines), "texts": [lines[k] for k in lines]}], children=[
        obj("Panel", rect(0, 40, 1500, 130, anchor=(0.5, 0), pivot=(0.5, 0)),
            [image("UI/panel", "#FFFFFFF2", raycast=False)], active=False, children=[
            obj("Picture", rect(90, 0, 100, 100, anchor=(0, 0.5)),
                [image("UI/speaker", raycast=False, preserve_aspect=True)]),
            obj("Words", rect(60, 0, 1260, 110), [text("", 44, "#3A2E5CFF")]),
        ]),
    ])


def boot_scene(cat):
    audio = cat["audio"]
    activity_count = cat["activityCount"]
    sound = {"type": "SoundManager",
             "voiceoverAudio": {"ref": "App/Voice", "component": "AudioSource"},
             "bgMusicSource": {"ref": "App/Music", "component": "AudioSource"}}
    for key in ("menuBG", "introCallout", "buttonPressYes", "buttonPressNo", "ding", "popup", "color",
                "pick", "back", "collectable", "genericSuccessSounds", "genericFailSounds",
                "genericRewardSoundEffects"):
        sound[key] = audio[key]
    stickers = sorted(cat["stickers"], key=lambda s: s["kind"])
    app = obj("App", components=[
        {"type": "Toolbox"},
        {"type": "DB", "stickerKinds": len(stickers), "shopItems": 4,
         "unlockedAtStart": cat["unlockedActivity"],
         # The built-in configuration (tools/gen/promo.py), in force until a download replaces it.
         "defaultServerPrefs": "Online/games_server_data", "defaultPictures": DEFAULT_PICTURES},
        {"type": "GameManager",
         "loadingObj": {"ref": "App/Loading"},
         "rewardImages": [s["sprite"] for s in stickers],
         "requiredResources": cat["requiredResources"]},
        {"type": "AudioSource", "playOnAwake": False},
        sound,
        {"type": "PlayHistoryKeeper", "glance": "Menues/ProgressGlance"},
        {"type": "DailyLimit", "warningVoice": cat["popups"]["time_warning"]["voice"], "restScreen": "Menues/Rest"},
    ], children=[
        obj("Voice", components=[{"type": "AudioSource", "playOnAwake": False}]),
        obj("Music", components=[{"type": "AudioSource", "playOnAwake": False, "loop": True}]),
        dict(obj("Loading", active=False), template="Screens/Loading"),
        captions(cat),
    ])
    assert len(cat["unlockedActivity"]) == activity_count
    ads = obj("Ads", components=[{"type": "AdsManager"}])
    return {"name": "Boot", "objects": [app, ads]}


def main_scene(cat):
    colours = ["#FF6B6BFF", "#FFD93DFF", "#6BCB77FF", "#4D96FFFF", "#C77DFFFF", "#FF9F45FF", "#FFFFFFFF"]
    gameplay = obj("Gameplay", components=[{
        "type": "GameplayScript",
        "mainMenu": {"ref": "MainMenu", "component": "MainMenuEventListner"},
        "canShowReviewMenu": True,
        "randomColors": colours}])
    return {"name": "Main", "objects": [
        gameplay,
        {"template": "Screens/MainMenu", "name": "MainMenu"},
        {"template": "Screens/SubMenu", "name": "SubMenu"},
        {"template": "Screens/HUD", "name": "HUD"},
        obj("Children", components=[{"type": "ChildrenStart"}]),
    ]}


def ads_panel_scene():
    """The ad developer panel on its own (outside the build list): --scene AdsPanel."""
    return {"name": "AdsPanel", "objects": [
        obj("Ads", components=[{"type": "AdsManager"}]),
        {"template": "Menues/TestAds", "name": "TestAds"},
    ]}


def coming_soon_activities(cat, out_dir, kinds):
    """An activity of a kind still to come (one of `kinds`) gets a panel that says so and closes, so that
    its button never does nothing."""
    for path, activity in sorted(cat["activities"].items()):
        if activity["kind"] not in kinds:
            continue
        name = path.split("/")[-1]
        screen = placeholder(path, activity.get("caption") or "Coming soon")
        screen["children"][1]["children"][0]["rect"] = rect(0, 200, 900, 140)
        screen["children"][1]["children"].insert(1, obj("Soon", rect(0, 20, 200, 200),
                                                        [image("UI/coming_soon", preserve_aspect=True,
                                                               raycast=False)]))
        screen["children"][1]["children"][2]["rect"] = rect(0, -190, 180, 180)
        screen["name"] = name
        write(out_dir, path, screen)


def generate(cat, assets_dir, out_dir=None, still_to_come=()):
    """Writes under `out_dir` (`assets_dir` when None); the kinds still to come get their panels."""
    out_dir = out_dir or assets_dir
    write(out_dir, "Scenes/build", {"scenes": ["Boot", "Main", "KidsWorld"]})
    write(out_dir, "Scenes/Boot", boot_scene(cat))
    write(out_dir, "Scenes/Main", main_scene(cat))
    write(out_dir, "Scenes/AdsPanel", ads_panel_scene())
    write(out_dir, "Screens/Loading", loading_screen())
    write(out_dir, "Screens/HUD", hud(cat))
    for path, title in sorted(PLACEHOLDERS.items()):
        write(out_dir, path, placeholder(path, title, cat["screenWords"][title]))
    coming_soon_activities(cat, out_dir, still_to_come)
