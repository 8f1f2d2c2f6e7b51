#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/draw_list.h"

namespace tamsolo {

/// What changed on screen between two frames, found by comparing their draw lists: every quad (or other
/// command) drawn differently from the last frame (moved, recoloured, another picture or its pixels
/// rewritten, shown, hidden, drawn in another order) damages where it was and where it is now. A
/// renderer that keeps its pixels then redraws only those rectangles and gets the same picture as a
/// full redraw.
class DamageTracker {
public:
    /// Compares `list` with the last frame's and remembers it. Returns the rectangles to redraw (in
    /// window pixels, inside the screen): none when the picture is the same, the whole screen when there
    /// was no last frame, the size or clear colour changed, or the parts add up to the screen anyway.
    const std::vector<RectInt>& Update(const DrawList& list, glm::ivec2 size, const Color& clear);
    /// The next Update damages the whole screen (what is on it is no longer known).
    void Invalidate() { known_ = false; }
    /// Whether the last Update damaged the whole screen.
    bool full() const { return full_; }
    const std::vector<RectInt>& damage() const { return damage_; }

    /// Rectangles merged when one box around two costs no more than this many pixels beyond them:
    /// each rectangle redrawn costs a pass over the list.
    static constexpr int kMergeSlack = 64 * 64;
    /// More rectangles than this become one box around them.
    static constexpr size_t kMaxRects = 16;

private:
    struct Piece {
        uint64_t hash;
        RectInt bounds;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    void Collect(const DrawList& list);
    void Add(const RectInt& r);

    std::vector<Piece> previous_, current_;
    std::vector<RectInt> damage_;
    bool known_ = false;
    bool full_ = false;
    glm::ivec2 size_{0, 0};
    Color clear_;
};

}  // namespace tamsolo
