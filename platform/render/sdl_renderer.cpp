#include "platform/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/occlusion_grid.h"

namespace tamsolo {

namespace {

// A texture as the software backend draws it fastest: scaled to the size it is drawn at and tinted
// by the colour it is drawn with; kept while it is drawn (or lies outside what a frame redraws).
// The part of the texture it is taken from (`src`) is part of the key: pictures packed in one page are
// told apart by it.
struct DerivedKey {
    uint64_t texture;
    RectInt src;
    int w, h;
    uint32_t rgba;
    friend bool operator==(const DerivedKey&, const DerivedKey&) = default;
};
struct DerivedKeyHash {
    size_t operator()(const DerivedKey& k) const {
        size_t h = std::hash<uint64_t>{}(k.texture);
        auto mix = [&h](uint64_t v) { h ^= std::hash<uint64_t>{}(v) + 0x9e3779b9 + (h << 6) + (h >> 2); };
        mix((static_cast<uint64_t>(static_cast<uint32_t>(k.src.x)) << 32) | static_cast<uint32_t>(k.src.y));
        mix((static_cast<uint64_t>(static_cast<uint32_t>(k.src.w)) << 32) | static_cast<uint32_t>(k.src.h));
        mix((static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32) | static_cast<uint32_t>(k.h));
        mix(k.rgba);
        return h;
    }
};
struct Derived {
    SDL_Texture* texture = nullptr;
    uint64_t usedInFrame = 0;
};

// Rectangles partly under opaque quads drawn later are drawn in visible pieces only (on a GPU backend;
// the software one copies them whole, which is cheaper there), when each piece more saves about this
// many pixels: every quad has a cost of its own in the driver.
constexpr float kPixelsPerPiece = 1024;

class SdlTexture;

}  // namespace

struct SdlRenderer::Core {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    std::vector<SDL_Vertex> scratch;        // the frame's vertices, as SDL takes them
    std::vector<SDL_Vertex> pieceVertices;  // large turned quads cut into pieces, for the software backend
    std::vector<int> pieceIndices;
    std::vector<size_t> firstVertex;  // per command, where its vertices start in `scratch`
    std::vector<SDL_Vertex> kept;     // a command's vertices less what is hidden
    std::vector<int> keptIndices;
    std::vector<glm::vec4> pieces;
    std::vector<int> firstQuad;  // per command, the number of its first quad; -1: not counted
    OcclusionGrid grid;
    uint64_t frame = 0;
    uint64_t nextTextureId = 1;
    std::unordered_map<DerivedKey, Derived, DerivedKeyHash> derived;

    // The frame being drawn.
    RectInt screen;
    bool occlusion = false;  // some opaque rectangle hides something
    bool damaged = false;    // drawing damaged regions only, not the whole screen
    std::optional<RectInt> activeClip;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;

    /// One command as the drawing paths take it.
    struct Item {
        const DrawCommand& command;
        const SdlTexture* sdl;  // nullptr for plain colour
        SDL_Texture* texture;
        std::span<const SDL_Vertex> vertices;
        SDL_BlendMode blend;  // for the command as a whole
        int first;            // its first quad's number in the grid; -1: not counted
        RectInt area;         // the screen, or its clip on the screen
    };

    /// The occlusion pass: converts every command's vertices and marks what each opaque rectangle covers.
    void CoverOpaque(const std::vector<DrawCommand>& commands);
    /// Whether quad q of the item lies wholly under opaque rectangles drawn after it.
    bool Hidden(const Item& item, size_t q) const;
    void ApplyClip();
    /// Sets the blend of a textured or plain item for a geometry call.
    void UseBlend(const Item& item, SDL_BlendMode blend);
    /// The software path: rectangles fill and pictures copy, other quads go as triangles in runs.
    void DrawSoftware(const Item& item);
    /// A picture quad copied as the software backend does it fastest; with `draw` false only its kept
    /// copy is looked after (the quad lies outside what is redrawn).
    void CopyPicture(const Item& item, const SDL_Vertex* c, const SDL_Rect& src, SDL_BlendMode blend,
                     bool draw);
    /// The GPU path: the item as triangles, less what is hidden, big rectangles only where they show.
    void DrawGeometry(const Item& item);
    /// Lets go of the software copies this frame did not use.
    void DropUnused();

