#pragma once

#include <cstddef>

namespace tamsolo {

/// What a screen that closed or hid showed, let go for the current world: the textures of file pictures
/// the last frame did not draw (beyond the warm limit, see SpriteTextureBudget::LetGoUndrawn), the texts
/// only the text cache holds, and the atlas pages left empty. All come back when shown again. Returns how
/// many pictures, texts and pages went.
size_t LetGoUndrawnTextures();

}  // namespace tamsolo
