/*
 * Reads and sets the clock state of the current world, which World::Step advances once a frame,
 * and measures real time beside it. The accessors that go through World::Current need a world to
 * exist, as that call aborts without one.
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace tamsolo {

namespace {
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}

float Time::time() {
    return static_cast<float>(World::Current().time().time);
}
double Time::timeAsDouble() {
    return World::Current().time().time;
}
float Time::deltaTime() {
    return World::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().time().unscaledTime);
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not run backwards.
    World::Current().time().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return World::Current().time().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // World::Step runs no fixed steps at a length of 0, so the length is kept above it.
    World::Current().time().fixedDeltaTime = std::max(0.0001f, seconds);
}
int Time::frameCount() {
    return static_cast<int>(World::Current().time().frameCount);
}

float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - kProcessStart).count();
}

float RealClock::NextDelta() {
    auto now = std::chrono::steady_clock::now();
    // Until the first call, last_ holds no reading to subtract.
    float delta = started_ ? std::chrono::duration<float>(now - last_).count() : 0.0f;
    started_ = true;
    last_ = now;
    return delta;
}

}  // namespace tamsolo
