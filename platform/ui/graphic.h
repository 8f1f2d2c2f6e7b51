#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/ui/rect.h"

namespace tamsolo {

class Canvas;
class RectTransform;
class UiPainter;

/// Base of what a canvas draws (Image, RawImage, Text): a colour, whether it takes pointer ray casts, and
/// the geometry it paints inside its rectangle. Setters mark the world changed so the frame is redrawn.
class Graphic : public Component {
public:
    static void describe(Type<Graphic>& t);

    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    /// Whether pointers hit it (and through it the handlers on it and above it).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value);
    /// Multiplies the colour when drawn; a selectable sets it for its state (pressed, disabled...).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c);
    /// The colour it is drawn with.
    Color drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) this object; nullptr when it is on none.
    Canvas* canvas() const;

    /// Adds its geometry, in its rect's local space.
    virtual void Populate(UiPainter& painter) = 0;
    /// Starts decoding the pictures it draws that are not decoded yet (see Sprite::RequestDecode).
    virtual void RequestPictures() {}
    /// Whether all it draws lies inside its rect (a text may run over it), so that it can be left out
    /// when its rect is out of sight.
    virtual bool DrawsInsideItsRect() const { return false; }
    /// Whether a point inside its rect (local space) hits it; all of the rect by default.
    virtual bool HitTest(glm::vec2 /*localPoint*/) const { return true; }

    void Awake() override;

protected:
    /// Marks the picture changed.
    static void Changed();

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

}  // namespace tamsolo
