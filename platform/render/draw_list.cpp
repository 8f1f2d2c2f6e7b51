/*
 * Turns textured or plain quads and ready-made commands into the ordered command list that a frame
 * draws. AddRect works out corners and hands them to AddQuad, which extends the last command when
 * page and clip match, while Add appends a finished command. Both routes replace a packed texture
 * by its page before storing it, so batching compares pages rather than pictures.
 */
#include "platform/render/draw_list.h"

namespace tamsolo {

namespace {
// Linear mapping: with a page rectangle running from 0.25 to 0.5 across, a u of 0.5 lands at
// 0.375.
glm::vec2 OnPage(const glm::vec4& pageUv, const glm::vec2& uv) {
    return {pageUv.x + uv.x * (pageUv.z - pageUv.x), pageUv.y + uv.y * (pageUv.w - pageUv.y)};
}
}  // namespace

void DrawList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                       const Color& color, const std::optional<RectInt>& clip) {
    const Texture* page = texture ? texture->page() : nullptr;
    // Consecutive quads with the same page and clip go into one command: fewer draw calls.
    if (commands_.empty() || commands_.back().texture != page || commands_.back().clip != clip) {
        DrawCommand command;
        command.texture = page;
        command.clip = clip;
        commands_.push_back(std::move(command));
    }
    DrawCommand& command = commands_.back();
    // Indices count from the start of the command, so a second quad has base 4 and gets 4, 5, 6,
    // 4, 6, 7.
    const int base = static_cast<int>(command.vertices.size());
    if (page != texture) {
        const glm::vec4& pageUv = texture->pageUv();
        for (int i = 0; i < 4; ++i)
            command.vertices.push_back({corners[i], color, OnPage(pageUv, uvs[i])});
    } else {
        for (int i = 0; i < 4; ++i)
            command.vertices.push_back({corners[i], color, uvs[i]});
    }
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

void DrawList::Add(DrawCommand command) {
    if (command.texture && command.texture->page() != command.texture) {
        const glm::vec4& pageUv = command.texture->pageUv();
        for (DrawVertex& v : command.vertices)
            v.uv = OnPage(pageUv, v.uv);
        command.texture = command.texture->page();
    }
    // Not merged with the command before it, but a later AddQuad with the same page and clip
    // extends it.
    commands_.push_back(std::move(command));
}

}  // namespace tamsolo
