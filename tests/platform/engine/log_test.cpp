#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/engine/world.h"
#include "tests/platform/services/temp_folder.h"

namespace tamsolo {
namespace {

TEST(LogTest, CapturesNestAndSeeOnlyTheirOwnLifetime) {
    World world;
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

// Each world's captures, echo and file are its own; a line of one never reaches the other.
TEST(LogTest, EachWorldHasItsOwnSink) {
    TempFolder folder;  // before the worlds: a's log file closes before the folder goes
    const std::filesystem::path file = folder.Path() / "log.txt";
    auto a = std::make_unique<World>();
    Log::SetEcho(false);
    Log::SetFile(file);
    Log::Capture inA;
    auto b = std::make_unique<World>();  // current now; its echo is still on
    testing::internal::CaptureStderr();
    Log::Capture inB;
    Log::Info("to b");
    World::SetCurrent(*a);
    Log::Info("to a");
    const std::string echoed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(echoed, "to b\n") << "only b echoes";
    EXPECT_FALSE(inA.Contains("to b"));
    EXPECT_TRUE(inA.Contains("to a"));
    EXPECT_TRUE(inB.Contains("to b"));
    EXPECT_FALSE(inB.Contains("to a"));
    EXPECT_EQ(TempFolder::Read(file), "to a\n") << "a's file has a's lines alone";
}

// A world that goes while another is current logs its last lines into itself, and the other stays current.
TEST(LogTest, AWorldGoingLogsIntoItselfAndGivesTheCurrentWorldBack) {
    struct Noisy {
        ~Noisy() { Log::Info("a goes"); }
    };
    auto a = std::make_unique<World>();
    Log::SetEcho(false);
    a->services().Get<Noisy>();
    Log::Capture inA;
    auto b = std::make_unique<World>();
    Log::SetEcho(false);
    Log::Capture inB;
    a.reset();
    EXPECT_TRUE(inA.Contains("a goes"));
    EXPECT_FALSE(inB.Contains("a goes"));
    EXPECT_EQ(World::CurrentOrNull(), b.get());
}

// A worker holds its world's sink: it logs safely after the world is gone, and a line logged with no
// world at all still reaches stderr.
TEST(LogTest, AHeldSinkOutlivesItsWorldAndNoWorldMeansStderr) {
    auto world = std::make_unique<World>();
    Log::SetEcho(false);
    std::shared_ptr<Log::Sink> sink = Log::CurrentSink();
    Log::Capture held(sink);
    std::thread worker([sink] {
        for (int i = 0; i < 100; ++i)
            sink->Write(Log::Level::Info, "from the worker");
    });
    world.reset();
    worker.join();
    EXPECT_EQ(held.Lines().size(), 100u);

    ASSERT_EQ(Log::CurrentSink(), nullptr);
    testing::internal::CaptureStderr();
    Log::Warning("no world");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: no world\n");
}

}  // namespace
}  // namespace tamsolo
