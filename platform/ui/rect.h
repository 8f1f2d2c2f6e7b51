#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace tamsolo {

/// An axis-aligned rectangle: x, y is the minimum corner (bottom left in UI spaces, which have y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    /// Edges included, so that touches on a shared border are not lost between two rects.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    /// The overlap; empty (zero size) when there is none.
    Rect Intersect(const Rect& o) const {
        glm::vec2 lo{std::max(x, o.x), std::max(y, o.y)};
        glm::vec2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
        return MinMax(lo, glm::max(lo, hi));
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tamsolo
