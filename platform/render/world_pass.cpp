/*
 * Turns the world's enabled cameras and sprites into quads on a DrawList. DrawWorld collects and
 * sorts both once, then for each camera sets up a View, queues the background and projects every
 * sprite's four corners to window pixels. Cameras are handled in rising depth, so a later one
 * paints over an earlier one. AddWorldPass registers this work with a RenderSystem, bound to that
 * system's world.
 */
#include "platform/render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

namespace {

// One camera's mapping from world space to window pixels (origin top left), computed once per frame.
struct View {
    glm::mat4 worldToCamera;
    bool orthographic;
    // Half the visible size in world units when orthographic; in perspective, half the size at
    // distance 1, which ToWindow scales by depth.
    float halfW, halfH;
    float nearPlane, farPlane;
    glm::vec4 pixels;  // x, y (top left, window pixels), width, height

    // False when the point is outside the near..far range.
    bool ToWindow(const glm::vec3& world, glm::vec2& out) const {
        // Camera space looks along +z here, so z is the distance compared with the planes. On
        // false, `out` is left unwritten.
        const glm::vec3 p = glm::vec3(worldToCamera * glm::vec4(world, 1));
        if (p.z < nearPlane || p.z > farPlane) return false;
        const float d = orthographic ? 1.0f : p.z;
        // Maps the view to 0..1, then flips y because window rows run downwards. Orthographic with
        // halfW 8, halfH 4.5 and a 1280x720 view, the point (4, 0) gives vx 0.75, vy 0.5 and lands
        // at (960, 360).
        const float vx = (p.x / (halfW * d) + 1) * 0.5f, vy = (p.y / (halfH * d) + 1) * 0.5f;
        out = {pixels.x + vx * pixels.z, pixels.y + (1 - vy) * pixels.w};
        return true;
    }
};

struct Item {
    SpriteRenderer* renderer;
    int order;
};

}  // namespace

void DrawWorld(World& world, DrawList& list, glm::ivec2 outputSize) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->enabled()) cameras.push_back(camera);
    }
    if (cameras.empty()) return;
    // Stable, so cameras of equal depth keep the order of the search.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

    // Hierarchy order is the order of the search; sorting keeps it among equal sortingOrders.
    std::vector<Item> items;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
        if (r->enabled() && r->sprite()) items.push_back({r, r->sortingOrder()});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });

    const float screenH = static_cast<float>(outputSize.y);
    for (const Camera* camera : cameras) {
        const glm::vec4 pr = camera->pixelRect(outputSize);
        if (pr.z <= 0 || pr.w <= 0) continue;
        View view;
        view.worldToCamera = camera->worldToCameraMatrix();
        view.orthographic = camera->orthographic();
        view.halfH = view.orthographic ? camera->orthographicSize()
                                       : std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
        view.halfW = view.halfH * pr.z / pr.w;
        view.nearPlane = camera->nearClipPlane();
        view.farPlane = camera->farClipPlane();
        // pixelRect measures y from the bottom: on a 720-high output, y 0 with height 360 becomes
        // top 360, the lower half.
        view.pixels = {pr.x, screenH - (pr.y + pr.w), pr.z, pr.w};

        // A camera that covers the whole output needs no clip rectangle.
        const bool fullScreen =
            pr.x <= 0 && pr.y <= 0 && pr.z >= static_cast<float>(outputSize.x) && pr.w >= screenH;
        std::optional<RectInt> clip;
        if (!fullScreen) {
            clip = RectInt{
                static_cast<int>(std::lround(view.pixels.x)), static_cast<int>(std::lround(view.pixels.y)),
                static_cast<int>(std::lround(view.pixels.z)), static_cast<int>(std::lround(view.pixels.w))};
        }
        if (camera->clearFlags() == CameraClearFlags::SolidColor)
            list.AddRect(nullptr, view.pixels, {0, 0, 1, 1}, camera->backgroundColor(), clip);

        const int mask = camera->cullingMask();
        for (const Item& item : items) {
            SpriteRenderer& r = *item.renderer;
            // Masking with 31 keeps the shift within the int's 32 bits; layer 5 tests the bit of
            // value 32.
            if (!(mask & (1 << (r.gameObject()->layer & 31)))) continue;
            Sprite& sprite = *r.sprite();
            const Texture* texture = sprite.GetTexture();
            if (!texture || sprite.pixelsPerUnit <= 0) continue;

            // Size in local units: 64 pixels at 32 per unit are 2 wide, and a pivot of 0.5 puts
            // the left edge at -1.
            const float w = static_cast<float>(sprite.rect.w) / sprite.pixelsPerUnit;
            const float h = static_cast<float>(sprite.rect.h) / sprite.pixelsPerUnit;
            const float left = -sprite.pivot.x * w, bottom = -sprite.pivot.y * h;
            const glm::mat4 toWorld = r.transform()->localToWorldMatrix();
            // Top left, top right, bottom right, bottom left; `uvs` below must follow the same
            // order.
            const glm::vec3 local[4] = {
                {left, bottom + h, 0}, {left + w, bottom + h, 0}, {left + w, bottom, 0}, {left, bottom, 0}};
            glm::vec2 corners[4];
            bool visible = true;
            glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            // One corner outside near..far drops the whole sprite, as quads are not cut at the
            // planes.
            for (int i = 0; i < 4 && visible; ++i) {
                visible = view.ToWindow(glm::vec3(toWorld * glm::vec4(local[i], 1)), corners[i]);
                lo = glm::min(lo, corners[i]);
                hi = glm::max(hi, corners[i]);
            }
            if (!visible) continue;
            // Compares bounding boxes, so a rotated sprite just outside the view may still be
            // queued.
            if (hi.x < view.pixels.x || hi.y < view.pixels.y || lo.x > view.pixels.x + view.pixels.z ||
                lo.y > view.pixels.y + view.pixels.w)
                continue;

            glm::vec4 uv = sprite.uvRect();
            // Flipping swaps only the uvs; the corners stay put, so the picture mirrors within its
            // rectangle rather than about its pivot.
            if (r.flipX()) std::swap(uv.x, uv.z);
            if (r.flipY()) std::swap(uv.y, uv.w);
            const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
            list.AddQuad(texture, corners, uvs, r.color(), clip);
        }
    }
}

RenderSystem::PassId AddWorldPass(RenderSystem& system) {
    // The pass keeps this raw pointer, so the world must outlive every run of the pass.
    World* world = &system.world();
    return system.AddPass(RenderSystem::kWorldPassOrder, [world](DrawList& list, glm::ivec2 outputSize) {
        DrawWorld(*world, list, outputSize);
    });
}

}  // namespace tamsolo
