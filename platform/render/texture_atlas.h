#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace tamsolo {

class Renderer;

/// Packs small pictures into shared pages of the current renderer, so that what shows them draws in
/// one call per page rather than one per picture. Each picture gets a texture of its own size (its
/// uvs are its own, 0..1) that knows its place in the page; its place is freed when the last holder
/// lets go of it. Around each picture the page repeats its edge pixels, so filtering at the edge sees
/// what it would see on a texture of its own.
class TextureAtlas {
public:
    struct Options {
        int pageSize = 1024;  ///< pages are square
        int padding = 2;      ///< pixels of repeated edge around each picture
        int maxSide = 512;    ///< larger pictures are not packed
        int maxPages = 64;    ///< per renderer
    };

    TextureAtlas();
    explicit TextureAtlas(Options options);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// True when a picture of w×h is small enough to be packed.
    bool Accepts(int w, int h) const;
    /// The picture packed into a page of Renderer::Current(); nullptr when there is no renderer, the
    /// picture is not accepted or every page is full (the caller then makes a texture of its own).
    std::shared_ptr<Texture> Add(const PixelBuffer& pixels);
    /// The same for a picture already written `options().padding` pixels in from the top left of
    /// `framed` (`pitch` bytes per row, with room for the frame on every side), as a decoder writes it:
    /// the frame is filled here, in place, so the picture is not copied before it goes to the page.
    std::shared_ptr<Texture> AddFramed(uint8_t* framed, int width, int height, int pitch);

    /// Pages of the current renderer.
    int pageCount() const;
    /// Gives back every empty page of the current renderer (adding keeps one for what comes next).
    /// Returns how many went.
    int DropEmptyPages();
    const Options& options() const { return options_; }

    /// The atlas the current world's sprites and texts share (a service of that world, so its pages go
    /// with it while its renderer lives); there must be a world.
    static TextureAtlas& Shared();

private:
    struct Page;
    class Region;
    void Prune(const Renderer* renderer);
    std::shared_ptr<Texture> Place(const std::shared_ptr<Page>& page, Renderer& renderer,
                                   const PixelView& padded);

    Options options_;
    std::vector<std::shared_ptr<Page>> pages_;
};

}  // namespace tamsolo
