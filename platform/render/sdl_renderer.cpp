#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {

// A texture as the software backend draws it fastest: scaled to the size it is drawn at and tinted
// by the colour it is drawn with. Rebuilt only when a quad is drawn the same way two frames running.
struct DerivedKey {
    uint64_t texture;
    int w, h;
    uint32_t rgba;
    friend bool operator==(const DerivedKey&, const DerivedKey&) = default;
};
struct DerivedKeyHash {
    size_t operator()(const DerivedKey& k) const {
        size_t h = std::hash<uint64_t>{}(k.texture);
        h ^= std::hash<uint64_t>{}((static_cast<uint64_t>(k.w) << 32) ^ static_cast<uint64_t>(k.h)) +
             0x9e3779b9 + (h << 6);
        h ^= std::hash<uint32_t>{}(k.rgba) + 0x9e3779b9 + (h << 6);
        return h;
    }
};
struct Derived {
    SDL_Texture* texture = nullptr;
    uint64_t usedInFrame = 0;
};

}  // namespace

struct SdlRenderer::Core {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::vector<SDL_Vertex> scratch;
    uint64_t frame = 0;
    uint64_t nextTextureId = 1;
    std::unordered_map<DerivedKey, Derived, DerivedKeyHash> derived;
    std::unordered_map<DerivedKey, uint64_t, DerivedKeyHash> seen;  // key → last frame it was drawn in

    ~Core() {
        // Frees every texture it made as well.
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(int w, int h, SDL_Texture* texture, std::weak_ptr<void> owner, bool opaque, uint64_t id)
        : Texture(w, h), texture_(texture), owner_(std::move(owner)), opaque_(opaque), id_(id) {}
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
    bool opaque() const { return opaque_; }
    /// Never reused, unlike addresses, so a derived copy cannot be taken for another texture's.
    uint64_t id() const { return id_; }
    /// Sets the blend mode only when it changes (the call is not free in every backend).
    void SetBlend(SDL_BlendMode mode) const {
        if (mode == blend_) return;
        SDL_SetTextureBlendMode(texture_, mode);
        blend_ = mode;
    }
    void SetMod(const SDL_Color& c) const {
        if (c.r == mod_.r && c.g == mod_.g && c.b == mod_.b && c.a == mod_.a) return;
        SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture_, c.a);
        mod_ = c;
    }

private:
    SDL_Texture* texture_;
    std::weak_ptr<void> owner_;
    bool opaque_;
    uint64_t id_;
    mutable SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    mutable SDL_Color mod_{255, 255, 255, 255};
};

