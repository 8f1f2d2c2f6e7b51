/*
 * Builds a rendered world with UI and scripted input, and drives it for tests. Each gesture is
 * queued through the driver or the script, then RunInput steps frames until it has been applied,
 * so a test can look at the result as soon as the call returns.
 */
#include "platform/ui/ui_test_host.h"

#include <cmath>

#include "platform/ui/register_types.h"

namespace tamsolo {

UiTestHost::UiTestHost() : UiTestHost(Options{}) {}

UiTestHost::UiTestHost(Options options) {
    render_ = std::make_unique<RenderTestHost>(options);
    RegisterUiTypes();
    // Input's step must come before the event system's in the frame's input phase.
    inputSystem_ = std::make_unique<InputSystem>(render_->world());
    inputSystem_->AddSource(script_);
    ui_ = std::make_unique<UiSystem>(render_->world(), &render_->renderSystem());
    driver_ = std::make_unique<UiScriptDriver>(render_->world(), script_, frameTime());
}

// The order is explicit because the members' own reverse order would destroy script_ before
// inputSystem_, which has it as a source. The world inside render_ must go last.
UiTestHost::~UiTestHost() {
    driver_.reset();
    ui_.reset();
    inputSystem_.reset();
    render_.reset();
}

bool UiTestHost::RunInput(int maxFrames) {
    for (int i = 0; i < maxFrames && !script_.idle(); ++i)
        Step();
    // Asked again after the loop, so input that finishes on the very last allowed frame still
    // counts as success.
    return script_.idle();
}

bool UiTestHost::Click(std::string_view path) {
    if (std::string why = driver_->Click(path); !why.empty()) {
        Log::Error(why);
        return false;
    }
    return RunInput();
}

void UiTestHost::Tap(glm::vec2 designPoint) {
    driver_->Tap(designPoint);
    RunInput();
}

void UiTestHost::Drag(const std::vector<glm::vec2>& designPoints, float seconds) {
    driver_->Drag(designPoints, seconds);
    RunInput();
}

void UiTestHost::TouchDown(glm::vec2 designPoint) {
    driver_->TouchDown(designPoint);
    RunInput();
}

void UiTestHost::TouchMove(glm::vec2 designPoint) {
    driver_->TouchMove(designPoint);
    RunInput();
}

void UiTestHost::TouchUp(glm::vec2 designPoint) {
    driver_->TouchUp(designPoint);
    RunInput();
}

void UiTestHost::PressKey(KeyCode key) {
    script_.PressKey(key);
    RunInput();
}

void UiTestHost::TypeText(std::string text) {
    script_.TypeText(std::move(text));
    RunInput();
}

Color UiTestHost::DesignPixel(glm::vec2 designPoint) {
    glm::vec2 screen = UiScriptDriver::DesignToScreen(designPoint);
    // Screen y runs up and pixel rows run down: with a height of 720, screen y 540 is row 180.
    const int height = render_->renderer().OutputSize().y;
    return Pixel(static_cast<int>(std::floor(screen.x)),
                 static_cast<int>(std::floor(static_cast<float>(height) - screen.y)));
}

}  // namespace tamsolo
