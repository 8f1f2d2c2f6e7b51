/*
 * Packs small four-byte-per-pixel pictures into page textures and hands each out as a texture that
 * frees its slot when destroyed. Add copies a picture into a larger buffer; AddFramed fills the
 * border there, prunes the page list, then tries the current renderer's pages in list order before
 * making a new one. The list and the placed pictures share ownership of a page, so erasing it from
 * the list does not destroy it while a picture remains.
 */
#include "platform/render/texture_atlas.h"

#include <algorithm>
#include <optional>

#include "platform/engine/world.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/renderer.h"

namespace tamsolo {

struct TextureAtlas::Page {
    std::shared_ptr<Texture> texture;
    // Compared with the current renderer but not dereferenced here, since the page can outlive it.
    const Renderer* renderer;
    AtlasPacker packer;
};

/// A picture's place in a page; keeps the page alive, so a DrawList pointing at it stays good.
class TextureAtlas::Region : public Texture {
public:
    // The base is built from *page before the pointer is moved into page_. With padding 2, a
    // 104x54 slot at (0, 0) gives a 100x50 picture at (2, 2).
    Region(std::shared_ptr<Page> page, const RectInt& slot, int padding)
        : Texture(*page->texture,
                  {slot.x + padding, slot.y + padding, slot.w - 2 * padding, slot.h - 2 * padding}),
          page_(std::move(page)),
          slot_(slot) {}
    // Returns the whole slot, border included. The body runs before page_ is released, so the
    // packer still exists even if this was the page's last holder.
    ~Region() override { page_->packer.Remove(slot_); }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    bool valid() const override { return page_->texture->valid(); }

private:
    std::shared_ptr<Page> page_;
    RectInt slot_;
};

namespace {

// Fills the `padding` pixels around the picture at (padding, padding) of `framed` with its nearest edge
// pixel.
void Extrude(uint8_t* framed, int width, int height, int pitch, int padding) {
    if (padding <= 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    auto row = [&](int y) { return framed + static_cast<ptrdiff_t>(y) * pitch; };
    for (int y = padding; y < padding + height; ++y) {
        uint8_t* r = row(y);
        const uint8_t* first = r + static_cast<size_t>(padding) * 4;
        // Start of the row's last pixel, which needs a width of at least 1; Accepts ensures that.
        const uint8_t* last = first + rowBytes - 4;
        for (int x = 0; x < padding; ++x) {
            std::copy(first, first + 4, r + static_cast<size_t>(x) * 4);
            std::copy(last, last + 4, r + static_cast<size_t>(padding + width + x) * 4);
        }
    }
    // Whole rows are copied after the side columns are filled, so the corners come along. With
    // padding 2 and height 3, rows 0 and 1 repeat row 2, and rows 5 and 6 repeat row 4.
    const size_t framedBytes = static_cast<size_t>(width + 2 * padding) * 4;
    for (int y = 0; y < padding; ++y) {
        std::copy(row(padding), row(padding) + framedBytes, row(y));
        std::copy(row(padding + height - 1), row(padding + height - 1) + framedBytes,
                  row(padding + height + y));
    }
}

}  // namespace

TextureAtlas::TextureAtlas() : TextureAtlas(Options{}) {}

TextureAtlas::TextureAtlas(Options options) : options_(options) {
    // A negative padding would make the slot smaller than its picture.
    options_.padding = std::max(0, options_.padding);
    options_.maxPages = std::max(0, options_.maxPages);
}

TextureAtlas::~TextureAtlas() = default;

TextureAtlas& TextureAtlas::Shared() {
    return World::Current().services().Get<TextureAtlas>();
}

bool TextureAtlas::Accepts(int w, int h) const {
    return w > 0 && h > 0 && w <= options_.maxSide && h <= options_.maxSide &&
           w + 2 * options_.padding <= options_.pageSize && h + 2 * options_.padding <= options_.pageSize;
}

int TextureAtlas::pageCount() const {
    const Renderer* renderer = Renderer::Current();
    return static_cast<int>(std::count_if(pages_.begin(), pages_.end(), [&](const auto& page) {
        // The address alone is not enough: a new renderer may sit where a dead one was.
        return page->renderer == renderer && page->texture->valid();
    }));
}

int TextureAtlas::DropEmptyPages() {
    const Renderer* renderer = Renderer::Current();
    return static_cast<int>(std::erase_if(pages_, [&](const std::shared_ptr<Page>& page) {
        // Invalid pages go whichever renderer made them, and count in the result.
        return !page->texture->valid() || (page->renderer == renderer && page->packer.empty());
    }));
}

void TextureAtlas::Prune(const Renderer* renderer) {
    // Pages of a renderer that is gone only wait for their last pictures to let go; of this renderer's
    // empty pages one is kept for what comes next.
    bool keptEmpty = false;
    std::erase_if(pages_, [&](const std::shared_ptr<Page>& page) {
        if (!page->texture->valid()) return true;
        if (page->renderer != renderer || !page->packer.empty()) return false;
        if (!keptEmpty) {
            // Captured by reference, so the flag holds across the whole pass and the first empty
            // page in the list is the one kept.
            keptEmpty = true;
            return false;
        }
        return true;
    });
}

std::shared_ptr<Texture> TextureAtlas::Place(const std::shared_ptr<Page>& page, Renderer& renderer,
                                             const PixelView& padded) {
    std::optional<RectInt> slot = page->packer.Insert(padded.width, padded.height);
    if (!slot) return nullptr;
    if (!renderer.UpdateTexture(*page->texture, *slot, padded.data, padded.pitch)) {
        // No Region exists yet to free the slot, so it is given back here.
        page->packer.Remove(*slot);
        return nullptr;
    }
    return std::make_shared<Region>(page, *slot, options_.padding);
}

std::shared_ptr<Texture> TextureAtlas::Add(const PixelBuffer& pixels) {
    if (!Renderer::Current() || pixels.empty() || !Accepts(pixels.width, pixels.height)) return nullptr;
    const int pad = options_.padding;
    const int pitch = (pixels.width + 2 * pad) * 4;
    // Left uninitialised: the loop below writes the picture and Extrude the border. A 100x50
    // picture with padding 2 takes 416 bytes by 54 rows.
    auto framed = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(pitch) *
                                                            static_cast<size_t>(pixels.height + 2 * pad));
    const size_t rowBytes = static_cast<size_t>(pixels.width) * 4;
    for (int y = 0; y < pixels.height; ++y)
        std::copy_n(&pixels.rgba[static_cast<size_t>(y) * rowBytes], rowBytes,
                    &framed[static_cast<size_t>(y + pad) * static_cast<size_t>(pitch) +
                            static_cast<size_t>(pad) * 4]);
    return AddFramed(framed.get(), pixels.width, pixels.height, pitch);
}

std::shared_ptr<Texture> TextureAtlas::AddFramed(uint8_t* framed, int width, int height, int pitch) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || !framed || !Accepts(width, height)) return nullptr;
    // Must precede the search, which matches pages by renderer address and does not check that
    // their textures are valid.
    Prune(renderer);
    const int pad = options_.padding;
    Extrude(framed, width, height, pitch, pad);
    const PixelView padded{width + 2 * pad, height + 2 * pad, pitch, framed};
    int pages = 0;
    for (const std::shared_ptr<Page>& page : pages_) {
        if (page->renderer != renderer) continue;
        ++pages;
        if (auto placed = Place(page, *renderer, padded)) return placed;
    }
    if (pages >= options_.maxPages) return nullptr;
    auto page =
        std::make_shared<Page>(Page{renderer->CreateTexture(options_.pageSize, options_.pageSize, nullptr, 0),
                                    renderer, AtlasPacker(options_.pageSize, options_.pageSize)});
    // Checked before the page joins pages_, whose textures are used elsewhere without a null
    // check.
    if (!page->texture) return nullptr;
    // Stays listed even if the upload below fails, so a later call can try it again.
    pages_.push_back(page);
    return Place(page, *renderer, padded);
}

}  // namespace tamsolo
