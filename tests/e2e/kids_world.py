"""Drives the built program through the kids world (see kids_world.sh)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

APP, SAVE = sys.argv[1], sys.argv[2]
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CATALOGUE = json.load(open(os.path.join(ROOT, "assets", "Content", "catalogue.json")))
KIDS_WORLD = next(e for row in CATALOGUE["mainMenu"]["rows"] for e in row if e["id"] == "kids_world")
ROW = next(r for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]) if KIDS_WORLD in row)
COLUMN = CATALOGUE["mainMenu"]["rows"][ROW].index(KIDS_WORLD)
PLANES = CATALOGUE["kidsWorld"]["planes"]
LEVEL_1 = CATALOGUE["kidsWorld"]["levels"][0]


def fail(message):
    sys.exit("kids world: " + message)


def run(data, steps, name):
    path = os.path.join(data, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(steps) + "\n")
    r = subprocess.run([APP, "--headless", "--windowed", "1920x1080", "--seed", "7", "--data-dir", data,
                        "--script", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        fail("%s: the program stopped with %d:\n%s" % (name, r.returncode, r.stdout[-3000:]))


def record(data):
    r = subprocess.run([SAVE, "dump", os.path.join(data, "file")], stdout=subprocess.PIPE, text=True, check=True)
    return json.loads(r.stdout)


def write_record(data, rec):
    path = os.path.join(data, "record.json")
    with open(path, "w") as f:
        json.dump(rec, f)
    subprocess.run([SAVE, "write", path, os.path.join(data, "file")], check=True)


def open_kids_world():
    # Its cell is off the first screen of the menu: slide the menu along first.
    return ["wait 2", "drag 1500 540 300 540 0.5", "wait 1",
            "click MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d" % (COLUMN, ROW), "wait 3",
            "expect LevelSelect active"]


def main():
    data = tempfile.mkdtemp()
    try:
        # A first start, then the kids world opened as a parent would have unlocked it.
        run(data, ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 2", "quit"], "first")
        rec = record(data)
        rec["unlockedActivity"][KIDS_WORLD["activityNumber"]] = True
        write_record(data, rec)
        coins_before = rec["goldCoins"]

        # Level 1: the countdown, then fly until every item is in.
        run(data, open_kids_world() + [
            "expect LevelSelect/Weeks/Week1/Level2/Lock active",
            "click LevelSelect/Weeks/Week1/Level1", "wait 1",
            "expect HUD/Objective text " + LEVEL_1["objective"],
            "wait 4.5", "expect HUD/Controls active",
            "steer Collectable 120",
            "wait 2.5", "expect LevelComplete(Clone) exists", "screenshot complete.png",
            "click LevelComplete(Clone)/Panel/Next", "wait 3",
            "expect LevelSelect/Weeks/Week1/Level2/Lock inactive", "quit"], "level1")
        rec = record(data)
        coins = rec["goldCoins"] - coins_before
        if not 1 <= coins <= len(LEVEL_1["coins"]):
            fail("level 1 holds %d coins; the file gained %d" % (len(LEVEL_1["coins"]), coins))
        if not os.path.exists(os.path.join(data, "complete.png")):
            fail("no picture of the level-complete screen")

        # The shop: the first plane the coins pay for is bought and becomes the one in use.
        item = max(i for i, p in enumerate(PLANES) if p["price"] <= rec["goldCoins"])
        if item == 0:
            fail("%d coins buy no plane (prices %s)" % (rec["goldCoins"], [p["price"] for p in PLANES]))
        run(data, open_kids_world() + [
            "expect LevelSelect/Coins/Count text %d" % rec["goldCoins"],
            "click LevelSelect/Shop", "wait 1",
            "click Shop(Clone)/Panel/Tiles/ShopTile(Clone)[%d]/Buy" % item, "wait 0.5",
            "expect Popup-Msg(Clone)/Panel/Message text Congratulations! Plane Purchased!",
            "expect Shop(Clone)/Panel/Tiles/ShopTile(Clone)[%d]/Buy/Label text Selected" % item,
            "screenshot shop.png", "quit"], "shop")
        bought = record(data)
        if bought["selectedPlayerObj"] != item or not bought["productBought"][item]:
            fail("plane %d bought, the file holds selected %d, bought %s" % (item, bought["selectedPlayerObj"],
                                                                           bought["productBought"]))
        if bought["goldCoins"] != rec["goldCoins"] - PLANES[item]["price"]:
            fail("%d coins less the price %d, the file holds %d" % (rec["goldCoins"], PLANES[item]["price"],
                                                                   bought["goldCoins"]))
        print("kids world: ok (%d coins from level 1, plane %d bought)" % (coins, item))
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
