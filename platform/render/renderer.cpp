#include "platform/render/renderer.h"

namespace tamsolo {

namespace {
Renderer* current = nullptr;
}

Renderer::~Renderer() {
    if (current == this) current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}
void Renderer::SetCurrent(Renderer* renderer) {
    current = renderer;
}

}  // namespace tamsolo
