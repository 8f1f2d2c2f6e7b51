#include "app/app.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>
#include <thread>

#include "app/asset_root.h"
#include "app/autopilot.h"
#include "app/desktop_sdks.h"
#include "app/frame_pace.h"
#include "core/hud_event_listner.h"

#include "app/register_all.h"
#include "app/renderer_choice.h"
#include "core/game_manager.h"
#include "persistence/profiles.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/openal_device.h"
#include "platform/engine/data_file.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/key_code.h"
#include "platform/input/scripted_input.h"
#include "platform/input/sdl_input.h"
#include "platform/net/http_client.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite.h"
#include "platform/render/text_cache.h"
#include "platform/render/texture_atlas.h"
#include "platform/render/texture_release.h"
#include "platform/render/window.h"
#include "platform/render/world_pass.h"
#include "platform/services/application.h"
#include "platform/services/data_folder.h"
#include "platform/services/key_value_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/script_runner.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_script_driver.h"
#include "platform/ui/ui_system.h"

namespace tamsolo {

namespace {
constexpr float kScriptFrameTime = 1.0f / 60.0f;
constexpr size_t kMaxScriptBytes = 1024 * 1024;
#ifdef __EMSCRIPTEN__
App* browserApp = nullptr;  // the page's one app, for the browser tests' questions
// The frames' own time in the page since last asked (bench/web reads it): count, total and longest.
struct {
    double frames = 0, totalMs = 0, longestMs = 0;
} frameTimes;
#endif

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A closed terminal (SIGHUP) or a polite stop (SIGTERM, which SDL only catches with a window) ends the
// run the ordinary way, so what the child earned is saved.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
    quitSignal = signal;
}

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGTERM})
        ::sigaction(signal, &action, nullptr);
}
}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
    if (timing_ && renderSystem_) {
        Log::Info("timing: frames drawn " + std::to_string(renderSystem_->framesDrawn()) + ", skipped " +
                  std::to_string(renderSystem_->framesSkipped()));
    }
    // Objects first (their components release sources, textures and requests), then the systems that
    // hook into the world, then the world itself, then the backends.
    if (world_) world_->DestroyEverything();
    HttpClient::ShutdownShared();
    KeyValueStore::Save();
    scriptRunner_.reset();
    scriptDriver_.reset();
    uiSystem_.reset();
    inputSystem_.reset();
    sdlInput_.reset();
    renderSystem_.reset();
    world_.reset();
    audio_.reset();
    headlessRenderer_.reset();
    window_.reset();
}

int App::Run() {
#ifdef __GLIBC__
    // One heap for every thread: the picture decoders' buffers are freed on the main thread, and each
    // worker's own heap would keep them as a few megabytes the app never gets back.
    mallopt(M_ARENA_MAX, 1);
    // Pictures and textures are large blocks: kept out of the heap, each goes back to the system when
    // freed, where a heap's threshold that grows with each free would leave them as holes.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    CatchQuitSignals();
    if (!Setup()) return setupStatus_;
    if (!BootScene()) return 2;
#ifdef __EMSCRIPTEN__
    // The page's own loop drives the frames; this call does not come back.
    browserApp = this;
    emscripten_set_main_loop_arg(&App::BrowserFrame, this, 0, 1);
#endif
    while (!finished_) {
        double frameStart = Now();
        if (!Frame()) break;
        if (!options_.headless) SleepUntilNextFrame(frameStart);
    }
    // The end of a run is an ordinary way to stop: what was changed in the last frame is still saved.
    world_->SendApplicationQuit();
    return exitStatus_;
}

bool App::Frame() {
    if (scripted_ && !AdvanceScript()) return false;
    world_->Step(clock_->NextDelta());
    ++frames_;
    ReleaseWhatClosedScreensHeld();
    if (timing_) ReportTiming();
    if (sdlInput_ && sdlInput_->quitRequested()) return false;
    if (quitSignal) {
        Log::Info(std::string("quitting on SIG") + (quitSignal == SIGHUP ? "HUP" : "TERM"));
        return false;
    }
    if (Application::IsQuitRequested()) {
        if (scripted_ && scriptRunner_->next() < scriptRunner_->size())
            Log::Info("the app quit itself at script step " + std::to_string(scriptRunner_->next()) + " of " +
                      std::to_string(scriptRunner_->size()));
        return false;
    }
    return !(options_.frames >= 0 && frames_ >= options_.frames);
}

