#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

class Scene;
class Transform;

/// A scene object: name, tag, layer, active flag, a transform, ordered children and components.
class GameObject : public Object {
public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    /// Replaces the transform with one of another type (a UI rect), keeping its placement.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement, const TypeInfo& type);
    /// Appends a detached object as the last child; it comes to life when this object is live and active.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return state_ == LifeState::Enabled; }
    /// Shows or hides the object; enabling and disabling reach every component below it.
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// Moves the object under `newParent` (nullptr: a root of its scene) at the end of its children.
    void SetParent(GameObject* newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A child by a "/"-separated path of names; `Name[k]` picks the k-th child of that name.
    GameObject* Find(std::string_view path) const;
    /// Names from the scene root joined by "/".
    std::string Path() const;
    Scene* scene() const;
    bool IsChildOf(const GameObject* ancestor) const;

    /// Adds a component; on a live active object its Awake and OnEnable run before this returns.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->IsDestroyPendingComponent()) continue;
            if (T* typed = ComponentCast<T>(c.get())) return typed;
        }
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    /// Every component of type T on this object, in the order added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyPendingComponent()) continue;
            if (T* typed = ComponentCast<T>(c.get())) out.push_back(typed);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && IsLive()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object or the nearest ancestor carrying T.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// True once the object is part of a loaded scene (template prototypes never are).
    bool IsLive() const { return scene() != nullptr; }
    bool IsDestroyPending() const { return state_ == LifeState::Destroyed; }
    LifeState lifeState() const { return state_; }

private:
    friend class Lifecycle;
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && IsLive() && !activeInHierarchy()) return;
        if (!includeInactive && !IsLive() && !activeSelf_) return;
        for (const auto& c : components_) {
            if (c->IsDestroyPendingComponent()) continue;
            if (T* typed = ComponentCast<T>(c.get())) out.push_back(typed);
        }
        for (const auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive);
    }

    std::unique_ptr<GameObject> DetachFromParent();

    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    LifeState state_ = LifeState::Created;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// One segment of an object path: `Name[k]` is the k-th namesake (from 0), a plain name the first.
struct PathSegment {
    std::string_view name;
    int index = 0;
};
PathSegment ParsePathSegment(std::string_view segment);

/// The object that one path segment names among `candidates` (owning or plain pointers); objects being
/// destroyed are not counted.
template <class Range>
GameObject* FindNamesake(const Range& candidates, std::string_view segment) {
    const PathSegment wanted = ParsePathSegment(segment);
    int seen = 0;
    for (const auto& c : candidates) {
        if (c->name != wanted.name || c->IsDestroyPending()) continue;
        if (seen++ == wanted.index) return &*c;
    }
    return nullptr;
}

/// An object by a path whose first segment names one of `roots`.
template <class Range>
GameObject* FindFromRoots(const Range& roots, std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = FindNamesake(roots, path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace tamsolo
