#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "tests/support/app_harness.h"
#include "tests/support/test_context.h"

namespace tamsolo::test {

/// The real app on the real assets, headless, with a fixed clock for "now" and a fixed answer for
/// reachability; `ctx` drives it.
class AppTest : public ::testing::Test {
protected:
    AppTest() : harness(std::make_unique<AppHarness>()), ctx(*harness->host) {}
    void SetUp() override {
        dir = harness->dir;
        host = harness->host.get();
        GameManager::Clock() = [this] { return now; };
        GameManager::Reachability() = [this] { return online; };
    }
    void TearDown() override { harness.reset(); }

    void WriteReturningPlayer() { ASSERT_TRUE(harness->WriteReturningPlayer()); }

    World& world() { return host->world(); }
    HeadlessHost& engine() { return host->host(); }
    GameObject* Find(std::string_view path) { return world().FindByPath(path); }

    std::unique_ptr<AppHarness> harness;
    TestContext ctx;
    std::filesystem::path dir;
    UiTestHost* host = nullptr;
    DateTime now = *DateTime::FromParts(2026, 5, 17, 10, 0, 0, 0, DateTime::Kind::Local);
    bool online = true;
};

}  // namespace tamsolo::test