bool IsOpaque(int w, int h, const uint8_t* rgba, int pitch) {
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

uint8_t ToByte(float v) {
    float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// True when every six indices are one quad as DrawList::AddQuad writes it (b, b+1, b+2, b, b+2, b+3),
// each an axis-aligned rectangle of one colour; with `fullUv` its uvs must also cover the whole texture
// the right way round.
bool AllRects(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, bool fullUv) {
    if (indices.size() % 6 != 0 || v.size() != indices.size() / 6 * 4) return false;
    for (size_t q = 0; q < indices.size(); q += 6) {
        const int b = indices[q];
        const int expected[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (b < 0 || static_cast<size_t>(b) + 4 > v.size() ||
            !std::equal(expected, expected + 6, &indices[q]))
            return false;
        const SDL_Vertex* c = &v[static_cast<size_t>(b)];
        if (!(c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
              c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x &&
              c[1].position.x > c[0].position.x && c[2].position.y > c[1].position.y))
            return false;
        if (!SameColor(c[0].color, c[1].color) || !SameColor(c[0].color, c[2].color) ||
            !SameColor(c[0].color, c[3].color))
            return false;
        if (fullUv && !(c[0].tex_coord.x == 0 && c[0].tex_coord.y == 0 && c[2].tex_coord.x == 1 &&
                        c[2].tex_coord.y == 1 && c[1].tex_coord.x == 1 && c[1].tex_coord.y == 0 &&
                        c[3].tex_coord.x == 0 && c[3].tex_coord.y == 1))
            return false;
    }
    return true;
}

SDL_Rect PixelRect(const SDL_Vertex* c) {
    const int x0 = static_cast<int>(std::lround(c[0].position.x)),
              y0 = static_cast<int>(std::lround(c[0].position.y));
    const int x1 = static_cast<int>(std::lround(c[2].position.x)),
              y1 = static_cast<int>(std::lround(c[2].position.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool keepsFrame)
    : core_(std::make_shared<Core>()), keepsFrame_(keepsFrame) {
    core_->renderer = renderer;
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        core_->software =
            (info.flags & SDL_RENDERER_SOFTWARE) != 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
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
                                        std::weak_ptr<void>(std::static_pointer_cast<void>(core_)),
                                        IsOpaque(w, h, rgba, pitch), core_->nextTextureId++);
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
    Core& core = *core_;
    ++core.frame;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(r);

    std::optional<RectInt> activeClip;
    auto applyClip = [&] {
        if (activeClip) {
            SDL_Rect rect{activeClip->x, activeClip->y, activeClip->w, activeClip->h};
            SDL_RenderSetClipRect(r, &rect);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
    };
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(r, drawBlend);
    std::vector<SDL_Vertex>& vertices = core.scratch;
    for (const DrawCommand& command : list.commands()) {
        if (command.vertices.empty() || command.indices.empty()) continue;
        SDL_Texture* texture = nullptr;
        const SdlTexture* sdl = nullptr;
        if (command.texture) {
            sdl = dynamic_cast<const SdlTexture*>(command.texture);
            texture = sdl ? sdl->For(&core) : nullptr;
            // A texture of a renderer that is gone (or of another one) draws nothing rather than a
            // plain box in its place.
            if (!texture) continue;
        }
        if (command.clip != activeClip) {
            activeClip = command.clip;
            applyClip();
        }
        if (activeClip && (activeClip->w <= 0 || activeClip->h <= 0)) continue;
        vertices.resize(command.vertices.size());
        bool solid = true;
        for (size_t i = 0; i < command.vertices.size(); ++i) {
            const DrawVertex& v = command.vertices[i];
            vertices[i].position = {v.position.x, v.position.y};
            vertices[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            vertices[i].tex_coord = {v.uv.x, v.uv.y};
            solid = solid && vertices[i].color.a == 255;
        }
        // Opaque over anything is a copy: much cheaper than a blend in the software backend.
        const SDL_BlendMode blend =
            solid && (!sdl || sdl->opaque()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;

        if (!texture) {
            if (blend != drawBlend) SDL_SetRenderDrawBlendMode(r, drawBlend = blend);
            // Rectangles fill many times faster than triangles in the software backend.
            if (core.software && AllRects(vertices, command.indices, false)) {
                for (size_t q = 0; q < vertices.size(); q += 4) {
                    const SDL_Vertex* c = &vertices[q];
                    SDL_SetRenderDrawColor(r, c[0].color.r, c[0].color.g, c[0].color.b, c[0].color.a);
                    const SDL_FRect rect{c[0].position.x, c[0].position.y, c[2].position.x - c[0].position.x,
                                         c[2].position.y - c[0].position.y};
                    SDL_RenderFillRectF(r, &rect);
                }
                continue;
            }
        } else if (core.software && AllRects(vertices, command.indices, true)) {
            for (size_t q = 0; q < vertices.size(); q += 4) {
                const SDL_Vertex* c = &vertices[q];
                const SDL_Rect dst = PixelRect(c);
                if (dst.w <= 0 || dst.h <= 0) continue;
                const SDL_Color& color = c[0].color;
                const bool plain = dst.w == sdl->width() && dst.h == sdl->height() &&
                                   SameColor(color, SDL_Color{255, 255, 255, 255});
                const DerivedKey key{sdl->id(), dst.w, dst.h,
                                     (static_cast<uint32_t>(color.r) << 24) |
                                         (static_cast<uint32_t>(color.g) << 16) |
                                         (static_cast<uint32_t>(color.b) << 8) | color.a};
                SDL_Texture* source = texture;
                SDL_BlendMode sourceBlend = blend;
                if (!plain) {
                    auto found = core.derived.find(key);
                    if (found == core.derived.end()) {
                        auto seen = core.seen.find(key);
                        if (seen != core.seen.end() && seen->second + 1 == core.frame) {
                            // Drawn the same way last frame too: worth a copy of its own.
                            SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                                  SDL_TEXTUREACCESS_TARGET, dst.w, dst.h);
                            if (copy) {
                                sdl->SetBlend(SDL_BLENDMODE_NONE);
                                sdl->SetMod(color);
                                SDL_SetRenderTarget(r, copy);
                                SDL_RenderCopy(r, texture, nullptr, nullptr);
                                SDL_SetRenderTarget(r, nullptr);
                                applyClip();
                                found = core.derived.emplace(key, Derived{copy, 0}).first;
                            }
                        }
                        core.seen[key] = core.frame;
                    }
                    if (found != core.derived.end()) {
                        found->second.usedInFrame = core.frame;
                        source = found->second.texture;
                        SDL_SetTextureBlendMode(source, blend);
                    }
                }
                if (source == texture) {
                    sdl->SetBlend(sourceBlend);
                    sdl->SetMod(color);
                }
                SDL_RenderCopy(r, source, nullptr, &dst);
            }
            continue;
        }
        if (sdl) {
            sdl->SetBlend(blend);
            sdl->SetMod({255, 255, 255, 255});  // geometry carries its own colours
        }
        SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                           command.indices.data(), static_cast<int>(command.indices.size()));
    }
    SDL_RenderSetClipRect(r, nullptr);

    // Only what this frame used is kept: a static or scrolling screen keeps its copies, and memory
    // stays at one frame's worth.
    std::erase_if(core.derived, [&](auto& entry) {
        if (entry.second.usedInFrame == core.frame) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(core.seen, [&](const auto& entry) { return entry.second + 1 < core.frame; });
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
