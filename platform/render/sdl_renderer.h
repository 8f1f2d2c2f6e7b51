#pragma once

#include <memory>

#include "platform/render/renderer.h"

struct SDL_Renderer;

namespace tamsolo {

/// The Renderer over any SDL_Renderer: the window's (accelerated or software) and the headless one
/// draw through this same code. A frame leaves out what lies wholly under opaque rectangles drawn
/// after it, and on a GPU backend draws big and partly covered rectangles only where they show: the
/// picture is the same, with less to fill.
class SdlRenderer : public Renderer {
public:
    /// Takes ownership of `renderer` (destroyed with this object, and with it every texture it made;
    /// textures that outlive it report valid() == false and draw nothing).
    SdlRenderer(SDL_Renderer* renderer, bool keepsFrame);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> CreateTexture(int w, int h, const uint8_t* rgba, int pitch) override;
    using Renderer::CreateTexture;
    bool UpdateTexture(Texture& texture, const RectInt& rect, const uint8_t* rgba, int pitch) override;
    glm::ivec2 OutputSize() const override;
    void Draw(const DrawList& list, const Color& clear) override;
    void Present() override;
    bool KeepsDrawn() const override;
    void DrawDamaged(const DrawList& list, const Color& clear, std::span<const RectInt> damage) override;
    void PresentDamaged(std::span<const RectInt> damage) override;
    PixelBuffer ReadPixels() override;
    bool KeepsFrame() const override { return keepsFrame_; }
    std::string Name() const override;

    SDL_Renderer* sdlRenderer() const;

protected:
    /// Destroys the SDL renderer now (before what it draws into goes away).
    void DestroyRenderer();

private:
    /// Draws the list inside each of `regions` (the whole screen when empty).
    void DrawIn(const DrawList& list, const Color& clear, std::span<const RectInt> regions);

    struct Core;
    std::shared_ptr<Core> core_;
    bool keepsFrame_;
};

}  // namespace tamsolo
