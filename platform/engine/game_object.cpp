/*
 * Builds and edits the tree of game objects, in which a parent owns its children and a scene owns
 * its roots. A move takes the owning pointer out of one list and puts it into another, after which
 * SetParent has Lifecycle refresh the object. Changes of parent, order or active flag are also
 * reported to the current world, if there is one. Paths are resolved one segment at a time among
 * the children of the object reached so far.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace tamsolo {

// "Slot[2]" gives the name "Slot" and index 2, while "Slot[]" is taken whole as a name with index
// 0. The returned name is a view into `segment` and lives no longer than that text.
PathSegment ParsePathSegment(std::string_view segment) {
    if (segment.size() < 3 || segment.back() != ']') return {segment, 0};
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open + 2 > segment.size() - 1) return {segment, 0};
    int index = 0;
    for (size_t i = open + 1; i + 1 < segment.size(); ++i) {
        char c = segment[i];
        if (c < '0' || c > '9') return {segment, 0};  // "Name[x]" is a plain name
        index = index * 10 + (c - '0');
    }
    return {segment.substr(0, open), index};
}

GameObject::GameObject(std::string objectName) {
    name = std::move(objectName);
    auto t = std::make_unique<Transform>();
    Lifecycle::Bind(*t, *this, &TypeOf<Transform>());
    transform_ = t.get();
    // The transform goes in first, because ReplaceTransform overwrites components_.front().
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of adding, so that none sees a half-gone owner.
    children_.clear();
    // The standard leaves open in which order a vector destroys its elements, hence the explicit
    // loop.
    while (!components_.empty())
        components_.pop_back();
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, const TypeInfo& type) {
    Lifecycle::Bind(*replacement, *this, &type);
    // The placement must be copied before the old transform is freed by the assignment to front()
    // below. Raw pointers to the old transform are dead after that.
    replacement->CopyPlacementFrom(*transform_);
    transform_ = replacement.get();
    components_.front() = std::move(replacement);
    return transform_;
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* c = child.get();
    c->parent_ = this;
    c->scene_ = nullptr;
    children_.push_back(std::move(child));
    // IsLive goes by the root of this object, so adopting into a tree outside any scene reports no
    // change.
    if (World* world = World::CurrentOrNull(); world && IsLive()) world->NoteChange();
    Lifecycle::Refresh(*c);
    return c;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Only roots store their scene, so this climbs to the root; a detached tree gives nullptr.
Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->scene_;
}

// An object counts as a child of itself, which lets SetParent reject the object as its own parent.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// Passes ownership to the caller, so dropping the result destroys the object. Gives nullptr when
// the object has neither a parent nor a scene. The life state is left for the caller to refresh.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (parent_)
        siblings = &parent_->children_;
    else if (scene_)
        siblings = &scene_->roots_;
    if (!siblings) return nullptr;
    auto it =
        std::find_if(siblings->begin(), siblings->end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings->end()) return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete this object in the
    // middle of its own method.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// Only links the root to the scene; SetParent does the change note and the refresh itself
// afterwards.
GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* r = root.get();
    r->parent_ = nullptr;
    r->scene_ = this;
    roots_.push_back(std::move(root));
    return r;
}

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent) {
    // With a null newParent both a scene root and a detached object match parent_; scene_ tells
    // them apart, so that only a real root is merely moved to the end.
    if (newParent == parent_ && (newParent || scene_)) {
        SetAsLastSibling();
        return;
    }
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("cannot make \"" + name + "\" a child of its own descendant \"" + newParent->name + "\"");
        return;
    }
    // Read before detaching, which clears both links that lead to the scene.
    Scene* oldScene = scene();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) {
        // A detached object being placed for the first time is owned by whoever calls Attach.
        Log::Error("SetParent on \"" + name + "\", which belongs to no tree");
        return;
    }
    World* world = World::CurrentOrNull();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else if (oldScene) {
        oldScene->AddRoot(std::move(self));
    } else if (world) {
        // An object taken out of a tree without a scene becomes a root of the active scene.
        world->activeScene().AddRoot(std::move(self));
    }
    if (world) world->NoteChange();
    Lifecycle::Refresh(*this);
}

int GameObject::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* siblings =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!siblings) return 0;
    for (size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* siblings =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!siblings || siblings->empty()) return;
    int from = GetSiblingIndex();
    // Clamping lets callers pass out-of-range positions; SetAsLastSibling relies on it with its
    // huge index.
    int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to) return;
    auto self = std::move((*siblings)[static_cast<size_t>(from)]);
    siblings->erase(siblings->begin() + from);
    // `to` is the final position, counted after the removal: moving A to 2 in A, B, C, D leaves B,
    // C, D and then gives B, C, A, D.
    siblings->insert(siblings->begin() + to, std::move(self));
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// "Panel/Slot[1]" takes the first child "Panel" and then its second "Slot". An empty path gives
// this object itself, and a segment without a match gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        current = FindNamesake(current->children_, segment);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Namesakes get the same path, as no index is written, so looking the result up again can find a
// different object.
std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* o = parent_; o; o = o->parent_)
        path = o->name + "/" + path;
    return path;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (World* world = World::CurrentOrNull()) world->NoteChange();
    // The flag alone changes only activeSelf; activeInHierarchy reads state_, which is left to
    // Lifecycle.
    Lifecycle::Refresh(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("cannot add component \"" + type.name + "\" to \"" + name +
                   "\": it cannot be constructed");
        return nullptr;
    }
    std::unique_ptr<Component> c = type.create();
    // The type is bound here because the overload called next passes none.
    Lifecycle::Bind(*c, *this, &type);
    return AddComponent(std::move(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    Lifecycle::Bind(*c, *this, nullptr);
    components_.push_back(std::move(component));
    // The component is stored first, so that its Awake and OnEnable can already find it through
    // GetComponent.
    Lifecycle::Added(*this, *c);
    return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    if (!type.isInstance) return nullptr;
    for (const auto& c : components_) {
        // A component awaiting destruction is passed over, so a later one of the same type can be
        // found while the old one still exists.
        if (!c->IsDestroyPendingComponent() && type.isInstance(c.get())) return c.get();
    }
    return nullptr;
}

}  // namespace tamsolo
