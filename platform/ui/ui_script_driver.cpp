#include "platform/ui/ui_script_driver.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {

UiScriptDriver::UiScriptDriver(World& world, ScriptedInput& input, float frameTime)
    : world_(world), input_(input), frameTime_(frameTime) {}

std::optional<glm::vec2> UiScriptDriver::ScreenCentreOf(const GameObject& object) {
    auto* rt = dynamic_cast<const RectTransform*>(object.transform());
    if (!rt) return std::nullopt;
    UiSystem::ForceUpdateCanvases();
    return rt->WorldRect().center();
}

glm::vec2 UiScriptDriver::DesignToScreen(glm::vec2 designPoint) {
    return Canvas::ReferencePointToScreen(designPoint, Screen::size());
}

bool UiScriptDriver::Click(std::string_view path) {
    GameObject* object = world_.FindByPath(path);
    if (!object || !object->activeInHierarchy()) {
        Log::Error("click: no active object at \"" + std::string(path) + "\"");
        return false;
    }
    auto centre = ScreenCentreOf(*object);
    if (!centre) {
        Log::Error("click: \"" + std::string(path) + "\" is not a UI element");
        return false;
    }
    input_.Tap(*centre);
    return true;
}

void UiScriptDriver::Tap(glm::vec2 designPoint) {
    input_.Tap(DesignToScreen(designPoint));
}

void UiScriptDriver::Drag(const std::vector<glm::vec2>& designPoints, float seconds) {
    std::vector<glm::vec2> screen;
    screen.reserve(designPoints.size());
    for (glm::vec2 p : designPoints)
        screen.push_back(DesignToScreen(p));
    input_.Drag(screen, seconds, frameTime_);
}

}  // namespace tamsolo
