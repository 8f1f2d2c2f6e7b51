#include "platform/engine/log.h"

#include <gtest/gtest.h>

namespace tamsolo {
namespace {

TEST(LogTest, CapturesNestAndSeeOnlyTheirOwnLifetime) {
    Log::SetEcho(false);
    Log::Capture outer;
    Log::Info("before");
    {
        Log::Capture inner;
        Log::Error("broken template");
        EXPECT_TRUE(inner.Contains("broken", Log::Level::Error));
        EXPECT_FALSE(inner.Contains("before"));
    }
    Log::Warning("after");
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Count(Log::Level::Warning), 1u);
}

}  // namespace
}  // namespace tamsolo
