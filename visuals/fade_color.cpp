/*
 * Moves a sprite's colour a fraction of the remaining way to a goal each frame, so the change
 * slows as it nears.
 */
#include "visuals/fade_color.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

void FadeColor::describe(Type<FadeColor>& t) {
    t.field("newCol", &FadeColor::newCol).field("fadeTime", &FadeColor::fadeTime);
}

void FadeColor::Update() {
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!sprite) return;  // a set-up fault: nothing to colour
    // With fadeTime 6 and a frame of 1/60 s, a tenth of the gap closes. The upper clamp stops a
    // long frame from overshooting newCol.
    const float f = std::clamp(fadeTime * Time::deltaTime(), 0.0f, 1.0f);
    const Color& c = sprite->color();
    sprite->SetColor({c.r + (newCol.r - c.r) * f, c.g + (newCol.g - c.g) * f, c.b + (newCol.b - c.b) * f,
                      c.a + (newCol.a - c.a) * f});
}

}  // namespace tamsolo