    ~Core() {
        // Frees every texture it made as well.
        if (renderer) SDL_DestroyRenderer(renderer);
    }
};

namespace {

bool Overlap(const RectInt& a, const RectInt& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

RectInt Intersect(const RectInt& a, const RectInt& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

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
    void SetTranslucent() { opaque_ = false; }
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

    /// Rectangles of wholly opaque pixels, one per picture written into it.
    void SetCore(const RectInt& written, const std::optional<RectInt>& core) {
        std::erase_if(cores_, [&](const RectInt& c) { return Overlap(c, written); });
        if (core) cores_.push_back(*core);
    }
    /// An opaque rectangle overlapping the texels x0..x1, y0..y1, if one is known.
    const RectInt* CoreIn(float x0, float y0, float x1, float y1) const {
        for (const RectInt& c : cores_) {
            if (static_cast<float>(c.x) < x1 && x0 < static_cast<float>(c.x + c.w) &&
                static_cast<float>(c.y) < y1 && y0 < static_cast<float>(c.y + c.h))
                return &c;
        }
        return nullptr;
    }

private:
    SDL_Texture* texture_;
    std::weak_ptr<void> owner_;
    bool opaque_;
    uint64_t id_;
    std::vector<RectInt> cores_;
    mutable SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    mutable SDL_Color mod_{255, 255, 255, 255};
};

bool IsOpaque(int w, int h, const uint8_t* rgba, int pitch) {
    if (!rgba) return false;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

uint8_t ToByte(float v) {
    const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);  // rounds as lround does, without the call
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// True when every six indices are one quad as DrawList::AddQuad writes it: b, b+1, b+2, b, b+2, b+3, with
// the four vertices of quad q at 4q.
bool AllQuads(size_t vertexCount, const std::vector<int>& indices) {
    if (indices.size() % 6 != 0 || vertexCount != indices.size() / 6 * 4) return false;
    for (size_t q = 0; q < indices.size(); q += 6) {
        const int b = static_cast<int>(q / 6 * 4);
        const int expected[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (!std::equal(expected, expected + 6, &indices[q])) return false;
    }
    return true;
}

// True when the quad at `c` (top left, top right, bottom right, bottom left) is an axis-aligned rectangle
// of one colour.
bool IsRect(const SDL_Vertex* c) {
    return c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
           c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x &&
           c[1].position.x > c[0].position.x && c[2].position.y > c[1].position.y &&
           SameColor(c[0].color, c[1].color) && SameColor(c[0].color, c[2].color) &&
           SameColor(c[0].color, c[3].color);
}

// True when the uvs of a rectangle quad run along its sides, so any part of it maps the same way.
bool AlignedUv(const SDL_Vertex* c) {
    return c[0].tex_coord.y == c[1].tex_coord.y && c[1].tex_coord.x == c[2].tex_coord.x &&
           c[2].tex_coord.y == c[3].tex_coord.y && c[3].tex_coord.x == c[0].tex_coord.x;
}

// The whole texture pixels a rectangle quad's uvs cover the right way round, if they do.
std::optional<SDL_Rect> SourceRect(const SDL_Vertex* c, int tw, int th) {
    const float u0 = c[0].tex_coord.x, v0 = c[0].tex_coord.y, u1 = c[2].tex_coord.x, v1 = c[2].tex_coord.y;
    if (!(AlignedUv(c) && u1 > u0 && v1 > v0 && u0 >= 0 && v0 >= 0 && u1 <= 1 && v1 <= 1))
        return std::nullopt;
    int px[4];
    const float scaled[4] = {u0 * static_cast<float>(tw), v0 * static_cast<float>(th),
                             u1 * static_cast<float>(tw), v1 * static_cast<float>(th)};
    for (int i = 0; i < 4; ++i) {
        px[i] = static_cast<int>(std::lround(scaled[i]));
        if (std::abs(scaled[i] - static_cast<float>(px[i])) > 0.01f) return std::nullopt;
    }
    return SDL_Rect{px[0], px[1], px[2] - px[0], px[3] - px[1]};
}

// The software backend maps a texture wrongly across a triangle much larger than this (a turned world
// sprite drawn big, such as the kids world's hills): such quads are drawn as a grid of smaller ones.
constexpr float kLargestPiece = 256;

float Extent(const SDL_Vertex* c) {
    float lo[2] = {c[0].position.x, c[0].position.y}, hi[2] = {lo[0], lo[1]};
    for (int k = 1; k < 4; ++k) {
        lo[0] = std::min(lo[0], c[k].position.x), hi[0] = std::max(hi[0], c[k].position.x);
        lo[1] = std::min(lo[1], c[k].position.y), hi[1] = std::max(hi[1], c[k].position.y);
    }
    return std::max(hi[0] - lo[0], hi[1] - lo[1]);
}

bool AnyLarge(std::span<const SDL_Vertex> quads) {
    for (size_t q = 0; q + 3 < quads.size(); q += 4)
        if (Extent(&quads[q]) > kLargestPiece) return true;
    return false;
}

// One quad (corners in order round it, a parallelogram as every sprite is) as n x n quads of the same
// picture, each vertex placed and mapped as the whole quad would place and map that point.
void Subdivide(const SDL_Vertex* c, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const int n = std::clamp(static_cast<int>(std::ceil(Extent(c) / kLargestPiece)), 1, 64);
    const int base = static_cast<int>(vertices.size());
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    for (int j = 0; j <= n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n);
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            SDL_Vertex v = c[0];
            // Along the first side (0 -> 1) by s, along the last (0 -> 3) by t.
            v.position.x = c[0].position.x + (c[1].position.x - c[0].position.x) * s +
                           (c[3].position.x - c[0].position.x) * t;
            v.position.y = c[0].position.y + (c[1].position.y - c[0].position.y) * s +
                           (c[3].position.y - c[0].position.y) * t;
            v.tex_coord.x = c[0].tex_coord.x + (c[1].tex_coord.x - c[0].tex_coord.x) * s +
                            (c[3].tex_coord.x - c[0].tex_coord.x) * t;
            v.tex_coord.y = c[0].tex_coord.y + (c[1].tex_coord.y - c[0].tex_coord.y) * s +
                            (c[3].tex_coord.y - c[0].tex_coord.y) * t;
            const SDL_Color top{static_cast<Uint8>(mix(c[0].color.r, c[1].color.r, s)),
                                static_cast<Uint8>(mix(c[0].color.g, c[1].color.g, s)),
                                static_cast<Uint8>(mix(c[0].color.b, c[1].color.b, s)),
                                static_cast<Uint8>(mix(c[0].color.a, c[1].color.a, s))};
            const SDL_Color bottom{static_cast<Uint8>(mix(c[3].color.r, c[2].color.r, s)),
                                   static_cast<Uint8>(mix(c[3].color.g, c[2].color.g, s)),
                                   static_cast<Uint8>(mix(c[3].color.b, c[2].color.b, s)),
                                   static_cast<Uint8>(mix(c[3].color.a, c[2].color.a, s))};
            v.color = {
                static_cast<Uint8>(mix(top.r, bottom.r, t)), static_cast<Uint8>(mix(top.g, bottom.g, t)),
                static_cast<Uint8>(mix(top.b, bottom.b, t)), static_cast<Uint8>(mix(top.a, bottom.a, t))};
            vertices.push_back(v);
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = base + j * (n + 1) + i, b = a + 1, d = a + (n + 1), e = d + 1;
            for (int k : {a, b, e, a, e, d})
                indices.push_back(k);
        }
}

SDL_Rect PixelRect(const SDL_Vertex* c) {
    const int x0 = static_cast<int>(std::lround(c[0].position.x)),
              y0 = static_cast<int>(std::lround(c[0].position.y));
    const int x1 = static_cast<int>(std::lround(c[2].position.x)),
              y1 = static_cast<int>(std::lround(c[2].position.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Every pixel a quad may touch.
RectInt TouchedPixels(const SDL_Vertex* c) {
    float x0 = c[0].position.x, y0 = c[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].position.x);
        y0 = std::min(y0, c[i].position.y);
        x1 = std::max(x1, c[i].position.x);
        y1 = std::max(y1, c[i].position.y);
    }
    const int px0 = static_cast<int>(std::floor(x0)), py0 = static_cast<int>(std::floor(y0));
    return {px0, py0, static_cast<int>(std::ceil(x1)) - px0, static_cast<int>(std::ceil(y1)) - py0};
}

// The pixels a rectangle quad paints wholly opaquely: all of it for a solid colour; for a texture, the
// part over a known opaque rectangle of it, one texel in (filtering reads a texel beyond where it samples).
std::optional<RectInt> OpaquePixels(const SDL_Vertex* c, const SdlTexture* texture) {
    if (!IsRect(c) || c[0].color.a != 255) return std::nullopt;
    const float X0 = c[0].position.x, Y0 = c[0].position.y, X1 = c[2].position.x, Y1 = c[2].position.y;
    float x0 = X0, y0 = Y0, x1 = X1, y1 = Y1;
    if (texture) {
        if (!AlignedUv(c)) return std::nullopt;
        const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const float s0 = c[0].tex_coord.x * tw, s1 = c[2].tex_coord.x * tw;
        const float t0 = c[0].tex_coord.y * th, t1 = c[2].tex_coord.y * th;
        const float sl = std::min(s0, s1), sr = std::max(s0, s1), tt = std::min(t0, t1),
                    tb = std::max(t0, t1);
        if (sl == sr || tt == tb || sl < 0 || tt < 0 || sr > tw || tb > th) return std::nullopt;
        const RectInt* core = texture->CoreIn(sl, tt, sr, tb);
        if (!core) return std::nullopt;
        const float il = std::max(sl, static_cast<float>(core->x)) + 1;
        const float ir = std::min(sr, static_cast<float>(core->x + core->w)) - 1;
        const float it = std::max(tt, static_cast<float>(core->y)) + 1;
        const float ib = std::min(tb, static_cast<float>(core->y + core->h)) - 1;
        if (il >= ir || it >= ib) return std::nullopt;
        auto toX = [&](float s) { return X0 + (s - s0) / (s1 - s0) * (X1 - X0); };
        auto toY = [&](float t) { return Y0 + (t - t0) / (t1 - t0) * (Y1 - Y0); };
        // A pixel in too: the software backend rounds where a picture lands to whole pixels.
        x0 = std::min(toX(il), toX(ir)) + 1;
        x1 = std::max(toX(il), toX(ir)) - 1;
        y0 = std::min(toY(it), toY(ib)) + 1;
        y1 = std::max(toY(it), toY(ib)) - 1;
    }
    const int px0 = static_cast<int>(std::ceil(x0)), py0 = static_cast<int>(std::ceil(y0));
    const int px1 = static_cast<int>(std::floor(x1)), py1 = static_cast<int>(std::floor(y1));
    if (px1 <= px0 || py1 <= py0) return std::nullopt;
    return RectInt{px0, py0, px1 - px0, py1 - py0};
}

// The quad's texture, or none for a plain colour; false when it cannot draw here (its renderer is gone
// or is another one): it then draws nothing rather than a plain box in its place.
bool Resolve(const DrawCommand& command, const void* core, const SdlTexture*& sdl, SDL_Texture*& texture) {
    sdl = nullptr;
    texture = nullptr;
    if (!command.texture) return true;
    sdl = dynamic_cast<const SdlTexture*>(command.texture);
    texture = sdl ? sdl->For(core) : nullptr;
    return texture != nullptr;
}

void AppendSdl(const DrawCommand& command, std::vector<SDL_Vertex>& out) {
    const size_t base = out.size();
    out.resize(base + command.vertices.size());
    for (size_t i = 0; i < command.vertices.size(); ++i) {
        const DrawVertex& v = command.vertices[i];
        SDL_Vertex& o = out[base + i];
        o.position = {v.position.x, v.position.y};
        o.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        o.tex_coord = {v.uv.x, v.uv.y};
    }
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
    if (!sdlRenderer() || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(core_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        Log::Error("render: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                   " texture: " + SDL_GetError());
        return nullptr;
    }
    if (rgba) SDL_UpdateTexture(texture, nullptr, rgba, pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const bool opaque = IsOpaque(w, h, rgba, pitch);
    auto made = std::make_shared<SdlTexture>(w, h, texture,
                                             std::weak_ptr<void>(std::static_pointer_cast<void>(core_)),
                                             opaque, core_->nextTextureId++);
    if (rgba) made->SetCore({0, 0, w, h}, opaque ? RectInt{0, 0, w, h} : OpaqueCore(w, h, rgba, pitch));
    return made;
}

bool SdlRenderer::UpdateTexture(Texture& texture, const RectInt& rect, const uint8_t* rgba, int pitch) {
    auto* sdl = dynamic_cast<SdlTexture*>(&texture);
    SDL_Texture* target = sdl && core_ ? sdl->For(core_.get()) : nullptr;
    if (!target || !rgba || rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.w > texture.width() || rect.y + rect.h > texture.height())
        return false;
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    if (SDL_UpdateTexture(target, &area, rgba, pitch) != 0) {
        Log::Error(std::string("render: cannot update a texture: ") + SDL_GetError());
        return false;
    }
    sdl->Restamp();  // what is drawn from it shows other pixels now
    if (sdl->opaque() && !IsOpaque(rect.w, rect.h, rgba, pitch)) sdl->SetTranslucent();
    std::optional<RectInt> core = OpaqueCore(rect.w, rect.h, rgba, pitch);
    if (core) {
        core->x += rect.x;
        core->y += rect.y;
    }
    sdl->SetCore(rect, core);
    // Copies taken from what was there show the old pixels: a freed place in a page gets new ones.
    const uint64_t id = sdl->id();
    std::erase_if(core_->derived, [&](auto& entry) {
        if (entry.first.texture != id || !Overlap(entry.first.src, rect)) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    return true;
}

glm::ivec2 SdlRenderer::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_Renderer* r = sdlRenderer()) SDL_GetRendererOutputSize(r, &w, &h);
    return {w, h};
}

void SdlRenderer::Draw(const DrawList& list, const Color& clear) {
    DrawIn(list, clear, {});
}

bool SdlRenderer::KeepsDrawn() const {
    // The software backend draws straight into the window's surface (or the headless one), which keeps
    // its pixels; a GPU backend's back buffer does not.
    return core_ && core_->renderer && core_->software;
}

void SdlRenderer::DrawDamaged(const DrawList& list, const Color& clear, std::span<const RectInt> damage) {
    if (!KeepsDrawn()) {
        Draw(list, clear);
        return;
    }
    if (damage.empty()) return;
    DrawIn(list, clear, damage);
}

void SdlRenderer::DrawIn(const DrawList& list, const Color& clear, std::span<const RectInt> regions) {
    SDL_Renderer* r = sdlRenderer();
    if (!r) return;
    ++drawCount_;
    Core& core = *core_;
    ++core.frame;
    const glm::ivec2 outputSize = OutputSize();
    core.screen = {0, 0, outputSize.x, outputSize.y};
    const SDL_Color background{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};

    // First what each opaque rectangle covers, so that what lies under it need not be drawn.
    const std::vector<DrawCommand>& commands = list.commands();
    core.CoverOpaque(commands);

    const RectInt whole = core.screen;
    const std::span<const RectInt> parts = regions.empty() ? std::span<const RectInt>(&whole, 1) : regions;
    core.damaged = !regions.empty();
    for (const RectInt& part : parts) {
        const RectInt region = Intersect(part, core.screen);
        if (region.w <= 0 || region.h <= 0) continue;
        if (core.damaged) {
            // A clear ignores the clip: the region is filled instead, replacing what was there.
            const SDL_Rect rect{region.x, region.y, region.w, region.h};
            SDL_RenderSetClipRect(r, &rect);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
            SDL_RenderFillRect(r, &rect);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
            SDL_RenderClear(r);
        }
        core.activeClip.reset();
        core.drawBlend = SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(r, core.drawBlend);
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawCommand& command = commands[i];
            if (command.vertices.empty() || command.indices.empty()) continue;
            const SdlTexture* sdl = nullptr;
            SDL_Texture* texture = nullptr;
            if (!Resolve(command, &core, sdl, texture)) continue;
            std::optional<RectInt> clip = command.clip;
            if (core.damaged) clip = clip ? Intersect(*clip, region) : region;
            if (clip != core.activeClip) {
                core.activeClip = clip;
                core.ApplyClip();
            }
            const bool nothing = core.activeClip && (core.activeClip->w <= 0 || core.activeClip->h <= 0);
            // Outside this region a picture is still looked at, so that its kept copy stays.
            if (nothing && !(core.damaged && core.software && core.firstQuad[i] >= 0)) continue;
            const std::span<const SDL_Vertex> vertices(&core.scratch[core.firstVertex[i]],
                                                       command.vertices.size());
            bool solid = true;
            for (const SDL_Vertex& v : vertices)
                solid = solid && v.color.a == 255;
            // Opaque over anything is a copy: much cheaper than a blend in the software backend.
            const SDL_BlendMode blend =
                solid && (!sdl || sdl->opaque()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            const Core::Item item{command,
                                  sdl,
                                  texture,
                                  vertices,
                                  blend,
                                  core.firstQuad[i],
                                  core.activeClip ? Intersect(*core.activeClip, core.screen) : core.screen};
            if (core.software && item.first >= 0)
                core.DrawSoftware(item);
            else
                core.DrawGeometry(item);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    core.DropUnused();
}

void SdlRenderer::Core::CoverOpaque(const std::vector<DrawCommand>& commands) {
    grid.Reset(screen.w, screen.h);
    firstQuad.assign(commands.size(), -1);
    firstVertex.assign(commands.size(), 0);
    scratch.clear();
    int quadCount = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        firstVertex[i] = scratch.size();
        AppendSdl(command, scratch);
        const SdlTexture* sdl = nullptr;
        SDL_Texture* texture = nullptr;
        if (command.vertices.empty() || !Resolve(command, this, sdl, texture) ||
            !AllQuads(command.vertices.size(), command.indices))
            continue;
        const RectInt area = command.clip ? Intersect(*command.clip, screen) : screen;
        firstQuad[i] = quadCount;
        const SDL_Vertex* v = &scratch[firstVertex[i]];
        for (size_t q = 0; q < command.vertices.size(); q += 4, ++quadCount) {
            if (std::optional<RectInt> covered = OpaquePixels(&v[q], sdl))
                grid.Cover(Intersect(*covered, area), quadCount);
        }
    }
    occlusion = grid.any();
}

bool SdlRenderer::Core::Hidden(const Item& item, size_t q) const {
    return occlusion && item.first >= 0 &&
           grid.Hidden(Intersect(TouchedPixels(&item.vertices[q * 4]), item.area),
                       item.first + static_cast<int>(q));
}

void SdlRenderer::Core::ApplyClip() {
    if (activeClip) {
        SDL_Rect rect{activeClip->x, activeClip->y, activeClip->w, activeClip->h};
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

void SdlRenderer::Core::UseBlend(const Item& item, SDL_BlendMode blend) {
    if (item.sdl) {
        item.sdl->SetBlend(blend);
        item.sdl->SetMod({255, 255, 255, 255});  // geometry carries its own colours
    } else if (blend != drawBlend) {
        SDL_SetRenderDrawBlendMode(renderer, drawBlend = blend);
    }
}

void SdlRenderer::Core::DrawSoftware(const Item& item) {
    // Rectangles fill, and pictures copy, many times faster than triangles in the software backend; other
    // quads (turned ones, flipped or tiled uvs) go as triangles, in runs, in order.
    const std::span<const SDL_Vertex> vertices = item.vertices;
    size_t run = 0;  // first quad of the pending triangle run
    const size_t quads = vertices.size() / 4;
    auto flush = [&](size_t end) {
        if (end <= run) return;
        UseBlend(item, item.blend);
        if (!AnyLarge(vertices.subspan(run * 4, (end - run) * 4))) {
            SDL_RenderGeometry(renderer, item.texture, vertices.data(), static_cast<int>(vertices.size()),
                               &item.command.indices[run * 6], static_cast<int>((end - run) * 6));
            return;
        }
        pieceVertices.clear();
        pieceIndices.clear();
        for (size_t q = run; q < end; ++q)
            Subdivide(&vertices[q * 4], pieceVertices, pieceIndices);
        SDL_RenderGeometry(renderer, item.texture, pieceVertices.data(),
                           static_cast<int>(pieceVertices.size()), pieceIndices.data(),
                           static_cast<int>(pieceIndices.size()));
    };
    for (size_t q = 0; q < quads; ++q) {
        const SDL_Vertex* c = &vertices[q * 4];
        const bool skip = Hidden(item, q);
        const bool outside = damaged && !skip && !Overlap(TouchedPixels(c), item.area);
        std::optional<SDL_Rect> src;
        if (!skip) {
            if (!IsRect(c)) {
                if (!outside) continue;
            } else if (item.sdl) {
                src = SourceRect(c, item.sdl->width(), item.sdl->height());
                if (!src && !outside) continue;
            }
        }
        flush(q);
        run = q + 1;
        if (skip) continue;
        // Each quad by its own alpha: one command may hold faded and solid ones.
        const SDL_BlendMode quadBlend = c[0].color.a == 255 && (!item.sdl || item.sdl->opaque())
                                            ? SDL_BLENDMODE_NONE
                                            : SDL_BLENDMODE_BLEND;
        if (outside) {
            if (src) CopyPicture(item, c, *src, quadBlend, false);
            continue;
        }
        if (!item.sdl) {
            if (quadBlend != drawBlend) SDL_SetRenderDrawBlendMode(renderer, drawBlend = quadBlend);
            SDL_SetRenderDrawColor(renderer, c[0].color.r, c[0].color.g, c[0].color.b, c[0].color.a);
            const SDL_FRect rect{c[0].position.x, c[0].position.y, c[2].position.x - c[0].position.x,
                                 c[2].position.y - c[0].position.y};
            SDL_RenderFillRectF(renderer, &rect);
            continue;
        }
        CopyPicture(item, c, *src, quadBlend, !outside);
    }
    flush(quads);
}

void SdlRenderer::Core::CopyPicture(const Item& item, const SDL_Vertex* c, const SDL_Rect& src,
                                    SDL_BlendMode blend, bool draw) {
    const SDL_Rect dst = PixelRect(c);
    if (dst.w <= 0 || dst.h <= 0) return;
    const SDL_Color& color = c[0].color;
    const bool plain = dst.w == src.w && dst.h == src.h && SameColor(color, SDL_Color{255, 255, 255, 255});
    SDL_Texture* source = item.texture;
    if (!plain) {
        const DerivedKey key{item.sdl->id(),
                             {src.x, src.y, src.w, src.h},
                             dst.w,
                             dst.h,
                             (static_cast<uint32_t>(color.r) << 24) | (static_cast<uint32_t>(color.g) << 16) |
                                 (static_cast<uint32_t>(color.b) << 8) | color.a};
        auto found = derived.find(key);
        if (found == derived.end() && draw) {
            // Always through a copy of its own, so that the quad looks the same in every frame, also when
            // only part of it is redrawn (a scaled copy straight to the screen rounds otherwise).
            SDL_Texture* copy =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dst.w, dst.h);
            if (copy) {
                item.sdl->SetBlend(SDL_BLENDMODE_NONE);
                item.sdl->SetMod(color);
                SDL_SetRenderTarget(renderer, copy);
                SDL_RenderCopy(renderer, item.texture, &src, nullptr);
                SDL_SetRenderTarget(renderer, nullptr);
                ApplyClip();
                found = derived.emplace(key, Derived{copy, 0}).first;
            }
        }
        if (found != derived.end()) {
            found->second.usedInFrame = frame;
            source = found->second.texture;
            SDL_SetTextureBlendMode(source, blend);
        }
    }
    if (!draw) return;
    if (source == item.texture) {
        item.sdl->SetBlend(blend);
        item.sdl->SetMod(color);
        SDL_RenderCopy(renderer, item.texture, &src, &dst);
    } else {
        SDL_RenderCopy(renderer, source, nullptr, &dst);
    }
}

void SdlRenderer::Core::DrawGeometry(const Item& item) {
    std::span<const SDL_Vertex> drawn = item.vertices;
    std::span<const int> drawnIndices = item.command.indices;
    if (occlusion && item.first >= 0) {
        // Leaves out quads nothing would show, and draws big rectangles only where they can be seen.
        kept.clear();
        keptIndices.clear();
        auto addQuad = [&](const SDL_Vertex* c) {
            const int base = static_cast<int>(kept.size());
            kept.insert(kept.end(), c, c + 4);
            for (int k : {0, 1, 2, 0, 2, 3})
                keptIndices.push_back(base + k);
        };
        for (size_t q = 0; q < item.vertices.size() / 4; ++q) {
            const SDL_Vertex* c = &item.vertices[q * 4];
            if (Hidden(item, q)) continue;
            const float w = c[2].position.x - c[0].position.x, h = c[2].position.y - c[0].position.y;
            if (!IsRect(c) || !AlignedUv(c) || w * h < 2 * kPixelsPerPiece) {
                addQuad(c);
                continue;
            }
            pieces.clear();
            grid.Visible({c[0].position.x, c[0].position.y, c[2].position.x, c[2].position.y},
                         item.first + static_cast<int>(q), pieces);
            float left = 0;
            for (const glm::vec4& p : pieces)
                left += (p.z - p.x) * (p.w - p.y);
            if (w * h - left < kPixelsPerPiece * (static_cast<float>(pieces.size()) - 1)) {
                addQuad(c);
                continue;
            }
            const float du = (c[2].tex_coord.x - c[0].tex_coord.x) / w;
            const float dv = (c[2].tex_coord.y - c[0].tex_coord.y) / h;
            for (const glm::vec4& p : pieces) {
                auto at = [&](float x, float y) {
                    return SDL_Vertex{{x, y},
                                      c[0].color,
                                      {c[0].tex_coord.x + (x - c[0].position.x) * du,
                                       c[0].tex_coord.y + (y - c[0].position.y) * dv}};
                };
                const SDL_Vertex piece[4] = {at(p.x, p.y), at(p.z, p.y), at(p.z, p.w), at(p.x, p.w)};
                addQuad(piece);
            }
        }
        if (keptIndices.empty()) return;
        drawn = kept;
        drawnIndices = keptIndices;
    }
    UseBlend(item, item.blend);
    SDL_RenderGeometry(renderer, item.texture, drawn.data(), static_cast<int>(drawn.size()),
                       drawnIndices.data(), static_cast<int>(drawnIndices.size()));
}

void SdlRenderer::Core::DropUnused() {
    // Only what this frame used is kept: a static or scrolling screen keeps its copies, and memory stays at
    // one frame's worth.
    std::erase_if(derived, [&](auto& entry) {
        if (entry.second.usedInFrame == frame) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRenderer::Present() {
    if (SDL_Renderer* r = sdlRenderer()) SDL_RenderPresent(r);
}

void SdlRenderer::PresentDamaged(std::span<const RectInt> damage) {
    SDL_Renderer* r = sdlRenderer();
    SDL_Window* window = r && KeepsDrawn() ? SDL_RenderGetWindow(r) : nullptr;
    if (!window) {
        Present();
        return;
    }
    if (damage.empty()) return;
    // The software backend draws into the window's surface: only the damaged parts go to the screen.
    SDL_RenderFlush(r);
    std::vector<SDL_Rect> rects;
    rects.reserve(damage.size());
    for (const RectInt& d : damage)
        rects.push_back({d.x, d.y, d.w, d.h});
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(r);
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
