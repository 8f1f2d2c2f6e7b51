/*
 * Implements the camera's stored settings, the lookup of cameras in the current world, and the
 * conversions between world, viewport and screen points. Setters pass through one helper that
 * reports a change to the world only when the value differs. The conversions build on two steps:
 * the pixel rectangle, which gives position and aspect, and the world-to-camera matrix, which
 * takes its pose from the transform. World to screen goes by way of viewport space, and the way
 * back runs the same steps in reverse, with z carrying the depth through unchanged.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/screen.h"

namespace tamsolo {

namespace {

// Without a current world there is nothing to notify, so a setter may run before one exists; the
// value is stored all the same.
void Changed() {
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

// An equal value returns early, so code that sets the same value every frame does not cause
// redraws. The slot is written before the world is told.
template <class V>
void SetAndNote(V& slot, const V& value) {
    if (slot == value) return;
    slot = value;
    Changed();
}

// Keeps a perspective division finite for a point on the camera plane.
float SafeDepth(float z) {
    // The sign is kept, so a point just behind the camera stays behind it; exactly zero counts as
    // in front.
    constexpr float kEpsilon = 1e-6f;
    if (std::fabs(z) >= kEpsilon) return z;
    return z < 0 ? -kEpsilon : kEpsilon;
}

}  // namespace

void Camera::describe(Type<Camera>& t) {
    // Each property is bound to its setter rather than its field, so values written through
    // reflection get the same clamping and change note as those set from code.
    t.property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        .property("depth", &Camera::depth, &Camera::SetDepth)
        .property("rect", &Camera::rect, &Camera::SetRect)
        .property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    World* world = World::CurrentOrNull();
    if (!world) return cameras;
    for (Camera* camera : world->FindObjectsOfType<Camera>()) {
        if (camera->enabled()) cameras.push_back(camera);
    }
    // The stable sort keeps cameras of equal depth in the order the world returned them, which
    // decides which of them draws on top.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

Camera* Camera::main() {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : world->FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) continue;
        if (camera->gameObject()->tag == "MainCamera") return camera;
        // Remembered only as the fallback: the search goes on, since a tagged camera may still
        // come later.
        if (!first) first = camera;
    }
    return first;
}

void Camera::SetOrthographic(bool value) {
    SetAndNote(orthographic_, value);
}
void Camera::SetOrthographicSize(float value) {
    SetAndNote(orthographicSize_, value);
}
void Camera::SetFieldOfView(float degrees) {
    // At 0 degrees the tangent of the half angle is zero and the projection would divide by it;
    // towards 180 it grows without bound. The limits keep the half angle between 0.005 and 89.5
    // degrees.
    SetAndNote(fieldOfView_, std::clamp(degrees, 0.01f, 179.0f));
}
void Camera::SetNearClipPlane(float value) {
    SetAndNote(nearClipPlane_, value);
}
void Camera::SetFarClipPlane(float value) {
    SetAndNote(farClipPlane_, value);
}
void Camera::SetBackgroundColor(const Color& c) {
    SetAndNote(backgroundColor_, c);
}
void Camera::SetClearFlags(CameraClearFlags flags) {
    SetAndNote(clearFlags_, flags);
}
void Camera::SetDepth(float value) {
    SetAndNote(depth_, value);
}
void Camera::SetCullingMask(int mask) {
    SetAndNote(cullingMask_, mask);
}
void Camera::SetRect(const glm::vec4& r) {
    // Kept inside the screen, so the pixel rect is never negative.
    glm::vec4 clamped;
    clamped.x = std::clamp(r.x, 0.0f, 1.0f);
    clamped.y = std::clamp(r.y, 0.0f, 1.0f);
    // Uses the already clamped x, so the upper limit cannot fall below zero, as std::clamp
    // requires. With x 0.75 and a width of 0.5, the width becomes 0.25.
    clamped.z = std::clamp(r.z, 0.0f, 1.0f - clamped.x);
    clamped.w = std::clamp(r.w, 0.0f, 1.0f - clamped.y);
    SetAndNote(rect_, clamped);
}

glm::vec4 Camera::pixelRect(glm::ivec2 screenSize) const {
    const float w = static_cast<float>(screenSize.x), h = static_cast<float>(screenSize.y);
    return {rect_.x * w, rect_.y * h, rect_.z * w, rect_.w * h};
}
glm::vec4 Camera::pixelRect() const {
    return pixelRect(Screen::size());
}
int Camera::pixelWidth() const {
    // Rounded to the nearest pixel, so half of a 1001 pixel wide screen reports 501; aspect()
    // works from the unrounded sizes.
    return static_cast<int>(std::lround(pixelRect().z));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().w));
}
float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built from translation and rotation alone, then inverted. An unrotated camera at z -10 puts
    // the world origin at camera z 10, so points in front have positive z.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, glm::ivec2 screenSize) const {
    const glm::vec4 pr = pixelRect(screenSize);
    const float aspectRatio = pr.w > 0 ? pr.z / pr.w : 1.0f;
    const glm::vec3 p = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1));
    float halfH = orthographicSize_;
    float depthScale = 1;
    if (!orthographic_) {
        // Half the view's height at depth 1; multiplied by the depth it gives the half height
        // there. At 60 degrees that is about 0.577, so about 5.77 units at depth 10.
        halfH = std::tan(glm::radians(fieldOfView_) * 0.5f);
        depthScale = SafeDepth(p.z);
    }
    const float halfW = halfH * aspectRatio;
    // Maps -1..1 across the view to 0..1. With an orthographic size of 5, a camera-space y of 2.5
    // gives 0.75. Nothing is clipped: points outside the view fall outside 0..1, and a negative z
    // tells the caller the point is behind the camera.
    return {(p.x / (halfW * depthScale) + 1) * 0.5f, (p.y / (halfH * depthScale) + 1) * 0.5f, p.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport, glm::ivec2 screenSize) const {
    const glm::vec4 pr = pixelRect(screenSize);
    const float aspectRatio = pr.w > 0 ? pr.z / pr.w : 1.0f;
    float halfH = orthographicSize_;
    float depthScale = 1;
    if (!orthographic_) {
        halfH = std::tan(glm::radians(fieldOfView_) * 0.5f);
        // Multiplied rather than divided by, so it needs no guard; in perspective a z of 0 gives
        // the camera's own position whatever x and y are.
        depthScale = viewport.z;
    }
    const float halfW = halfH * aspectRatio;
    const glm::vec3 p{(viewport.x * 2 - 1) * halfW * depthScale, (viewport.y * 2 - 1) * halfH * depthScale,
                      viewport.z};
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(p, 1));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return WorldToViewportPoint(world, Screen::size());
}
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return ViewportToWorldPoint(viewport, Screen::size());
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 pr = pixelRect();
    // With a rect covering the right half of an 800 pixel wide screen, viewport x 0.5 becomes 400
    // + 0.5 * 400 = 600.
    return {pr.x + viewport.x * pr.z, pr.y + viewport.y * pr.w, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 pr = pixelRect();
    // A view without width or height gives 0 on that axis instead of dividing by zero.
    return {pr.z > 0 ? (screen.x - pr.x) / pr.z : 0, pr.w > 0 ? (screen.y - pr.y) / pr.w : 0, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace tamsolo
