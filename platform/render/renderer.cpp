/*
 * Keeps the current renderer as a service of the current world; with no world, SetCurrent does
 * nothing.
 */
#include "platform/render/renderer.h"

#include "platform/engine/world.h"

namespace tamsolo {

Renderer::~Renderer() {
    Services* services = World::CurrentServices();
    // Detaches only itself, so destroying an old renderer leaves a newer current one in place.
    if (services && services->Find<Renderer>() == this) services->Attach<Renderer>(nullptr);
}

Renderer* Renderer::Current() {
    return World::FindCurrent<Renderer>();
}

void Renderer::SetCurrent(Renderer* renderer) {
    if (Services* services = World::CurrentServices()) services->Attach<Renderer>(renderer);
}

}  // namespace tamsolo
