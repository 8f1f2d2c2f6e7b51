/*
 * Builds house ads as UI objects under one canvas that Root makes on demand. Banners are kept by
 * id and can stand side by side, while there is a single full-screen slot whose id decides which
 * later calls still count. A full-screen ad starts with its close button hidden, and
 * ShowCloseButton later gives it an action and reveals it. Objects are held through Refs that are
 * checked before use, since a world can take them away.
 */
#include "ads/ui_house_ad_presenter.h"

#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_skip.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

namespace {
// With equal anchors, size is the rect's own extent. The shade, the card and the X label stretch
// between different anchors instead, and pass a zero size to fill that span.
GameObject* MakeRect(GameObject* parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject* object = World::Current().CreateObject(name, parent);
    RectTransform* rect = RectTransform::Ensure(*object);
    rect->SetPivot(pivot);
    rect->SetPlacement(anchorMin, anchorMax, position, size);
    return object;
}

Image* AddImage(GameObject* object, const std::string& sprite, Color color = Color::White()) {
    auto* image = object->AddComponent<Image>();
    // An empty name leaves the image without a picture, as a plain block of colour; the shade
    // relies on this.
    if (!sprite.empty()) image->SetSprite(Resources::Load<Sprite>(sprite));
    image->SetColor(color);
    return image;
}

void AddButton(GameObject* object, std::function<void()> pressed) {
    auto* button = object->AddComponent<Button>();
    button->onClick.AddListener([pressed = std::move(pressed)] {
        // Calling an empty std::function would throw, so a press without a handler is ignored.
        if (pressed) pressed();
    });
}

/// Anchor and pivot of each banner position (the same point of the screen and of the banner).
glm::vec2 BannerAnchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only by a value outside the enumeration, which is treated as Top.
    return {0.5f, 1};
}
}  // namespace

GameObject* UiHouseAdPresenter::Root() {
    if (GameObject* root = root_.get()) return root;
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    // The old canvas is gone, and these entries stood for objects beneath it; a leftover id must
    // not pass for a banner on the new canvas.
    banners_.clear();
    fullScreen_ = nullptr;
    GameObject* root = world->CreateObject("HouseAdsCanvas");
    RectTransform::Ensure(*root);
    root->AddComponent<Canvas>()->SetSortingOrder(SortingOrder);
    world->DontDestroyOnLoad(root);
    root_ = root;
    return root;
}

// Gives null both for an unknown id and for a banner whose object no longer exists.
GameObject* UiHouseAdPresenter::banner(int id) const {
    auto it = banners_.find(id);
    return it == banners_.end() ? nullptr : it->second.get();
}

void UiHouseAdPresenter::ShowBanner(int id, const std::string& card, AdSize size, AdPosition position,
                                    std::function<void()> clicked) {
    GameObject* root = Root();
    // A second show for an id still on screen changes nothing, not even card or position; it has
    // to be hidden first.
    if (!root || banner(id)) return;
    glm::vec2 anchor = BannerAnchor(position);
    glm::vec2 extent =
        glm::vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * bannerScale;
    // Using one point as anchor and pivot keeps the banner inside the screen edge without an
    // offset: at Bottom, {0.5, 0}, its lower middle sits on the screen's lower middle and it grows
    // upwards.
    GameObject* view = MakeRect(root, "Banner", anchor, anchor, anchor, {0, 0}, extent);
    AddImage(view, card);
    AddButton(view, std::move(clicked));
    view->AddComponent<FocusSkip>();  // an ad is pressed on purpose or not at all: the keys pass it by
    // Full-screen ads stay above banners.
    view->SetAsFirstSibling();
    banners_[id] = view;
}

void UiHouseAdPresenter::HideBanner(int id) {
    if (GameObject* view = banner(id)) Destroy(view);
    banners_.erase(id);
}

void UiHouseAdPresenter::ShowFullScreen(int id, AdFormat, const std::string& card,
                                        std::function<void()> clicked) {
    GameObject* root = Root();
    if (!root) return;
    // Only one full-screen ad exists at a time: a new one replaces the old without calling any of
    // its callbacks.
    if (GameObject* old = fullScreen_.get()) Destroy(old);
    // The shade takes every touch, so nothing below can be pressed while the ad is up.
    GameObject* shade = MakeRect(root, "FullScreenAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(shade, "", Color{0, 0, 0, 0.92f});
    // The card spans 0.06 to 0.94 of the shade, 88% each way, and the picture keeps its
    // proportions within that.
    GameObject* cardObject =
        MakeRect(shade, "Card", {0.06f, 0.06f}, {0.94f, 0.94f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    AddImage(cardObject, card)->SetPreserveAspect(true);
    AddButton(cardObject, std::move(clicked));
    cardObject->AddComponent<FocusSkip>();
    // The pivot is the button's top right corner, so the inset is measured to its near edges: with
    // 110 and 150 it covers 110 to 260 units from the right and from the top.
    GameObject* close = MakeRect(shade, "Close", {1, 1}, {1, 1}, {1, 1},
                                 {-closeButtonInset, -closeButtonInset}, {closeButtonSize, closeButtonSize});
    // Without the sprite, the button is a nearly opaque white square with a black X, so the ad can
    // still be closed.
    const bool haveSprite = Resources::Exists<Sprite>("UI/close");
    AddImage(close, haveSprite ? "UI/close" : "", haveSprite ? Color::White() : Color{1, 1, 1, 0.9f});
    if (!haveSprite) {
        GameObject* label = MakeRect(close, "X", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText("X");
        text->SetFontSize(static_cast<int>(closeButtonSize * 0.6f));
        text->SetColor(Color::Black());
        text->SetAlignment(TextAnchor::MiddleCenter);
        // The label covers the whole button, so it is left out of hit testing and the touch lands
        // on the button itself.
        text->SetRaycastTarget(false);
    }
    close->SetActive(false);
    fullScreen_ = shade;
    fullScreenId_ = id;
}

void UiHouseAdPresenter::ShowCloseButton(int id, std::function<void()> close) {
    GameObject* shade = fullScreen_.get();
    // A call for an ad that has been replaced or hidden must not reveal the button of the current
    // one.
    if (!shade || fullScreenId_ != id) return;
    GameObject* button = shade->Find("Close");
    if (!button) return;
    AddButton(button, std::move(close));
    button->SetActive(true);
}

void UiHouseAdPresenter::HideFullScreen(int id) {
    // If ad 5 has replaced ad 4, a late hide for 4 stops here and leaves 5 on screen.
    if (fullScreenId_ != id) return;
    if (GameObject* shade = fullScreen_.get()) Destroy(shade);
    fullScreen_ = nullptr;
    fullScreenId_ = 0;
}

}  // namespace tamsolo
