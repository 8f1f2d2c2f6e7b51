#pragma once

#include <memory>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace tamsolo {

/// Draws a sprite at its object's transform in the world, seen by cameras. Within a camera, renderers draw
/// by sortingOrder, then in hierarchy order. Setters mark the world changed so the frame is redrawn.
class SpriteRenderer : public Component {
public:
    static void describe(Type<SpriteRenderer>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool value);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool value);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int value);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
};

}  // namespace tamsolo
