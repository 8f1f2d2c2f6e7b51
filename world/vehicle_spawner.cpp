/*
 * Sets up the level's plane and the helpers around it. At Start the spawner creates the plane the
 * player's record selects, gives it the level's bounds and points the follow camera at it. The
 * pointer does not go through the spawner: each frame it looks up a VehicleController in the world
 * and places itself on the nearest collectable. The sky button works by itself, playing a sound
 * and asking the scene's CamColor for a change.
 */
#include "world/vehicle_spawner.h"

#include <limits>

#include <glm/geometric.hpp>

#include "audio/sound_manager.h"
#include "core/collectable_handler.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "visuals/cam_color.h"
#include "visuals/player_camera.h"
#include "world/vehicle_controller.h"

namespace tamsolo {

void VehicleSpawner::describe(Type<VehicleSpawner>& t) {
    t.field("vehicles", &VehicleSpawner::vehicles).field("bounds", &VehicleSpawner::bounds);
}

void VehicleSpawner::Start() {
    if (vehicles.empty()) return;
    int chosen = 0;
    chosen = Progress::Current().record().SelectedPlayerObj();
    // A record from elsewhere may name an item this level has no plane for: the first one flies.
    if (chosen < 0 || chosen >= static_cast<int>(vehicles.size()) || !vehicles[static_cast<size_t>(chosen)])
        chosen = 0;
    GameObject* plane =
        Instantiate(vehicles[static_cast<size_t>(chosen)], transform()->position(), transform()->rotation());
    if (!plane) return;
    spawned = plane;
    // The spawner's bounds replace the plane's own, so one plane can serve levels of different
    // sizes.
    if (auto* controller = plane->GetComponent<VehicleController>()) controller->bounds = bounds;
    // The scene's follow camera chases the new plane.
    if (auto* follow = World::Current().FindObjectOfType<PlayerCamera>()) follow->target = plane->transform();
}

void SkyColourButton::describe(Type<SkyColourButton>& t) {
    t.method<&SkyColourButton::OnPress_SkyColour>("OnPress_SkyColour");
}

void SkyColourButton::OnPress_SkyColour() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->color);
    if (auto* sky = World::Current().FindObjectOfType<CamColor>()) sky->ChangeColor();
}

void NearestCollectablePointer::describe(Type<NearestCollectablePointer>& t) {
    t.field("items", &NearestCollectablePointer::items);
}

// Looks at the direct children of the list only. Without a list or a plane the pointer keeps its
// last place.
void NearestCollectablePointer::LateUpdate() {
    GameObject* list = items.get();
    auto* plane = World::Current().FindObjectOfType<VehicleController>();
    if (!list || !plane) return;
    const glm::vec3 from = plane->transform()->position();
    // If no child qualifies, the pointer ends up on the plane itself.
    glm::vec3 best = from;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < list->childCount(); ++i) {
        GameObject* item = list->GetChild(i);
        auto* c = item->GetComponent<CollectableHandler>();
        // An item waiting to be destroyed can still be in the list, so being active is not enough
        // to count.
        if (!item->activeInHierarchy() || item->IsDestroyPending() || !c || c->startAnim) continue;
        // The distance includes z: an item 3 units away in the plane and 4 in depth counts as 5.
        const float d = glm::distance(item->transform()->position(), from);
        // The strict comparison keeps the earlier child when two are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = item->transform()->position();
        }
    }
    transform()->SetPosition(best);
}

}  // namespace tamsolo
