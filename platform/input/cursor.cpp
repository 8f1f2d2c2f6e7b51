#include "platform/input/cursor.h"

#include <SDL.h>

namespace tamsolo {

namespace {
bool gVisible = true;
}

bool Cursor::visible() {
    return gVisible;
}

void Cursor::SetVisible(bool value) {
    gVisible = value;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(value ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace tamsolo
