/*
 * Builds tween descriptions and hands them to the current world's TweenSystem, which shares
 * ownership of the state while the returned handle only watches it. The factories fill in a
 * TweenState and pass through Start; the chained setters then edit that same state through the
 * weak pointer. Once the state is gone, or for an empty handle, the setters and Cancel do nothing.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tween_system.h"

namespace tamsolo {

namespace {

std::shared_ptr<TweenState> MakeState(TweenState::Kind kind, const glm::vec3& to, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->to = to;
    // Negative, infinite and NaN durations all become 0.
    s->duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return s;
}

}  // namespace

Tween Tween::Start(GameObject* object, std::shared_ptr<TweenState> state, const char* what) {
    // Only a value tween can do without an object, since its result goes to a callback; the other
    // kinds get an inert handle back.
    if (!object && state->kind != TweenState::Kind::Value) {
        Log::Error(std::string("a ") + what + " tween was asked for no object; nothing moves");
        return {};
    }
    state->owner = object;
    state->hasOwner = object != nullptr;
    // Taken before the move below, which leaves state empty.
    std::weak_ptr<TweenState> handle = state;
    TweenSystem::Install(World::Current()).Add(std::move(state));
    return Tween(std::move(handle));
}

Tween Tween::Scale(GameObject* object, const glm::vec3& to, float seconds) {
    return Start(object, MakeState(TweenState::Kind::Scale, to, seconds), "scale");
}

Tween Tween::MoveLocal(GameObject* object, const glm::vec3& to, float seconds) {
    return Start(object, MakeState(TweenState::Kind::LocalPosition, to, seconds), "move");
}

Tween Tween::Move(GameObject* object, const glm::vec3& to, float seconds) {
    return Start(object, MakeState(TweenState::Kind::Position, to, seconds), "move");
}

Tween Tween::RotateZ(GameObject* object, float degrees, float seconds) {
    // Single numbers travel in the x component: 90 degrees is stored as (90, 0, 0), and Value does
    // the same with both its ends.
    return Start(object, MakeState(TweenState::Kind::RotationZ, glm::vec3(degrees, 0, 0), seconds),
                 "rotation");
}

Tween Tween::Value(GameObject* owner, float from, float to, float seconds,
                   std::function<void(float)> onUpdate) {
    auto s = MakeState(TweenState::Kind::Value, glm::vec3(to, 0, 0), seconds);
    // Unlike the object tweens, a value tween has nothing to read its start from, so it is given
    // here.
    s->from = glm::vec3(from, 0, 0);
    s->onUpdate = std::move(onUpdate);
    return Start(owner, std::move(s), "value");
}

void Tween::Cancel(GameObject* object) {
    World* world = World::CurrentOrNull();
    // Uses Find, not Install as Start does; with no world or no system there is nothing to cancel.
    if (TweenSystem* system = world ? TweenSystem::Find(*world) : nullptr) system->Cancel(object);
}

bool Tween::IsTweening(const GameObject* object) {
    World* world = World::CurrentOrNull();
    TweenSystem* system = world ? TweenSystem::Find(*world) : nullptr;
    return system && system->IsTweening(object);
}

Tween Tween::SetEase(Ease ease) const {
    // The setters are const because they change the shared state, not the handle; each returned
    // copy refers to the same tween.
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto s = state_.lock()) s->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}

Tween Tween::SetLoopPingPong(int count) const {
    if (auto s = state_.lock()) s->pingPong = count;
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
    if (auto s = state_.lock()) s->unscaled = ignore;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> done) const {
    // Replaces a callback set earlier; a tween holds just one.
    if (auto s = state_.lock()) s->onComplete = std::move(done);
    return *this;
}

void Tween::Cancel() const {
    // Only marks the state, so isActive turns false at once, even while the state still exists.
    if (auto s = state_.lock()) s->done = true;
}

bool Tween::isActive() const {
    auto s = state_.lock();
    return s && !s->done;
}

}  // namespace tamsolo
