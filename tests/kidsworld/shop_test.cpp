/*
 * Drives the kids world's shop through its buttons, then checks the tiles, the message popups, the
 * coins and the saved record. The fixture opens the shop from the level screen, puts known prices
 * on the planes and keeps the shop pointer that later steps read or refresh. The tests press tiles
 * by index and read labels and colours back by object path. OpenShop has to come first, because
 * the pointer is null and the tile paths lead nowhere until it has run.
 */
#include <string>
#include <vector>

#include "kids_world_steps.h"
#include "menus/shop_event_listner.h"
#include "persistence/progress.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo::test {
namespace {

class ShopTest : public KidsWorldTest {
protected:
    // Prices replace the shop's own from index 0 up: an empty list keeps them all, and more than
    // four would write past the products. RefreshProducts and a frame follow so that the tiles
    // show the new numbers. A failed ASSERT here leaves this helper, not the calling test.
    void OpenShop(std::vector<int> prices) {
        OpenKidsWorld(ctx);
        ctx.Click("LevelSelect/Shop");
        shop = ctx.Find("Shop(Clone)")->GetComponent<ShopEventListner>();
        ASSERT_EQ(shop->planeProducts.size(), 4u);
        for (size_t i = 0; i < prices.size(); ++i)
            shop->planeProducts[i].price = prices[i];
        shop->RefreshProducts();
        ctx.Frames();
    }
    // The bracketed index picks one of several tiles with the same name, counted from 0, so
    // Tile(2) is the third.
    std::string Tile(int i) { return "Shop(Clone)/Panel/Tiles/ShopTile(Clone)[" + std::to_string(i) + "]"; }
    std::string Label(int i) { return ctx.Find(Tile(i) + "/Buy/Label")->GetComponent<Text>()->text(); }
    Color Colour(int i) { return ctx.Find(Tile(i) + "/Buy")->GetComponent<Image>()->color(); }
    void Press(int i) { ctx.Click(Tile(i) + "/Buy"); }
    // Counts the popups whose text matches exactly and that are not already being destroyed; a
    // result of 1 therefore also shows that the message was not raised twice.
    int Messages(std::string_view text) {
        int n = 0;
        for (const auto& root : ctx.world().activeScene().roots()) {
            if (root->name != "Popup-Msg(Clone)" || root->IsDestroyPending()) continue;
            n += root->Find("Panel/Message")->GetComponent<Text>()->text() == text;
        }
        return n;
    }
    // The frame at the end lets the marked popups go, so the next press is judged by its own
    // message alone.
    void CloseMessages() {
        for (const auto& root : ctx.world().activeScene().roots())
            if (root->name == "Popup-Msg(Clone)") Destroy(root.get());
        ctx.Frames();
    }

