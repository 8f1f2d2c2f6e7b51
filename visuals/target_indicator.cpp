/*
 * Keeps an icon on the canvas that marks where an off-screen object lies. Start finds the camera
 * and canvas and builds the icon; Update then projects the object to the screen, holds the icon
 * inside the edges, and switches its visibility, picture and turn. Without a canvas or camera,
 * Update does nothing.
 */
#include "visuals/target_indicator.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void TargetIndicator::describe(Type<TargetIndicator>& t) {
    t.field("m_targetIconOnScreen", &TargetIndicator::m_targetIconOnScreen)
        .field("m_targetIconOffScreen", &TargetIndicator::m_targetIconOffScreen)
        .field("m_edgeBuffer", &TargetIndicator::m_edgeBuffer)
        .field("m_targetIconScale", &TargetIndicator::m_targetIconScale)
        .field("PointTarget", &TargetIndicator::PointTarget);
}

float TargetIndicator::PointingAngle(const glm::vec3& local) {
    // The angle suits a picture that points left. A target to the right, (1, 0), gives -90 - 90 =
    // -180, a half turn; one straight above gives -90, and one to the left gives 0.
    return -glm::degrees(std::atan2(local.x, local.y)) - 90;
}

void TargetIndicator::Start() {
    mainCamera = Camera::main();
    mainCanvas = FindObjectOfType<Canvas>();
    // Comes last because it needs mainCanvas.
    InstainateTargetIcon();
}

void TargetIndicator::InstainateTargetIcon() {
    Canvas* canvas = mainCanvas.get();
    if (!canvas) return;  // no canvas in the scene: nothing to show the icon on
    GameObject* icon = World::Current().CreateObject(gameObject()->name + ": OTI icon", canvas->gameObject());
    RectTransform* rect = RectTransform::Ensure(*icon);
    rect->SetLocalScale(m_targetIconScale);
    auto* image = icon->AddComponent<Image>();
    image->SetSprite(m_targetIconOnScreen);
    // Needs the sprite set first, as the native size comes from it.
    image->SetNativeSize();
    m_icon = rect;
    m_iconImage = image;
}

void TargetIndicator::Update() {
    RectTransform* icon = m_icon.get();
    Image* image = m_iconImage.get();
    Camera* camera = mainCamera.get();
    if (!icon || !image || !camera) return;

    const glm::vec3 position = transform()->position();
    const glm::vec3 viewport = camera->WorldToViewportPoint(position);
    // Viewport coordinates run from 0 to 1 across the view, so anything outside that range on
    // either axis is out of sight.
    m_outOfScreen = viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1;

    const glm::vec3 screen = camera->WorldToScreenPoint(position);
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a width of 100 and a buffer of 60, the bound of 40 is raised to 60.
    const float x = std::clamp(screen.x, m_edgeBuffer, std::max(m_edgeBuffer, width - m_edgeBuffer));
    const float y = std::clamp(screen.y, m_edgeBuffer, std::max(m_edgeBuffer, height - m_edgeBuffer));
    icon->SetPosition({x, y, icon->position().z});

    // Shown only while the target is out of view (set once, so a steady icon is not re-enabled each frame).
    if (icon->gameObject()->activeSelf() != m_outOfScreen) icon->gameObject()->SetActive(m_outOfScreen);
    if (!m_outOfScreen) {
        icon->SetRotation(glm::quat(1, 0, 0, 0));
        image->SetSprite(m_targetIconOnScreen);
        return;
    }
    image->SetSprite(m_targetIconOffScreen);
    if (PointTarget) {
        // Camera space is used so that the angle follows the view even when the camera itself is
        // rolled.
        const glm::vec3 local = camera->transform()->InverseTransformPoint(position);
        icon->SetEulerAngles({0, 0, PointingAngle(local)});
    }
}

void TargetIndicator::OnDestroy() {
    // The icon sits under the canvas, not under this object, so it would otherwise outlive it.
    if (RectTransform* icon = m_icon.get()) Destroy(icon->gameObject());
}

}  // namespace tamsolo
