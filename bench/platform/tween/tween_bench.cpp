// Frame cost of running tweens, and of the press pulse's cancel-and-restart.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

namespace tamsolo {
namespace {

// One frame with `range(0)` objects each pulsing its scale for ever.
void BM_FrameOfEndlessPulses(benchmark::State& state) {
    HeadlessHost host;
    World& world = host.world();
    TweenSystem::Install(world);
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = world.CreateObject("Cell");
        Tween::Scale(o, glm::vec3(1.2f), 1.0f).SetEase(Ease::InOutExpo).SetLoopPingPong(-1);
    }
    for (auto _ : state)
        host.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfEndlessPulses)->Arg(10)->Arg(1000);

// A press on a cell of a busy screen: cancel its tweens, reset, start a new pulse, one frame.
void BM_PressPulseRestart(benchmark::State& state) {
    HeadlessHost host;
    World& world = host.world();
    std::vector<GameObject*> cells;
    for (int i = 0; i < 100; ++i) {
        cells.push_back(world.CreateObject("Cell"));
        Tween::MoveLocal(cells.back(), {1, 0, 0}, 1.0f).SetLoopPingPong(-1);
    }
    size_t next = 0;
    for (auto _ : state) {
        GameObject* cell = cells[next++ % cells.size()];
        Tween::Cancel(cell);
        cell->transform()->SetLocalScale(glm::vec3(1));
        Tween::Scale(cell, glm::vec3(1.2f), 1.0f).SetEase(Ease::InOutExpo).SetLoopPingPong(1);
        host.Step();
    }
}
BENCHMARK(BM_PressPulseRestart);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();
