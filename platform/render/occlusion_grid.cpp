/*
 * Tells which parts of a quad are hidden by opaque quads drawn after it, using a coarse grid of
 * square tiles. Reset sizes the grid, Cover writes a quad's sequence number into the tiles it
 * fills, and Hidden and Visible compare those numbers with that of the quad asked about. Cover
 * overwrites what a tile held, so calls must come in ascending sequence for the tiles to name the
 * topmost quad. Queries see just the quads covered so far. OpaqueCore stands apart and finds a
 * solid rectangle inside a picture.
 */
#include "platform/render/occlusion_grid.h"

#include <algorithm>
#include <cmath>

namespace tamsolo {

namespace {
// Rounds down for negatives too, where plain division rounds towards zero: -1 by 8 gives -1 and -9
// by 8 gives -2. The divisor must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int CeilDiv(int a, int b) {
    return -FloorDiv(-a, b);
}
}  // namespace

void OcclusionGrid::Reset(int width, int height) {
    columns_ = std::max(0, CeilDiv(width, kTile));
    rows_ = std::max(0, CeilDiv(height, kTile));
    // -1 marks a tile as uncovered, as it is below every sequence number that Cover accepts.
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), -1);
    rects_.clear();
    any_ = false;
}

void OcclusionGrid::Cover(const RectInt& pixels, int seq) {
    // Only tiles wholly inside count.
    const int tx0 = std::max(0, CeilDiv(pixels.x, kTile)), ty0 = std::max(0, CeilDiv(pixels.y, kTile));
    // Starts round up and ends round down. With tiles of 8 pixels, a quad from 5 to 35 fills tiles
    // 1 to 3, pixels 8 to 32.
    const int tx1 = std::min(columns_, FloorDiv(pixels.x + pixels.w, kTile));
    const int ty1 = std::min(rows_, FloorDiv(pixels.y + pixels.h, kTile));
    // A quad that fills no whole tile leaves no trace, and a negative number would be mistaken for
    // an uncovered tile.
    if (tx0 >= tx1 || ty0 >= ty1 || seq < 0) return;
    // One row filled, the others copied from it: a copy runs many times faster than a fill of ints.
    int* first = &tiles_[static_cast<size_t>(ty0) * static_cast<size_t>(columns_)];
    std::fill(first + tx0, first + tx1, seq);
    for (int ty = ty0 + 1; ty < ty1; ++ty)
        std::copy(first + tx0, first + tx1,
                  &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(columns_)] + tx0);
    // Indexed by sequence number, one rectangle each. Skipped numbers leave default entries that
    // are not looked up, because no tile holds them.
    if (rects_.size() <= static_cast<size_t>(seq)) rects_.resize(static_cast<size_t>(seq) + 1);
    rects_[static_cast<size_t>(seq)] = pixels;
    any_ = true;
}

bool OcclusionGrid::Hidden(const RectInt& pixels, int seq) const {
    if (!any_) return false;
    // Tiles touched; a part off the output is never drawn, so it does not keep the quad.
    const int tx0 = std::max(0, FloorDiv(pixels.x, kTile)), ty0 = std::max(0, FloorDiv(pixels.y, kTile));
    // Rounds outwards, the reverse of Cover: with tiles of 8 pixels, a quad from 5 to 35 touches
    // tiles 0 to 4. Each of them must be covered for the quad to count as hidden.
    const int tx1 = std::min(columns_, CeilDiv(pixels.x + pixels.w, kTile));
    const int ty1 = std::min(rows_, CeilDiv(pixels.y + pixels.h, kTile));
    for (int ty = ty0; ty < ty1; ++ty) {
        const int* row = &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(columns_)];
        // An equal number counts as uncovered, so a quad is not hidden by its own cover. The inner
        // max keeps the range empty rather than reversed when the quad lies off the output.
        if (std::any_of(row + std::max(tx0, 0), row + std::max(tx0, tx1), [seq](int v) { return v <= seq; }))
            return false;
    }
    return true;
}