    ShopEventListner* shop = nullptr;
};

// The empty list leaves the shop's own prices, so the label is compared with the product and not
// with a fixed number.
TEST_F(ShopTest, TheShopListsEveryPlaneWithItsPictureAndPrice) {
    OpenShop({});
    const auto& tile = *ctx.Find(Tile(2))->GetComponent<ShopTileHandler>();
    EXPECT_EQ(ctx.Find(Tile(2) + "/Picture")->GetComponent<Image>()->sprite(), shop->planeProducts[2].img);
    EXPECT_EQ(Label(2), std::to_string(shop->planeProducts[2].price));
    EXPECT_EQ(Colour(2), tile.defaultColor);
    EXPECT_EQ(tile.itemNum, 2);
    EXPECT_EQ(ctx.Find("Shop(Clone)/Panel/Tiles")->childCount(), 4);
    EXPECT_TRUE(ctx.Heard("Audio/Voice/KidsWorld/pick_a_plane"));
}

// Plane 1 at 60 takes the 100 coins down to 40. Plane 2 at 50 is then out of reach, so its press
// must change neither coins, ownership nor choice. Plane 0 is already bought, so its press only
// selects it.
TEST_F(ShopTest, BuyingShortOfCoinsAndChoosingFollowTheCoinsAndTheRecord) {
    OpenShop({0, 60, 50, 90});
    ctx.prefs().GoldCoins() = 100;
    (*ctx.prefs().ProductBought())[0] = true;  // bought earlier
    // The record was written directly, so the tiles are refreshed by hand before the first press.
    shop->RefreshProducts();
    ctx.Frames();

    Press(1);
    EXPECT_EQ(ctx.prefs().GoldCoins(), 40);
    EXPECT_EQ(ctx.prefs().SelectedPlayerObj(), 1);
    EXPECT_EQ(Label(1), "Selected");
    EXPECT_EQ(Colour(1), ctx.Find(Tile(1))->GetComponent<ShopTileHandler>()->selectedColor);
    EXPECT_EQ(Messages(ShopEventListner::Purchased), 1);
    EXPECT_EQ(ctx.Find("Shop(Clone)/Panel/Coins/Count")->GetComponent<Text>()->text(), "40");
    // The purchase is in the file at once.
    Prefs saved = ctx.SavedRecord();
    EXPECT_EQ(saved.GoldCoins(), 40);
    EXPECT_TRUE((*saved.ProductBought())[1]);
    EXPECT_EQ(saved.SelectedPlayerObj(), 1);
    CloseMessages();

    Press(2);
    EXPECT_EQ(Messages(ShopEventListner::NotEnoughCoins), 1);
    EXPECT_EQ(ctx.prefs().GoldCoins(), 40);
    EXPECT_FALSE((*ctx.prefs().ProductBought())[2]);
    EXPECT_EQ(ctx.prefs().SelectedPlayerObj(), 1);
    EXPECT_EQ(Label(2), "50");
    CloseMessages();

    Press(0);
    EXPECT_EQ(ctx.prefs().SelectedPlayerObj(), 0);
    EXPECT_EQ(Label(0), "Selected");
    // Plane 1 stays bought when plane 0 takes over, so it offers "Select" and not its price of 60.
    EXPECT_EQ(Label(1), "Select");
    EXPECT_EQ(Colour(1), ctx.Find(Tile(1))->GetComponent<ShopTileHandler>()->purchasedColor);
    EXPECT_EQ(ctx.prefs().GoldCoins(), 40);
}

TEST_F(ShopTest, PressingThePlaneInUseDoesNothingAtAll) {
    OpenShop({});
    (*ctx.prefs().ProductBought())[0] = true;
    // Bought and selected together put plane 0 in use; bought alone, its tile would offer
    // "Select".
    ctx.prefs().SelectedPlayerObj() = 0;
    shop->RefreshProducts();
    ctx.Frames();
    GameObject* before = ctx.Find(Tile(0));
    Press(0);
    EXPECT_EQ(ctx.Find(Tile(0)), before);  // not rebuilt
    EXPECT_EQ(ctx.CountRoots("Popup-Msg(Clone)"), 0);
}

// No coins against a price of 0 is the edge of the coin check: the purchase still has to be
// recorded and the plane put in use.
TEST_F(ShopTest, AFreePlaneIsBoughtByItsFirstPress) {
    OpenShop({0, 5, 15, 30});
    ctx.prefs().GoldCoins() = 0;
    Press(0);
    EXPECT_TRUE((*ctx.prefs().ProductBought())[0]);
    EXPECT_EQ(Label(0), "Selected");
    EXPECT_EQ(ctx.prefs().GoldCoins(), 0);
}

// 9 coins less the price of 5 leaves the 4 expected on the level screen.
TEST_F(ShopTest, ClosingTheShopShowsTheCoinsLeftOnTheLevelScreen) {
    OpenShop({0, 5, 15, 30});
    ctx.prefs().GoldCoins() = 9;
    Press(1);
    CloseMessages();
    ctx.Click("Shop(Clone)/Panel/Close");
    EXPECT_EQ(ctx.CountRoots("Shop(Clone)"), 0);
    EXPECT_EQ(ctx.Find("LevelSelect/Coins/Count")->GetComponent<Text>()->text(), "4");
}

TEST_F(ShopTest, CoinsAndPlanesChangedElsewhereShowOnTheFrameOfTheChange) {
    OpenShop({0, 60, 50, 90});
    ASSERT_TRUE(Progress::Current().EarnCoins(10));
    ctx.Frames();
    ASSERT_EQ(ctx.Find("Shop(Clone)/Panel/Coins/Count")->GetComponent<Text>()->text(), "10");
    GameObject* tile = ctx.Find(Tile(2));
    // Coins won and a plane bought and chosen while the shop is open, outside the shop's own presses.
    ctx.InFrame([&] {
        EXPECT_TRUE(Progress::Current().EarnCoins(65));
        // The cost passed here is 0, so the coins stay at 10 + 65 = 75 although the tile's price
        // is 50.
        EXPECT_TRUE(Progress::Current().BuyProduct(2, 0));
    });
    // No further frame runs before these reads, so the shop must have caught up within the frame
    // of the change.
    EXPECT_EQ(ctx.Find("Shop(Clone)/Panel/Coins/Count")->GetComponent<Text>()->text(), "75");
    EXPECT_EQ(Label(2), "Selected");
    EXPECT_EQ(Colour(2), ctx.Find(Tile(2))->GetComponent<ShopTileHandler>()->selectedColor);
    // 75 coins would cover plane 1, but it is not bought and so still shows its price.
    EXPECT_EQ(Label(1), "60");
    EXPECT_EQ(ctx.Find(Tile(2)), tile) << "the tiles are kept, not built again";
    // Then another plane in use: the first one reads "Select" in that frame.
    ctx.InFrame([&] { EXPECT_TRUE(Progress::Current().BuyProduct(1, 0)); });
    EXPECT_EQ(Label(1), "Selected");
    EXPECT_EQ(Label(2), "Select");
}

TEST(LeaderboardPlayerTest, TheTwoArgumentConstructorSetsNameAndScore) {
    LeaderboardPlayer p("Mia", "12");
    EXPECT_EQ(p.name, "Mia");
    EXPECT_EQ(p.score, "12");
}

}  // namespace
}  // namespace tamsolo::test
