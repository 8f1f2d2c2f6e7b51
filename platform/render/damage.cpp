#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tamsolo {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 over the running value: well spread, so unequal pieces do not meet by chance.
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

uint64_t Bits(float a, float b) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return (static_cast<uint64_t>(x) << 32) | y;
}

uint64_t HashVertex(uint64_t h, const DrawVertex& v) {
    h = Mix(h, Bits(v.position.x, v.position.y));
    h = Mix(h, Bits(v.color.r, v.color.g));
    h = Mix(h, Bits(v.color.b, v.color.a));
    return Mix(h, Bits(v.uv.x, v.uv.y));
}

RectInt Intersect(const RectInt& a, const RectInt& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

RectInt Union(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int64_t Area(const RectInt& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

// Every pixel the vertices may touch, a pixel more each way: rounding and filtering stay inside.
RectInt Around(const DrawVertex* v, size_t count) {
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        x1 = std::max(x1, v[i].position.x);
        y1 = std::max(y1, v[i].position.y);
    }
    // Far off screen (or not a number): the screen's bounds clip it anyway.
    auto whole = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
    const int px0 = whole(std::floor(x0)) - 1, py0 = whole(std::floor(y0)) - 1;
    return {px0, py0, whole(std::ceil(x1)) + 1 - px0, whole(std::ceil(y1)) + 1 - py0};
}

bool IsQuads(const DrawCommand& c) {
    if (c.indices.size() % 6 != 0 || c.vertices.size() != c.indices.size() / 6 * 4) return false;
    for (size_t q = 0; q < c.indices.size(); q += 6) {
        const int b = static_cast<int>(q / 6 * 4);
        const int expected[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (!std::equal(expected, expected + 6, &c.indices[q])) return false;
    }
    return true;
}

}  // namespace

void DamageTracker::Collect(const DrawList& list) {
    current_.clear();
    const RectInt screen{0, 0, size_.x, size_.y};
    for (const DrawCommand& command : list.commands()) {
        if (command.vertices.empty() || command.indices.empty()) continue;
        const RectInt area = command.clip ? Intersect(*command.clip, screen) : screen;
        if (area.w <= 0 || area.h <= 0) continue;
        uint64_t base = Mix(0, command.texture ? command.texture->stamp() : 0);
        if (command.clip) {
            base = Mix(base, (static_cast<uint64_t>(static_cast<uint32_t>(command.clip->x)) << 32) |
                                 static_cast<uint32_t>(command.clip->y));
            base = Mix(base, (static_cast<uint64_t>(static_cast<uint32_t>(command.clip->w)) << 32) |
                                 static_cast<uint32_t>(command.clip->h));
        }
        // A piece that covers no pixel changes none: it is left out.
        auto add = [&](uint64_t hash, const RectInt& around) {
            const RectInt bounds = Intersect(around, area);
            if (bounds.w > 0 && bounds.h > 0) current_.push_back({hash, bounds});
        };
        if (IsQuads(command)) {
            for (size_t q = 0; q < command.vertices.size(); q += 4) {
                uint64_t h = base;
                for (size_t k = 0; k < 4; ++k)
                    h = HashVertex(h, command.vertices[q + k]);
                add(h, Around(&command.vertices[q], 4));
            }
        } else {
            uint64_t h = base;
            for (const DrawVertex& v : command.vertices)
                h = HashVertex(h, v);
            for (int i : command.indices)
                h = Mix(h, static_cast<uint32_t>(i));
            add(h, Around(command.vertices.data(), command.vertices.size()));
        }
    }
}

void DamageTracker::Add(const RectInt& r) {
    RectInt merged = r;
    // Folds in every rectangle it is cheaper to redraw together with; a merge may reach further ones.
    for (size_t i = 0; i < damage_.size();) {
        const RectInt both = Union(damage_[i], merged);
        if (Area(both) <= Area(damage_[i]) + Area(merged) + kMergeSlack) {
            merged = both;
            damage_.erase(damage_.begin() + static_cast<ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(merged);
    if (damage_.size() > kMaxRects) {
        // Scattered changes: one box around them, rather than a pass over the list for each.
        RectInt box = damage_[0];
        for (const RectInt& d : damage_)
            box = Union(box, d);
        damage_.assign(1, box);
    }
}

const std::vector<RectInt>& DamageTracker::Update(const DrawList& list, glm::ivec2 size, const Color& clear) {
    const bool sameScreen = known_ && size == size_ && clear == clear_;
    size_ = size;
    clear_ = clear;
    known_ = true;
    std::swap(previous_, current_);
    Collect(list);
    damage_.clear();
    full_ = !sameScreen;
    if (!full_) {
        // The unchanged runs at both ends; in between, pieces pair up by place when the counts agree
        // (things moved or recoloured), else all of them count (things shown, hidden or reordered).
        const size_t n = previous_.size(), m = current_.size();
        size_t head = 0;
        while (head < n && head < m && previous_[head] == current_[head])
            ++head;
        size_t tail = 0;
        while (tail < n - head && tail < m - head && previous_[n - 1 - tail] == current_[m - 1 - tail])
            ++tail;
        const bool paired = n == m;
        for (size_t i = head; i < n - tail; ++i) {
            if (paired && previous_[i] == current_[i]) continue;
            Add(previous_[i].bounds);
            if (paired) Add(current_[i].bounds);
        }
        if (!paired) {
            for (size_t i = head; i < m - tail; ++i)
                Add(current_[i].bounds);
        }
        int64_t area = 0;
        for (const RectInt& r : damage_)
            area += Area(r);
        // Parts cost no more than the whole until they add up to it.
        full_ = area >= static_cast<int64_t>(size.x) * size.y;
    }
    if (full_) {
        damage_.clear();
        if (size.x > 0 && size.y > 0) damage_.push_back({0, 0, size.x, size.y});
    }
    return damage_;
}

}  // namespace tamsolo
