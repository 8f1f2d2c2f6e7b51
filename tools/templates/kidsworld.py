"""The kids world (scene 2) from the catalogue's "kidsWorld" section: the scene, its level-select screen
with two week pages, one template per level and per plane, the pick-up sparkle, the drifting cloud, the
level-complete, level-fail and locked-level screens, and the shop with its tile.

World objects are in world units (100 picture pixels a unit), y up; screens are on the 1920x1080 canvas.
"""

from ui import button, call, canvas, image, obj, rect, said, stretch, text, write

PANEL_COLOUR = "#FFF8E7FF"
SHADE = "#00000099"
INK = "#3A2E5CFF"
DECORATION_COLOURS = ["#FF6B6BFF", "#FFD93DFF", "#6BCB77FF", "#4D96FFFF", "#C77DFFFF", "#FF9F45FF", "#FFFFFFFF"]

CRUISE_SPEED = 3.4      # units a second: calm enough for a small child to aim
TURN_SPEED = 120        # degrees a second while an arrow is held
WALL_MARGIN = 2.5       # units inside the edge where the plane starts to turn back by itself
ITEM_RADIUS = 0.6
COIN_RADIUS = 0.45
PLANE_RADIUS = 0.7


def world(name, position=(0, 0, 0), components=None, children=None, scale=None, tag=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    t = {"position": list(position)}
    if scale is not None:
        t["scale"] = [scale, scale, 1]
    o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sprite(path, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    return c


def press(component, method, arg=None, target=""):
    """A button whose press calls `method` of `component` on the object at `target` (the root when empty)."""
    return button([call(target, component, method, arg)])


# --- world objects ----------------------------------------------------------------------------------------

def plane_template(kw, plane):
    return world("Plane", tag="Player", components=[
        sprite(plane["img"], 20),
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "angularDrag": 0,
         "interpolation": "Interpolate"},
        {"type": "CircleCollider2D", "radius": PLANE_RADIUS, "isTrigger": True},
        {"type": "VehicleTriggerHandler"},
        {"type": "VehicleController", "speed": CRUISE_SPEED, "turnSpeed": TURN_SPEED, "wallMargin": WALL_MARGIN,
         "bumpSound": "Audio/Sfx/back"},
    ], children=[
        world("Propeller", (0, 0.74, 0), [sprite(kw["propeller"], 21),
                                          {"type": "RotateAlways", "speed": 24, "zRotation": True}], scale=0.8),
    ])


def sparkle_template(kw):
    return world("Sparkle", components=[
        sprite(kw["sparkle"], 30),
        {"type": "SizeAnimation", "animationState": "POPUP", "minSize": 0.2, "maxSize": 1.3, "speed": 0.06},
        {"type": "DestroyAfterTime", "time": 0.7},
    ])


def cloud_template(kw):
    return world("Cloud", components=[
        sprite(kw["cloud"], -5),
        {"type": "MoveInDir", "state": "pos_X", "speed": 0.8, "global": True},
        {"type": "DestroyAfterTime", "time": 45},
    ], scale=1.1)


def item_object(name, item, drift):
    return world(name, tuple(item["at"]) + (0,), tag="Collectable", components=[
        sprite(item["img"], 10),
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": ITEM_RADIUS, "isTrigger": True},
        {"type": "CollectableHandler", "fields": {"type": "NORMAL"}, "moveToRandomPoint": drift,
         "setRandomColorOfSprite": item["tint"], "image": {"ref": "Items/" + name, "component": "SpriteRenderer"},
         "onCollectSound": "Audio/Sfx/pick", "onCollectEffect": "KidsWorld/Sparkle"},
    ])


def coin_object(name, at, kw):
    return world(name, tuple(at) + (0,), tag="Collectable", components=[
        sprite(kw["coin"], 9),
        {"type": "CircleCollider2D", "radius": COIN_RADIUS, "isTrigger": True},
        {"type": "CollectableHandler", "fields": {"type": "COIN"}, "onCollectSound": "Audio/Sfx/ding"},
        {"type": "SizeAnimation", "animationState": "HEARBEAT", "minSize": 0.85, "maxSize": 1.1, "speed": 0.006},
    ])


def obstacle_object(name, at, kw):
    """A storm cloud: touching it ends the try (the level-fail screen)."""
    return world(name, tuple(at) + (0,), tag="Collectable", components=[
        sprite(kw["storm"], 8),
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": kw["obstacleRadius"], "isTrigger": True},
        {"type": "CollectableHandler", "fields": {"type": "OBSTACLE"}},
        {"type": "SizeAnimation", "animationState": "HEARBEAT", "minSize": 0.92, "maxSize": 1.05, "speed": 0.004},
    ])


# How far each layer of the scenery is: 0 moves with the world, 1 stays with the camera.
CLOUD_DEPTH, NEAR_HILLS_DEPTH, FAR_HILLS_DEPTH = 0.35, 0.3, 0.6
# Each picture is 10 x 2.5 units, drawn 20 units wide three times over: past the level's sides at any screen
# shape, however far the camera goes.
TILE_W = 20
GROUND_TOP = -7.5  # a little above the level's bottom edge (-8.5)


def scenery(kw):
    """The land under the sky: the meadow along the level's bottom, which moves with the world, and two rows
    of hills behind it that pass more slowly the farther they are. Drawn behind the clouds."""
    pictures = kw["scenery"]

    def layer(name, picture, y, order, depth, height):
        tiles = [world("%s%d" % (name, k), (x, 0, 0), [sprite(picture, order)])
                 for k, x in enumerate((-TILE_W, 0, TILE_W))]
        for t in tiles:
            t["transform"]["scale"] = [TILE_W / 10, height / 2.5, 1]
        return world(name, (0, y, 0), [{"type": "ParallaxLayer", "depth": depth}] if depth else None,
                     children=tiles)

    # Heights and places such that the hills' own band always reaches behind the meadow while they show.
    return world("Scenery", children=[
        layer("HillsFar", pictures["hillsFar"], -2.1, -30, FAR_HILLS_DEPTH, 8),
        layer("HillsNear", pictures["hillsNear"], -4.7, -25, NEAR_HILLS_DEPTH, 6),
        layer("Ground", pictures["ground"], GROUND_TOP - 3.75, -20, 0, 7.5),
    ])


def level_template(kw, number, level):
    items = [item_object("Item%d" % k, item, level["drift"]) for k, item in enumerate(level["items"])]
    coins = [coin_object("Coin%d" % k, at, kw) for k, at in enumerate(level["coins"])]
    obstacles = [obstacle_object("Storm%d" % k, at, kw) for k, at in enumerate(level.get("obstacles", []))]
    left, bottom, right, top = kw["bounds"]
    # A few clouds, not more: each is a large blended picture, and the frame is drawn in software too.
    clouds = [world("Cloud%d" % k, (x, y, 0), [sprite(kw["cloud"], -5),
                                                {"type": "MoveInDir", "state": "pos_X", "speed": 0.5 + 0.1 * k,
                                                 "global": True}], scale=1.0 + 0.2 * (k % 2))
              for k, (x, y) in enumerate([(-9, 4), (7, -3)])]
    return world("Level_%d" % (number + 1), components=[{
        "type": "LevelHandler", "fields": {"type": level.get("type", "COLLECTALLITEMS")},
        "levelObjective": level["objective"],
        "objectiveVoice": level["voice"], "levelNumber": number,
        "items": [{"ref": "Items/Item%d" % k} for k in range(len(items))],
        "requiredScoreToComlete": len(items)}], children=[
        scenery(kw),
        world("Sky", components=[{"type": "ParallaxLayer", "depth": CLOUD_DEPTH}], children=clouds),
        # New clouds keep coming in from the left while the child flies.
        world("CloudMaker", (left - 4, 0, 0), [{"type": "CallAfterTime", "state": "INSTANTIATE_OBJ_NonStop",
                                                "DelayTime": 20, "objToInstantiate": "KidsWorld/Cloud"}]),
        world("Items", children=items),
        world("Coins", children=coins),
        world("Obstacles", children=obstacles),
        # The icon is 2.4 times its picture (about 190 pixels on a 1080-pixel-tall screen): its centre stays
        # far enough from the edges for all of it to show.
        world("Nearest", components=[
            {"type": "NearestCollectablePointer", "items": {"ref": "Items"}},
            {"type": "TargetIndicator", "m_targetIconOnScreen": kw["indicatorOn"],
             "m_targetIconOffScreen": kw["indicatorOff"], "m_edgeBuffer": 100, "m_targetIconScale": [2.4, 2.4, 1],
             "PointTarget": True}]),
        world("Start", tuple(kw["start"]) + (0,), [{
            "type": "VehicleSpawner", "vehicles": ["KidsWorld/Plane_%s" % p["id"] for p in kw["planes"]],
            "bounds": kw["bounds"]}]),
    ])


# --- screens ----------------------------------------------------------------------------------------------

def kids_world_voice(cat):
    """The clip of the kids world's name: its menu cell's, which says it as it opens the world."""
    return next(e["titleVoice"] for row in cat["mainMenu"]["rows"] for e in row if e["id"] == "kids_world")


MAP_COLUMNS = 3
MAP_BUTTON = 270
MAP_ROW_STEP = 330
MAP_TOP = -50  # the rows' middle, from the screen's middle


def level_select(kw, words):
    per_week = kw["levelsPerWeek"]
    levels = kw["levels"]
    weeks = (len(levels) + per_week - 1) // per_week
    pages = []
    for w in range(weeks):
        buttons = []
        for k in range(per_week):
            n = w * per_week + k
            if n >= len(levels):
                break
            # Rows of three, the page's buttons centred between the title and the bottom buttons.
            rows = (per_week + MAP_COLUMNS - 1) // MAP_COLUMNS
            x = (k % MAP_COLUMNS - (MAP_COLUMNS - 1) / 2) * 420
            y = MAP_TOP - (k // MAP_COLUMNS - (rows - 1) / 2) * MAP_ROW_STEP
            path = "Weeks/Week%d/Level%d" % (w + 1, n + 1)
            buttons.append(obj("Level%d" % (n + 1), rect(x, y, MAP_BUTTON, MAP_BUTTON), [
                image(levels[n]["button"], preserve_aspect=True),
                {"type": "WorldScrollButtonListner", "levelObject": "KidsWorld/Level_%d" % (n + 1)},
                {"type": "LevelSelectionLevelBtnHandler", "levelNumber": n,
                 "lockObj": {"ref": path + "/Lock"}},
                press("WorldScrollButtonListner", "OnPressButton", target=path)], children=[
                # Over the button while the level is locked, so a press tells the child so.
                obj("Lock", stretch(), [image("UI/lock_overlay_round", preserve_aspect=True),
                                        press("LevelSelectionLevelBtnHandler", "Press_Locked", target=path)],
                    active=False),
            ]))
        pages.append(obj("Week%d" % (w + 1), stretch(), children=buttons, active=(w == 0)))
    return obj("LevelSelect", {}, components=[
        canvas(60), {"type": "WorldLevelSelectEventListner", "coinsTxt": {"ref": "Coins/Count", "component": "Text"}},
        {"type": "LevelSelectionMenuEventListner", "weeksObj": [{"ref": "Weeks/" + p["name"]} for p in pages]}],
        children=[
        obj("Background", stretch(), [image("Assets/Images/bg_05")]),
        # Under the banner band.
        obj("Title", rect(0, -175, 1200, 160, anchor=(0.5, 1)), said("Kids World", words, 96, on_show=False)),
        obj("Home", rect(130, -130, 170, 170, anchor=(0, 1)), [image("UI/home"),
                                                             press("WorldLevelSelectEventListner", "OnPress_Back")]),
        obj("Shop", rect(-130, -130, 170, 170, anchor=(1, 1)), [image(kw["shop"]),
                                                               press("WorldLevelSelectEventListner", "OnPress_Shop")]),
        obj("Coins", rect(-420, -130, 260, 100, anchor=(1, 1)), [image(kw["pill"], raycast=False)], children=[
            obj("Icon", rect(-70, 0, 70, 70), [image(kw["coinSmall"], raycast=False)]),
            obj("Count", rect(40, 0, 140, 90), [text("0", 56)]),
        ]),
        obj("Sky", rect(130, 130, 150, 150, anchor=(0, 0)), [image(kw["sky"]), {"type": "SkyColourButton"},
                                                            press("SkyColourButton", "OnPress_SkyColour",
                                                                  target="Sky")]),
        obj("Weeks", stretch(), children=pages),
        obj("Back", rect(120, 0, 150, 150, anchor=(0, 0.5)),
            [image("UI/back"), press("LevelSelectionMenuEventListner", "Press_BackButton")]),
        obj("Forward", rect(-120, 0, 150, 150, anchor=(1, 0.5)),
            [image("UI/next"), press("LevelSelectionMenuEventListner", "Press_ForwardButton")]),
    ])


def level_complete(kw):
    return obj("LevelComplete", {}, components=[canvas(100), {"type": "LevelCompleteEventListner"},
                                                {"type": "SpokenLine", "clip": kw["lines"]["complete"]}], children=[
        obj("Shade", stretch(), [image(color=SHADE)]),
        obj("Panel", rect(0, 0, 1000, 720), [image("UI/panel", PANEL_COLOUR)], children=[
            obj("Trophy", rect(0, 140, 300, 300), [image(kw["trophy"], preserve_aspect=True, raycast=False)]),
            obj("Title", rect(0, -70, 900, 120), said("Well done!", kw["lines"]["complete"], 84, on_show=False)),
            obj("Next", rect(0, -220, 180, 180), [image("UI/next"), press("LevelCompleteEventListner",
                                                                           "Press_Restart")]),
        ]),
    ])


def level_fail(words):
    return obj("LevelFail", {}, components=[canvas(100), {
        "type": "LevelFailEventListner",
        "buttons": [{"ref": "Panel/Restart", "component": "Button"}, {"ref": "Panel/Social", "component": "Button"},
                    {"ref": "Panel/Leaderboard", "component": "Button"}],
        "highscoreNotice": {"ref": "Panel/Best"}}], children=[
        obj("Shade", stretch(), [image(color=SHADE)]),
        obj("Panel", rect(0, 0, 1000, 640), [image("UI/panel", PANEL_COLOUR)], children=[
            obj("Title", rect(0, 170, 900, 140), said("Try again!", words["Try again!"], 84)),
            obj("Best", rect(0, 60, 700, 90), said("New best!", words["New best!"], 60, "#E8590CFF"), active=False),
            obj("Restart", rect(0, -150, 200, 200), [image("UI/replay"), {"type": "Button"}]),
            obj("Social", rect(-300, -150, 140, 140), [image("UI/speaker"), {"type": "Button"}], active=False),
            obj("Leaderboard", rect(300, -150, 140, 140), [image("UI/music"), {"type": "Button"}], active=False),
        ]),
    ])


def level_locked(kw):
    return obj("LevelLocked", {}, components=[canvas(110), {"type": "LevelLockedEventListner"},
                                              {"type": "SpokenLine", "clip": kw["lines"]["locked"]}], children=[
        obj("Shade", stretch(), [image(color=SHADE), press("LevelLockedEventListner", "Press_CloseButton")]),
        obj("Panel", rect(0, 0, 800, 560), [image("UI/panel", PANEL_COLOUR)], children=[
            obj("Lock", rect(0, 90, 220, 220), [image("UI/lock", preserve_aspect=True, raycast=False)]),
            obj("Close", rect(0, -150, 170, 170), [image("UI/close"), press("LevelLockedEventListner",
                                                                             "Press_CloseButton")]),
        ]),
    ])


def shop(kw):
    return obj("Shop", {}, components=[canvas(90), {
        "type": "ShopEventListner",
        "planeProducts": [{"img": p["img"], "price": p["price"]} for p in kw["planes"]],
        "content": {"ref": "Panel/Tiles", "component": "RectTransform"},
        "coinsTxt": {"ref": "Panel/Coins/Count", "component": "Text"}},
        {"type": "SpokenLine", "clip": kw["lines"]["shop"]}], children=[
        obj("Shade", stretch(), [image(color=SHADE)]),
        obj("Panel", rect(0, -20, 1640, 900), [image("UI/panel", PANEL_COLOUR)], children=[
            obj("Coins", rect(0, 330, 260, 100), [image(kw["pill"], raycast=False)], children=[
                obj("Icon", rect(-70, 0, 70, 70), [image(kw["coinSmall"], raycast=False)]),
                obj("Count", rect(40, 0, 140, 90), [text("0", 56)]),
            ]),
            obj("Tiles", rect(0, -60, 1520, 420), [{"type": "HorizontalLayoutGroup", "spacing": 60,
                                                    "childAlignment": "MiddleCenter",
                                                    "childControlWidth": False, "childControlHeight": False}]),
            obj("Close", rect(-40, -40, 150, 150, anchor=(1, 1)), [image("UI/close"),
                                                                   press("ShopEventListner", "OnPress_Close")]),
        ]),
    ])


def shop_tile(kw):
    return obj("ShopTile", rect(0, 0, 300, 390), components=[
        image(kw["tile"], raycast=False),
        {"type": "ShopTileHandler",
         "buyBtn": {"ref": "Buy", "component": "Button"},
         "productImg": {"ref": "Picture", "component": "Image"},
         "defaultColor": "#FFD43BFF", "purchasedColor": "#74C0FCFF", "selectedColor": "#69DB7CFF"}], children=[
        obj("Picture", rect(0, 55, 230, 230), [image(preserve_aspect=True, raycast=False)]),
        obj("Buy", rect(0, -125, 240, 96), [image("UI/panel", "#FFD43BFF"), {"type": "Button"}], children=[
            obj("Coin", rect(-80, 0, 56, 56), [image(kw["coinSmall"], raycast=False)]),
            obj("Label", rect(20, 0, 170, 80), [text("0", 48)]),
        ]),
    ])


def scene(kw):
    # The follow camera moves the rig; the camera below it shakes on a bump without fighting it.
    camera = world("Camera Rig", (0, kw["start"][1], -10), components=[
        {"type": "PlayerCamera", "smoothTime": 0.3, "smoothRotate": 0.3, "yMinLimit": -10, "yMaxLimit": 10,
         "cameraDistance": 10, "targetOffset": [0, 0, 0], "visibleMouseCursor": True, "lineOfSightMask": 0},
    ], children=[
        world("Main Camera", tag="MainCamera", components=[
            {"type": "Camera", "orthographic": True, "orthographicSize": 5.4,
             "backgroundColor": kw["skyColours"][0]},
            {"type": "CamColor", "cam": {"ref": "Camera Rig/Main Camera", "component": "Camera"},
             "col": kw["skyColours"]},
            {"type": "CameraShake", "shakeAmount": 0.2, "decreaseFactor": 1.0},
        ]),
    ])
    gameplay = obj("Gameplay", components=[{"type": "GameplayScript", "canShowReviewMenu": False,
                                            "randomColors": DECORATION_COLOURS}])
    return {"name": "KidsWorld", "objects": [
        gameplay,
        camera,
        # The first canvas of the scene: the indicator's arrow lives here, under the screens.
        obj("Indicators", {}, components=[canvas(40)]),
        {"template": "Screens/HUD", "name": "HUD"},
        {"template": "Screens/KidsWorldSelect", "name": "LevelSelect"},
    ]}


def generate(cat, assets_dir, out_dir=None):
    out_dir = out_dir or assets_dir
    kw = cat["kidsWorld"]

    write(out_dir, "Scenes/KidsWorld", scene(kw))
    write(out_dir, "Screens/KidsWorldSelect", level_select(kw, kids_world_voice(cat)))
    for n, level in enumerate(kw["levels"]):
        write(out_dir, "KidsWorld/Level_%d" % (n + 1), level_template(kw, n, level))
    for plane in kw["planes"]:
        write(out_dir, "KidsWorld/Plane_%s" % plane["id"], plane_template(kw, plane))
    write(out_dir, "KidsWorld/Sparkle", sparkle_template(kw))
    write(out_dir, "KidsWorld/Cloud", cloud_template(kw))
    write(out_dir, "Menues/LevelComplete", level_complete(kw))
    write(out_dir, "Menues/LevelFail", level_fail(cat["screenWords"]))
    write(out_dir, "Menues/LevelLocked", level_locked(kw))
    write(out_dir, "Menues/Shop", shop(kw))
    write(out_dir, "ShopTile", shop_tile(kw))
