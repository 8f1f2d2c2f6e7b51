#pragma once

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace tamsolo {

/// A sprite drawn in the element's rectangle, tinted by its colour (a white rectangle without a sprite).
///
/// Simple stretches the sprite over the rectangle (or fits it, keeping its proportions, with
/// preserveAspect). Sliced keeps the sprite's borders at their size and stretches the middle. Filled
/// draws only fillAmount (0..1) of it: Horizontal from the left (fillOrigin 0) or right (1), Vertical from
/// the bottom (0) or top (1), Radial360 as a sweep around the centre starting at the bottom (0), right
/// (1), top (2) or left (3), clockwise unless fillClockwise is false.
class Image : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    static void describe(Type<Image>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    ImageType type() const { return type_; }
    void SetType(ImageType value);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int value);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    /// Scales sliced borders: 2 draws them at half size.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    /// Whether a pointer hits only where the sprite is solid (alpha at least half) instead of anywhere in
    /// the rectangle: shapes on a shared transparent page (colouring regions) then take only their own
    /// presses. The sprite's pixels are mapped as drawn, stretched over the rectangle (or fitted with
    /// preserveAspect).
    bool alphaHitTest() const { return alphaHitTest_; }
    void SetAlphaHitTest(bool value) { alphaHitTest_ = value; }
    bool HitTest(glm::vec2 localPoint) const override;

    /// Sizes the rectangle to the sprite's pixel size (at 100 pixels per unit), with fixed anchors.
    void SetNativeSize();

    void Populate(UiPainter& painter) override;
    void RequestPictures() override {
        if (sprite_) sprite_->RequestDecode();
    }
    bool DrawsInsideItsRect() const override { return true; }

private:
    /// Where a Simple image draws its sprite inside `r` (smaller than `r` with preserveAspect).
    Rect DrawnRect(Rect r) const;
    void DrawSimple(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv, const Color& c) const;
    void DrawSliced(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv, const Color& c) const;
    void DrawFilled(UiPainter& painter, Rect r, const Texture* texture, glm::vec4 uv, const Color& c) const;

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1;
    bool alphaHitTest_ = false;
};

}  // namespace tamsolo
