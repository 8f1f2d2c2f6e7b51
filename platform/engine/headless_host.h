#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/build_tree.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

/// Runs the real engine with no window: fixed frame time, seeded random draws, captured log lines.
/// Tests boot a scene or spawn a template, step frames and reach objects by path.
class HeadlessHost {
public:
    struct Options {
        std::filesystem::path assetRoot = BuildTreeAssets();
        float frameTime = 1.0f / 60.0f;
        uint32_t seed = 1;
        bool echoLog = false;
    };

    HeadlessHost();
    explicit HeadlessHost(Options options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    World& world() { return *world_; }
    Log::Capture& log() { return *capture_; }
    float frameTime() const { return options_.frameTime; }

    /// Runs `frames` frames of the fixed frame time.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of real (unscaled) time have passed.
    void Advance(float seconds);
    /// Runs frames until `done` holds or `maxSeconds` have passed; true when it held.
    bool AdvanceUntil(const std::function<bool()>& done, float maxSeconds);

    bool LoadScene(std::string_view name) { return world_->LoadScene(name); }
    bool LoadScene(int buildIndex) { return world_->LoadScene(buildIndex); }
    /// Spawns the template at a resource path; nullptr (with an error line) when it is missing.
    GameObject* Spawn(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* Find(std::string_view path) const { return world_->FindByPath(path); }
    /// Calls a bound method of a component on the object at `path`; false with an error line when any
    /// of them is missing or the argument does not fit.
    bool Call(std::string_view path, std::string_view component, std::string_view method, const Json& arg);
    bool Call(std::string_view path, std::string_view component, std::string_view method);

private:
    Options options_;
    std::unique_ptr<Log::Capture> capture_;
    std::unique_ptr<World> world_;
};

}  // namespace tamsolo
