#pragma once

#include <atomic>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>

namespace tamsolo {

/// A rectangle in pixels: x, y from the top left, width, height.
struct RectInt {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

/// A picture in the renderer's memory. Made by a Renderer; shared by sprites and text images.
/// A small picture may live in a shared page (see TextureAtlas): it is then a texture of its own size
/// whose uvs the DrawList maps onto the page, so pictures of one page draw in one call. Such a texture
/// only shows its own pixels for uvs inside 0..1.
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    /// False once the renderer that made it is gone; a sprite then makes its texture again.
    virtual bool valid() const { return true; }
    /// Changes whenever the pixels may have changed (made, written into) and is never reused, so a frame
    /// can tell what it drew from another texture made at the same address.
    uint64_t stamp() const { return stamp_; }
    /// What a renderer calls after writing into the texture.
    void Restamp() { stamp_ = NextStamp(); }

    /// The texture a draw really binds: this one, or the page it is packed in.
    const Texture* page() const { return page_ ? page_ : this; }
    /// Where this picture sits in page(), in page pixels (the whole texture when it is its own page).
    RectInt pageRect() const { return page_ ? pageRect_ : RectInt{0, 0, width_, height_}; }
    /// The same as u0, v0 (top left), u1, v1 (bottom right) of page().
    const glm::vec4& pageUv() const { return pageUv_; }

protected:
    Texture(int w, int h) : width_(w), height_(h) {}
    /// A picture of `rect`'s size inside `page`.
    Texture(const Texture& page, const RectInt& rect)
        : width_(rect.w),
          height_(rect.h),
          page_(&page),
          pageRect_(rect),
          pageUv_(static_cast<float>(rect.x) / static_cast<float>(page.width()),
                  static_cast<float>(rect.y) / static_cast<float>(page.height()),
                  static_cast<float>(rect.x + rect.w) / static_cast<float>(page.width()),
                  static_cast<float>(rect.y + rect.h) / static_cast<float>(page.height())) {}

private:
    static uint64_t NextStamp() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    int width_;
    int height_;
    const Texture* page_ = nullptr;
    RectInt pageRect_;
    glm::vec4 pageUv_{0, 0, 1, 1};
    uint64_t stamp_ = NextStamp();
};

}  // namespace tamsolo
