#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "tests/support/app_harness.h"

namespace tamsolo::test {

/// The app's types on a headless host, stepped in quarter seconds unless a test asks for another step, so
/// that timers come out as whole frames.
class VisualsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { harness.reset(); }

    void Start(float frameTime = 0.25f, int width = 1920, int height = 1080) {
        harness.reset();
        AppHarness::Options options;
        options.frameTime = frameTime;
        options.width = width;
        options.height = height;
        harness = std::make_unique<AppHarness>(options);
    }
    World& world() { return harness->host->world(); }
    void Step(int frames = 1) { harness->host->Step(frames); }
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

    std::unique_ptr<AppHarness> harness;
};

}  // namespace tamsolo::test
