/*
 * Provides a renderer without a window by pairing an SDL surface with a software renderer that
 * draws into it. Create makes both, undoing the first if the second fails, and the object owns the
 * surface until its destructor frees it after the renderer.
 */
#include "platform/render/headless_renderer.h"

#include <SDL.h>

#include <string>

#include "platform/engine/log.h"

namespace tamsolo {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("render: a headless screen needs a positive size, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("render: cannot make the headless surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("render: cannot make the software renderer: ") + SDL_GetError());
        // No object owns the surface yet, so it has to be freed by hand on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(renderer, surface));
}

HeadlessRenderer::HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer, /*keepsFrame=*/true), surface_(surface) {}

HeadlessRenderer::~HeadlessRenderer() {
    // The renderer draws into the surface, so it goes first.
    DestroyRenderer();
    SDL_FreeSurface(surface_);
}

}  // namespace tamsolo
