/*
 * Turns paths and design points into touches queued on a ScriptedInput, and compares objects with
 * the state a script expects. A path is first made absolute against the stored reference and then
 * looked up in the world. A click goes on to test that the object is shown, has a screen point
 * and, for UI, has a handler for presses; only then is input queued. Click and Check answer with
 * an empty string on success and a reason otherwise, so a dropped result hides a failed step.
 * Queued touches act as frames run, so a check made straight after a click still sees the earlier
 * state.
 */
#include "platform/ui/ui_script_driver.h"
#include "platform/ui/focus_navigator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {

namespace {

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A list of names for a message: hidden ones marked, long lists cut.
template <typename Range>
std::string NameList(const Range& objects) {
    // Counts only the names written, not objects being destroyed. Twelve live objects are listed
    // whole; the dots appear when a thirteenth turns up.
    constexpr int kMost = 12;
    std::string out;
    int n = 0;
    for (const auto& o : objects) {
        if (o->IsDestroyPending()) continue;
        if (n == kMost) return out + ", ...";
        out += (n++ ? ", " : "") + o->name + (o->activeSelf() ? "" : " (hidden)");
    }
    return n ? out : "nothing";
}

// Why an object that is there is not shown: the first hidden object on the way down to it.
std::string HiddenBy(const GameObject& object) {
    const GameObject* hidden = nullptr;
    // Runs to the root without stopping at the first hit, so the topmost hidden object wins. With
    // A and A/B/C both switched off, C is reported as under A, because showing C alone would
    // change nothing.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) hidden = o;
    }
    return hidden == &object || !hidden ? "it is hidden" : "it is under the hidden " + Quoted(hidden->Path());
}

}  // namespace

UiScriptDriver::UiScriptDriver(World& world, ScriptedInput& input, float frameTime)
    : world_(world), input_(input), frameTime_(frameTime) {}

void UiScriptDriver::SetRef(std::string_view path) {
    // The old reference is still in place while the new one is worked out: from "Menu", "List"
    // gives "Menu/List" and "/List" gives "List".
    ref_ = FullPath(path);
}

std::string UiScriptDriver::FullPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') {
        // Drops every leading slash, so "//Menu" and "/Menu" both become "Menu", and "/" becomes
        // the empty path.
        while (!path.empty() && path.front() == '/')
            path.remove_prefix(1);
        return std::string(path);
    }
    if (ref_.empty()) return std::string(path);
    if (path.empty()) return ref_;
    return ref_ + "/" + std::string(path);
}

GameObject* UiScriptDriver::Find(std::string_view path) const {
    const std::string full = FullPath(path);
    return full.empty() ? nullptr : world_.FindByPath(full);
}

// Cuts names off the end until something resolves: for "Menu/List/Row" it tries "Menu/List", then
// "Menu". The full path is not tried again, since callers come here after it failed. A path
// without a slash goes straight to the scene roots.
std::string UiScriptDriver::DescribeMiss(const std::string& full) const {
    // The deepest leading part of the path that resolves, and what it holds.
    for (size_t cut = full.rfind('/'); cut != std::string::npos && cut > 0; cut = full.rfind('/', cut - 1)) {
        const std::string head = full.substr(0, cut);
        if (GameObject* found = world_.FindByPath(head))
            return Quoted(head) + " holds " + NameList(found->children());
    }
    // Gathered from both scenes first, so that one list with one length limit covers them.
    std::vector<GameObject*> roots;
    for (const Scene* scene : {&world_.activeScene(), &world_.persistentScene()}) {
        for (const auto& r : scene->roots())
            roots.push_back(r.get());
    }
    return "the scene's top holds " + NameList(roots);
}

