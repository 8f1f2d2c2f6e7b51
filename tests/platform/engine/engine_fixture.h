#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/headless_host.h"
#include "probe.h"

namespace tamsolo::test {

/// A headless host over the engine tests' own assets, with the probe types registered.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbeTypes();
        HeadlessHost::Options options;
        options.assetRoot = TAMSOLO_SOURCE_DIR "/tests/platform/engine/assets";
        options.frameTime = 0.1f;  // round numbers for time arithmetic
        host = std::make_unique<HeadlessHost>(options);
        Journal().clear();
    }
    void TearDown() override { host.reset(); }

    World& world() { return host->world(); }

    std::unique_ptr<HeadlessHost> host;
};

}  // namespace tamsolo::test
