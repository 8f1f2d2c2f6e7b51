#pragma once

#include <glm/vec2.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"

namespace tamsolo {

class World;

/// Draws what the world's cameras see: for each enabled camera by depth, its background, then every
/// active SpriteRenderer on a layer it shows, by sortingOrder then hierarchy order, as textured quads.
void DrawWorld(World& world, DrawList& list, glm::ivec2 outputSize);

/// Adds DrawWorld as the pass at RenderSystem::kWorldPassOrder.
RenderSystem::PassId AddWorldPass(RenderSystem& system);

}  // namespace tamsolo
