#pragma once

#include <cassert>
#include <string>
#include <string_view>

#include "platform/engine/lifecycle.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

/// Base of everything attached to a scene object. The engine calls the hooks at fixed moments;
/// a type that does not override Update, LateUpdate or FixedUpdate costs nothing per frame.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    /// Enabling runs OnEnable (and Start before the next Update) when the object is active.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    /// True between Destroy and the end of the frame that carries it out.
    bool IsDestroyPendingComponent() const { return state_ == LifeState::Destroyed; }
    LifeState lifeState() const { return state_; }

    template <class T>
    T* GetComponent() const;

    // Hooks. Public so that the engine's type table can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// Once, when the app is about to end cleanly (the loop has stopped; the scene is still whole).
    virtual void OnApplicationQuit() {}
    /// 2D contacts, delivered by platform/physics after the physics step to the enabled components of
    /// both objects. `other` is the other object's collider.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    /// Starts a routine owned by this component; it runs now up to its first wait. Returns 0 when the
    /// routine finished at once or could not start (the object is inactive).
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    /// Stops every routine this component started.
    void StopAllCoroutines();

    /// Calls the bound method `method` (no argument) after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Like Invoke, then again every `rate` seconds.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

private:
    friend class Lifecycle;
    friend class FrameScheduler;  // keeps the count of this component's routines
    template <class T>
    friend T* ComponentCast(Component* c);

    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    LifeState state_ = LifeState::Created;
    int updateSlot_ = -1;
    int lateUpdateSlot_ = -1;
    int fixedUpdateSlot_ = -1;
    int routineCount_ = 0;
};

// Inline: every object made or cloned binds its transform and each of its components.
inline void Lifecycle::Bind(Component& component, GameObject& owner, const TypeInfo* type) {
    // ComponentCast relies on this: a component's type is its exact class, or Component.
    assert(!type || type->type == typeid(component));
    component.gameObject_ = &owner;
    if (type)
        component.type_ = type;
    else if (!component.type_)
        component.type_ = &TypeOf<Component>();
}

/// dynamic_cast<T*> of a component. A component's type is its exact class (or Component when it was
/// added without one on record), so the exact match is one compare and any other answer is looked
/// up in what earlier casts from that class found.
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    const TypeInfo* own = c->type_;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (own == &TypeOf<T>()) return static_cast<T*>(c);
    }
    if (!own || own == &TypeOf<Component>()) return dynamic_cast<T*>(c);
    std::ptrdiff_t offset = 0;
    if (!own->casts.Find(typeid(T), offset)) {
        T* cast = dynamic_cast<T*>(c);
        own->casts.Add(typeid(T), cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c)
                                       : CastMemo::kNotABase);
        return cast;
    }
    return offset == CastMemo::kNotABase ? nullptr
                                         : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace tamsolo