// Appends to `out` without clearing it. Bounds and results are left, top, right, bottom. Both
// methods may keep some hidden pixels, since they know just what the tiles recorded.
void OcclusionGrid::Visible(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const {
    // Past this many tiles, cutting out every later quad costs more than it saves.
    constexpr float kExactArea = 64.0f * kTile * kTile;
    if ((bounds.z - bounds.x) * (bounds.w - bounds.y) > kExactArea)
        VisibleTiles(bounds, seq, out);
    else
        VisibleExact(bounds, seq, out);
}

// Subtracts the full rectangle of each later quad found in the tiles, so cuts follow real edges
// instead of tile borders. The scratch lists are members reused between calls, so one grid must
// not be queried from two threads at once.
void OcclusionGrid::VisibleExact(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const {
    // The later quads over it, as far as its tiles tell.
    found_.clear();
    const int tx0 = std::max(0, static_cast<int>(std::floor(bounds.x / kTile)));
    const int ty0 = std::max(0, static_cast<int>(std::floor(bounds.y / kTile)));
    const int tx1 = std::min(columns_, static_cast<int>(std::ceil(bounds.z / kTile)));
    const int ty1 = std::min(rows_, static_cast<int>(std::ceil(bounds.w / kTile)));
    for (int ty = ty0; ty < ty1; ++ty) {
        const int* row = &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(columns_)];
        int last = -1;
        for (int tx = tx0; tx < tx1; ++tx) {
            const int s = row[tx];
            // Neighbouring tiles mostly repeat a number, and the check against the last one spares
            // the search through the list.
            if (s <= seq || s == last) continue;
            last = s;
            if (std::find(found_.begin(), found_.end(), s) == found_.end()) found_.push_back(s);
        }
    }
    const size_t start = out.size();
    out.push_back(bounds);
    for (int s : found_) {
        const RectInt& r = rects_[static_cast<size_t>(s)];
        const float hx0 = static_cast<float>(r.x), hy0 = static_cast<float>(r.y);
        const float hx1 = static_cast<float>(r.x + r.w), hy1 = static_cast<float>(r.y + r.h);
        cut_.clear();
        for (size_t i = start; i < out.size(); ++i) {
            const glm::vec4 p = out[i];
            // Rectangles that merely share an edge do not overlap, and the piece is kept whole.
            if (hx0 >= p.z || hx1 <= p.x || hy0 >= p.w || hy1 <= p.y) {
                cut_.push_back(p);
                continue;
            }
            // A piece splits into up to four that do not overlap: full-width strips above and
            // below, then left and right parts limited to the shared height. Cutting 20, 30, 60,
            // 70 out of 0, 0, 100, 100 leaves strips 0 to 30 and 70 to 100, and sides 0 to 20 and
            // 60 to 100 between them.
            const float my0 = std::max(p.y, hy0), my1 = std::min(p.w, hy1);
            if (hy0 > p.y) cut_.push_back({p.x, p.y, p.z, hy0});
            if (hy1 < p.w) cut_.push_back({p.x, hy1, p.z, p.w});
            if (hx0 > p.x) cut_.push_back({p.x, my0, hx0, my1});
            if (hx1 < p.z) cut_.push_back({hx1, my0, p.z, my1});
        }
        // Replaces this call's pieces and leaves the entries that were in `out` before it.
        out.resize(start);
        out.insert(out.end(), cut_.begin(), cut_.end());
        if (out.size() == start) return;
    }
}

void OcclusionGrid::VisibleTiles(const glm::vec4& bounds, int seq, std::vector<glm::vec4>& out) const {
    const int tx0 = std::max(0, static_cast<int>(std::floor(bounds.x / kTile)));
    const int ty0 = std::max(0, static_cast<int>(std::floor(bounds.y / kTile)));
    const int tx1 = std::min(columns_, static_cast<int>(std::ceil(bounds.z / kTile)));
    const int ty1 = std::min(rows_, static_cast<int>(std::ceil(bounds.w / kTile)));
    // Bounds wholly off the output give nothing here, whereas VisibleExact would return them
    // uncut.
    if (tx0 >= tx1 || ty0 >= ty1) return;
    // Runs of visible tiles per row; a run that repeats on the next row grows down instead of starting a
    // new rectangle.
    std::vector<Run>& open = open_;
    std::vector<Run>& next = next_;
    open.clear();
    auto emit = [&](const Run& run, int r1) {
        const float t = static_cast<float>(kTile);
        // Tile edges are clipped to the bounds, so a run that starts in a partly touched tile does
        // not reach outside the quad.
        out.push_back({std::max(bounds.x, static_cast<float>(run.c0) * t),
                       std::max(bounds.y, static_cast<float>(run.r0) * t),
                       std::min(bounds.z, static_cast<float>(run.c1) * t),
                       std::min(bounds.w, static_cast<float>(r1) * t)});
    };
    // Runs one row past the end: that pass has no tiles, so it closes the runs still open.
    for (int ty = ty0; ty <= ty1; ++ty) {
        next.clear();
        size_t o = 0;
        const int* row =
            ty < ty1 ? &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(columns_)] : nullptr;
        const int* end = row ? row + tx1 : nullptr;
        for (const int* t = row ? row + tx0 : nullptr; t && t < end;) {
            t = std::find_if(t, end, [seq](int v) { return v <= seq; });
            if (t == end) break;
            const int c0 = static_cast<int>(t - row);
            t = std::find_if(t, end, [seq](int v) { return v > seq; });
            const int tx = static_cast<int>(t - row);
            // Runs before this one that did not continue end here.
            while (o < open.size() && open[o].c0 < c0)
                emit(open[o++], ty);
            // Both lists are ordered by column, so one index walks the old runs. The same columns
            // visible in rows 0, 1 and 2 stay one run and come out as a single rectangle when row
            // 3 differs.
            if (o < open.size() && open[o].c0 == c0 && open[o].c1 == tx) {
                next.push_back(open[o++]);
            } else {
                next.push_back({c0, tx, ty});
            }
        }
        while (o < open.size())
            emit(open[o++], ty);
        std::swap(open, next);
    }
}

