#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/options.h"
#include "platform/input/key_code.h"
#include "platform/services/data_folder.h"
#include "platform/ui/ui_script.h"

namespace tamsolo {

class World;
class Window;
class Renderer;
class HeadlessRenderer;
class RenderSystem;
class AudioDevice;
class InputSystem;
class SdlInput;
class ScriptedInput;
class FrameClock;
class UiSystem;
class UiScriptDriver;
class ScriptRunner;

/// The whole program: picks the backends, boots the first scene and runs the frame loop until the
/// window closes, the app quits, the frame count is reached or the script ends.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Returns the process exit status: 0 after a clean end (or when another app already runs on the data
    /// folder), 1 when a script step failed or could not be carried out, 2 when the app could not start.
    int Run();

private:
    bool Setup();
    bool BootScene();
    /// With TAMSOLO_TIMING set: log when the first frame and the main scene's first frame were drawn.
    void ReportTiming();
    /// Carries out script steps until one has to wait for frames; false when the run is over.
    bool AdvanceScript();
    /// One turn of the frame loop; false when the run is over.
    bool Frame();
    /// How long the loop may wait after a frame that began at frameStart (<= 0: none); still: nothing drew.
    double SecondsToWait(double frameStart, bool& still);
    void SleepUntilNextFrame(double frameStart);
#ifdef __EMSCRIPTEN__
    /// The browser calls this once per display frame; a still screen skips frames until its next timer
    /// or an event, as the desktop loop sleeps.
    static void BrowserFrame(void* app);
    double idleUntil_ = 0;

public:
    /// For the browser tests, which touch the page as a finger would and need to know where: the screen
    /// point (pixels from the top left) of a named object; false when it is not on screen.
    static bool WhereIs(const char* path, float* xy);
    /// Whether an "expect PATH STATE [TEXT]" line of a UI script holds now.
    static bool Holds(const char* expectLine);
    /// A point of the 1920x1080 design canvas (as UI scripts give them) as a screen point, in place.
    static bool DesignToScreen(float* xy);
#endif
    /// After a frame in which a screen closed: lets go of the assets nothing holds any more.
    void ReleaseWhatClosedScreensHeld();

    AppOptions options_;
    std::unique_ptr<DataFolder::Lock> lock_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<HeadlessRenderer> headlessRenderer_;
    std::unique_ptr<RenderSystem> renderSystem_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::unique_ptr<ScriptedInput> scriptedInput_;
    std::unique_ptr<UiSystem> uiSystem_;
    std::unique_ptr<UiScriptDriver> scriptDriver_;
    std::unique_ptr<ScriptRunner> scriptRunner_;
    std::unique_ptr<FrameClock> clock_;

    // The steer step under way: the arrow held now, whether the vehicle has flown yet.
    KeyCode steerKey_ = KeyCode::None;
    bool steerFlew_ = false;
    bool SteerFrame(const std::string& tag, double until, bool first);
    bool scripted_ = false;
    int exitStatus_ = 0;
    int setupStatus_ = 2;  // what Run returns when the set-up stops it
    bool finished_ = false;
    bool timing_ = false;
    bool firstFrameReported_ = false;
    bool mainReported_ = false;
    uint64_t mainSceneDrawnAt_ = 0;
    uint64_t lastSkipped_ = 0;
    int lastRootCount_ = 0;
    int lastShownCount_ = 0;
    int frames_ = 0;
    double releaseAgainAt_ = -1;
};

}  // namespace tamsolo
