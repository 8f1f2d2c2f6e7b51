/*
 * Draws one texture over the element's rectangle: the setters store a value and call Changed()
 * only when it differs, and Populate hands the stored state to the painter.
 */
#include "platform/ui/raw_image.h"

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tamsolo {

void RawImage::describe(Type<RawImage>& t) {
    t.inherits<Graphic>().property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    Changed();
}

void RawImage::SetUvRect(glm::vec4 value) {
    if (value == uvRect_) return;
    uvRect_ = value;
    Changed();
}

// Showing the lower half, uvRect 0, 0, 1, 0.5, gives the painter 0, 0.5, 1, 1.
void RawImage::Populate(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Texture coordinates run from the top left; uvRect from the bottom left.
    const glm::vec4 uv{uvRect_.x, 1 - (uvRect_.y + uvRect_.w), uvRect_.x + uvRect_.z, 1 - uvRect_.y};
    // A missing or invalid texture is passed as null; the rectangle is added all the same.
    const Texture* texture = texture_ && texture_->valid() ? texture_.get() : nullptr;
    painter.AddRect(texture, rt->rect(), uv, drawColor());
}

}  // namespace tamsolo
