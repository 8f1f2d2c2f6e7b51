/*
 * Turns a sprite, a colour and the fill settings into rectangles or triangles for a UiPainter, in
 * local space with y pointing up. Most setters store a value and call Changed only when it differs
 * from the old one. Populate gathers the rectangle, texture, texture coordinates and colour, then
 * hands them to the drawing method for the current type. HitTest maps a point back to a sprite
 * pixel through the same DrawnRect that simple drawing uses, so the two must stay in step.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/reflection.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"

namespace tamsolo {

// Properties set by name go through the same setters as calls in code, so the clamps and change
// checks hold for both.
void Image::describe(Type<Image>& t) {
    t.inherits<Graphic>()
        .property("sprite", &Image::sprite, &Image::SetSprite)
        .property("imageType", &Image::type, &Image::SetType)  // "type" names the component in templates
        .property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
        .property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise)
        .property("fillCenter", &Image::fillCenter, &Image::SetFillCenter)
        .property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                  &Image::SetPixelsPerUnitMultiplier)
        .property("alphaHitTest", &Image::alphaHitTest, &Image::SetAlphaHitTest)
        .method<&Image::SetNativeSize>("SetNativeSize");
}

// Compares pointers, so setting the sprite already held does not call Changed, even if its
// contents were altered meanwhile.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    Changed();
}

void Image::SetType(ImageType value) {
    if (value == type_) return;
    type_ = value;
    Changed();
}

void Image::SetFillMethod(FillMethod value) {
    if (value == fillMethod_) return;
    fillMethod_ = value;
    Changed();
}

// Stores any number; DrawFilled deals with the range. Horizontal and Vertical treat everything but
// 1 as 0, and the radial fill clamps to 0..3.
void Image::SetFillOrigin(int value) {
    if (value == fillOrigin_) return;
    fillOrigin_ = value;
    Changed();
}

void Image::SetFillAmount(float value) {
    // Clamped before the comparison, so 1.5 on an image already at 1 counts as no change.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == fillAmount_) return;
    fillAmount_ = value;
    Changed();
}

void Image::SetFillClockwise(bool value) {
    if (value == fillClockwise_) return;
    fillClockwise_ = value;
    Changed();
}

void Image::SetFillCenter(bool value) {
    if (value == fillCenter_) return;
    fillCenter_ = value;
    Changed();
}

void Image::SetPreserveAspect(bool value) {
    if (value == preserveAspect_) return;
    preserveAspect_ = value;
    Changed();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The floor keeps the divisor in DrawSliced above zero.
    value = std::max(value, 0.01f);
    if (value == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = value;
    Changed();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // A native width of 64 at 50 pixels per unit becomes 64 * 100 / 50 = 128 units.
    glm::vec2 size = sprite_->nativeSize() * (100.0f / std::max(sprite_->pixelsPerUnit, 0.01f));
    // The anchors are brought to one point first, so the size set next does not depend on the
    // parent's.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

void Image::Populate(UiPainter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    // Without a sprite the texture is null and the coordinates span 0..1.
    const Texture* texture = sprite_ ? sprite_->GetTexture() : nullptr;
    const glm::vec4 uv = sprite_ ? sprite_->uvRect() : glm::vec4(0, 0, 1, 1);
    const Color c = drawColor();
    switch (type_) {
        case ImageType::Simple:
            DrawSimple(painter, r, texture, uv, c);
            break;
        case ImageType::Sliced:
            DrawSliced(painter, r, texture, uv, c);
            break;
        case ImageType::Filled:
            DrawFilled(painter, r, texture, uv, c);
            break;
    }
}

// Only Simple images use this; Sliced and Filled cover the full rectangle whatever preserveAspect
// says. The size checks keep both ratios free of division by zero.
Rect Image::DrawnRect(Rect r) const {
    if (preserveAspect_ && sprite_ && sprite_->rect.w > 0 && sprite_->rect.h > 0 && r.width > 0 &&
        r.height > 0) {
        // Fit inside the rect, keeping the pivot's place in it.
        const glm::vec2 pivot = rectTransform()->pivot();
        const float spriteRatio = static_cast<float>(sprite_->rect.w) / static_cast<float>(sprite_->rect.h);
        // A sprite wider in proportion than the rectangle keeps the full width and loses height. A
        // 200x100 sprite in a 100x100 rectangle gets h = 50, and a pivot of 0.5 moves it up by 25.
        if (spriteRatio > r.width / r.height) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    return r;
}

void Image::DrawSimple(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv,
                       const Color& c) const {
    painter.AddRect(texture, DrawnRect(r), uv, c);
}

bool Image::HitTest(glm::vec2 localPoint) const {
    if (!alphaHitTest_ || !sprite_) return true;
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    // Sliced and Filled map the whole sprite over the whole rectangle here, without regard to
    // borders or fillAmount.
    const Rect r = type_ == ImageType::Simple ? DrawnRect(rt->rect()) : rt->rect();
    if (r.width <= 0 || r.height <= 0 || !r.Contains(localPoint)) return false;
    // Local y points up; picture rows run from the top.
    const float u = (localPoint.x - r.x) / r.width, v = (r.yMax() - localPoint.y) / r.height;
    // At the far edge u is 1, which for a 64 pixel sprite gives column 64; the minimum brings it
    // back to 63.
    const int x = std::min(static_cast<int>(u * static_cast<float>(sprite_->rect.w)), sprite_->rect.w - 1);
    const int y = std::min(static_cast<int>(v * static_cast<float>(sprite_->rect.h)), sprite_->rect.h - 1);
    return sprite_->SolidAt(x, y);
}

void Image::DrawSliced(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv,
                       const Color& c) const {
    // With no sprite or border there is nothing to slice, and fillCenter has no effect. The size
    // checks also guard the divisions for du and dv.
    if (!sprite_ || sprite_->border == glm::vec4(0) || sprite_->rect.w <= 0 || sprite_->rect.h <= 0) {
        painter.AddRect(texture, r, uv, c);
        return;
    }
    const glm::vec4 px = sprite_->border;  // left, bottom, right, top in sprite pixels
    // At 100 pixels per unit and a multiplier of 2 this is 0.5, so a 10 pixel border is drawn 5
    // units wide.
    const float unitsPerPixel = 100.0f / (std::max(sprite_->pixelsPerUnit, 0.01f) * pixelsPerUnitMultiplier_);
    glm::vec4 b = px * unitsPerPixel;
    // Borders larger than the rect shrink in proportion rather than overlap.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and the
        // middle column has no width.
        float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float du = (uv.z - uv.x) / static_cast<float>(sprite_->rect.w);
    const float dv = (uv.w - uv.y) / static_cast<float>(sprite_->rect.h);
    const std::array<float, 4> xs{r.x, r.x + b.x, r.xMax() - b.z, r.xMax()};
    const std::array<float, 4> ys{r.y, r.y + b.y, r.yMax() - b.w, r.yMax()};  // bottom up
    // Texture cuts come from the unscaled pixel borders, so a shrunken border still shows its
    // whole strip of the picture.
    const std::array<float, 4> us{uv.x, uv.x + px.x * du, uv.z - px.z * du, uv.z};
    const std::array<float, 4> vs{uv.w, uv.w - px.y * dv, uv.y + px.w * dv, uv.y};  // bottom up
    for (size_t j = 0; j < 3; ++j) {
        for (size_t i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            painter.AddRect(texture, cell, {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
        }
    }
}

void Image::DrawFilled(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv,
                       const Color& c) const {
    const float a = fillAmount_;
    if (a <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
        // The texture is cut by the same fraction as the rectangle, so the picture is revealed
        // rather than squeezed. At 0.25 of a 200 wide rectangle, w is 50.
        const float w = r.width * a, du = (uv.z - uv.x) * a;
        if (fillOrigin_ == 1)
            painter.AddRect(texture, {r.xMax() - w, r.y, w, r.height}, {uv.z - du, uv.y, uv.z, uv.w}, c);
        else
            painter.AddRect(texture, {r.x, r.y, w, r.height}, {uv.x, uv.y, uv.x + du, uv.w}, c);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const float h = r.height * a, dv = (uv.w - uv.y) * a;
        if (fillOrigin_ == 1)
            painter.AddRect(texture, {r.x, r.yMax() - h, r.width, h}, {uv.x, uv.y, uv.z, uv.y + dv}, c);
        else
            painter.AddRect(texture, {r.x, r.y, r.width, h}, {uv.x, uv.w - dv, uv.z, uv.w}, c);
        return;
    }
    // A full sweep needs no fan, so the plain rectangle is drawn.
    if (a >= 1) {
        painter.AddRect(texture, r, uv, c);
        return;
    }
    // Radial: a fan from the centre over the part of the rect's outline the sweep covers, worked out in
    // the square -1..1 and stretched to the rect.
    constexpr float kDegrees = glm::pi<float>() / 180.0f;
    // Degrees run counterclockwise from the right, so these are bottom, right, top and left.
    const float start =
        std::array<float, 4>{-90, 0, 90, 180}[static_cast<size_t>(std::clamp(fillOrigin_, 0, 3))];
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = a * 360.0f;
    auto edgePoint = [](float degrees) {
        glm::vec2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
        // Dividing by the larger component pushes the direction out to the square's edge: 45
        // degrees becomes (1, 1). That component is at least about 0.7, so it is never zero.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    std::vector<std::pair<float, glm::vec2>> outline;  // distance along the sweep, square point
    outline.emplace_back(0.0f, edgePoint(start));
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Adding 720 keeps the value positive, as fmod keeps the sign. For a clockwise quarter
        // from the bottom, corner 225 lies 45 along the sweep and is kept, while the others lie at
        // 135 or more and are dropped. The strict tests avoid repeating the end points.
        float along = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (along > 0 && along < sweep) outline.emplace_back(along, edgePoint(corner));
    }
    outline.emplace_back(sweep, edgePoint(start + dir * sweep));
    // Corners were added in angle order, which need not be sweep order; the fan needs neighbours
    // side by side.
    std::sort(outline.begin(), outline.end(), [](const auto& p, const auto& q) { return p.first < q.first; });

    auto toLocal = [&r](glm::vec2 s) {
        return glm::vec2{r.x + (s.x + 1) * 0.5f * r.width, r.y + (s.y + 1) * 0.5f * r.height};
    };
    auto toUv = [&uv](glm::vec2 s) {
        // v runs down the picture while s.y runs up, hence the subtraction from uv.w.
        return glm::vec2{uv.x + (s.x + 1) * 0.5f * (uv.z - uv.x), uv.w - (s.y + 1) * 0.5f * (uv.w - uv.y)};
    };
    std::vector<glm::vec2> points{toLocal({0, 0})}, uvs{toUv({0, 0})};
    std::vector<int> indices;
    for (const auto& [along, s] : outline) {
        points.push_back(toLocal(s));
        uvs.push_back(toUv(s));
    }
    // Point 0 is the centre, and each triangle joins it to two neighbouring outline points. The
    // quarter sweep above has three outline points and so two triangles.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    painter.AddTriangles(texture, points, uvs, indices, c);
}

}  // namespace tamsolo
