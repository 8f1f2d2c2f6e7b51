/*
 * Forwards a component's calls to the engine parts that hold the state: enabling and teardown go
 * to Lifecycle, routines and timed calls to the current world's scheduler. Calls that start
 * something take World::Current(). Those that stop or query take CurrentOrNull() instead, and do
 * nothing or answer false when there is no world.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace tamsolo {

Component::~Component() {
    Lifecycle::Forget(*this);
}

// Null until Lifecycle::Bind has set the owning object.
Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    Lifecycle::SetEnabled(*this, value);
}

// An enabled component on an inactive object answers false, and so does one not yet bound to an
// object.
bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    return World::Current().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (World* world = World::CurrentOrNull()) world->scheduler().Stop(id);
}

void Component::StopAllCoroutines() {
    if (World* world = World::CurrentOrNull()) world->scheduler().StopAll(*this);
}

// The -1 stands where InvokeRepeating passes its rate and marks a call that does not repeat.
void Component::Invoke(std::string_view method, float delay) {
    World::Current().scheduler().Invoke(*this, method, delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    World::Current().scheduler().Invoke(*this, method, delay, rate);
}

// nullopt in place of a name covers every method.
void Component::CancelInvoke() {
    if (World* world = World::CurrentOrNull()) world->scheduler().CancelInvokes(*this, std::nullopt);
}

void Component::CancelInvoke(std::string_view method) {
    if (World* world = World::CurrentOrNull()) world->scheduler().CancelInvokes(*this, method);
}

bool Component::IsInvoking() const {
    World* world = World::CurrentOrNull();
    return world && world->scheduler().IsInvoking(*this, std::nullopt);
}

bool Component::IsInvoking(std::string_view method) const {
    World* world = World::CurrentOrNull();
    return world && world->scheduler().IsInvoking(*this, method);
}

}  // namespace tamsolo
