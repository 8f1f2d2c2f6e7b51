/*
 * Drives a World without a window by stepping it with the fixed frame time from the options. The
 * constructor prepares types, world, log, resources and random state; after that, the time helpers
 * all advance through World::Step, and Call reaches components by path and name.
 */
#include "platform/engine/headless_host.h"

#include <nlohmann/json.hpp>

#include "platform/engine/event.h"
#include "platform/engine/random.h"
#include "platform/engine/register_types.h"

namespace tamsolo {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : options_(std::move(options)) {
    RegisterEngineTypes();
    world_ = std::make_unique<World>();
    Log::SetEcho(options_.echoLog);
    capture_ = std::make_unique<Log::Capture>();
    Resources::SetRoot(options_.assetRoot);
    // Seeded last, so nothing that setup runs can draw from the sequence after it is set.
    Random::InitState(options_.seed);
}

HeadlessHost::~HeadlessHost() {
    world_.reset();  // its resources and log go with it
}

void HeadlessHost::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step(options_.frameTime);
}

void HeadlessHost::Advance(float seconds) {
    // The small slack keeps a rounding shortfall in the summed frame times from costing an extra
    // frame. Time passes in whole frames: at 1/60 s each, 0.04 s takes three.
    double end = world_->time().unscaledTime + static_cast<double>(seconds) - 1e-6;
    while (world_->time().unscaledTime < end)
        world_->Step(options_.frameTime);
}

bool HeadlessHost::AdvanceUntil(const std::function<bool()>& done, float maxSeconds) {
    double end = world_->time().unscaledTime + static_cast<double>(maxSeconds);
    // The condition is tested before the first frame and again after each one, including the last
    // before the timeout.
    while (!done()) {
        if (world_->time().unscaledTime >= end) return false;
        world_->Step(options_.frameTime);
    }
    return true;
}

GameObject* HeadlessHost::Spawn(std::string_view templatePath, GameObject* parent) {
    return world_->Instantiate(Resources::Load<Template>(templatePath), parent);
}

bool HeadlessHost::Call(std::string_view path, std::string_view component, std::string_view method) {
    return Call(path, component, method, nullptr);
}

bool HeadlessHost::Call(std::string_view path, std::string_view component, std::string_view method,
                        const Json& arg) {
    GameObject* object = Find(path);
    if (!object) {
        Log::Error("no object at \"" + std::string(path) + "\"");
        return false;
    }
    // An unknown type, an absent component and an unknown method all end as a null info, so one
    // exit covers them.
    const TypeInfo* type = TypeRegistry::Find(component);
    Component* target = type ? object->GetComponent(*type) : nullptr;
    const MethodInfo* info = target ? target->type().FindMethod(method) : nullptr;
    if (!info) return CallBoundMethod(object, component, method);  // says what is missing
    LoadContext ctx;
    ctx.file = "call";
    ctx.objectPath = std::string(path);
    ctx.roots.push_back(object);
    MethodArg value;
    if (info->argType != typeid(void) && !info->parseArg(arg, value, ctx)) return false;
    // Must come before the call: parsing may have left work in ctx, and that work can still fail.
    ctx.RunDeferred();
    if (ctx.failed) return false;
    info->call(target, value);
    return true;
}

}  // namespace tamsolo
