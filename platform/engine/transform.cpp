/*
 * Stores an object's placement relative to its parent and works out the world placement on each
 * call by walking up the parents; nothing is cached, so deep objects cost more to ask. World
 * setters convert to local values and go through the local setters, which tell the current world
 * about the change. The hierarchy itself belongs to GameObject: parent, child and sibling calls
 * forward to it and give null, zero or no effect while no object is attached.
 */
#include "platform/engine/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"

namespace tamsolo {

void Transform::describe(Type<Transform>& t) {
    // Files give the rotation as Euler degrees. Loading goes through the setters, so it normalizes
    // the rotation and notes the change like any other caller.
    t.property("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .property("rotation", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .property("scale", &Transform::localScale, &Transform::SetLocalScale);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    OnPlacementChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // mat4_cast gives a pure rotation just for a unit quaternion, and products of many rotations
    // drift away from unit length.
    localRotation_ = glm::normalize(q);
    OnPlacementChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    OnPlacementChanged();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEuler(degrees));
}

// A point is scaled first, then rotated, then moved. With scale 2, 90 degrees about z and position
// (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and at last (5, 2, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

// Needs a nonzero scale on every axis up to the root; a flattened axis has no inverse. SetPosition
// under a parent depends on this as well.
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    // The local position is a point in the parent's space, so the parent's matrix applies, not
    // this transform's own.
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* p = parent();
    // Takes the parent's rotation back out. Under a parent turned 90 degrees about y, a wanted 120
    // degrees about y is stored as 30.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so below a rotated child of an unevenly scaled
    // parent it is just an approximation.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const {
    // Rotation alone: unlike TransformPoint, neither position nor scale enters, so the length is
    // kept.
    return rotation() * d;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // An up vector within about 0.8 degrees of the view line cannot fix the roll. With worldUp on
    // y, a target straight overhead gives a dot product of 1 and takes z as up.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
    SetRotation(glm::quatLookAtLH(direction, up));
}

Transform* Transform::parent() const {
    GameObject* o = gameObject();
    return o && o->parent() ? o->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* o = gameObject();
    if (!o) return;
    // The world values are read before the parent changes, as afterwards they would follow the new
    // parent. Without worldPositionStays the local values are kept and the object moves in the
    // world.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    o->SetParent(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, the world value is stored instead of dividing by it.
        SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
    }
}

int Transform::childCount() const {
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject() ? gameObject()->Find(path) : nullptr;
    return found ? found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject() ? gameObject()->GetSiblingIndex() : 0;
}
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    if (gameObject()) gameObject()->SetAsLastSibling();
}
void Transform::SetAsFirstSibling() {
    if (gameObject()) gameObject()->SetAsFirstSibling();
}

void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    // One notice for all three values, where the setters would send three.
    OnPlacementChanged();
}

void Transform::OnPlacementChanged() {
    // Placement can be set while no world is current; then there is nothing to notify.
    if (World* world = World::CurrentOrNull()) world->NoteChange();
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Turns about z first, then x, then y. ToEuler takes the matrix apart in this same order, so
    // the two must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees both arguments of each atan2 here approach zero, and y and z turn
    // about the same line. The other branch puts the whole turn into y: (90, 50, 20) reads back as
    // (90, 30, 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Brings an angle into 0 to 360, so -30 reads as 330. Values a hair below 360 become 0:
    // rounding noise of -0.0001 would otherwise show as 359.9999.
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace tamsolo
