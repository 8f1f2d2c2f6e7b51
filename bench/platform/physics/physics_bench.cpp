// One fixed physics step of a busy level: moving bodies inside walls, fixed triggers among them.
#include <benchmark/benchmark.h>

#include "platform/engine/headless_host.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace tamsolo {
namespace {

// Sits on each moving body, so that entering a trigger also costs a callback.
class Listener : public Component {
public:
    void OnTriggerEnter2D(Collider2D&) override { ++heard; }
    int heard = 0;
};

// `range(0)` bodies and `range(1)` triggers in a 60 × 40 walled field; each frame is one 0.02 s step.
void BM_PhysicsStep(benchmark::State& state) {
    HeadlessHost::Options options;
    options.frameTime = 0.02f;
    HeadlessHost host(options);
    World& world = host.world();
    auto wall = [&](float x, float y, float w, float h) {
        GameObject* o = world.CreateObject("Wall");
        o->transform()->SetPosition({x, y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({w, h});
    };
    // The long walls are 62 wide, from -31 to 31, and so cover the ends of the side walls at -30
    // and 30, leaving no gap in the corners.
    wall(0, -20, 62, 1);
    wall(0, 20, 62, 1);
    wall(-30, 0, 1, 40);
    wall(30, 0, 1, 40);
    uint32_t seed = 7;
    // A fixed seed gives the same field on every run. The multiplication wraps at 32 bits;
    // dropping the low 8 bits leaves a 24-bit number, which a float holds exactly, and dividing by
    // 2^24 scales it to 0..1. A value of 2^23 is one half, so next(-4, 4) gives 0.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < state.range(1); ++i) {
        GameObject* o = world.CreateObject("Coin");
        o->transform()->SetPosition({next(-28, 28), next(-18, 18), 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(0.6f);
        c->SetIsTrigger(true);
    }
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = world.CreateObject("Body");
        // Rows of 20: 200 bodies fill x from -27 to 26.2 and y from -17 to 14.5. From body 220 on,
        // the row would lie at 21.5, beyond the wall at 20.
        o->transform()->SetPosition(
            {-27.0f + static_cast<float>(i % 20) * 2.8f, -17.0f + static_cast<float>(i / 20) * 3.5f, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        // Odd bodies fall and even ones drift; every third body, from 0, is a box and the others
        // are circles.
        body->SetGravityScale(i % 2 ? 1.0f : 0.0f);
        body->SetVelocity({next(-4, 4), next(-4, 4)});
        if (i % 3)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        else
            o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        o->AddComponent<Listener>();
    }
    host.Advance(1);  // past the first contacts
    for (auto _ : state)
        host.Step();
}
BENCHMARK(BM_PhysicsStep)->Args({200, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tamsolo

BENCHMARK_MAIN();
