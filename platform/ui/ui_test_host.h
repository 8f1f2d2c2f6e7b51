#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_test_host.h"
#include "platform/ui/ui_script_driver.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {

/// The render test host plus the UI and scripted input: tests (and later the app's tests) load scenes,
/// click objects by path, tap and drag at design points (1920×1080 from the top left) while frames run,
/// and read pixels of what was drawn.
class UiTestHost {
public:
    using Options = RenderTestHost::Options;

    UiTestHost();
    explicit UiTestHost(Options options);
    ~UiTestHost();
    UiTestHost(const UiTestHost&) = delete;
    UiTestHost& operator=(const UiTestHost&) = delete;

    RenderTestHost& render() { return *render_; }
    HeadlessHost& host() { return render_->host(); }
    World& world() { return render_->world(); }
    Log::Capture& log() { return render_->log(); }
    ScriptedInput& input() { return script_; }
    UiSystem& ui() { return *ui_; }
    UiScriptDriver& driver() { return *driver_; }
    float frameTime() const { return render_->host().frameTime(); }

    void Step(int frames = 1) { render_->Step(frames); }
    /// Runs frames until every queued input step was applied; false when `maxFrames` ran out first.
    bool RunInput(int maxFrames = 100000);

    bool LoadScene(std::string_view name) { return host().LoadScene(name); }
    GameObject* Spawn(std::string_view templatePath, GameObject* parent = nullptr) {
        return host().Spawn(templatePath, parent);
    }
    GameObject* Find(std::string_view path) const { return render_->world().FindByPath(path); }

    /// Presses and releases the centre of the object at `path`, running the frames it takes.
    bool Click(std::string_view path);
    void Tap(glm::vec2 designPoint);
    void Drag(const std::vector<glm::vec2>& designPoints, float seconds);
    /// A finger held down (and moved, and lifted) at design points, one frame each.
    void TouchDown(glm::vec2 designPoint);
    void TouchMove(glm::vec2 designPoint);
    void TouchUp(glm::vec2 designPoint);
    void PressKey(KeyCode key);
    void TypeText(std::string text);

    /// The drawn pixel at window pixel x, y (from the top left).
    Color Pixel(int x, int y) { return render_->Pixel(x, y); }
    /// The drawn pixel under a design point.
    Color DesignPixel(glm::vec2 designPoint);

private:
    std::unique_ptr<RenderTestHost> render_;
    std::unique_ptr<InputSystem> inputSystem_;
    ScriptedInput script_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<UiScriptDriver> driver_;
};

}  // namespace tamsolo
