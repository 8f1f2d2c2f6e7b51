/*
 * Stores what a sprite component draws with, and tells the current world of a change only when a
 * setter receives a value that differs from the held one.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
void Changed() {
    // Without a current world the setter still keeps its value; only the note is skipped.
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}
}  // namespace

void SpriteRenderer::describe(Type<SpriteRenderer>& t) {
    t.property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY)
        .property("sortingOrder", &SpriteRenderer::sortingOrder, &SpriteRenderer::SetSortingOrder);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, not pictures: another Sprite object with equal pixels counts as a change,
    // while editing the held sprite's pivot notes nothing here.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    Changed();
}

void SpriteRenderer::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void SpriteRenderer::SetFlipX(bool value) {
    if (value == flipX_) return;
    flipX_ = value;
    Changed();
}

void SpriteRenderer::SetFlipY(bool value) {
    if (value == flipY_) return;
    flipY_ = value;
    Changed();
}

void SpriteRenderer::SetSortingOrder(int value) {
    // Setting 3 over 3 every frame stops here and notes no change.
    if (value == sortingOrder_) return;
    sortingOrder_ = value;
    Changed();
}

}  // namespace tamsolo
