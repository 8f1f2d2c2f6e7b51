#include "platform/render/renderer.h"

#include "platform/engine/world.h"

namespace tamsolo {

Renderer::~Renderer() {
    Services* services = World::CurrentServices();
    if (services && services->Find<Renderer>() == this) services->Attach<Renderer>(nullptr);
}

Renderer* Renderer::Current() {
    Services* services = World::CurrentServices();
    return services ? services->Find<Renderer>() : nullptr;
}

void Renderer::SetCurrent(Renderer* renderer) {
    if (Services* services = World::CurrentServices()) services->Attach<Renderer>(renderer);
}

}  // namespace tamsolo
