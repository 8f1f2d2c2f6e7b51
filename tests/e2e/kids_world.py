#!/usr/bin/env python3
"""The kids world: a child who has the kids world open flies level 1 (the arrow keys held by a pilot step
that steers at the nearest item or coin) until every item is collected, sees the level complete and the
coins in the save file; later buys a plane with them and finds it chosen in the record."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from activity_run import CATALOGUE, Run, slide_to_column  # noqa: E402

KIDS_WORLD = next(e for row in CATALOGUE["mainMenu"]["rows"] for e in row if e["id"] == "kids_world")
ROW = next(r for r, row in enumerate(CATALOGUE["mainMenu"]["rows"]) if KIDS_WORLD in row)
COLUMN = CATALOGUE["mainMenu"]["rows"][ROW].index(KIDS_WORLD)
PLANES = CATALOGUE["kidsWorld"]["planes"]
LEVEL_1 = CATALOGUE["kidsWorld"]["levels"][0]


def run(session, steps, name):
    session.script(steps, name, options=("--windowed", "1920x1080"))


def open_kids_world():
    # Its cell is off the first screen of the menu: slide the menu along first.
    return ["wait 1.5"] + slide_to_column(COLUMN) + [
            "click MainMenu/Scroll/Viewport/Content/Column(Clone)[%d]/Cell%d" % (COLUMN, ROW), "wait 3",
            "expect LevelSelect active"]


def main():
    session = Run.from_args("kids world")
    # A first start, then the kids world opened as a parent would have unlocked it.
    run(session, ["wait 0.5", "click Consent(Clone)/Panel/Close", "wait 2", "quit"], "first")
    rec = session.record()
    rec["unlockedActivity"][KIDS_WORLD["activityNumber"]] = True
    session.write_record(rec)
    coins_before = rec["goldCoins"]

    # Level 1: the countdown, then fly until every item is in.
    run(session, open_kids_world() + [
        "expect LevelSelect/Weeks/Week1/Level2/Lock active",
        "click LevelSelect/Weeks/Week1/Level1", "wait 1",
        "expect HUD/Objective text " + LEVEL_1["objective"],
        "wait 4.5", "expect HUD/Controls active",
        "steer Collectable 120",
        "wait 2.5", "expect LevelComplete(Clone) exists", "screenshot complete.png",
        "click LevelComplete(Clone)/Panel/Next", "wait 3",
        "expect LevelSelect/Weeks/Week1/Level2/Lock inactive", "quit"], "level1")
    rec = session.record()
    coins = rec["goldCoins"] - coins_before
    if not 1 <= coins <= len(LEVEL_1["coins"]):
        session.fail("level 1 holds %d coins; the file gained %d" % (len(LEVEL_1["coins"]), coins))
    if not os.path.exists(os.path.join(session.data, "complete.png")):
        session.fail("no picture of the level-complete screen")

    # The shop: the first plane the coins pay for is bought and becomes the one in use.
    item = max(i for i, p in enumerate(PLANES) if p["price"] <= rec["goldCoins"])
    if item == 0:
        session.fail("%d coins buy no plane (prices %s)" % (rec["goldCoins"], [p["price"] for p in PLANES]))
    run(session, open_kids_world() + [
        "expect LevelSelect/Coins/Count text %d" % rec["goldCoins"],
        "click LevelSelect/Shop", "wait 1",
        "click Shop(Clone)/Panel/Tiles/ShopTile(Clone)[%d]/Buy" % item, "wait 0.5",
        "expect Popup-Msg(Clone)/Panel/Message text Congratulations! Plane Purchased!",
        "expect Shop(Clone)/Panel/Tiles/ShopTile(Clone)[%d]/Buy/Label text Selected" % item,
        "screenshot shop.png", "quit"], "shop")
    bought = session.record()
    if bought["selectedPlayerObj"] != item or not bought["productBought"][item]:
        session.fail("plane %d bought, the file holds selected %d, bought %s" % (item, bought["selectedPlayerObj"],
                                                                       bought["productBought"]))
    if bought["goldCoins"] != rec["goldCoins"] - PLANES[item]["price"]:
        session.fail("%d coins less the price %d, the file holds %d" % (rec["goldCoins"], PLANES[item]["price"],
                                                               bought["goldCoins"]))
    print("kids world: ok (%d coins from level 1, plane %d bought)" % (coins, item))


if __name__ == "__main__":
    main()
