#pragma once

namespace tamsolo {

/// Makes SpriteRenderer and Camera known to templates, and loaders for Sprite (.png) and Font (.ttf, .otf)
/// known to Resources.
void RegisterRenderTypes();

}  // namespace tamsolo
