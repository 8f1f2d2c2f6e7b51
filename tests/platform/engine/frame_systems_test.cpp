#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace tamsolo::test {
namespace {

// Three steps of one moment, A B C, the first of which changes the list while the steps run: each
// step runs in the frame as long as it is in the list at its turn, and a removed one never again.
struct SystemsCase {
    const char* name;
    // What A does in the first frame, given the ids of A, B, C and the world.
    std::function<void(World&, const std::vector<World::SystemId>&, std::string& ran)> change;
    const char* firstFrame;
    const char* secondFrame;
};

class FrameSystemsTest : public EngineTest, public ::testing::WithParamInterface<SystemsCase> {};

TEST_P(FrameSystemsTest, AStepThatChangesTheListLeavesTheOthersToRun) {
    std::string ran;
    std::vector<World::SystemId> ids;
    bool changed = false;
    ids.push_back(world().AddSystem(FramePhase::Layout, [&] {
        ran += 'A';
        if (!std::exchange(changed, true)) GetParam().change(world(), ids, ran);
    }));
    ids.push_back(world().AddSystem(FramePhase::Layout, [&] { ran += 'B'; }));
    ids.push_back(world().AddSystem(FramePhase::Layout, [&] { ran += 'C'; }));
    host->Step();
    EXPECT_EQ(ran, GetParam().firstFrame);
    ran.clear();
    host->Step();
    EXPECT_EQ(ran, GetParam().secondFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameSystemsTest,
    ::testing::Values(SystemsCase{"RemovesItself",
                                  [](World& w, const auto& ids, std::string&) { w.RemoveSystem(ids[0]); },
                                  "ABC", "BC"},
                      SystemsCase{"RemovesALaterOne",
                                  [](World& w, const auto& ids, std::string&) { w.RemoveSystem(ids[2]); },
                                  "AB", "AB"},
                      SystemsCase{"RemovesAnEarlierOneAndItself",
                                  [](World& w, const auto& ids, std::string&) {
                                      w.RemoveSystem(ids[1]);
                                      w.RemoveSystem(ids[0]);
                                  },
                                  "AC", "C"},
                      // Many, so that the list grows while A runs.
                      SystemsCase{"AddsMany",
                                  [](World& w, const auto&, std::string& ran) {
                                      for (int i = 0; i < 100; ++i)
                                          w.AddSystem(FramePhase::Layout, [&ran, i] {
                                              if (i == 99) ran += 'D';
                                          });
                                  },
                                  "ABCD", "ABCD"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tamsolo::test
