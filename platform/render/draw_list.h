#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "platform/engine/color.h"
#include "platform/render/texture.h"

namespace tamsolo {

/// One vertex in window pixels (origin top left, y down), with its colour and texture coordinate.
struct DrawVertex {
    glm::vec2 position;
    Color color;
    glm::vec2 uv;
};

/// Triangles sharing one texture (none: plain colour) and an optional clip rectangle in window pixels.
/// The texture is always a page: a packed picture's uvs are already mapped onto its page.
struct DrawCommand {
    const Texture* texture = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::optional<RectInt> clip;
};

/// What a frame draws, in order: later commands are drawn over earlier ones.
/// Textures are not owned: whoever adds a command keeps its texture alive until the frame is drawn.
/// Uvs are given for the texture passed in; a picture packed in a shared page has them mapped onto the
/// page here, so quads from one page batch whatever picture they show.
class DrawList {
public:
    /// A quad from four corners (top left, top right, bottom right, bottom left) and their uvs.
    /// Quads that follow each other with the same page and clip share one command.
    void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                 const Color& color, const std::optional<RectInt>& clip = std::nullopt);
    /// An axis-aligned quad: `rect` is x, y (top left), width, height in window pixels; `uv` is the
    /// texture's u0, v0 (top left), u1, v1 (bottom right).
    void AddRect(const Texture* texture, const glm::vec4& rect, const glm::vec4& uv, const Color& color,
                 const std::optional<RectInt>& clip = std::nullopt);
    /// Adds the command as it is (a packed picture's uvs mapped onto its page).
    void Add(DrawCommand command);
    void Clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }
    const std::vector<DrawCommand>& commands() const { return commands_; }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace tamsolo
