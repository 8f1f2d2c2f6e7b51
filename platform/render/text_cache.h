#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/render/texture_atlas.h"

namespace tamsolo {

class Renderer;

/// Rasterised texts as textures, so an unchanged text is never laid out again. Colour is not part of
/// the key (texts are white, tinted when drawn). Least recently used entries go beyond the budget.
/// Texts are packed into an atlas's pages so labels draw together; when its pages are full, the oldest
/// texts that nothing else holds make room, and failing that a text gets a texture of its own.
class TextCache {
public:
    struct Entry {
        std::shared_ptr<Texture> texture;  ///< nullptr for an empty text
        glm::vec2 offset{0, 0};            ///< top left of the texture relative to the box's top left
        glm::vec2 size{0, 0};              ///< the texture's size in pixels
        int lineCount = 0;
    };

    /// `maxEntries` texts and `maxBytes` of pixels at most, packed into the atlas of the world current
    /// when each is made.
    explicit TextCache(size_t maxEntries = 512, size_t maxBytes = 64u << 20);
    /// The same packed into `atlas` (none: a texture each), which must outlive the cache's use.
    TextCache(size_t maxEntries, size_t maxBytes, TextureAtlas* atlas);

    /// The texture of `text` laid out by `layout`, rasterised only when not cached (or when the texture's
    /// renderer is gone). Textures are made through Renderer::Current(); without one texture is null.
    /// The reference lasts until the next call; a drawer keeps the texture (shared) while it draws it,
    /// since an entry may be evicted while its texture is still in a frame's DrawList.
    const Entry& Get(std::string_view text, const TextLayout& layout);

    /// How many times a text was rasterised (tests check that unchanged texts are not).
    uint64_t rasterizations() const { return rasterizations_; }
    size_t size() const { return map_.size(); }
    size_t bytes() const { return bytes_; }
    void Clear();
    /// Drops the texts nothing but the cache holds (those of closed and hidden screens), so that the
    /// atlas places they took can be given back. Returns how many went.
    size_t DropUnheld();

    /// The cache the current world's text components share (a service of that world); there must be a
    /// world.
    static TextCache& Shared();

private:
    struct Key {
        std::string text;
        TextLayout layout;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // What a lookup compares, so that a hit copies neither the text nor the layout.
    struct KeyView {
        std::string_view text;
        const TextLayout& layout;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.layout}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const Key& b) const {
            return a.text == b.text && a.layout == b.layout;
        }
        bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
        bool operator()(const Key& a, const Key& b) const { return a == b; }
    };
    struct Node {
        Key key;
        Entry entry;
        size_t bytes = 0;
    };
    void Evict();
    void Drop(std::list<Node>::iterator it);
    std::shared_ptr<Texture> MakeTexture(Renderer& renderer, const PixelBuffer& pixels);

    size_t maxEntries_;
    size_t maxBytes_;
    TextureAtlas* atlas_;
    bool worldAtlas_ = false;  // atlas_ is unused: the current world's is
    size_t bytes_ = 0;
    uint64_t rasterizations_ = 0;
    std::list<Node> lru_;  // most recent first
    std::unordered_map<Key, std::list<Node>::iterator, KeyHash, KeyEqual> map_;
};

}  // namespace tamsolo
