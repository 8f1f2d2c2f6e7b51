#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// Puts the plane the child chose in the shop (the record's selected item) at its own place when the
/// level starts, hands it the level's area and gives it to the follow camera.
class VehicleSpawner : public Component {
public:
    static void describe(Type<VehicleSpawner>& t);

    /// One template per shop item, in item order.
    std::vector<std::shared_ptr<Template>> vehicles;
    glm::vec4 bounds{-15, -8.5f, 15, 8.5f};
    Ref<GameObject> spawned;

    void Start() override;
};

/// Keeps its object on the nearest item still to collect, so one indicator on it points the way; with
/// nothing left it rests on the plane, on screen, where the indicator hides.
class NearestCollectablePointer : public Component {
public:
    static void describe(Type<NearestCollectablePointer>& t);

    /// The object whose children are the items.
    Ref<GameObject> items;

    void LateUpdate() override;
};

/// A button that gives the sky the next colour (the choice is kept in the record by the camera's colour
/// switcher).
class SkyColourButton : public Component {
public:
    static void describe(Type<SkyColourButton>& t);

    void OnPress_SkyColour();
};

}  // namespace tamsolo
