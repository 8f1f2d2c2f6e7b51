#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/text_cache.h"
#include "platform/ui/rect.h"

namespace tamsolo {

/// Turns a graphic's geometry, given in its own local space, into draw commands in window pixels: through
/// the graphic's local-to-screen matrix, flipped to the window's top-left origin, clipped by the masks
/// above it. Geometry wholly outside the clip or the screen is dropped.
class UiPainter {
public:
    /// Texts are laid out through `texts` (the world's cache, found once a paint).
    UiPainter(DrawList& list, glm::ivec2 outputSize, TextCache& texts)
        : list_(list), output_(outputSize), texts_(texts) {}

    /// Sets what the next geometry belongs to: `localToScreen` maps local units to screen pixels (origin
    /// bottom left); `clip` is a screen rectangle, or none.
    void Begin(const glm::mat4& localToScreen, const std::optional<Rect>& clip);
    const glm::mat4& matrix() const { return matrix_; }
    /// Screen pixels per local unit along x and y (what text is rasterised at).
    glm::vec2 pixelScale() const;
    glm::ivec2 outputSize() const { return output_; }
    TextCache& texts() { return texts_; }

    /// A rectangle; `uv` is u0, v0 (top left) and u1, v1 (bottom right) of the texture.
    void AddRect(const Texture* texture, const Rect& local, const glm::vec4& uv, const Color& color);
    /// Triangles over local points with their uvs.
    void AddTriangles(const Texture* texture, const std::vector<glm::vec2>& local,
                      const std::vector<glm::vec2>& uvs, const std::vector<int>& indices, const Color& color);

    /// Quads and triangle sets added so far (what culling saves shows here).
    int primitives() const { return primitives_; }

private:
    glm::vec2 ToWindow(glm::vec2 local) const;
    bool Visible(const glm::vec2* window, size_t count) const;

    DrawList& list_;
    glm::ivec2 output_;
    TextCache& texts_;
    glm::mat4 matrix_{1};
    std::optional<Rect> clip_;
    std::optional<RectInt> windowClip_;
    int primitives_ = 0;
};

}  // namespace tamsolo
