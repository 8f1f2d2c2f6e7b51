#include "platform/input/cursor.h"

#include <SDL.h>

#include "platform/engine/world.h"

namespace tamsolo {

namespace {
struct CursorState {
    bool visible = true;
};
}  // namespace

bool Cursor::visible() {
    Services* services = World::CurrentServices();
    return !services || services->Get<CursorState>().visible;
}

void Cursor::SetVisible(bool value) {
    if (Services* services = World::CurrentServices()) services->Get<CursorState>().visible = value;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(value ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace tamsolo
