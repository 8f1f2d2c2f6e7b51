#include "platform/sdk/desktop_analytics_sdk.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace tamsolo {
namespace {

TEST(DesktopAnalytics, StartsOncePerProcessWithOneLogLine) {
    Log::SetEcho(false);
    AnalyticsSdk::Install(nullptr);
    auto sdk = AnalyticsSdk::Current();
    EXPECT_EQ(AnalyticsSdk::Current(), sdk);
    Log::Capture log;
    sdk->Initialize();
    sdk->Initialize();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Analytics started (desktop: events stay in the app's log)");
}

}  // namespace
}  // namespace tamsolo
