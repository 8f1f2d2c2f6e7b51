#include "platform/engine/random.h"

#include <cmath>
#include <random>

namespace tamsolo {

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
// Our own mapping: the standard distributions differ between library versions, and seeded runs
// must repeat everywhere.
double Unit() {
    return static_cast<double>(Engine()()) / 4294967295.0;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * Unit());
}

float Random::value() {
    return static_cast<float>(Unit());
}

glm::vec3 Random::insideUnitSphere() {
    glm::vec3 p;
    do {
        p = {Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
    return p;
}

}  // namespace tamsolo
