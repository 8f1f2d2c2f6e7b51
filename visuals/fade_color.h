#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// Blends its object's sprite colour towards `newCol`, by `fadeTime` × frame time of the rest each frame.
class FadeColor : public Component {
public:
    static void describe(Type<FadeColor>& t);

    Color newCol = Color::White();
    float fadeTime = 1;

    void Update() override;
};

}  // namespace tamsolo
