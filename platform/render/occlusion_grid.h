#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/render/texture.h"

namespace tamsolo {

/// Which parts of the output are hidden under opaque quads drawn later, in tiles of kTile pixels: a
/// frame then skips quads that nothing would show and draws big ones only where they can be seen.
/// Quads are numbered in drawing order; a tile remembers the last quad that covers all of it.
class OcclusionGrid {
public:
    static constexpr int kTile = 8;

    /// An output of width×height with nothing covered.
    void Reset(int width, int height);
    /// Quad `seq` paints every pixel of `pixels` opaquely.
    void Cover(const RectInt& pixels, int seq);
    /// True when something was covered since Reset.
    bool any() const { return any_; }
    /// True when every pixel of `pixels` is under a quad drawn after `seq`.
    bool Hidden(const RectInt& pixels, int seq) const;
    /// The parts of the rectangle `bounds` (x0, y0, x1, y1 in pixels) that are not under a quad drawn after
    /// `seq`, appended to `out` as x0, y0, x1, y1. A big rectangle is cut along tile edges; a smaller one
    /// loses exactly the opaque rectangles of the later quads found over it.
    void Visible(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const;

private:
    void VisibleTiles(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const;
    void VisibleExact(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const;

    int columns_ = 0;
    int rows_ = 0;
    bool any_ = false;
    std::vector<int> tiles_;      // the last covering quad, -1 for none
    std::vector<RectInt> rects_;  // by quad: what it covers
    mutable std::vector<int> found_;
    mutable std::vector<glm::vec4> cut_;
    struct Run {
        int c0, c1, r0;
    };
    mutable std::vector<Run> open_, next_;
};

/// A large rectangle of fully opaque pixels in a picture (rows from the top, `pitch` bytes per row), grown
/// from its centre; none when the centre is not opaque or the rectangle would be too small to matter.
std::optional<RectInt> OpaqueCore(int w, int h, const uint8_t* rgba, int pitch);

}  // namespace tamsolo
