/*
 * Builds a shop of tiles from planeProducts and keeps it in step with the player's record.
 * RefreshProducts rebuilds the tiles, giving each its product's index, while ShowRecord only
 * repaints those already there. A tile's click carries that index back to OnClickTileBuy, which
 * selects, buys or reports too few coins, then rebuilds. Coins, bought planes and the selected
 * plane are read from Progress each time, so the tiles hold no copy of them.
 */
#include "menus/shop_event_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void Product::describe(Type<Product>& t) {
    t.field("img", &Product::img).field("price", &Product::price);
}

void LeaderboardPlayer::describe(Type<LeaderboardPlayer>& t) {
    t.field("name", &LeaderboardPlayer::name).field("score", &LeaderboardPlayer::score);
}

namespace {

// The bought list may be absent or shorter than the product list; an item outside it counts as not
// bought. The range tests must come before the index.
bool Bought(const Prefs& p, int item) {
    return p.ProductBought() && item >= 0 && item < static_cast<int>(p.ProductBought()->size()) &&
           (*p.ProductBought())[static_cast<size_t>(item)];
}

}  // namespace

void ShopEventListner::describe(Type<ShopEventListner>& t) {
    t.field("planeProducts", &ShopEventListner::planeProducts)
        .field("content", &ShopEventListner::content)
        .field("coinsTxt", &ShopEventListner::coinsTxt)
        .method<&ShopEventListner::RefreshProducts>("RefreshProducts")
        .method<&ShopEventListner::OnClickTileBuy>("OnClickTileBuy")
        .method<&ShopEventListner::SelectProduct>("SelectProduct")
        .method<&ShopEventListner::PurchaseProduct>("PurchaseProduct")
        .method<&ShopEventListner::OnPress_Close>("OnPress_Close");
}

void ShopEventListner::Awake() {
    // The argument is a set of flags, so one call can report several changes; either coins or shop
    // is enough to repaint. An inactive shop skips the work.
    Progress::Current().Listen(*this, [this](unsigned changed) {
        if ((changed & (Progress::Coins | Progress::Shop)) && gameObject()->activeInHierarchy()) ShowRecord();
    });
}

void ShopEventListner::Start() {
    RefreshProducts();
}

void ShopEventListner::RefreshProducts() {
    Transform* parent = content.get();
    if (!parent) return;
    // The children are gathered first and destroyed afterwards, so the loop over the child list
    // cannot be upset by tiles leaving it.
    std::vector<GameObject*> old;
    for (int i = 0; i < parent->gameObject()->childCount(); ++i)
        old.push_back(parent->gameObject()->GetChild(i));
    for (GameObject* tile : old)
        Destroy(tile);
    auto tile = Resources::Load<Template>("ShopTile");
    if (!tile) return;  // the loader has said what is wrong
    for (size_t i = 0; i < planeProducts.size(); ++i) {
        GameObject* copy = Instantiate(tile, glm::vec3(0), glm::quat(1, 0, 0, 0));
        copy->transform()->SetParent(parent, false);
        if (auto* handler = copy->GetComponent<ShopTileHandler>())
            handler->SetValue(planeProducts[i].img, std::to_string(planeProducts[i].price),
                              static_cast<int>(i), this);
    }
    ShowCoins();
}

void ShopEventListner::ShowRecord() {
    if (Transform* parent = content.get()) {
        for (int i = 0; i < parent->gameObject()->childCount(); ++i) {
            GameObject* tile = parent->gameObject()->GetChild(i);
            // After a rebuild, old tiles awaiting destruction may still be among the children;
            // they are passed over, as are children without a handler.
            auto* handler = tile->IsDestroyPending() ? nullptr : tile->GetComponent<ShopTileHandler>();
            if (!handler || handler->itemNum < 0 ||
                handler->itemNum >= static_cast<int>(planeProducts.size()))
                continue;
            // The price is only a proposal: HandleBuyButtonTxt replaces it with "Select" or
            // "Selected" for a bought plane.
            handler->HandleBuyButtonTxt(
                std::to_string(planeProducts[static_cast<size_t>(handler->itemNum)].price));
        }
    }
    ShowCoins();
}

void ShopEventListner::ShowCoins() {
    if (Text* coins = coinsTxt.get()) {
        // With no record bound, the text keeps what it last showed.
        if (const Progress& progress = Progress::Current(); progress.bound())
            coins->SetText(std::to_string(progress.record().GoldCoins()));
    }
}

