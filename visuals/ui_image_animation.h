#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;

/// Flips its object's image through `img`, one picture every `delay` seconds, each at its own size. The
/// first frame already shows the second picture.
class UIImageAnimation : public Component {
public:
    static void describe(Type<UIImageAnimation>& t);

    std::vector<std::shared_ptr<Sprite>> img;
    float delay = 0.1f;
    Ref<Image> imgComponent;
    int curImg = 0;
    float curtime = 0;

    void Start() override;
    void Update() override;
};

}  // namespace tamsolo
