#include "platform/engine/random.h"

#include <cmath>
#include <random>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
// Each world draws from its own engine, so that a test's seed is its own.
struct RandomState {
    std::mt19937 engine{std::random_device{}()};
};

// Without a world the draws come from the system's source: unseeded, and holding no state of ours.
uint32_t Draw(RandomState* state) {
    if (state) return static_cast<uint32_t>(state->engine());
    std::random_device device;
    return static_cast<uint32_t>(device());
}

RandomState* State() {
    return World::GetCurrent<RandomState>();
}

// Our own mapping: the standard distributions differ between library versions, and seeded runs
// must repeat everywhere.
double Unit(RandomState* state) {
    return static_cast<double>(Draw(state)) / 4294967295.0;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    if (RandomState* state = State())
        state->engine.seed(seed);
    else
        Log::Error("no world to seed the random draws of");
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    RandomState* state = State();
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Draw(state);
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * Unit(State()));
}

float Random::value() {
    return static_cast<float>(Unit(State()));
}

glm::vec3 Random::insideUnitSphere() {
    glm::vec3 p;
    do {
        p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
    return p;
}

}  // namespace tamsolo
