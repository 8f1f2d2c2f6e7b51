#pragma once

#include <optional>
#include <vector>

#include "platform/render/texture.h"

namespace tamsolo {

/// Places rectangles in a page of fixed size, in shelves (rows) whose heights fit what they hold.
/// Freed space goes back to its shelf and is used again; a shelf left empty at the bottom is closed.
class AtlasPacker {
public:
    AtlasPacker(int width, int height);

    /// A free place of w×h, or none when the page has no room for it.
    std::optional<RectInt> Insert(int w, int h);
    /// Gives back a rectangle Insert returned.
    void Remove(const RectInt& rect);

    int width() const { return width_; }
    int height() const { return height_; }
    /// True when nothing is placed.
    bool empty() const { return placed_ == 0; }

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y, h;
        std::vector<Span> free;  // by x, never touching each other
        int placed = 0;
    };
    // The smallest free span of at least w in the shelf, or -1.
    static int FitIn(const Shelf& shelf, int w);
    RectInt Take(Shelf& shelf, int span, int w, int h);

    int width_;
    int height_;
    int top_ = 0;  // below the last shelf
    int placed_ = 0;
    std::vector<Shelf> shelves_;  // by y
};

}  // namespace tamsolo
