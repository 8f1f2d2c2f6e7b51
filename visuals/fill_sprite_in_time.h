#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

class Image;

/// Fills its object's image by `fillSpeed` per frame until it is full.
class FillSpriteInTime : public Component {
public:
    static void describe(Type<FillSpriteInTime>& t);

    float fillSpeed = 0.1f;
    Ref<Image> image;

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo
