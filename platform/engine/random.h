#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace tamsolo {

/// Uniform random draws from the current world's engine; seedable so tests and scripted runs repeat.
/// Without a world they come from the system's source, unseeded.
class Random {
public:
    static void InitState(uint32_t seed);
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
    /// A point inside (or on) the unit sphere.
    static glm::vec3 insideUnitSphere();
};

}  // namespace tamsolo