// Decides by the record what a press on tile tNum means. A bought plane is selected, and the one
// already selected returns without a rebuild. Otherwise the coins are compared with the price: at
// a price of 50, 49 coins bring the message, while exactly 50 go on to the purchase.
void ShopEventListner::OnClickTileBuy(int tNum) {
    const Progress& progress = Progress::Current();
    if (!progress.bound() || tNum < 0 || tNum >= static_cast<int>(planeProducts.size())) return;
    const Prefs& p = progress.record();
    if (Bought(p, tNum)) {
        if (tNum == p.SelectedPlayerObj()) return;
        SelectProduct(tNum);
    } else if (p.GoldCoins() < planeProducts[static_cast<size_t>(tNum)].price) {
        if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_Message(NotEnoughCoins);
    } else {
        PurchaseProduct(tNum);
    }
    RefreshProducts();
}

void ShopEventListner::SelectProduct(int num) {
    Progress::Current().SelectProduct(num);
}

void ShopEventListner::PurchaseProduct(int num) {
    DB* db = Toolbox::DB();
    if (!db || num < 0 || num >= static_cast<int>(planeProducts.size())) return;
    // BuyProduct has the final word: when it refuses, nothing is saved and no congratulation
    // appears.
    if (!Progress::Current().BuyProduct(num, planeProducts[static_cast<size_t>(num)].price)) return;
    // Coins spent are never given back by a crash before the next save point.
    db->Save_Binary_Prefs();
    if (GameManager* gm = Toolbox::GameManager()) gm->InstantiatePopup_Message(Purchased);
}

void ShopEventListner::OnPress_Close() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // Selecting a plane makes no save call in this class, so leaving the shop makes one.
    if (DB* db = Toolbox::DB()) db->Save_Binary_Prefs();
    Destroy(gameObject());
}

void ShopTileHandler::describe(Type<ShopTileHandler>& t) {
    t.field("buyBtn", &ShopTileHandler::buyBtn)
        .field("productImg", &ShopTileHandler::productImg)
        .field("defaultColor", &ShopTileHandler::defaultColor)
        .field("purchasedColor", &ShopTileHandler::purchasedColor)
        .field("selectedColor", &ShopTileHandler::selectedColor)
        .method<&ShopTileHandler::OnClickBuyBtn>("OnClickBuyBtn");
}

// Fills a freshly made tile. Each call adds another click listener, so call it once per tile; to
// repaint an existing one use HandleBuyButtonTxt.
void ShopTileHandler::SetValue(std::shared_ptr<Sprite> img, std::string txt, int _itemNum,
                               ShopEventListner* hand) {
    if (Image* picture = productImg.get()) picture->SetSprite(std::move(img));
    // Must be set before HandleBuyButtonTxt, which looks up the bought and selected state by
    // itemNum.
    itemNum = _itemNum;
    HandleBuyButtonTxt(std::move(txt));
    handler = hand;
    if (Button* b = buyBtn.get()) {
        // The listener holds a Ref and checks it on each click, so a click arriving after the tile
        // is gone does nothing.
        Ref<ShopTileHandler> self(this);
        b->onClick.AddListener([self] {
            if (ShopTileHandler* tile = self.get()) tile->OnClickBuyBtn();
        });
    }
}

void ShopTileHandler::HandleBuyButtonTxt(std::string txt) {
    Button* b = buyBtn.get();
    const Progress& progress = Progress::Current();
    if (!b || !progress.bound()) return;
    Text* label = b->gameObject()->GetComponentInChildren<Text>(true);
    Image* picture = b->gameObject()->GetComponentInChildren<Image>(true);
    const Prefs& p = progress.record();
    std::string shown = std::move(txt);
    Color colour = defaultColor;
    // The text passed in stays only for a plane not yet bought. If plane 2 is bought and plane 0
    // selected, tile 2 reads "Select" in purchasedColor and tile 0, bought too, "Selected" in
    // selectedColor.
    if (Bought(p, itemNum)) {
        const bool inUse = p.SelectedPlayerObj() == itemNum;
        shown = inUse ? "Selected" : "Select";
        colour = inUse ? selectedColor : purchasedColor;
    }
    if (label) label->SetText(shown);
    if (picture) picture->SetColor(colour);
}

void ShopTileHandler::OnClickBuyBtn() {
    if (ShopEventListner* shop = handler.get()) shop->OnClickTileBuy(itemNum);
}

}  // namespace tamsolo
