/*
 * Keeps the wanted arrow visibility as a service of the current world and hands each change to SDL
 * only while its video is up; without a world it reads as visible.
 */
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
    CursorState* state = World::GetCurrent<CursorState>();
    return !state || state->visible;
}

void Cursor::SetVisible(bool value) {
    if (CursorState* state = World::GetCurrent<CursorState>()) state->visible = value;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(value ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace tamsolo
