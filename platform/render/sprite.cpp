#include "platform/render/sprite.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/engine/json_read.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/render/decode_pool.h"
#include "platform/render/image_file.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_atlas.h"

namespace tamsolo {

namespace {

// The buffer is built once, on the first call, and is const because every placeholder sprite
// shares it.
std::shared_ptr<const PixelBuffer> PlaceholderPixels() {
    static const std::shared_ptr<const PixelBuffer> pixels = [] {
        auto p = std::make_shared<PixelBuffer>(64, 64);
        p->Fill(Color::Magenta());
        return p;
    }();
    return pixels;
}

// Reads pixelsPerUnit, pivot and border from a sidecar file; a bad file is reported and ignored.
void ReadMeta(const std::filesystem::path& picture, Sprite& sprite) {
    std::filesystem::path meta = picture;
    meta.replace_extension(".meta.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(meta, ec)) return;
    std::ifstream in(meta, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const Json j = ParseJson(text.str(), error).value_or(Json());
    auto number = [](const Json& v) { return v.is_number(); };
    bool ok = j.is_object();
    if (ok && j.contains("pixelsPerUnit")) {
        ok = number(j["pixelsPerUnit"]) && j["pixelsPerUnit"].get<float>() > 0;
        if (ok) sprite.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    if (ok && j.contains("pivot")) {
        const Json& p = j["pivot"];
        ok = p.is_array() && p.size() == 2 && number(p[0]) && number(p[1]);
        if (ok) sprite.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    if (ok && j.contains("border")) {
        const Json& b = j["border"];
        ok = b.is_array() && b.size() == 4 && number(b[0]) && number(b[1]) && number(b[2]) && number(b[3]);
        if (ok) sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
    if (!ok) Log::Warning("sprite settings " + meta.string() + " are not valid; using the defaults");
}

// Stops at the first pixel whose fourth byte, the alpha, is below 255.
bool Opaque(const PixelView& pixels) {
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

// Small pictures go into the shared pages, so that sprites of one page draw together. Big ones, and
// opaque ones over 256 pixels (backgrounds, panels: drawn under the rest, and alone drawn without
// blending), get a texture of their own.
bool Backdrop(const PixelView& pixels) {
    // The size test runs first, so small pictures skip the pixel scan. A 256x256 picture is never
    // a backdrop; an opaque 257x10 one is.
    return std::max(pixels.width, pixels.height) > 256 && Opaque(pixels);
}

std::shared_ptr<Texture> MakeTexture(Renderer& renderer, const PixelBuffer& pixels) {
    if (!Backdrop(pixels.view())) {
        if (auto packed = TextureAtlas::Shared().Add(pixels)) return packed;
    }
    return renderer.CreateTexture(pixels);
}

// A decoded file goes to its page from where it was decoded, the frame around it filled in place.
std::shared_ptr<Texture> MakeTexture(Renderer& renderer, FramedPixels& pixels) {
    TextureAtlas& atlas = TextureAtlas::Shared();
    const PixelView view = pixels.view();
    // AddFramed needs the frame already present around the pixels, at the atlas's own width. A
    // picture decoded with another padding therefore gets a texture of its own.
    if (!Backdrop(view) && pixels.padding == atlas.options().padding) {
        if (auto packed = atlas.AddFramed(pixels.bytes.get(), pixels.width, pixels.height, pixels.pitch()))
            return packed;
    }
    return renderer.CreateTexture(view.width, view.height, view.data, view.pitch);
}

size_t Bytes(const Texture& t) {
    // Four bytes a pixel, widened before multiplying so that large sizes do not overflow int:
    // 1024x512 counts as 2097152.
    return static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
}

// Where the current world's loads put the pictures they name, while a caller asks for them.
struct NamedPictures {
    // Borrowed from the caller; null means nothing is recorded.
    std::vector<std::shared_ptr<Sprite>>* into = nullptr;
};

}  // namespace

// The list must outlive the recording: pass null to stop before it goes away.
void Sprite::RecordNamed(std::vector<std::shared_ptr<Sprite>>* into) {
    if (NamedPictures* named = World::GetCurrent<NamedPictures>()) named->into = into;
}

void Sprite::Prepare() {
    if (sourceFile_.empty() || sourcePixels_) return;
    Renderer* renderer = Renderer::Current();
    // With a renderer, a valid texture means there is nothing to do; without one, decoding is only
    // worthwhile for a mask still pending.
    if (renderer ? texture && texture->valid() : !maskPending_) return;
    DecodeFile(renderer);
}

// The budget holds raw pointers, so a sprite has to leave its list before it dies.
Sprite::~Sprite() {
    if (budget_) budget_->Release(*this);
}

void Sprite::NoteUse(bool drawn) {
    if (!texture || sourceFile_.empty()) return;
    if (!budget_) {
        // The budget is looked up once, when the picture first holds a texture.
        SpriteTextureBudget* budget = SpriteTextureBudget::Current();
        if (!budget) return;
        budget->Hold(*this);
    }
    // A picture only loaded (a template's) is the first to go.
    lastUse_ = drawn ? budget_->frame_ : 0;
}

namespace {
// Packed pictures share a page that goes only with its last picture: the per-frame limit leaves them be.
bool OwnTexture(const Sprite& s) {
    return s.texture && s.texture->page() == s.texture.get();
}
}  // namespace

SpriteTextureBudget::~SpriteTextureBudget() {
    // A packed picture's place outlives its renderer as every page's does; an own texture goes now.
    for (Sprite* s : holders_) {
        if (OwnTexture(*s)) s->texture.reset();
        s->budget_ = nullptr;
    }
}

SpriteTextureBudget* SpriteTextureBudget::Current() {
    return World::GetCurrent<SpriteTextureBudget>();
}

// Called only while the sprite has no budget, which keeps it in the list at most once.
void SpriteTextureBudget::Hold(Sprite& sprite) {
    sprite.budget_ = this;
    holders_.push_back(&sprite);
}

void SpriteTextureBudget::Release(Sprite& sprite) {
    sprite.budget_ = nullptr;
    std::erase(holders_, &sprite);
}

size_t SpriteTextureBudget::HeldBytes() const {
    size_t total = 0;
    for (const Sprite* s : holders_) {
        if (OwnTexture(*s)) total += Bytes(*s->texture);
    }
    return total;
}

void SpriteTextureBudget::Trim() {
    size_t total = HeldBytes();
    if (total > limit_) {
        std::vector<Sprite*> byAge;
        std::copy_if(holders_.begin(), holders_.end(), std::back_inserter(byAge),
                     [](const Sprite* s) { return OwnTexture(*s); });
        std::sort(byAge.begin(), byAge.end(),
                  [](const Sprite* x, const Sprite* y) { return x->lastUse_ < y->lastUse_; });
        for (Sprite* s : byAge) {
            if (total <= limit_ || s->lastUse_ >= frame_) break;  // what this frame drew stays
            if (s->texture) total -= Bytes(*s->texture);
            s->texture.reset();
            Release(*s);
        }
    }
    ++frame_;
}

size_t SpriteTextureBudget::LetGoUndrawn() {
    const uint64_t lastDrawn = frame_ - 1;
    std::vector<Sprite*> undrawn;
    std::copy_if(holders_.begin(), holders_.end(), std::back_inserter(undrawn),
                 [&](const Sprite* s) { return s->lastUse_ < lastDrawn; });
    // The screen left last is the likeliest to come back: the newest stay warm.
    std::stable_sort(undrawn.begin(), undrawn.end(),
                     [](const Sprite* x, const Sprite* y) { return x->lastUse_ > y->lastUse_; });
    size_t warm = 0, released = 0;
    for (Sprite* s : undrawn) {
        const size_t bytes = s->texture ? Bytes(*s->texture) : 0;
        if (warm + bytes <= warmLimit_) {
            warm += bytes;
            continue;
        }
        s->texture.reset();
        Release(*s);
        ++released;
    }
    return released;
}

void Sprite::SetTextureBudget(size_t bytes) {
    if (SpriteTextureBudget* budget = SpriteTextureBudget::Current()) budget->SetLimit(bytes);
}

size_t Sprite::TextureBudget() {
    const SpriteTextureBudget* budget = SpriteTextureBudget::Current();
    return budget ? budget->limit() : SpriteTextureBudget::kDefaultLimit;
}

size_t Sprite::HeldTextureBytes() {
    const SpriteTextureBudget* budget = SpriteTextureBudget::Current();
    return budget ? budget->HeldBytes() : 0;
}

const Texture* Sprite::GetTexture() {
    if (texture && texture->valid()) {
        NoteUse(true);
        return texture.get();
    }
    Renderer* renderer = Renderer::Current();
    if (!renderer) return nullptr;
    if (!sourcePixels_ && !sourceFile_.empty() && DecodeFile(renderer)) {
        // DecodeFile has registered the texture as merely loaded; this marks it as drawn, so this
        // frame's Trim keeps it.
        NoteUse(true);
        return texture.get();
    }
    // Also reached after a failed decode, which has just put the placeholder's pixels here.
    if (sourcePixels_) texture = MakeTexture(*renderer, *sourcePixels_);
    return texture.get();
}

namespace {

// The frame of repeated edge pixels the picture needs: an atlas page's padding when it goes into one.
int PaddingFor(const Renderer* renderer, const RectInt& rect) {
    // A renderer is a world's, so there is an atlas whenever there is one.
    const TextureAtlas* atlas = renderer ? &TextureAtlas::Shared() : nullptr;
    return atlas && atlas->Accepts(rect.w, rect.h) ? atlas->options().padding : 0;
}

}  // namespace

void Sprite::RequestDecode() {
    if (decoding_ || sourceFile_.empty() || sourcePixels_ || (texture && texture->valid())) return;
    const Renderer* renderer = Renderer::Current();
    if (!renderer) return;
    const int padding = PaddingFor(renderer, rect);
    const size_t bytes =
        static_cast<size_t>(rect.w + 2 * padding) * static_cast<size_t>(rect.h + 2 * padding) * 4;
    decoding_ = DecodePool::Submit(sourceFile_, padding, maskPending_, bytes);
}

bool Sprite::DecodeFile(Renderer* renderer) {
    const int padding = PaddingFor(renderer, rect);
    std::string error;
    std::optional<FramedPixels> pixels;
    std::shared_ptr<const AlphaMask> mask;
    if (std::shared_ptr<DecodeJob> job = std::move(decoding_)) {
        job->Wait();
        // Asked for another frame (the renderer changed since): decoded again below.
        if (job->padding() == padding) {
            pixels = std::move(job->pixels);
            mask = std::move(job->mask);
            error = std::move(job->error);
        }
    }
    if (!pixels && error.empty()) pixels = DecodeAssetImage(sourceFile_, padding, &error);
    if (!pixels) {
        Log::Error("sprite \"" + ResourcePath() + "\" (" + sourceFile_.string() +
                   ") cannot be decoded: " + error + "; showing a placeholder");
        sourceFile_.clear();
        sourcePixels_ = PlaceholderPixels();
        mask_.reset();
        maskPending_ = false;
        placeholder = true;
        rect = {0, 0, sourcePixels_->width, sourcePixels_->height};
        return false;
    }
    rect = {0, 0, pixels->width, pixels->height};
    if (maskPending_) {
        mask_ = mask ? std::move(mask) : AlphaMask::Build(pixels->view());
        maskPending_ = false;
    }
    if (renderer) {
        texture = MakeTexture(*renderer, *pixels);
        NoteUse(false);
    }
    return true;
}

// If a texture exists, null is passed so that only the mask is made; otherwise one decode serves
// both. Success or failure, DecodeFile clears the flag.
const AlphaMask* Sprite::solidMask() const {
    // Decoding on first use changes nothing a caller can see but the time it takes.
    if (maskPending_) const_cast<Sprite*>(this)->DecodeFile(texture ? nullptr : Renderer::Current());
    return mask_.get();
}

// A rect {32, 0, 32, 64} in a 128x64 texture gives {0.25, 0, 0.5, 1}. Before there is a texture,
// the rect's far edges stand in for its size.
glm::vec4 Sprite::uvRect() const {
    const float tw = static_cast<float>(texture ? texture->width() : rect.x + rect.w);
    const float th = static_cast<float>(texture ? texture->height() : rect.y + rect.h);
    if (tw <= 0 || th <= 0) return {0, 0, 1, 1};
    return {static_cast<float>(rect.x) / tw, static_cast<float>(rect.y) / th,
            static_cast<float>(rect.x + rect.w) / tw, static_cast<float>(rect.y + rect.h) / th};
}

// Coordinates are relative to the rect, whose origin is added for the mask. Points outside are
// rejected before any decoding, and no mask means solid throughout.
bool Sprite::SolidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= rect.w || y >= rect.h) return false;
    const AlphaMask* mask = solidMask();
    return !mask || mask->Solid(rect.x + x, rect.y + y);
}

std::shared_ptr<Sprite> Sprite::FromPixels(PixelBuffer pixels, float pixelsPerUnit, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->mask_ = AlphaMask::Build(pixels);
    sprite->rect = {0, 0, pixels.width, pixels.height};
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    // Moved last, since the mask and the size are read from the buffer above.
    sprite->sourcePixels_ = std::make_shared<const PixelBuffer>(std::move(pixels));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Placeholder() {
    auto sprite = std::make_shared<Sprite>();
    sprite->sourcePixels_ = PlaceholderPixels();
    sprite->rect = {0, 0, sprite->sourcePixels_->width, sprite->sourcePixels_->height};
    sprite->placeholder = true;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file, const std::string& resourcePath) {
    std::string error;
    std::optional<RectInt> size = ReadImageSize(file, &error);
    if (!size) {
        Log::Error("sprite \"" + resourcePath + "\" (" + file.string() + ") cannot be decoded: " + error +
                   "; showing a placeholder");
        auto sprite = Placeholder();
        sprite->SetResourcePath(resourcePath);
        return sprite;
    }
    // Only the header is read now: the pixels are decoded when the picture is first drawn or hit.
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = *size;
    sprite->sourceFile_ = file;
    sprite->maskPending_ = true;
    sprite->SetResourcePath(resourcePath);
    ReadMeta(file, *sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    if (auto sprite = Resources::Load<Sprite>(path)) return sprite;
    // Resources has reported it; from now on the path gives the placeholder quietly.
    auto sprite = Placeholder();
    Resources::Add<Sprite>(path, sprite);
    return sprite;
}

Json Codec<std::shared_ptr<Sprite>>::Save(const std::shared_ptr<Sprite>& v) {
    return detail::ResourcePathJson(v.get());
}

void Codec<std::shared_ptr<Sprite>>::Load(const Json& j, std::shared_ptr<Sprite>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // On a wrong type the load fails and the field keeps its previous value.
    if (!j.is_string()) {
        ctx.Fail("expected a resource path, found " + detail::DescribeJsonType(j));
        return;
    }
    v = Sprite::Load(j.get<std::string>());
    // An object's field has an object path; a data asset's fields have none.
    if (ctx.objectPath.empty() || !v) return;
    const NamedPictures* recording = World::FindCurrent<NamedPictures>();
    // A picture named by two fields is added twice.
    if (recording && recording->into) recording->into->push_back(v);
}

}  // namespace tamsolo
