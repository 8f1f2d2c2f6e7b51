#include "platform/sdk/desktop_analytics_sdk.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/log.h"
#include "tests/support/quiet_world.h"

namespace tamsolo {
namespace {

TEST(DesktopAnalytics, StartsOncePerProcessWithOneLogLine) {
    test::QuietWorld world;  // the SDK slot and the log are the world's
    // The interface has no default: the app installs the desktop service.
    EXPECT_EQ(AnalyticsSdk::Current(), nullptr);
    auto sdk = std::make_shared<DesktopAnalyticsSdk>();
    AnalyticsSdk::Install(sdk);
    EXPECT_EQ(AnalyticsSdk::Current(), sdk);
    Log::Capture log;
    sdk->Initialize();
    sdk->Initialize();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Analytics started (desktop: events stay in the app's log)");
}

}  // namespace
}  // namespace tamsolo
