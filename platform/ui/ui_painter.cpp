/*
 * Converts local geometry to window pixels and appends it to the draw list. Begin() must run first
 * for each graphic, because the matrix and clip it stores apply to the Add calls that follow until
 * the next Begin(). Those calls drop empty or transparent input, map points with ToWindow(), test
 * them with Visible() and count only what reaches the list.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace tamsolo {

void UiPainter::Begin(const glm::mat4& localToScreen, const std::optional<Rect>& clip) {
    matrix_ = localToScreen;
    clip_ = clip;
    // Without this, a graphic that has no clip would inherit the previous one's.
    windowClip_.reset();
    if (clip) {
        const float h = static_cast<float>(output_.y);
        int x0 = static_cast<int>(std::lround(clip->x));
        int x1 = static_cast<int>(std::lround(clip->xMax()));
        // Flips the vertical axis: in a 1080 pixel high window, a clip from y 100 to 300 runs from
        // 780 down to 980. Edges are rounded rather than sizes, so clips that share an edge still
        // meet.
        int top = static_cast<int>(std::lround(h - clip->yMax()));
        int bottom = static_cast<int>(std::lround(h - clip->y));
        windowClip_ = RectInt{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    }
}

glm::vec2 UiPainter::pixelScale() const {
    // The lengths of the matrix's x and y columns, so rotation does not affect the scale.
    return {glm::length(glm::vec3(matrix_[0])), glm::length(glm::vec3(matrix_[1]))};
}

glm::vec2 UiPainter::ToWindow(glm::vec2 local) const {
    // The result is not divided by w, so the matrix must be affine.
    glm::vec4 p = matrix_ * glm::vec4(local, 0, 1);
    return {p.x, static_cast<float>(output_.y) - p.y};
}

bool UiPainter::Visible(const glm::vec2* window, size_t count) const {
    // Reads window[0] at once, so count must be at least 1. The test uses the bounding box: a
    // rotated shape may pass although it misses the clip, but one whose box only touches an edge
    // is dropped.
    glm::vec2 lo = window[0], hi = window[0];
    for (size_t i = 1; i < count; ++i) {
        lo = glm::min(lo, window[i]);
        hi = glm::max(hi, window[i]);
    }
    float x0 = 0, y0 = 0, x1 = static_cast<float>(output_.x), y1 = static_cast<float>(output_.y);
    if (windowClip_) {
        x0 = std::max(x0, static_cast<float>(windowClip_->x));
        y0 = std::max(y0, static_cast<float>(windowClip_->y));
        x1 = std::min(x1, static_cast<float>(windowClip_->x + windowClip_->w));
        y1 = std::min(y1, static_cast<float>(windowClip_->y + windowClip_->h));
    }
    return hi.x > x0 && lo.x < x1 && hi.y > y0 && lo.y < y1;
}

void UiPainter::AddRect(const Texture* texture, const Rect& local, const glm::vec4& uv, const Color& color) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    // Window order: top left, top right, bottom right, bottom left.
    const glm::vec2 corners[4] = {ToWindow({local.x, local.yMax()}), ToWindow({local.xMax(), local.yMax()}),
                                  ToWindow({local.xMax(), local.y}), ToWindow({local.x, local.y})};
    if (!Visible(corners, 4)) return;
    // Same order as the corners; the texture's v0 goes with the top edge.
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    list_.AddQuad(texture, corners, uvs, color, windowClip_);
    ++primitives_;
}

void UiPainter::AddTriangles(const Texture* texture, const std::vector<glm::vec2>& local,
                             const std::vector<glm::vec2>& uvs, const std::vector<int>& indices,
                             const Color& color) {
    if (local.empty() || indices.empty() || color.a <= 0) return;
    DrawCommand command;
    command.texture = texture;
    command.clip = windowClip_;
    command.indices = indices;
    std::vector<glm::vec2> window;
    window.reserve(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        window.push_back(ToWindow(local[i]));
        // Points without a matching uv get (0, 0), so uvs may be shorter than local.
        command.vertices.push_back({window.back(), color, i < uvs.size() ? uvs[i] : glm::vec2(0)});
    }
    if (!Visible(window.data(), window.size())) return;
    list_.Add(std::move(command));
    ++primitives_;
}

}  // namespace tamsolo