// Grows a rectangle from the picture's centre through pixels of full alpha. It is a greedy search,
// so a larger solid area elsewhere can be missed, and a centre that is not opaque gives no result.
std::optional<RectInt> OpaqueCore(int w, int h, const uint8_t* rgba, int pitch) {
    // A span of two tiles contains at least one whole tile wherever it starts; anything smaller
    // might cover none.
    constexpr int kMinSide = 2 * OcclusionGrid::kTile;
    if (!rgba || w < kMinSide || h < kMinSide) return std::nullopt;
    auto opaque = [&](int x, int y) {
        return rgba[static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(x) * 4 + 3] == 255;
    };
    const int cx = w / 2, cy = h / 2;
    if (!opaque(cx, cy)) return std::nullopt;
    // Per row, the opaque run through the centre column.
    std::vector<int> left(static_cast<size_t>(h)), right(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Runs are half-open, so equal ends mean that the centre pixel of this row is not opaque.
        int l = cx, r = cx;
        if (opaque(cx, y)) {
            while (l > 0 && opaque(l - 1, y))
                --l;
            r = cx + 1;
            while (r < w && opaque(r, y))
                ++r;
        }
        left[static_cast<size_t>(y)] = l;
        right[static_cast<size_t>(y)] = r;
    }
    // Grows rows up or down from the centre, whichever keeps it wider, remembering the largest area.
    int top = cy, bottom = cy + 1, l = left[static_cast<size_t>(cy)], r = right[static_cast<size_t>(cy)];
    RectInt best{l, top, r - l, 1};
    while (top > 0 || bottom < h) {
        // The width left if the row above were added; -1 stands for no such row, and a gap between
        // the runs also gives zero or less.
        const int upWidth = top > 0 ? std::min(r, right[static_cast<size_t>(top - 1)]) -
                                          std::max(l, left[static_cast<size_t>(top - 1)])
                                    : -1;
        const int downWidth = bottom < h ? std::min(r, right[static_cast<size_t>(bottom)]) -
                                               std::max(l, left[static_cast<size_t>(bottom)])
                                         : -1;
        if (upWidth <= 0 && downWidth <= 0) break;
        // Ties go up. The prefix and postfix forms both yield the row being added: the new top, or
        // the old bottom.
        const size_t row = static_cast<size_t>(upWidth >= downWidth ? --top : bottom++);
        l = std::max(l, left[row]);
        r = std::min(r, right[row]);
        // Width can only shrink as rows are added, so the area may fall and rise again: 100 by 10
        // is 1000, 60 by 11 is 660, 60 by 20 is 1200. That is why growth continues past a worse
        // step.
        if ((r - l) * (bottom - top) > best.w * best.h) best = {l, top, r - l, bottom - top};
    }
    if (best.w < kMinSide || best.h < kMinSide) return std::nullopt;
    return best;
}

}  // namespace tamsolo