#ifdef __EMSCRIPTEN__
bool App::WhereIs(const char* path, float* xy) {
    if (!browserApp || !browserApp->renderSystem_) return false;
    GameObject* object = browserApp->scriptDriver_->Find(path);
    const auto point = object ? UiScriptDriver::ScreenPointOf(*object) : std::nullopt;
    if (!point) return false;
    xy[0] = point->x;
    xy[1] = static_cast<float>(Renderer::Current()->OutputSize().y) - point->y;
    return true;
}

bool App::DesignToScreen(float* xy) {
    if (!browserApp || !browserApp->renderSystem_) return false;
    const glm::vec2 point = UiScriptDriver::DesignToScreen({xy[0], xy[1]});
    xy[0] = point.x;
    xy[1] = static_cast<float>(Renderer::Current()->OutputSize().y) - point.y;
    return true;
}

bool App::Holds(const char* expectLine) {
    if (!browserApp) return false;
    std::string error;
    const auto steps = ParseScript(expectLine, error);
    if (!steps || steps->size() != 1 || steps->front().kind != ScriptStep::Kind::Expect) return false;
    const ScriptStep& step = steps->front();
    return browserApp->scriptDriver_->Check(step.text, step.expectation, step.value).empty();
}

extern "C" EMSCRIPTEN_KEEPALIVE int tamsolo_where(const char* path, float* xy) {
    return App::WhereIs(path, xy) ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int tamsolo_design_to_screen(float* xy) {
    return App::DesignToScreen(xy) ? 1 : 0;
}

// count, mean and longest frame (ms) since the last call, which starts a new count.
extern "C" EMSCRIPTEN_KEEPALIVE void tamsolo_frame_times(double* out) {
    out[0] = frameTimes.frames;
    out[1] = frameTimes.frames > 0 ? frameTimes.totalMs / frameTimes.frames : 0;
    out[2] = frameTimes.longestMs;
    frameTimes = {};
}

extern "C" EMSCRIPTEN_KEEPALIVE int tamsolo_holds(const char* expectLine) {
    return App::Holds(expectLine) ? 1 : 0;
}

void App::BrowserFrame(void* self) {
    App& app = *static_cast<App*>(self);
    const double now = Now();
    if (now < app.idleUntil_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const bool going = !app.finished_ && app.Frame();
    const double ms = (Now() - now) * 1000.0;
    frameTimes.frames += 1;
    frameTimes.totalMs += ms;
    frameTimes.longestMs = std::max(frameTimes.longestMs, ms);
    if (!going) {
        app.finished_ = true;
        emscripten_cancel_main_loop();
        app.world_->SendApplicationQuit();
        EM_ASM(if (Module.tamsoloEnded) Module.tamsoloEnded(););
        return;
    }
    bool still = false;
    const double wait = app.SecondsToWait(now, still);
    app.idleUntil_ = still && wait > 0 ? Now() + wait : 0;
}
#endif

namespace {
// A figure of /proc/self/status in KiB ("VmHWM" the peak, "VmRSS" now); -1 when it cannot be read.
long StatusKiB(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':')
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

long long WallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

void App::ReportTiming() {
    // Wall-clock stamps, so that a script that noted the time of exec can tell how long each step took.
    if (!firstFrameReported_ && renderSystem_->framesDrawn() > 0) {
        firstFrameReported_ = true;
        Log::Info("timing: first frame drawn at " + std::to_string(WallClockMs()));
    }
    const Scene& scene = world_->activeScene();
    if (scene.buildIndex == 1 && mainSceneDrawnAt_ == 0) mainSceneDrawnAt_ = renderSystem_->framesDrawn();
    if (!mainReported_ && mainSceneDrawnAt_ > 0 && renderSystem_->framesDrawn() > mainSceneDrawnAt_) {
        mainReported_ = true;
        Log::Info("timing: main scene settled at " + std::to_string(WallClockMs()) + " peak memory " +
                  std::to_string(StatusKiB("VmHWM")) + " KiB");
    }
}

bool App::Setup() {
    // The data folder, the settings store and the resources belong to the world: it comes first.
    world_ = std::make_unique<World>();
    timing_ = std::getenv("TAMSOLO_TIMING") != nullptr;
    if (!options_.dataDir.empty()) DataFolder::SetOverride(options_.dataDir);
    std::filesystem::path data = DataFolder::Path();
    // Two apps on one folder would each save their own record over the other's.
    lock_ = std::make_unique<DataFolder::Lock>(data);
    if (lock_->status() == DataFolder::Lock::Status::Taken) {
        Log::Info("Tamsolo Academy is already running on " + data.string());
        setupStatus_ = 0;
        return false;
    }
    if (lock_->status() == DataFolder::Lock::Status::Failed)
        Log::Warning(lock_->error() + "; a second start on this folder will not be noticed");
    else if (!lock_->error().empty())
        Log::Warning(lock_->error() +
                     "; an earlier version started on this folder would not notice this one");
    Log::SetFile(data / "log.txt");
    AudioLog::SetFile(data / "audio.log");
    // Each child's record and settings are in the child's own folder; the logs and the lock are shared.
    Profiles::Open();
    KeyValueStore::SetFolder(DataFolder::Path());
    const AssetRoot assets = FindAssetRoot(DefaultAssetSearch(options_.assetDir));
    if (assets.path.empty()) {
        Log::Error(assets.error);
        return false;
    }
    Resources::SetRoot(assets.path);
    GameManager::ConfigUrlFlag() = options_.configUrl;
    Random::InitState(options_.seed ? *options_.seed : static_cast<uint32_t>(std::random_device{}()));
    RegisterAllTypes();
    // Pictures, sounds and templates are held by shared pointer wherever they are used: what no screen
    // holds any more can be let go.
    Resources::SetReleasable<Sprite>();
    Resources::SetReleasable<Template>();
    Resources::SetReleasable<AudioClip>();

    std::vector<ScriptStep> script;
    if (!options_.script.empty()) {
        const DataFileRead text = ReadDataFile(options_.script, kMaxScriptBytes);
        if (!text) {
            Log::Error("the script cannot be read: " + text.error);
            return false;
        }
        std::string error;
        auto steps = ParseScript(text.bytes, error);
        if (!steps) {
            Log::Error(options_.script + ": " + error);
            return false;
        }
        script = std::move(*steps);
        scripted_ = true;
    }

    Renderer* renderer = nullptr;
    if (options_.headless) {
        headlessRenderer_ = HeadlessRenderer::Create(options_.width, options_.height);
        if (!headlessRenderer_) {
            Log::Error("the headless renderer could not start");
            return false;
        }
        renderer = headlessRenderer_.get();
    } else {
        SdlInput::ConfigureHints();
        Window::Options w;
        w.width = options_.width;
        w.height = options_.height;
        w.fullscreen = options_.fullscreen;
        w.drawing = ChooseDrawing(options_.renderer, data);
        window_ = Window::Create(w);
        if (!window_) {
            Log::Error("no window could be opened; try --headless");
            return false;
        }
        using Drawing = Window::Options::Drawing;
        const bool software = window_->software();
        if (options_.renderer == "auto" &&
            (w.drawing == Drawing::Probe || software != (w.drawing == Drawing::Software)))
            RememberDrawing(data, software);
        renderer = &window_->renderer();
    }
    Renderer::SetCurrent(renderer);
    renderSystem_ = std::make_unique<RenderSystem>(*world_, *renderer);
    // Scenes with cameras (the kids world) draw their sprites under the screens.
    AddWorldPass(*renderSystem_);

    if (options_.headless)
        audio_ = std::make_unique<NullAudioDevice>();
    else
        audio_ = OpenALDevice::Open({});
    AudioDevice::SetCurrent(audio_.get());

    inputSystem_ = std::make_unique<InputSystem>(*world_);
    if (window_) {
        sdlInput_ = std::make_unique<SdlInput>(window_->sdlWindow());
        inputSystem_->AddSource(*sdlInput_);
        // A window shown again is drawn again at once, and a press reaches only a screen that has been
        // drawn as it is: the tap that wakes a black window, or lands in the frame a scene switched, is
        // dropped. A script's presses wait for what they name, so they are let through.
        inputSystem_->DropPressesWhile([this] {
            if (sdlInput_->TakeRedrawRequest()) renderSystem_->RequestFullRedraw();
            return !scripted_ && renderSystem_->NeedsFrame();
        });
    }
    scriptedInput_ = std::make_unique<ScriptedInput>();
    inputSystem_->AddSource(*scriptedInput_);
    uiSystem_ = std::make_unique<UiSystem>(*world_, renderSystem_.get());
    scriptDriver_ = std::make_unique<UiScriptDriver>(*world_, *scriptedInput_, kScriptFrameTime);
    scriptRunner_ = std::make_unique<ScriptRunner>(*world_, *scriptDriver_);
    scriptRunner_->Add(std::move(script));
    scriptRunner_->screenshotFolder = data.string();
    scriptRunner_->steer = [this](const std::string& tag, double until, bool first) {
        return SteerFrame(tag, until, first);
    };

    // House ads keep a loaded banner out of sight until a screen asks for one: nothing covers the
    // child's buttons unless that screen made room for it.
    HouseAdSettings ads;
    ads.bannerVisibleOnLoad = false;
    InstallDesktopSdks(ads);

    TweenSystem::Install(*world_);
    world_->AddSystem(FramePhase::Input, [] { HttpClient::PumpShared(); });
    // The one pump of the device; the first source to wake would otherwise add it a second time.
    AudioSource::InstallPump(*world_);

    // Scripted and headless runs step a fixed frame time, so that they repeat exactly.
    if (options_.headless || scripted_)
        clock_ = std::make_unique<FixedStepClock>(kScriptFrameTime);
    else
        clock_ = std::make_unique<RealClock>();
    return true;
}

void App::ReleaseWhatClosedScreensHeld() {
    // A screen (an activity, a popup, a sub-menu) is a root object: when one has gone or hidden, so may
    // what only it showed.
    const Scene& scene = world_->activeScene();
    const int roots = scene.rootCount();
    const int shown = static_cast<int>(std::count_if(scene.roots().begin(), scene.roots().end(),
                                                     [](const auto& root) { return root->activeSelf(); }));
    const bool closed = roots < lastRootCount_ || shown < lastShownCount_;
    lastRootCount_ = roots;
    lastShownCount_ = shown;
    const double now = world_->time().unscaledTime;
    // What a closed screen showed may be held a moment longer (a last sound, a fade): looked at again.
    if (closed) {
        releaseAgainAt_ = now + 1;
    } else if (releaseAgainAt_ >= 0 && now >= releaseAgainAt_) {
        releaseAgainAt_ = -1;
    } else {
        return;
    }
    const size_t assets = Resources::ReleaseUnused();
    const size_t textures = LetGoUndrawnTextures();
    if (timing_) {
        Log::Info("memory: released " + std::to_string(assets) + " assets and " + std::to_string(textures) +
                  " textures, sprite textures " + std::to_string(Sprite::HeldTextureBytes() >> 10) +
                  " KiB, atlas pages " + std::to_string(TextureAtlas::Shared().pageCount()) + ", texts " +
                  std::to_string(TextCache::Shared().size()) + ", rss " + std::to_string(StatusKiB("VmRSS")) +
                  " KiB");
    }
    if (assets + textures == 0) return;
    // What was drawn last may name the textures let go: the next frame is built afresh.
    renderSystem_->RequestRedraw();
#ifdef __GLIBC__
    // The allocator keeps freed pages for itself unless asked to hand them back.
    malloc_trim(0);
#endif
}

bool App::BootScene() {
    bool ok = options_.scene.empty() ? world_->LoadScene(0) : world_->LoadScene(options_.scene);
    if (!ok) Log::Error("the first scene could not be loaded");
    return ok;
}

void App::SleepUntilNextFrame(double frameStart) {
    bool still = false;
    const double left = SecondsToWait(frameStart, still);
    if (left <= 0) return;
    // Any event (input, a window change) ends the wait at once.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0));
}

double App::SecondsToWait(double frameStart, bool& still) {
    // A frame that drew nothing means the screen is still: until a touch, a key or a timer the loop
    // sleeps, so a child's idle menu hardly wakes the processor.
    FramePace pace;
    pace.refreshRate = window_ ? window_->refreshRate() : 60;
    if (scripted_) pace.fixedStep = kScriptFrameTime;
    const uint64_t skipped = renderSystem_->framesSkipped();
    pace.still = skipped > lastSkipped_;
    lastSkipped_ = skipped;
    if (pace.still) {
        pace.secondsUntilNextTimer = world_->SecondsUntilNextTimer();
        pace.maximumDeltaTime = world_->time().maximumDeltaTime;
    }
    still = pace.still;
    return FrameSeconds(pace) - (Now() - frameStart);
}

bool App::SteerFrame(const std::string& tag, double until, bool first) {
    if (first) {
        steerKey_ = KeyCode::None;
        steerFlew_ = false;
    }
    const bool flying = HUDEventListner::runCar;
    steerFlew_ = steerFlew_ || flying;
    const bool done =
        world_->time().unscaledTime >= until || !Autopilot::AnyLeft(*world_, tag) || (steerFlew_ && !flying);
    const KeyCode want = done ? KeyCode::None : Autopilot::Decide(*world_, tag);
    if (want != steerKey_) {
        if (steerKey_ != KeyCode::None) scriptedInput_->KeyUp(steerKey_);
        if (want != KeyCode::None) scriptedInput_->KeyDown(want);
        steerKey_ = want;
    }
    return !done;
}

bool App::AdvanceScript() {
    switch (scriptRunner_->Advance()) {
        case ScriptRunner::Status::Running:
            return true;
        case ScriptRunner::Status::Finished:
            break;
        case ScriptRunner::Status::Failed:
            Log::Error(options_.script + ": " + scriptRunner_->error());
            exitStatus_ = 1;
            break;
    }
    finished_ = true;
    return false;
}

}  // namespace tamsolo
