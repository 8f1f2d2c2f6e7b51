#pragma once

#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

class Camera;

/// The background colour switcher: starts with the colour the record remembers, and each ChangeColor shows
/// the next of `col` and remembers the one after it.
class CamColor : public Component {
public:
    static void describe(Type<CamColor>& t);

    Ref<Camera> cam;
    std::vector<Color> col;
    int curColor = 0;

    void Start() override;
    void ChangeColor();

private:
    Camera* Target();
};

}  // namespace tamsolo