std::string UiScriptDriver::Click(std::string_view path) {
    const std::string full = FullPath(path);
    GameObject* object = full.empty() ? nullptr : world_.FindByPath(full);
    if (!object) return "click: no object at " + Quoted(full) + "; " + DescribeMiss(full);
    if (!object->activeInHierarchy()) return "click: " + Quoted(full) + " is not shown: " + HiddenBy(*object);
    std::optional<glm::vec2> point = ScreenPointOf(*object);
    if (!point) return "click: " + Quoted(full) + " is not on the screen";
    if (ComponentCast<RectTransform>(object->transform())) {
        // A finger on a UI object reaches the nearest handler from it upwards.
        GameObject* handler = EventSystem::GetEventHandler(object, kPointerDown | kPointerUp | kPointerClick);
        if (!handler)
            return "click: " + Quoted(full) +
                   " takes no press (no button or other press handler on it or above)";
        // The handler is examined, not the object named: a click on a label inside a button
        // depends on the button's state. A disabled Selectable does not block the click.
        for (const auto& c : handler->components()) {
            const auto* selectable = ComponentCast<Selectable>(c.get());
            if (selectable && selectable->isActiveAndEnabled() && !selectable->interactable())
                return "click: " + Quoted(full) + " is not interactable (" + Quoted(handler->Path()) + ")";
        }
    }
    // The point is already in screen pixels; this class's own Tap would convert it a second time.
    input_.Tap(*point);
    return {};
}

std::string UiScriptDriver::Check(std::string_view path, ScriptStep::Expectation state,
                                  std::string_view text) const {
    using E = ScriptStep::Expectation;
    const std::string full = FullPath(path);
    GameObject* object = full.empty() ? nullptr : world_.FindByPath(full);
    // Comes before the test for a missing object, because here a miss is the success. In the other
    // states, Inactive included, a missing object is a failure.
    if (state == E::Gone) return object ? Quoted(full) + " is still there" : std::string();
    if (!object) return "no object at " + Quoted(full) + "; " + DescribeMiss(full);
    switch (state) {
        case E::Active:
            return object->activeInHierarchy() ? std::string()
                                               : Quoted(full) + " is not shown: " + HiddenBy(*object);
        case E::Inactive:
            return object->activeInHierarchy() ? Quoted(full) + " is shown" : std::string();
        case E::Exists:
        case E::Gone:
            return {};
        case E::Focused: {
            const FocusNavigator* focus = FocusNavigator::Current();
            // Focus counts only while its ring is shown; otherwise the answer is that nothing has
            // it.
            const GameObject* on = focus && focus->ringShown() ? focus->focused() : nullptr;
            if (on == object) return {};
            return Quoted(full) + " has not the focus; " + (on ? Quoted(on->name) + " has" : "nothing has");
        }
        case E::Text: {
            const Text* label = object->GetComponent<Text>();
            if (!label) return Quoted(full) + " shows no text";
            if (label->text() != text)
                return Quoted(full) + " shows " + Quoted(label->text()) + ", not " + Quoted(text);
            return {};
        }
    }
    return {};
}

std::optional<glm::vec2> UiScriptDriver::ScreenCentreOf(const GameObject& object) {
    auto* rt = ComponentCast<RectTransform>(object.transform());
    if (!rt) return std::nullopt;
    // Forces a layout even when nothing is marked as changed, so an object built or moved in this
    // frame gives its final place. World objects have left by now and cost no layout.
    UiSystem::ForceUpdateCanvases();
    return rt->WorldRect().center();
}

std::optional<glm::vec2> UiScriptDriver::ScreenPointOf(const GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    if (std::optional<glm::vec2> centre = ScreenCentreOf(object)) return centre;
    Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->WorldToScreenPoint(object.transform()->position());
    // A point behind the camera can still project to plausible x and y values, so depth decides.
    if (p.z < 0) return std::nullopt;
    return glm::vec2(p.x, p.y);
}

glm::vec2 UiScriptDriver::DesignToScreen(glm::vec2 designPoint) {
    // Uses the screen size at the time of the call; touches already queued keep their pixels if
    // the screen is resized later. At 1920×1080, design point (100, 200) becomes (100, 880), as y
    // is turned to count from the bottom.
    return Canvas::ReferencePointToScreen(designPoint, Screen::size());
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

void UiScriptDriver::TouchDown(glm::vec2 designPoint, int finger) {
    // The same finger number has to be used for down, move and up for them to form one touch.
    input_.TouchDown(DesignToScreen(designPoint), finger);
}

void UiScriptDriver::TouchMove(glm::vec2 designPoint, int finger) {
    input_.TouchMove(DesignToScreen(designPoint), finger);
}

void UiScriptDriver::TouchUp(glm::vec2 designPoint, int finger) {
    input_.TouchUp(DesignToScreen(designPoint), finger);
}

}  // namespace tamsolo
