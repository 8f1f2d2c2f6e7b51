#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace tamsolo {

struct SdlRenderer::Core {
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Vertex> scratch;
    ~Core() {
        // Frees every texture it made as well.
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(int w, int h, SDL_Texture* texture, std::weak_ptr<void> owner)
        : Texture(w, h), texture_(texture), owner_(std::move(owner)) {}
    ~SdlTexture() override {
        if (!owner_.expired()) SDL_DestroyTexture(texture_);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    bool valid() const override { return !owner_.expired(); }
    /// The SDL texture when it belongs to `core`, else nullptr.
    SDL_Texture* For(const void* core) const {
        auto locked = owner_.lock();
        return locked.get() == core ? texture_ : nullptr;
    }

private:
    SDL_Texture* texture_;
    std::weak_ptr<void> owner_;
};

uint8_t ToByte(float v) {
    float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool keepsFrame)
    : core_(std::make_shared<Core>()), keepsFrame_(keepsFrame) {
    core_->renderer = renderer;
    if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::DestroyRenderer() {
    // Textures still held elsewhere see their owner gone and no longer touch SDL.
    core_.reset();
}

SDL_Renderer* SdlRenderer::sdlRenderer() const {
    return core_ ? core_->renderer : nullptr;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int w, int h, const uint8_t* rgba, int pitch) {
    if (!sdlRenderer() || w <= 0 || h <= 0 || !rgba) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(core_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("render: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, rgba, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(w, h, texture,
                                        std::weak_ptr<void>(std::static_pointer_cast<void>(core_)));
}

glm::ivec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = sdlRenderer()) SDL_GetRendererOutputSize(r, &w, &h);
    return {w, h};
}

void SdlRenderer::Draw(const DrawList& list, const Color& clear) {
    SDL_Renderer* r = sdlRenderer();
    if (!r) return;
    ++drawCount_;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(r);

    std::optional<RectInt> activeClip;
    std::vector<SDL_Vertex>& vertices = core_->scratch;
    for (const DrawCommand& command : list.commands()) {
        if (command.vertices.empty() || command.indices.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            const auto* sdl = dynamic_cast<const SdlTexture*>(command.texture);
            texture = sdl ? sdl->For(core_.get()) : nullptr;
            // A texture of a renderer that is gone (or of another one) draws nothing rather than a
            // plain box in its place.
            if (!texture) continue;
        }
        if (command.clip != activeClip) {
            activeClip = command.clip;
            if (activeClip) {
                SDL_Rect rect{activeClip->x, activeClip->y, activeClip->w, activeClip->h};
                SDL_RenderSetClipRect(r, &rect);
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
        }
        if (activeClip && (activeClip->w <= 0 || activeClip->h <= 0)) continue;
        vertices.resize(command.vertices.size());
        for (size_t i = 0; i < command.vertices.size(); ++i) {
            const DrawVertex& v = command.vertices[i];
            vertices[i].position = {v.position.x, v.position.y};
            vertices[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            vertices[i].tex_coord = {v.uv.x, v.uv.y};
        }
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           command.indices.data(), static_cast<int>(command.indices.size()));
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void SdlRenderer::Present() {
    if (SDL_Renderer* r = sdlRenderer()) SDL_RenderPresent(r);
}

PixelBuffer SdlRenderer::ReadPixels() {
    glm::ivec2 size = OutputSize();
    PixelBuffer out(size.x, size.y);
    if (out.empty()) return out;
    if (SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), size.x * 4) !=
        0) {
        Log::Error(std::string("render: cannot read the frame: ") + SDL_GetError());
        return PixelBuffer();
    }
    return out;
}

std::string SdlRenderer::Name() const {
    SDL_RendererInfo info{};
    if (sdlRenderer() && SDL_GetRendererInfo(sdlRenderer(), &info) == 0 && info.name) return info.name;
    return "none";
}

}  // namespace tamsolo
