#include "platform/render/draw_list.h"

namespace tamsolo {

void DrawList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                       const Color& color, const std::optional<RectInt>& clip) {
    // Consecutive quads with the same texture and clip go into one command: fewer draw calls.
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip) {
        DrawCommand command;
        command.texture = texture;
        command.clip = clip;
        commands_.push_back(std::move(command));
    }
    DrawCommand& command = commands_.back();
    const int base = static_cast<int>(command.vertices.size());
    for (int i = 0; i < 4; ++i)
        command.vertices.push_back({corners[i], color, uvs[i]});
    for (int index : {0, 1, 2, 0, 2, 3})
        command.indices.push_back(base + index);
}

void DrawList::AddRect(const Texture* texture, const glm::vec4& rect, const glm::vec4& uv, const Color& color,
                       const std::optional<RectInt>& clip) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.z, y1 = rect.y + rect.w;
    const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    AddQuad(texture, corners, uvs, color, clip);
}

}  // namespace tamsolo
