#include "platform/render/texture_release.h"

#include "platform/engine/world.h"
#include "platform/render/sprite.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_atlas.h"

namespace tamsolo {

size_t LetGoUndrawnTextures() {
    if (!World::CurrentOrNull()) return 0;
    size_t released = 0;
    if (SpriteTextureBudget* budget = SpriteTextureBudget::Current()) released += budget->LetGoUndrawn();
    released += TextCache::Shared().DropUnheld();
    // Last, so that the pages the pictures and texts above emptied go too.
    released += static_cast<size_t>(TextureAtlas::Shared().DropEmptyPages());
    return released;
}

}  // namespace tamsolo
