#include "platform/render/text_cache.h"

#include <functional>
#include <iterator>

#include "platform/engine/world.h"
#include "platform/render/renderer.h"

namespace tamsolo {

namespace {
void Mix(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
}  // namespace

size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    const TextLayout& l = k.layout;
    Mix(h, std::hash<const void*>{}(l.font.get()));
    Mix(h, std::hash<int>{}(l.fontSize));
    Mix(h, std::hash<int>{}(static_cast<int>(l.fontStyle)));
    Mix(h, std::hash<float>{}(l.box.x));
    Mix(h, std::hash<float>{}(l.box.y));
    Mix(h, std::hash<int>{}(static_cast<int>(l.alignment)));
    Mix(h,
        std::hash<int>{}(static_cast<int>(l.horizontalOverflow) * 2 + static_cast<int>(l.verticalOverflow)));
    Mix(h, std::hash<float>{}(l.lineSpacing));
    return h;
}

TextCache::TextCache(size_t maxEntries, size_t maxBytes) : TextCache(maxEntries, maxBytes, nullptr) {
    // Found when a text is made, so a cache that outlives a world never reaches into its atlas.
    worldAtlas_ = true;
}

TextCache::TextCache(size_t maxEntries, size_t maxBytes, TextureAtlas* atlas)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries), maxBytes_(maxBytes), atlas_(atlas) {}

TextCache& TextCache::Shared() {
    return World::Current().services().Get<TextCache>();
}

void TextCache::Clear() {
    map_.clear();
    lru_.clear();
    bytes_ = 0;
}

const TextCache::Entry& TextCache::Get(std::string_view text, const TextLayout& layout) {
    if (auto it = map_.find(KeyView{text, layout}); it != map_.end()) {
        Node& node = *it->second;
        // Rasterised again only when its texture was lost with an old renderer, or when one can be made
        // now for a text cached without one. The renderer is only asked for then: a hit costs no lookup.
        const bool stale = node.entry.texture ? !node.entry.texture->valid()
                                              : (node.entry.size.x > 0 && Renderer::Current());
        if (!stale) {
            lru_.splice(lru_.begin(), lru_, it->second);
            return node.entry;
        }
        Drop(it->second);
    }

    Renderer* renderer = Renderer::Current();
    TextImage image = RasterizeText(text, layout);
    ++rasterizations_;
    Node node;
    node.key = Key{std::string(text), layout};
    node.entry.offset = image.offset;
    node.entry.lineCount = image.lineCount;
    node.entry.size = {static_cast<float>(image.pixels.width), static_cast<float>(image.pixels.height)};
    if (!image.pixels.empty() && renderer) node.entry.texture = MakeTexture(*renderer, image.pixels);
    node.bytes = image.pixels.rgba.size();
    bytes_ += node.bytes;
    lru_.push_front(std::move(node));
    map_.emplace(lru_.front().key, lru_.begin());
    Evict();
    return lru_.front().entry;
}

void TextCache::Drop(std::list<Node>::iterator it) {
    bytes_ -= it->bytes;
    map_.erase(it->key);
    lru_.erase(it);
}

size_t TextCache::DropUnheld() {
    size_t dropped = 0;
    for (auto it = lru_.begin(); it != lru_.end();) {
        auto next = std::next(it);
        if (it->entry.texture && it->entry.texture.use_count() == 1) {
            Drop(it);
            ++dropped;
        }
        it = next;
    }
    return dropped;
}

void TextCache::Evict() {
    // The newest entry stays whatever its size.
    while (lru_.size() > 1 && (lru_.size() > maxEntries_ || bytes_ > maxBytes_))
        Drop(std::prev(lru_.end()));
}

std::shared_ptr<Texture> TextCache::MakeTexture(Renderer& renderer, const PixelBuffer& pixels) {
    // A renderer is a world's, so there is a world to ask.
    TextureAtlas* atlas = worldAtlas_ ? &TextureAtlas::Shared() : atlas_;
    if (atlas && atlas->Accepts(pixels.width, pixels.height)) {
        if (auto packed = atlas->Add(pixels)) return packed;
        // The pages are full. Dropping a packed text only frees its place when the cache holds it
        // alone (one on screen is held by its drawer too, and would be rasterised again at once).
        for (auto it = lru_.end(); it != lru_.begin();) {
            --it;
            const std::shared_ptr<Texture>& t = it->entry.texture;
            if (!t || t->page() == t.get() || t.use_count() != 1) continue;
            auto next = std::next(it);
            Drop(it);
            if (auto packed = atlas->Add(pixels)) return packed;
            it = next;
        }
    }
    return renderer.CreateTexture(pixels);
}

}  // namespace tamsolo
