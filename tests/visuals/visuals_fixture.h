#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "tests/support/app_context.h"

namespace tamsolo::test {

/// The app's types on a headless host, stepped in quarter seconds unless a test asks for another step, so
/// that timers come out as whole frames.
class VisualsTest : public ::testing::Test {
protected:
    /// Builds the world again, for a test of another frame time or screen size.
    void Start(float frameTime, int width = 1920, int height = 1080) {
        ctx.reset();
        ctx.emplace(AppContext::Options{.screen = {width, height}, .frameTime = frameTime});
    }
    World& world() { return ctx->world(); }
    void Step(int frames = 1) { ctx->host().Step(frames); }
    GameObject* Object(const char* name, glm::vec3 at = {0, 0, 0}, GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->transform()->SetPosition(at);
        return o;
    }
    /// The x of `o` after each of `frames` frames.
    std::vector<float> TrackX(GameObject* o, int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            Step();
            xs.push_back(o->transform()->position().x);
        }
        return xs;
    }

    std::optional<AppContext> ctx{AppContext::Options{.frameTime = 0.25f}};
};

}  // namespace tamsolo::test
