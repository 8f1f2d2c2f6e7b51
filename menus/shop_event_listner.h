#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Button;
class Image;
class ShopEventListner;

/// One shop item: its picture and its price in coins.
struct Product {
    static void describe(Type<Product>& t);

    std::shared_ptr<Sprite> img;
    int price = 0;
};

/// One line of a leaderboard.
struct LeaderboardPlayer {
    static void describe(Type<LeaderboardPlayer>& t);
    LeaderboardPlayer() = default;
    LeaderboardPlayer(std::string _name, std::string _score)
        : name(std::move(_name)), score(std::move(_score)) {}

    std::string name;
    std::string score;
};

/// The coin shop: a tile per plane, bought with coins; a bought plane can be chosen to fly. The coins and
/// the tiles' states follow the record on the frame it changes.
class ShopEventListner : public Component {
public:
    static void describe(Type<ShopEventListner>& t);

    static constexpr const char* NotEnoughCoins = "You dont have enough coins.";
    static constexpr const char* Purchased = "Congratulations! Plane Purchased!";

    std::vector<Product> planeProducts;
    Ref<Transform> content;
    /// Shows the coins the child has (ours; refreshed with the tiles).
    Ref<class Text> coinsTxt;

    void Awake() override;
    void Start() override;

    void RefreshProducts();
    /// The coins and every tile's state from the record, keeping the tiles.
    void ShowRecord();
    void OnClickTileBuy(int tNum);
    void SelectProduct(int num);
    void PurchaseProduct(int num);
    /// Back to where the shop was opened from.
    void OnPress_Close();

private:
    void ShowCoins();
};

/// One tile of the shop: the item's picture and a button that buys or chooses it.
class ShopTileHandler : public Component {
public:
    static void describe(Type<ShopTileHandler>& t);

    Ref<Button> buyBtn;
    Ref<Image> productImg;
    Color defaultColor = Color::White();
    Color purchasedColor = Color::White();
    Color selectedColor = Color::White();
    Ref<ShopEventListner> handler;
    int itemNum = 0;

    void SetValue(std::shared_ptr<Sprite> img, std::string txt, int _itemNum, ShopEventListner* hand);
    void HandleBuyButtonTxt(std::string txt);
    void OnClickBuyBtn();
};

}  // namespace tamsolo
