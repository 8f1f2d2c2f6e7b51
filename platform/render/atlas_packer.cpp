#include "platform/render/atlas_packer.h"

#include <algorithm>

namespace tamsolo {

namespace {
// New shelves are a little taller than asked, so texts of one font (heights a pixel or two apart)
// share them.
int ShelfHeight(int h) {
    return (h + 3) / 4 * 4;
}
}  // namespace

AtlasPacker::AtlasPacker(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

int AtlasPacker::FitIn(const Shelf& shelf, int w) {
    int best = -1;
    for (size_t i = 0; i < shelf.free.size(); ++i) {
        if (shelf.free[i].w >= w && (best < 0 || shelf.free[i].w < shelf.free[static_cast<size_t>(best)].w))
            best = static_cast<int>(i);
    }
    return best;
}

RectInt AtlasPacker::Take(Shelf& shelf, int span, int w, int h) {
    Span& s = shelf.free[static_cast<size_t>(span)];
    const RectInt rect{s.x, shelf.y, w, h};
    s.x += w;
    s.w -= w;
    if (s.w == 0) shelf.free.erase(shelf.free.begin() + span);
    ++shelf.placed;
    ++placed_;
    return rect;
}

std::optional<RectInt> AtlasPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // The shortest shelf that takes it; one much taller than the rectangle wastes the difference, so a new
    // shelf is opened instead while there is room.
    Shelf* best = nullptr;
    int bestSpan = -1;
    for (Shelf& shelf : shelves_) {
        if (shelf.h < h || (best && shelf.h >= best->h)) continue;
        const int span = FitIn(shelf, w);
        if (span < 0) continue;
        best = &shelf;
        bestSpan = span;
    }
    const bool snug = best && best->h <= h + std::max(4, h / 4);
    if (!snug && top_ + h <= height_) {
        const int shelfH = std::min(ShelfHeight(h), height_ - top_);
        shelves_.push_back(Shelf{top_, shelfH, {Span{0, width_}}});
        top_ += shelfH;
        return Take(shelves_.back(), 0, w, h);
    }
    if (!best) return std::nullopt;
    return Take(*best, bestSpan, w, h);
}

void AtlasPacker::Remove(const RectInt& rect) {
    auto it = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == rect.y; });
    if (it == shelves_.end() || rect.w <= 0) return;
    Shelf& shelf = *it;
    auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), rect.x,
                               [](const Span& s, int x) { return s.x < x; });
    at = shelf.free.insert(at, Span{rect.x, rect.w});
    // Joins the neighbours it touches.
    if (at + 1 != shelf.free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        shelf.free.erase(at + 1);
    }
    if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        shelf.free.erase(at);
    }
    --shelf.placed;
    --placed_;
    // Empty shelves at the bottom give their height back to the page.
    while (!shelves_.empty() && shelves_.back().placed == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

}  // namespace tamsolo
