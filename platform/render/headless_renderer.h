#pragma once

#include <memory>

#include "platform/render/sdl_renderer.h"

struct SDL_Surface;

namespace tamsolo {

/// SDL's software renderer drawing into a surface in memory: no window, the frame stays readable.
class HeadlessRenderer : public SdlRenderer {
public:
    /// Returns nullptr with an error line when SDL cannot make the surface or renderer.
    static std::unique_ptr<HeadlessRenderer> Create(int width = 1920, int height = 1080);
    ~HeadlessRenderer() override;

private:
    HeadlessRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* surface_;
};

}  // namespace tamsolo
